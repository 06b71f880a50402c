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
    // Where the input's text stands: in the calculation or in the settings (the other nullptr).
    std::string Rechnung::*inRechnung;
    std::string Steuereinstellungen::*inEinstellungen;

    // The input's text in the records a calculation ran on; nullptr for Eingabe::keine.
    const std::string* text(const Rechnung& r, const Steuereinstellungen& e) const {
        return inRechnung != nullptr        ? &(r.*inRechnung)
               : inEinstellungen != nullptr ? &(e.*inEinstellungen)
                                            : nullptr;
    }
};

// One entry per Eingabe, in the order of its values.
inline constexpr std::array<Eingabeangabe, 10> eingabeangaben = {{
    {Eingabe::keine, "", "eine Eingabe", false, false, nullptr, nullptr},
    {Eingabe::Stundenreduktion, "stundenreduktion", "Stundenreduktion", true, false,
     &Rechnung::Stundenreduktion, nullptr},
    {Eingabe::Bruttomonatsentgelt, "brutto", "Bruttomonatsentgelt", false, false,
     &Rechnung::Bruttomonatsentgelt, nullptr},
    {Eingabe::Steuerklasse, "steuerklasse", "Steuerklasse", true, false, nullptr,
     &Steuereinstellungen::Steuerklasse},
    {Eingabe::Kindfrei, "kinderfreibetrag", "Kinderfreibetrag", true, false, nullptr,
     &Steuereinstellungen::Kindfrei},
    {Eingabe::Kirche, "kirchensteuer", "Kirchensteuer", true, false, nullptr,
     &Steuereinstellungen::Kirche},
    {Eingabe::KV_Beitrag, "kv-beitrag", "privater KV-Beitrag", false, false, nullptr,
     &Steuereinstellungen::KV_Beitrag},
    {Eingabe::Freibetrag, "freibetrag", "Eingetragener Freibetrag", false, false, nullptr,
     &Steuereinstellungen::Freibetrag},
    {Eingabe::Einmal, "einmalzahlung", "aktuelle Einmalzahlung", false, false, nullptr,
     &Steuereinstellungen::Einmal},
    {Eingabe::Summe_Einmal, "bisherige-einmalzahlungen", "bisherige Einmalzahlungen", false, true,
     nullptr, &Steuereinstellungen::Summe_Einmal},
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
