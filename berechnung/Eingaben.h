#pragma once

#include "Berechnung.h"
#include "settings/Steuereinstellungen.h"
#include "zahltext/Rechenfehler.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace brivano {

// What every front end says of an input of the calculation, in one place: its name on the
// command line (the option without "--", the column of a batch file) and its caption as the
// windows show it, with what a message about it needs to know.
struct Eingabeangabe {
    Eingabe eingabe;
    std::string_view name;
    std::string_view titel;
    bool liste;    // chosen from a list, so an empty one was not chosen yet
    bool mehrzahl; // the caption is a plural
    // The input's text in the records a calculation runs on; nullptr for Eingabe::keine.
    const std::string& (*text)(const Rechnung&, const Steuereinstellungen&);
};

// One entry per Eingabe, in the order of its values.
inline constexpr std::array<Eingabeangabe, 10> eingabeangaben = {{
    {Eingabe::keine, "", "eine Eingabe", false, false, nullptr},
    {Eingabe::Stundenreduktion, "stundenreduktion", "Stundenreduktion", true, false,
     [](const Rechnung& r, const Steuereinstellungen&) -> const std::string& {
         return r.Stundenreduktion;
     }},
    {Eingabe::Bruttomonatsentgelt, "brutto", "Bruttomonatsentgelt", false, false,
     [](const Rechnung& r, const Steuereinstellungen&) -> const std::string& {
         return r.Bruttomonatsentgelt;
     }},
    {Eingabe::Steuerklasse, "steuerklasse", "Steuerklasse", true, false,
     [](const Rechnung&, const Steuereinstellungen& e) -> const std::string& {
         return e.Steuerklasse;
     }},
    {Eingabe::Kindfrei, "kinderfreibetrag", "Kinderfreibetrag", true, false,
     [](const Rechnung&, const Steuereinstellungen& e) -> const std::string& {
         return e.Kindfrei;
     }},
    {Eingabe::Kirche, "kirchensteuer", "Kirchensteuer", true, false,
     [](const Rechnung&, const Steuereinstellungen& e) -> const std::string& { return e.Kirche; }},
    {Eingabe::KV_Beitrag, "kv-beitrag", "privater KV-Beitrag", false, false,
     [](const Rechnung&, const Steuereinstellungen& e) -> const std::string& {
         return e.KV_Beitrag;
     }},
    {Eingabe::Freibetrag, "freibetrag", "Eingetragener Freibetrag", false, false,
     [](const Rechnung&, const Steuereinstellungen& e) -> const std::string& {
         return e.Freibetrag;
     }},
    {Eingabe::Einmal, "einmalzahlung", "aktuelle Einmalzahlung", false, false,
     [](const Rechnung&, const Steuereinstellungen& e) -> const std::string& { return e.Einmal; }},
    {Eingabe::Summe_Einmal, "bisherige-einmalzahlungen", "bisherige Einmalzahlungen", false, true,
     [](const Rechnung&, const Steuereinstellungen& e) -> const std::string& {
         return e.Summe_Einmal;
     }},
}};

constexpr const Eingabeangabe& angabe(Eingabe eingabe) {
    return eingabeangaben[static_cast<std::size_t>(eingabe)];
}

// The name of `eingabe` on the command line; empty for Eingabe::keine.
constexpr std::string_view eingabename(Eingabe eingabe) {
    return angabe(eingabe).name;
}

static_assert([] {
    for (std::size_t i = 0; i < eingabeangaben.size(); ++i) {
        if (static_cast<std::size_t>(eingabeangaben[i].eingabe) != i) {
            return false;
        }
    }
    return true;
}());

} // namespace brivano
