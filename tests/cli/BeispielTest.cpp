/*
 * Checks the figures the program prints for single examples and, further down, how the library
 * takes inputs. The first group runs the program and mostly reads its export lines through
 * tsvSatz, which finds a field by its caption, so these tests do not depend on column numbers. The
 * expected figures come from lohnsteuerfaelle and musterrechnung or stand here as text. The second
 * group calls the library directly: it sets inputs one at a time, or computes many lines with one
 * Zeilenrechnung and compares them with the same lines computed alone.
 */
#include "Programmlauf.h"

#include "beispiel/Beispielrechnung.h"
#include "beispiel/Eingabe.h"
#include "berechnung/Eingaben.h"
#include "tests/support/Lohnsteuerfaelle.h"
#include "tests/support/Musterrechnung.h"
#include "tests/support/Zeilenname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The data line of `--tsv kug|abgaben`, read by the names of the header line `--kopf` puts
// before it; without `--kopf` the output is that data line alone.
Exportsatz tsvSatz(std::vector<std::string> argumente, const char* datei) {
    // The arguments are a copy, so the output options can be added to them. The same vector serves
    // both runs, which therefore differ only in --kopf.
    argumente.insert(argumente.end(), {"--tsv", datei});
    const Programmlauf ohneKopf = aufrufen(argumente);
    argumente.push_back("--kopf");
    const Programmlauf lauf = aufrufen(argumente);
    EXPECT_EQ(lauf.rc, 0) << lauf.fehler;
    const std::vector<std::string> zeilen = zeilenDer(lauf.aus);
    EXPECT_EQ(zeilen.size(), 2u) << "header and one data line: " << lauf.aus;
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
    // above and this return keeps zeilen[1] from being read when the line is missing.
    if (zeilen.size() != 2) {
        return Exportsatz("", "");
    }
    EXPECT_EQ(ohneKopf.aus, zeilen[1] + "\n");
    return Exportsatz(zeilen[0], zeilen[1]);
}

// The worked examples of the wage-tax run, West, statutory insurance, over 23, no cut: the
// reduced gross is the gross itself, so ABGABEN.txt shows that run.
class Lohnsteuerbeispiel : public testing::TestWithParam<Lohnsteuerfall> {};

// Runs one case through the program. The ten columns are name, gross and net, then seven
// deductions, which fall.abgaben holds from wage tax at index 0 to unemployment insurance at index
// 6.
TEST_P(Lohnsteuerbeispiel, GivesItsDeductions) {
    const Lohnsteuerfall& fall = GetParam();
    const Exportsatz satz =
        tsvSatz({"--brutto", std::to_string(fall.brutto), "--steuerklasse", fall.klasse,
                 "--kinderfreibetrag", fall.kindfrei, "--kirchensteuer", fall.kirche,
                 "--einmalzahlung", fall.einmal},
                "abgaben");
    ASSERT_EQ(satz.daten().size(), 10u);
    EXPECT_EQ(satz["Name"], "Beispiel");
    EXPECT_EQ(satz["Brutto"], std::to_string(fall.brutto));
    EXPECT_EQ(satz["Netto"], fall.netto);
    EXPECT_EQ(satz["Lohnsteuer"], fall.abgaben[0]);
    EXPECT_EQ(satz["Solidaritätszuschlag"], fall.abgaben[1]);
    EXPECT_EQ(satz["Kirchensteuer"], fall.abgaben[2]);
    EXPECT_EQ(satz["Rentenversicherung"], fall.abgaben[3]);
    EXPECT_EQ(satz["KV-Beitrag (incl. 0,9%) bzw. Eigenanteil an privatKV"], fall.abgaben[4]);
    EXPECT_EQ(satz["Pflegeversicherung"], fall.abgaben[5]);
    EXPECT_EQ(satz["Arbeitslosenversicherung"], fall.abgaben[6]);
}

INSTANTIATE_TEST_SUITE_P(Beispiel, Lohnsteuerbeispiel, testing::ValuesIn(lohnsteuerfaelle),
                         Zeilenname{});

