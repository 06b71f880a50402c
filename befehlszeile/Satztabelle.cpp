/*
 * Builds the table of KUG rates as plain text. satztabelle writes the title and two header lines,
 * then one row per gross, whose ten rates come from satzzeile. Header and rows share the column
 * widths and the order of `klassen`, so a change to either must fit both.
 */
#include "Satztabelle.h"

#include "Textbreite.h"
#include "engines/kug/KUG_Satz.h"
#include "zahltext/Zahltext.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace brivano::befehlszeile {

namespace {

// Runs parallel to klassenTitel: class IV has no entry of its own and shares the column calculated
// with class 1.
constexpr std::array<int, 5> klassen = {1, 2, 3, 5, 6};
constexpr std::array<std::string_view, 5> klassenTitel = {"I/IV", "II", "III", "V", "VI"};
constexpr std::size_t bruttoBreite = 8;
constexpr std::size_t satzBreite = 10;

// Text wider than `breite` is appended uncut and shifts the rest of the line; linksbuendig does
// the same.
void rechtsbuendig(std::string& zeile, std::string_view text, std::size_t breite) {
    if (const std::size_t zeichen = textbreite(text); zeichen < breite) {
        zeile.append(breite - zeichen, ' ');
    }
    zeile += text;
}

void linksbuendig(std::string& zeile, std::string_view text, std::size_t breite) {
    zeile += text;
    if (const std::size_t zeichen = textbreite(text); zeichen < breite) {
        zeile.append(breite - zeichen, ' ');
    }
}

} // namespace

std::vector<std::string> satzzeile(int brutto, bool BBGZ_Ost) {
    std::vector<std::string> saetze;
    // The outer loop fixes the order: entries 0 to 4 are the classes at 67 %, 5 to 9 at 60 %.
    for (const double kindfrei : {1.0, 0.0}) { // any child allowance gives the 67 % rate
        for (const int klasse : klassen) {
            saetze.push_back(KUERZEN(zahlZuText(KUG_Satz(brutto, {klasse, kindfrei}, BBGZ_Ost))));
        }
    }
    return saetze;
}

std::string satztabelle(bool BBGZ_Ost) {
    const int grenze = Beitragsbemessungsgrenze(BBGZ_Ost);
    std::string text = "Tabelle der KUG-Leistungssätze 2009, ";
    text += BBGZ_Ost ? "Ost = " : "West = ";
    text += std::to_string(grenze) + "€";
    text += "\n\n";

    std::string zeile;
    linksbuendig(zeile, "Brutto", bruttoBreite);
    zeile += "  ";
    // Spans the five rate columns below it, 5 times 10 characters.
    linksbuendig(zeile, "Leistungssatz 1: 67 % (mit Kinderfreibetrag)",
                 satzBreite * klassen.size());
    zeile += "  Leistungssatz 2: 60 %";
    text += zeile + "\n";

    zeile.clear();
    linksbuendig(zeile, "in €", bruttoBreite);
    for (int satz = 0; satz < 2; ++satz) {
        zeile += "  ";
        for (const std::string_view titel : klassenTitel) {
            rechtsbuendig(zeile, titel, satzBreite);
        }
    }
    text += zeile + "\n";

    // The East ceiling is no multiple of 20: its own last row holds the rate of every gross
    // at or above it.
    for (int brutto = 20; brutto < grenze + 20; brutto += 20) {
        // East, with 4550: after 4540 comes 4560, which is below 4570 and is cut to 4550; the next
        // step gives 4570 and ends the loop. West ends on 5400 without a cut.
        brutto = std::min(brutto, grenze);
        zeile.clear();
        rechtsbuendig(zeile, zahlZuText(brutto), bruttoBreite);
        const std::vector<std::string> saetze = satzzeile(brutto, BBGZ_Ost);
        for (std::size_t i = 0; i < saetze.size(); ++i) {
            // True for 0 and 5, the first rate of each block, matching the two blanks in the
            // header.
            if (i % klassen.size() == 0) {
                zeile += "  ";
            }
            rechtsbuendig(zeile, saetze[i], satzBreite);
        }
        text += zeile + "\n";
    }
    return text;
}

} // namespace brivano::befehlszeile
