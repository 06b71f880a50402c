/*
 * Control handlers write a value into the shared calculation or settings record and, apart from
 * the amount paid out, run BERECHNEN, which replaces the status the getters expose. Refused input
 * returns early and leaves the state as it was. The Saxony setting passes through the ceiling
 * handler, so one change sets both before a single calculation. Captions are built on request from
 * the hours held.
 */
#include "Seitenzustand.h"

#include "settings/Betragspruefung.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <charconv>

namespace brivano::seite {

namespace {

bool an(std::string_view wert) {
    // Any other text, also an empty one, counts as off.
    return wert == "1";
}

} // namespace

Seitenzustand::Seitenzustand() {
    einstellungen_.Steuerklasse = "3";
    stundenlisteWaehlen("0");
    einstellung("kinderfreibetrag", "0");
    einstellungen_.Kirche = "0";
    rechnung_.Regelarbeitszeit = 35;
    rechnung_.Reststunden = 35;
    // Church tax and hours were written straight into the records above, so only this run brings
    // them into the results.
    BERECHNEN();
}

void Seitenzustand::BERECHNEN() {
    stand_ = brivano::BERECHNEN(rechnung_, einstellungen_, ost_, abgaben_);
}

void Seitenzustand::brutto(std::string_view text) {
    rechnung_.Bruttomonatsentgelt = text;
    BERECHNEN();
}

void Seitenzustand::stundenlisteWaehlen(std::string_view eintrag) {
    int weg = 0;
    const auto [ende, fehler] =
        std::from_chars(eintrag.data(), eintrag.data() + eintrag.size(), weg);
    // The end pointer must reach the end of the text: "3x" yields 3 but is refused, as are "" and
    // "-1", and "36" at 35 regular hours.
    if (fehler != std::errc() || ende != eintrag.data() + eintrag.size() || weg < 0 ||
        weg > rechnung_.Regelarbeitszeit) {
        return; // no entry of the list
    }
    rechnung_.Stundenreduktion = eintrag;
    // At 40 regular hours the entry "10" leaves 30.
    rechnung_.Reststunden = static_cast<std::int16_t>(rechnung_.Regelarbeitszeit - weg);
    BERECHNEN();
}

void Seitenzustand::stundenreduktion(std::string_view eintrag) {
    stundenlisteWaehlen(eintrag);
}

void Seitenzustand::regelarbeitszeit(std::int16_t stunden) {
    if (stunden != 35 && stunden != 40) {
        return;
    }
    rechnung_.Stunden35 = stunden == 35;
    // The list is filled anew for the new hours, and selecting its "0" recalculates.
    rechnung_.Stundenreduktion = "0";
    BERECHNEN();
    rechnung_.Regelarbeitszeit = stunden;
    rechnung_.Reststunden = stunden;
    vollTitelStunden_ = stunden;
}

void Seitenzustand::grenze(bool ost) {
    ost_ = ost;
    if (!ost) {
        einstellungen_.Sachsen = false;
    }
    BERECHNEN();
}

void Seitenzustand::ueberweisung(std::string_view text) {
    rechnung_.felder.Ueberweisung = text;
}

bool Seitenzustand::einstellung(std::string_view name, std::string_view wert) {
    Steuereinstellungen& e = einstellungen_;
    if (name == "steuerklasse") {
        e.Steuerklasse = wert;
    } else if (name == "kinderfreibetrag") {
        e.Kindfrei = wert;
        try {
            pflegezuAktiv_ = textZuZahl(e.Kindfrei) == 0;
        } catch (const Rechenfehler&) {
            // A text that is no number is still kept in the record, and the calculation below runs
            // with it.
            pflegezuAktiv_ = false;
        }
    } else if (name == "kirchensteuer") {
        e.Kirche = wert;
    } else if (name == "lohnsteuertabelle") {
        e.LSTTAB = an(wert) ? 1 : 0;
    } else if (name == "kv") {
        e.KV = an(wert);
    } else if (name == "kv-beitrag") {
        e.KV_Beitrag = gepruefterBetrag(wert);
    } else if (name == "freibetrag") {
        e.Freibetrag = gepruefterBetrag(wert);
    } else if (name == "einmalzahlung") {
        e.Einmal = gepruefterBetrag(wert);
    } else if (name == "bisherige-einmalzahlungen") {
        e.Summe_Einmal = gepruefterBetrag(wert);
    } else if (name == "pflegezu") {
        e.Pflegezu = an(wert);
    } else if (name == "sachsen") {
        // The check box selects the ceiling, whose handler recalculates.
        e.Sachsen = an(wert);
        // Clearing the box therefore also selects West, even if East was chosen separately before.
        // Returning here avoids a second calculation.
        grenze(e.Sachsen);
        return true;
    } else {
        return false;
    }
    BERECHNEN();
    return true;
}

std::string Seitenzustand::bruttoRestTitel() const {
    return "Brutto für " + std::to_string(rechnung_.Reststunden) + " Stunden";
}

std::string Seitenzustand::nettoRestTitel() const {
    return "Netto für " + std::to_string(rechnung_.Reststunden) + " Stunden";
}

std::string Seitenzustand::nettoVollTitel() const {
    // With 40 hours and a cut of 10 this caption says 40 while nettoRestTitel says 30.
    return "Netto für " + std::to_string(vollTitelStunden_) + " Stunden";
}

} // namespace brivano::seite