TEST(Beispiel, ReadableOutputShowsTheWindowsCaptionsAndTheDeductions) {
    const Programmlauf lauf =
        aufrufen({"--brutto", "3000", "--steuerklasse", "1", "--kirchensteuer", "9"});
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_EQ(lauf.fehler, "");
    // Compared as a whole, spaces and line breaks included. Without a cut the hours worked equal
    // the regular 35, so the net line appears twice and the transfer equals it. The deductions add
    // up to 1260,48, and 3000 less that is 1739,52. Church tax, 9 % of 544,75, is 49,0275 and
    // appears as 49,02, so the fraction of a cent is dropped, not rounded. Trailing zeros are left
    // off, as in 298,5.
    EXPECT_EQ(lauf.aus, "Brutto für 35 Stunden  3000\n"
                        "KUG (Nettobetrag)      0\n"
                        "Netto für 35 Stunden   1739,52\n"
                        "Netto für 35 Stunden   1739,52\n"
                        "Überweisungsbetrag     1739,52\n"
                        "Nettoeinbuße           0\n"
                        "\n"
                        "Abgaben\n"
                        "Lohnsteuer                                            544,75\n"
                        "Solidaritätszuschlag                                  29,96\n"
                        "Kirchensteuer                                         49,02\n"
                        "Rentenversicherung                                    298,5\n"
                        "KV-Beitrag (incl. 0,9%) bzw. Eigenanteil an privatKV  259,5\n"
                        "Pflegeversicherung                                    36,75\n"
                        "Arbeitslosenversicherung                              42\n");
}

// A cut of hours: the captions name the hours still worked and the regular hours. 3000 at 40
// hours cut by 12 is 2100 exactly, so both runs see whole euros.
TEST(Beispiel, ReducedHoursShowTheWindowsFiguresUnderTheirHours) {
    const Programmlauf lauf = aufrufen({"--brutto", "3000", "--regelarbeitszeit", "40",
                                        "--stundenreduktion", "12", "--steuerklasse", "4"});
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    const std::vector<std::string> zeilen = zeilenDer(lauf.aus);
    // Ends the test before the six indexed reads below if the output is shorter.
    ASSERT_GE(zeilen.size(), 6u);
    EXPECT_EQ(zeilen[0], "Brutto für 28 Stunden  2100");
    // The figures depend on each other: net 1358,88 plus KUG 259,01 is the transfer of 1617,89,
    // and the full net 1788,54 less that transfer is the loss of 170,65.
    EXPECT_EQ(zeilen[1], "KUG (Nettobetrag)      259,01");
    EXPECT_EQ(zeilen[2], "Netto für 28 Stunden   1358,88");
    EXPECT_EQ(zeilen[3], "Netto für 40 Stunden   1788,54");
    EXPECT_EQ(zeilen[4], "Überweisungsbetrag     1617,89");
    EXPECT_EQ(zeilen[5], "Nettoeinbuße           170,65");
}

// The README's example in both files.
TEST(Beispiel, ExampleOfTheReadmeInBothFiles) {
    const std::vector<std::string> argumente = {
        "--brutto",           musterrechnung::brutto,
        "--stundenreduktion", musterrechnung::stundenreduktion,
        "--steuerklasse",     "1",
        "--kirchensteuer",    "9"};
    // The same arguments go into both files. The gross in each line is the whole-euro gross of the
    // reduced run, not the one typed in, and the net of the second file is the reduced net of the
    // first.
    const Exportsatz kug = tsvSatz(argumente, "kug");
    EXPECT_EQ(kug["Brutto"], std::to_string(musterrechnung::LSt_Brutto));
    EXPECT_EQ(kug["Reguläres Nettoeinkommen"], musterrechnung::VOLL_NETTO);
    EXPECT_EQ(kug["reduziertes Bruttoeinkommen"], musterrechnung::BME_OUT_2);
    EXPECT_EQ(kug["reduzierten Nettoeinkommen"], musterrechnung::ETV_NETTO);
    EXPECT_EQ(kug["Kurzarbeitsgeld (KUG)"], musterrechnung::KUG_OUT);
    EXPECT_EQ(kug["Überweisungsbetrag"], musterrechnung::Ueberweisung);
    EXPECT_EQ(kug["Nettoverlust durch Kurzarbeit"], musterrechnung::NETTOVERLUST);

    const Exportsatz abgaben = tsvSatz(argumente, "abgaben");
    EXPECT_EQ(abgaben["Brutto"], std::to_string(musterrechnung::LSt_Brutto));
    EXPECT_EQ(abgaben["Netto"], musterrechnung::ETV_NETTO);
    // Skips name, gross and net, so that the deductions remain in file order and can be compared
    // as one list.
    const std::vector<std::string> abzuege(abgaben.daten().begin() + 3, abgaben.daten().end());
    EXPECT_EQ(abzuege, std::vector<std::string>(musterrechnung::abgaben.begin(),
                                                musterrechnung::abgaben.end()));
}

