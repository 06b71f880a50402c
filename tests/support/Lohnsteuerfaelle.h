#pragma once

#include "Einstellungen.h"
#include "settings/Steuereinstellungen.h"

#include <array>
#include <cstdint>

// The worked examples of the 2009 wage-tax run, typed once for every test that runs them: West,
// statutory insurance, general table, over 23, no allowance on the tax card, no earlier
// one-time payments. Figures are the program's number texts (decimal comma, no trailing zeros).
struct Lohnsteuerfall {
    const char* name;
    std::int16_t brutto; // whole euros, as the wage-tax run takes it
    const char* klasse;
    const char* kindfrei;
    const char* kirche;
    const char* einmal;
    // Monthly: wage tax, solidarity surcharge, church tax, pension, health, nursing care,
    // unemployment.
    std::array<const char*, 7> abgaben;
    const char* netto;

    brivano::Steuereinstellungen einstellungen() const {
        auto e = ::einstellungen(klasse, kindfrei, kirche);
        e.Einmal = einmal;
        return e;
    }
};

inline const std::array<Lohnsteuerfall, 7> lohnsteuerfaelle = {{
    // Abzugsbetrag 3746, Tarifeinkommen 32254, annual wage tax 6537 = 12 × 544,75.
    {"ClassOneWithChurchTax",
     3000,
     "1",
     "0",
     "9",
     "0",
     {"544,75", "29,96", "49,02", "298,5", "259,5", "36,75", "42"},
     "1739,52"},
    {"ClassThreeWithOneChildAllowance",
     3000,
     "3",
     "1",
     "9",
     "0",
     {"270,16", "0", "13,29", "298,5", "259,5", "29,25", "42"},
     "2087,3"},
    // The tax on the payment is 7180 − 6537 = 643, with 35,365 surcharge and 57,87 church tax.
    {"OneTimePaymentTaxedByTheDifference",
     3000,
     "1",
     "0",
     "9",
     "2000",
     {"1187,75", "65,32", "106,89", "497,5", "432,5", "61,25", "70"},
     "2578,79"},
    // Nursing care is exactly 14,625 before rounding: half to the even cent.
    {"NursingCareRoundsHalfToEven",
     1500,
     "1",
     "1",
     "0",
     "0",
     {"125,5", "0", "0", "149,25", "129,75", "14,62", "21"},
     "1059,88"},
    // Annual wage tax 962, below the limit of 972: no surcharge. Nursing care is 16,415 in
    // decimals, a little above the half as a double: 16,42.
    {"NoSurchargeUpToTheLimit",
     1340,
     "1",
     "0",
     "0",
     "0",
     {"80,16", "0", "0", "133,33", "115,91", "16,42", "18,76"},
     "975,42"},
    // Annual wage tax 1163: 20 % of the 191 above the limit, 38,2, is less than 5,5 % (63,965).
    {"SurchargeTwentyPercentAboveTheLimit",
     1400,
     "1",
     "0",
     "0",
     "0",
     {"96,91", "3,18", "0", "139,3", "121,1", "17,15", "19,6"},
     "1002,76"},
    // Annual wage tax 1299: 20 % of 327 is 65,4, still less than 5,5 % (71,445).
    {"SurchargeStillBelowFivePointFivePercent",
     1440,
     "1",
     "0",
     "0",
     "0",
     {"108,25", "5,45", "0", "143,28", "124,56", "17,64", "20,16"},
     "1020,66"},
}};
