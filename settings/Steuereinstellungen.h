#pragma once

#include <string>

namespace brivano {

// The prompt that the private-contribution field shows until the user edits it. It is no number:
// a run under private insurance fails until a premium is entered.
inline constexpr const char* KV_Beitrag_Hinweis = "hier PV_Beitrag in €";

// The employee's tax and insurance attributes, one field per control of the settings dialog.
// Lists and amounts are held as the texts the dialog shows (UTF-8); each reader converts them.
struct Steuereinstellungen {
    std::string Steuerklasse; // "1".."6"; empty until the main window selects "3" at load
    std::string Kindfrei;     // "0", "0,5", … "10"; empty until selected
    std::string Kirche;       // "0", "8", "9"; empty until selected
    int LSTTAB = 0;           // 0: general wage-tax table, 1: special table
    bool KV = true;           // statutory health insurance
    std::string KV_Beitrag = KV_Beitrag_Hinweis; // private monthly premium, only without KV
    std::string Freibetrag = "0";                // annual allowance on the tax card
    std::string Einmal = "0";                    // one-time payment of this month
    std::string Summe_Einmal = "0";              // one-time payments settled earlier this year
    bool Pflegezu = true;                        // older than 23 (nursing-care surcharge)
    bool Sachsen = false;                        // Saxony rule for the nursing-care rate
};

} // namespace brivano