TEST(Beispiel, KugLineCarriesTheReducedGrossAndTheSettingsAsShown) {
    // A cut of 10 leaves 25 of 35 hours, and 3000 * 25 / 35 is 2142,857. The line carries this
    // amount in two forms: rounded to the euro as 2143 and cut to cents as 2142,85. Class, church
    // tax and health rate are not given and show their start values; the choice besonders is
    // written as 1.
    const Exportsatz satz =
        tsvSatz({"--brutto", "3000", "--stundenreduktion", "10", "--kinderfreibetrag", "0,5",
                 "--name", "Frau Müller", "--freibetrag", "1200", "--sachsen", "ja",
                 "--lohnsteuertabelle", "besonders"},
                "kug");
    ASSERT_EQ(satz.daten().size(), 19u);
    EXPECT_EQ(satz["Name"], "Frau Müller");
    EXPECT_EQ(satz["Brutto"], "2143") << "the whole-euro gross of the reduced run, not 3000";
    EXPECT_EQ(satz["Steuerklasse"], "3");
    EXPECT_EQ(satz["Kinderfreibeträge"], "0,5");
    EXPECT_EQ(satz["Kirchensteuer in %"], "0");
    EXPECT_EQ(satz["Krankenkassenbeitrag"], "15,5");
    EXPECT_EQ(satz["eingetragener Freibetrag"], "1200");
    EXPECT_EQ(satz["Lohnsteuertabelle"], "1");
    EXPECT_EQ(satz["Sonderregel Pflegebeitrag Sachsen"], "ja");
    EXPECT_EQ(satz["Regelarbeitszeit"], "35");
    EXPECT_EQ(satz["reduzierte Arbeitszeit"], "25");
    EXPECT_EQ(satz["reduziertes Bruttoeinkommen"], "2142,85");
}

// The dialog's amount check: numbers that round down to 0 become "0", all others stay as typed.
struct Betragsfall {
    const char* name;
    const char* eingabe;
    const char* gezeigt;
};

class Betragspruefung : public testing::TestWithParam<Betragsfall> {};

// Sends one amount through --einmalzahlung and reads back how the export shows it; the gross is
// the same for each case.
TEST_P(Betragspruefung, AmountsAreCheckedAsTheDialogChecksThem) {
    const Exportsatz satz =
        tsvSatz({"--brutto", "2000", "--einmalzahlung", GetParam().eingabe}, "kug");
    ASSERT_EQ(satz.daten().size(), 19u);
    EXPECT_EQ(satz["aktuelle Einmalzahlung"], GetParam().gezeigt);
}

// Rounding down goes toward minus infinity: 0,5 and 0,99 give 0 and are replaced, 1,5 gives 1 and
// keeps its fraction, and -0,5 gives -1 and therefore stays. The 007 shows that an amount that is
// kept is not rewritten as a number.
INSTANTIATE_TEST_SUITE_P(Beispiel, Betragspruefung,
                         testing::Values(Betragsfall{"HalfRoundsDownToZero", "0,5", "0"},
                                         Betragsfall{"BelowOneRoundsDownToZero", "0,99", "0"},
                                         Betragsfall{"OneAndAHalfStays", "1,5", "1,5"},
                                         Betragsfall{"NegativeHalfStays", "-0,5", "-0,5"},
                                         Betragsfall{"NegativeWholeNumberStays", "-3", "-3"},
                                         Betragsfall{"LeadingZerosStayAsTyped", "007", "007"}),
                         Zeilenname{});

TEST(Beispiel, PrivateInsuranceTakesTheWholeEuroPremium) {
    const Exportsatz satz = tsvSatz(
        {"--brutto", "4000", "--krankenversicherung", "privat", "--kv-beitrag", "300,4"}, "kug");
    ASSERT_EQ(satz.daten().size(), 19u);
    // With private insurance this column holds the premium in place of the rate 15,5; the 300,4
    // typed in has become 300.
    EXPECT_EQ(satz["Krankenkassenbeitrag"], "300") << "the premium the run used";
}

