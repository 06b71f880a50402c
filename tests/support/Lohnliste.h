/*
 * Generates a reproducible payroll list as TAB-separated text. liste() writes the header and then
 * asks one Zeilen object for line after line; each line draws its values from a single running
 * generator state and joins them in the order of the header's columns. Because that state carries
 * on from line to line, a line depends on the seed, on the draws made before it and on its number.
 * An added, removed or reordered draw therefore changes what follows it, including figures a test
 * may have pinned.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

// A batch list as clerks keep them, the same for every run: German names with umlauts and ß,
// blanks, double names and a few names from beyond Windows-1252, every input column with the
// values a payroll has (grosses in cents, the usual classes, a private insurance now and then),
// and about one line in a hundred that the program refuses or that is short of fields. UTF-8;
// the benchmark and the tests encode it as Windows-1252 where they want that.
namespace lohnliste {

// The order of these names must match the array `felder` in zeile(), which fills the columns by
// position alone.
inline constexpr const char* kopf =
    "name\tbrutto\tregelarbeitszeit\tstundenreduktion\tgebiet\tsteuerklasse\tkinderfreibetrag\t"
    "kirchensteuer\tlohnsteuertabelle\tkrankenversicherung\tkv-beitrag\tfreibetrag\t"
    "einmalzahlung\tbisherige-einmalzahlungen\tueber-23\tsachsen\n";

// The lines' values from a fixed seed: a plain 64-bit generator of its own, so that every
// standard library gives the same list.
class Zeilen {
public:
    explicit Zeilen(std::uint64_t saat = 2009) : zustand_(saat) {}

    // The line of employee `nummer`, without its line end.
    std::string zeile(std::size_t nummer) {
        // A name's place in the table decides which draw picks it, so inserting or sorting entries
        // changes the list even with the same seed.
        static constexpr const char* vornamen[] = {"Jürgen",
                                                   "Günther",
                                                   "Jörg",
                                                   "Björn",
                                                   "Sören",
                                                   "Uwe",
                                                   "Hans-Peter",
                                                   "Karl-Heinz",
                                                   "Anna Lena",
                                                   "Marie-Luise",
                                                   "Bärbel",
                                                   "Käthe",
                                                   "Jürgen Maximilian",
                                                   "Ömer",
                                                   "Zoë",
                                                   "Renée",
                                                   "François",
                                                   "Łukasz",
                                                   "Małgorzata",
                                                   "Thomas",
                                                   "Sabine",
                                                   "Andreas",
                                                   "Claudia",
                                                   "Michael",
                                                   "Stefanie",
                                                   "Klaus",
                                                   "Heike",
                                                   "Peter",
                                                   "Susanne",
                                                   "Frank",
                                                   "Birgit",
                                                   "Dieter",
                                                   "Monika",
                                                   "Ralf"};
        static constexpr const char* nachnamen[] = {"Müller",
                                                    "Schäfer",
                                                    "Weiß",
                                                    "Groß",
                                                    "Meißner",
                                                    "Köhler",
                                                    "Schröder",
                                                    "Krüger",
                                                    "Hübner",
                                                    "Jäger",
                                                    "Böhm",
                                                    "Fuß",
                                                    "Strauß",
                                                    "Voß",
                                                    "Müller-Lüdenscheidt",
                                                    "Schmidt",
                                                    "Schneider",
                                                    "Fischer",
                                                    "Wagner",
                                                    "Becker",
                                                    "Hoffmann",
                                                    "Schulz",
                                                    "Koch",
                                                    "Richter",
                                                    "Klein",
                                                    "Wolf",
                                                    "Neumann",
                                                    "Schwarz",
                                                    "Zimmermann",
                                                    "Braun",
                                                    "Hofmann",
                                                    "Hartmann",
                                                    "Lange",
                                                    "Schmitt",
                                                    "Werner",
                                                    "von der Heyde",
                                                    "Graf von Lüttichau-Bärenfels",
                                                    "Öztürk",
                                                    "Çelik",
                                                    "Dvořák",
                                                    "Nowak",
                                                    "Wiśniewski",
                                                    "Großkopf-Weißenbühl",
                                                    "Döring",
                                                    "Lößnitz"};
        std::string name;
        // First name and surname are drawn in statements of their own, which fixes the order of
        // the two draws.
        const std::string vorname = aus(vornamen);
        std::string nachname = aus(nachnamen);
        // One surname in eight gets a second one from the same table, and both halves may be
        // equal.
        if (wurf(8) == 0) {
            nachname += "-" + std::string(aus(nachnamen)); // a double name
        }
        // Of ten draws, two put the surname first, one leaves a trailing blank, one adds a title
        // and six give the plain form.
        switch (wurf(10)) {
        case 0:
        case 1:
            name = nachname + ", " + vorname; // as a payroll sorts them
            break;
        case 2:
            name = vorname + " " + nachname + " "; // a blank left at the end
            break;
        case 3:
            name = "Dr. " + vorname + " " + nachname;
            break;
        default:
            name = vorname + " " + nachname;
        }

        const bool vierzig = wurf(3) != 0;
        const bool ost = wurf(5) == 0;
        const bool privat = wurf(10) == 0;
        const std::size_t fehler = nummer % 97 == 45 ? 1 + wurf(6) : 0; // about one in a hundred

        // Gives 900 to 7399 euros; one gross in four stays without a comma, so both spellings
        // occur.
        std::string brutto = std::to_string(900 + wurf(6500));
        if (wurf(4) != 0) {
            brutto += "," + zweiStellen(wurf(100)); // cents, "3456,07"
        }
        if (fehler == 1) {
            brutto = "2.450,00"; // a thousands point, which the program refuses
        }
        const std::size_t regel = vierzig ? 40 : 35;
        // A third of the lines have no cut. The others draw from 0 up to and including the regular
        // hours, so a cut of 40 out of 40 is possible.
        std::size_t reduktion = wurf(3) == 0 ? 0 : wurf(regel + 1);
        if (fehler == 2) {
            // Gives 42 of 40 hours or 37 of 35.
            reduktion = regel + 2; // more than the regular hours
        }
        // Repeating an entry sets its weight: class 1 fills four of the twelve places, class 4
        // three, class 3 two and the others one each.
        static constexpr const char* klassen[] = {"1", "1", "1", "1", "3", "3",
                                                  "4", "4", "4", "5", "2", "6"};
        static constexpr const char* kinder[] = {"0", "0",   "0", "0", "0,5", "1",
                                                 "1", "1,5", "2", "2", "2,5", "3"};
        const std::string klasse = fehler == 3 ? "7" : aus(klassen);
        // A third of the lines pay no church tax. Of the rest, the East has 8 throughout, and the
        // West has 8 in one case out of six and otherwise 9. The second draw is skipped for the
        // East.
        const std::string kirche = wurf(3) == 0 ? "0" : ost || wurf(6) == 0 ? "8" : "9";
        // The premium stays empty for statutory insurance, and for kind 4, where the line below
        // still says "privat".
        const std::string kvBeitrag =
            privat && fehler != 4 ? std::to_string(180 + wurf(600)) + "," + zweiStellen(wurf(100))
                                  : "";
        // One line in twelve has an allowance, a multiple of 600 from 600 to 4800.
        const std::string freibetrag = wurf(12) == 0 ? std::to_string(600 * (1 + wurf(8))) : "0";
        const std::string einmal = wurf(15) == 0 ? std::to_string(500 + wurf(2500)) + ",00" : "0";
        const std::string bisher = wurf(8) == 0 ? std::to_string(wurf(4000)) : "0";

        // Some fields are drawn inside this list; a braced list is evaluated from left to right,
        // so moving a field also moves its draw.
        const std::string felder[] = {
            name,
            brutto,
            std::to_string(regel),
            std::to_string(reduktion),
            ost ? "ost" : "west",
            klasse,
            aus(kinder),
            kirche,
            wurf(40) == 0 ? "besonders" : "allgemein",
            privat || fehler == 4 ? "privat" : "gesetzlich",
            kvBeitrag,
            freibetrag,
            einmal,
            bisher,
            wurf(20) == 0 ? "nein" : "ja",
            fehler == 5            ? "ja"
            : ost && wurf(10) == 0 ? "ja"
                                   : "nein", // Saxony only in the East
        };
        // A line short of its last fields, as a list edited by hand has now and then.
        const std::size_t anzahl = fehler == 6 ? 9 : std::size(felder);
        std::string text = felder[0];
        // The TAB goes before each further field, so none is left at the end of a short line, and
        // an empty premium shows as two TABs in a row.
        for (std::size_t i = 1; i < anzahl; ++i) {
            text += '\t';
            text += felder[i];
        }
        return text;
    }

private:
    // The state only counts up by a fixed step, and the mixing works on a copy. Unsigned
    // arithmetic wraps around by definition, so overflow is harmless and a seed of 0 works too.
    std::uint64_t weiter() {
        // splitmix64
        std::uint64_t z = (zustand_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n must not be 0, as the remainder would be undefined.
    std::size_t wurf(std::size_t n) { return static_cast<std::size_t>(weiter() % n); }
    template <std::size_t N> const char* aus(const char* const (&liste)[N]) {
        return liste[wurf(N)];
    }
    // Holds for 0 to 99 only: 7 becomes "07", while 100 would yield a character that is no digit.
    static std::string zweiStellen(std::size_t n) {
        return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    }

    std::uint64_t zustand_;
};

// The header and `zeilen` lines, each ended by LF.
inline std::string liste(std::size_t zeilen, std::uint64_t saat = 2009) {
    // Each call starts a new generator, so with the same seed a shorter list is the beginning of a
    // longer one. With `zeilen` 0 only the header remains.
    Zeilen erzeuger(saat);
    std::string text = kopf;
    for (std::size_t i = 0; i < zeilen; ++i) {
        text += erzeuger.zeile(i);
        text += '\n';
    }
    return text;
}

} // namespace lohnliste
