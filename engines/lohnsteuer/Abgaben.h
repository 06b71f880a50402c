#pragma once

#include <cstdint>

namespace brivano {

// The monthly deductions of the latest wage-tax run; only Nettolohn writes it.
struct Abgaben {
    double Lohnsteuer = 0;               // cut to cents, including the tax on a one-time payment
    double Solidaritaetszuschlag = 0;    // cut to cents
    double Kirchensteuer = 0;            // cut to cents
    double Rentenversicherung = 0;       // rounded to cents
    double Krankenversicherung = 0;      // rounded to cents; the own share of a private insurance
    double Pflegeversicherung = 0;       // rounded to cents
    double Arbeitslosenversicherung = 0; // rounded to cents
    double KV_Angabe = 0;                // 15.5, or the private monthly premium in whole euros
    std::int16_t Tabelle = 0;            // 0 general, 1 special wage-tax table

    bool operator==(const Abgaben&) const = default;
};

// The seven deductions added from left to right, in the order the net pay subtracts them.
inline double Summe(const Abgaben& a) {
    return a.Lohnsteuer + a.Solidaritaetszuschlag + a.Kirchensteuer + a.Rentenversicherung +
           a.Krankenversicherung + a.Pflegeversicherung + a.Arbeitslosenversicherung;
}

} // namespace brivano