// The Saxony rule selects East, as the dialog's check box selects "Ost = 4550€".
TEST(Beispiel, SaxonyRuleCalculatesWithTheEastCeiling) {
    // The gross has to lie above the East ceiling of 4550. Below both ceilings, East and West
    // would give the same pension contribution, and the test could not tell which area was used;
    // the last check makes sure that they differ.
    const std::vector<std::string> brutto = {"--brutto", "5000", "--steuerklasse", "1"};
    auto mit = [&](std::vector<std::string> mehr) {
        // The shared gross and class go before the options of the case, in the vector the lambda
        // received as a copy.
        mehr.insert(mehr.begin(), brutto.begin(), brutto.end());
        return tsvSatz(mehr, "abgaben");
    };
    const auto sachsen = mit({"--sachsen", "ja"});
    const auto ost = mit({"--gebiet", "ost"});
    const auto west = mit({});
    ASSERT_EQ(sachsen.daten().size(), 10u);
    // Naming the East as well must change nothing, since the rule has already selected it.
    EXPECT_EQ(sachsen.daten(), mit({"--sachsen", "ja", "--gebiet", "ost"}).daten());
    EXPECT_EQ(sachsen["Rentenversicherung"], ost["Rentenversicherung"])
        << "pension contribution capped at the East ceiling";
    EXPECT_NE(ost["Rentenversicherung"], west["Rentenversicherung"]);
}

TEST(Beispiel, OptionValuesMayFollowAnEqualsSign) {
    EXPECT_EQ(
        tsvSatz({"--brutto=2500,5", "--stundenreduktion=5", "--steuerklasse=2"}, "kug").daten(),
        tsvSatz({"--brutto", "2500,5", "--stundenreduktion", "5", "--steuerklasse", "2"}, "kug")
            .daten());
}

TEST(Beispiel, HeaderLineAndWindowsEncodingForTheProgramsFiles) {
    const Programmlauf lauf = aufrufen(
        {"--brutto", "2000", "--name", "Jürgen", "--tsv", "kug", "--kopf", "--windows-1252"});
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    const std::vector<std::string> zeilen = zeilenDer(lauf.aus);
    ASSERT_EQ(zeilen.size(), 2u);
    // In Windows-1252 ä and ü are one byte each, E4 and FC, so Jürgen with its tab takes 7 bytes
    // where UTF-8 needs 8. The hex escapes in these literals end at the g and the r because
    // neither is a hex digit; a letter from a to f would be read as part of the escape.
    const std::string kopf = "Name\tBrutto\tSteuerklasse\tKinderfreibetr\xE4ge\t";
    EXPECT_EQ(zeilen[0].substr(0, kopf.size()), kopf);
    // Lines end in CR LF in this encoding. The header keeps its CR after the split, and the last
    // two bytes of the output show both characters for the data line.
    EXPECT_EQ(zeilen[0].back(), '\r');
    EXPECT_EQ(zeilen[1].substr(0, 7), "J\xFCrgen\t");
    EXPECT_EQ(lauf.aus.substr(lauf.aus.size() - 2), "\r\n");
}

} // namespace

// A failed calculation names its input by the option of the calculation's table of inputs, so
// each of those names must be an option the user can give.
TEST(Beispiel, EveryInputOfTheCalculationIsAnOptionOfItsName) {
    for (const brivano::Eingabeangabe& a : brivano::eingabeangaben) {
        // Entries whose input is keine are skipped, so their names need not be options.
        if (a.eingabe != brivano::Eingabe::keine) {
            EXPECT_NE(brivano::findeEingabefeld(a.name), nullptr) << a.name;
        }
    }
}

// An input of fixed values takes each of them, and refuses the same text with any one byte
// changed, one byte shorter or one longer: the values are compared in pieces of two, four and
// eight bytes, every byte of them counts.
// A text input takes the new text whatever it held before: shorter, as long, longer, and beyond
// the length the copy in place handles.
TEST(Beispiel, TextInputTakesEveryLengthOverEveryLength) {
    const brivano::Eingabefeld* name = brivano::findeEingabefeld("name");
    ASSERT_NE(name, nullptr);
    // Tries 21 lengths over 21 others, with the empty text on both sides. The old text is made of
    // x and the new one runs from a to at most t, so a byte left over, missing or moved shows in
    // the comparison.
    for (std::size_t vorher = 0; vorher <= 20; ++vorher) {
        for (std::size_t laenge = 0; laenge <= 20; ++laenge) {
            std::string text;
            for (std::size_t i = 0; i < laenge; ++i) {
                text += static_cast<char>('a' + i);
            }
            brivano::Beispieleingabe e = brivano::startzustand();
            setzeEingabe(e, *name, std::string(vorher, 'x'));
            setzeEingabe(e, *name, text, true);
            EXPECT_EQ(e.name, text) << vorher << " " << laenge;
        }
    }
}

// A line computed after others gives what it gives computed first: every input a line leaves
// empty holds the basis's value, whatever the lines before gave, refused ones among them.
TEST(Beispiel, LineAfterOthersHoldsWhatItHoldsAlone) {
    brivano::Beispieleingabe basis = brivano::startzustand();
    // Usable values are mixed with ones that get a line refused, such as class 7 or a cut of 41
    // hours, so the calculation that runs on meets refused lines between computed ones.
    const std::pair<const char*, std::vector<std::string>> spalten[] = {
        {"name", {"Anna", "Bernhard Müller-Lüdenscheidt", ""}},
        {"brutto", {"2500", "1800,5", "123456,78", "0"}},
        {"regelarbeitszeit", {"35", "40"}},
        {"stundenreduktion", {"0", "5", "35", "41"}},
        {"gebiet", {"west", "ost"}},
        {"steuerklasse", {"1", "4", "6", "7"}},
        {"kinderfreibetrag", {"0", "1,5", "10"}},
        {"kirchensteuer", {"0", "8", "9"}},
        {"lohnsteuertabelle", {"allgemein", "besonders"}},
        {"krankenversicherung", {"gesetzlich", "privat"}},
        {"kv-beitrag", {"300", "412,50", "viel"}},
        {"freibetrag", {"0", "1200", "0,5"}},
        {"einmalzahlung", {"0", "992,00"}},
        {"bisherige-einmalzahlungen", {"0", "2893"}},
        {"ueber-23", {"ja", "nein"}},
        {"sachsen", {"ja", "nein"}},
    };
    // Fields and cells belong together by index, so the fields are looked up in the order of the
    // table, and each line below is filled in that same order.
    std::vector<const brivano::Eingabefeld*> felder;
    for (const auto& spalte : spalten) {
        felder.push_back(brivano::findeEingabefeld(spalte.first));
        ASSERT_NE(felder.back(), nullptr) << spalte.first;
    }
    // The basis departs from the start state in name, allowance and cut. If an empty cell fell
    // back to the start value instead of the basis, equal values would hide it.
    setzeEingabe(basis, *brivano::findeEingabefeld("name"), "Basis");
    setzeEingabe(basis, *brivano::findeEingabefeld("freibetrag"), "600");
    setzeEingabe(basis, *brivano::findeEingabefeld("stundenreduktion"), "3");
    // Lives through the whole loop and carries along what earlier lines left in it; the one built
    // anew for each line gives the result to compare with.
    brivano::Zeilenrechnung nacheinander(basis);
    // The C++ standard fixes the sequence of mt19937, and the plain remainder adds nothing that
    // varies between libraries. The fixed seed therefore gives the same lines on each run, and a
    // reported line number can be found again.
    std::mt19937 zufall(36);
    int gerechnet = 0;
    for (int zeile = 0; zeile < 3000; ++zeile) {
        std::vector<std::string> texte;
        for (const auto& spalte : spalten) {
            // Half the cells empty, so that most inputs switch between given and not.
            texte.push_back(zufall() % 2 == 0 ? ""
                                              : spalte.second[zufall() % spalte.second.size()]);
        }
        // The views point into texte, which must stay unchanged while both calculations read it.
        const std::vector<std::string_view> zellen(texte.begin(), texte.end());
        brivano::Zeilenrechnung allein(basis);
        const brivano::Zeilenausgang erst = allein.rechnen(felder, zellen);
        const brivano::Zeilenausgang spaeter = nacheinander.rechnen(felder, zellen);
        // Refused lines must agree as well, in the column reported and in the message.
        ASSERT_EQ(spaeter.spalte, erst.spalte) << zeile;
        ASSERT_EQ(spaeter.text, erst.text) << zeile;
        const brivano::Beispieleingabe& a = allein.eingabe();
        const brivano::Beispieleingabe& n = nacheinander.eingabe();
        // The inputs are compared as well as the result: a value left over from an earlier line
        // might not alter this line's figures and yet spoil a later one.
        ASSERT_EQ(eingabenDaten(n), eingabenDaten(a)) << zeile;
        ASSERT_EQ(n.name, a.name) << zeile;
        ASSERT_EQ(n.einstellungen.KV_Beitrag, a.einstellungen.KV_Beitrag) << zeile;
        ASSERT_EQ(n.BBGZ_Ost, a.BBGZ_Ost) << zeile;
        ASSERT_EQ(n.gegeben, a.gegeben) << zeile;
        ASSERT_EQ(n.rechnung.Reststunden, a.rechnung.Reststunden) << zeile;
        ASSERT_EQ(spaeter.ergebnis.vollstaendig, erst.ergebnis.vollstaendig) << zeile;
        if (erst.ergebnis.vollstaendig) {
            // A refused line leaves the results of the line before; a computed one has its own.
            ASSERT_EQ(n.rechnung.felder.KUG_OUT, a.rechnung.felder.KUG_OUT) << zeile;
            ++gerechnet;
        }
    }
    // Without a lower bound the loop could pass with nothing but refused lines and no KUG
    // compared.
    EXPECT_GT(gerechnet, 300); // computed lines among the refused ones
}

// Sets each listed value, then builds near misses of it and expects a refusal for each, although
// the input already holds a valid value from the call before.
TEST(Beispiel, ListInputsTakeTheirValuesAndNothingOneByteOff) {
    const std::pair<const char*, std::vector<std::string>> listen[] = {
        {"regelarbeitszeit", {"35", "40"}},
        {"gebiet", {"west", "ost"}},
        {"steuerklasse", {"1", "2", "3", "4", "5", "6"}},
        {"kinderfreibetrag",
         {"0",   "0,5", "1",   "1,5", "2",   "2,5", "3",   "3,5", "4",   "4,5", "5",
          "5,5", "6",   "6,5", "7",   "7,5", "8",   "8,5", "9",   "9,5", "10"}},
        {"kirchensteuer", {"0", "8", "9"}},
        {"lohnsteuertabelle", {"allgemein", "besonders"}},
        {"krankenversicherung", {"gesetzlich", "privat"}},
        {"ueber-23", {"ja", "nein"}},
        {"sachsen", {"ja", "nein"}},
    };
    for (const auto& liste : listen) {
        const char* const name = liste.first;
        const std::vector<std::string>& werte = liste.second;
        const brivano::Eingabefeld* feld = brivano::findeEingabefeld(name);
        ASSERT_NE(feld, nullptr) << name;
        // A near miss can itself be a listed value: 1 with a 0 added is 10 among the child
        // allowances, and 2 with its lowest bit flipped is 3 among the tax classes. Such texts
        // must not be expected to fail.
        const auto erlaubt = [&](const std::string& w) {
            return std::find(werte.begin(), werte.end(), w) != werte.end();
        };
        for (const std::string& wert : werte) {
            brivano::Beispieleingabe e = brivano::startzustand();
            EXPECT_NO_THROW(setzeEingabe(e, *feld, wert)) << name << " " << wert;
            // One byte too long and one byte too short; for a single digit the shorter text is
            // empty and is skipped below.
            std::vector<std::string> daneben = {wert + "0", wert.substr(0, wert.size() - 1)};
            for (std::size_t i = 0; i < wert.size(); ++i) {
                // Flipping 01 gives a close neighbour, such as 5 for 4; 20 changes the case of a
                // letter, West for west; 80 sets the top bit and takes the byte out of ASCII.
                for (const char bit : {'\x01', '\x20', '\x80'}) {
                    daneben.push_back(wert);
                    daneben.back()[i] = static_cast<char>(daneben.back()[i] ^ bit);
                }
            }
            for (const std::string& falsch : daneben) {
                if (!falsch.empty() && !erlaubt(falsch)) {
                    EXPECT_THROW(setzeEingabe(e, *feld, falsch, true), brivano::Eingabefehler)
                        << name << " " << falsch;
                }
            }
        }
    }
}
