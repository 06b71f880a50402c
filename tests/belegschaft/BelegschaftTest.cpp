/*
 * Checks a list of employees from its text to its results: reading the file, matching headers to
 * inputs, computing rows on several threads, editing, summing, cancelling, and saving as a
 * workbook or appending to text files. Most tests build a Belegschaft with `gelesen`, compute it
 * with `alleRechnen` and compare German number texts. They share `dreiUndFalsch`, whose rows 0 to
 * 2 compute while row 3 fails; row 0 is the sample whose figures the namespace musterrechnung
 * holds. A change to that text moves the expected values of several tests.
 */
#include "belegschaft/Belegschaft.h"
#include "belegschaft/Abrechnungsliste.h"
#include "tabelle/Tabellenleser.h"
#include "tests/support/Musterrechnung.h"
#include "tests/support/Testordner.h"
#include "tests/tabelle/Testmappe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

using namespace brivano;
using namespace brivano::belegschaft;

namespace {

// The README's example, two more rows and a gross that is no number.
const std::string dreiUndFalsch = "name\tbrutto\tstundenreduktion\tsteuerklasse\tkirchensteuer\n"
                                  "Muster\t3000\t10\t1\t9\n"
                                  "Meier\t2500\t5\t1\t\n"
                                  "Krause\t3100,50\t8\t4\t8\n"
                                  "Falsch\t25x0\t5\t1\t\n";

// The columns are matched before `datei` is moved away, as they come from its header. Several
// callers pass a temporary string, so the Belegschaft returned must not point into `inhalt`. What
// a row leaves empty is filled from `startzustand()`.
Belegschaft gelesen(std::string_view inhalt) {
    Belegschaftsdatei datei = belegschaftLesen(inhalt);
    Spaltenzuordnung spalten = spaltenZuordnen(datei.kopf);
    return Belegschaft(std::move(datei), std::move(spalten), startzustand());
}

void alleRechnen(Belegschaft& b, std::size_t threads = 4) {
    std::atomic<bool> abbrechen{false};
    std::atomic<std::size_t> fertig{0};
    b.rechnen(threads, abbrechen, fertig);
    // `fertig` counts failed rows as well: `dreiUndFalsch` gives 4, not 3.
    EXPECT_EQ(fertig.load(), b.size());
}

} // namespace

TEST(Belegschaft, RowsGiveTheBatchFiguresAndAFailedRowItsCause) {
    Belegschaft b = gelesen(dreiUndFalsch);
    ASSERT_EQ(b.size(), 4u);
    alleRechnen(b);
    ASSERT_EQ(b.stand(0), Zeilenstand::gerechnet);
    const Zeilenergebnis& muster = b[0].ergebnis;
    EXPECT_EQ(muster.felder.BME_OUT_2, musterrechnung::BME_OUT_2);
    EXPECT_EQ(muster.felder.KUG_OUT, musterrechnung::KUG_OUT);
    EXPECT_EQ(muster.felder.ETV_NETTO, musterrechnung::ETV_NETTO);
    EXPECT_EQ(muster.felder.VOLL_NETTO, musterrechnung::VOLL_NETTO);
    EXPECT_EQ(muster.felder.Ueberweisung, musterrechnung::Ueberweisung);
    EXPECT_EQ(muster.felder.NETTOVERLUST, musterrechnung::NETTOVERLUST);
    EXPECT_EQ(muster.felder.Pausch_Netto, musterrechnung::Pausch_Netto);
    for (std::size_t i = 0; i < abzugszahl; ++i) {
        EXPECT_EQ(muster.abzuege[i], musterrechnung::abgaben[i]) << i;
    }
    EXPECT_EQ(muster.name, "Muster");
    EXPECT_EQ(muster.steuerklasse, "1");
    EXPECT_EQ(muster.leistungssatz, 2);
    // As `brivano-rechner --stapel` writes them into KUG.txt.
    EXPECT_EQ(b[2].ergebnis.felder.KUG_OUT, "196,91");
    // The net pay of 1474,2 plus the benefit of 196,91.
    EXPECT_EQ(b[2].ergebnis.felder.Ueberweisung, "1671,11");

    ASSERT_EQ(b.stand(3), Zeilenstand::gescheitert);
    EXPECT_EQ(b[3].ergebnis.grund, "Bruttomonatsentgelt ist keine Zahl");
    // Columns count from 0, so 1 is `brutto`.
    EXPECT_EQ(b[3].ergebnis.spalte, 1);
    EXPECT_EQ(b[3].ergebnis.felder.KUG_OUT, "");
}

TEST(Belegschaft, SumsAddTheComputedRowsOnly) {
    Belegschaft b = gelesen(dreiUndFalsch);
    alleRechnen(b);
    const Summen s = b.summen();
    EXPECT_EQ(s.gerechnet, 3u);
    EXPECT_EQ(s.gescheitert, 1u);
    // 3000 + 2500 + 3100,50. The failed row's "25x0" adds nothing, and the text drops trailing
    // zeros.
    EXPECT_EQ(s.brutto, "8600,5");
    // The pay for the hours left of the 35 a week that apply after start, cut to cents in each row
    // before it is summed: 3000 × 25/35 and 2500 × 30/35 both give 2142,85, and 3100,50 × 27/35
    // gives 2391,81.
    EXPECT_EQ(s.felder.BME_OUT_2, "6677,51");
    EXPECT_EQ(s.felder.KUG_OUT, "550,15");
    EXPECT_EQ(s.felder.ETV_NETTO, "4208,85");
    EXPECT_EQ(s.felder.VOLL_NETTO, "5082,15");
    // The sums fit together as a single row's figures do: 4208,85 + 550,15 is 4759, and 5082,15 −
    // 4759 is the loss of 323,15.
    EXPECT_EQ(s.felder.Ueberweisung, "4759");
    EXPECT_EQ(s.felder.NETTOVERLUST, "323,15");
    // Muster and Meier come to the same reduced pay in the same tax class, so this is 2 × 291,66 +
    // 361,33.
    EXPECT_EQ(s.abzuege[0], "944,65");
}

TEST(Belegschaft, ListCellsOutsideTheirListFailWithTheBatchWordsAndColumn) {
    Belegschaft b = gelesen("name\tsteuerklasse\tbrutto\nA\t7\t2500\nB\t\t\n");
    alleRechnen(b, 1);
    ASSERT_EQ(b.stand(0), Zeilenstand::gescheitert);
    EXPECT_EQ(b[0].ergebnis.grund, "steuerklasse: \"7\" ist nicht erlaubt, erlaubt: 1 bis 6");
    // Column 1 is `steuerklasse` here, since this header puts it before `brutto`: the column
    // follows the file, not a fixed order of inputs.
    EXPECT_EQ(b[0].ergebnis.spalte, 1);
    // Empty cells take the window's values after start: a gross of 0 computes.
    EXPECT_EQ(b.stand(1), Zeilenstand::gerechnet);
    EXPECT_EQ(b[1].ergebnis.felder.KUG_OUT, "0");
}

TEST(Belegschaft, EditingACellComputesItsRowAgain) {
    Belegschaft b = gelesen(dreiUndFalsch);
    alleRechnen(b);
    // Gives row 3 the gross, hours and church tax of the sample; its tax class is 1 already. No
    // rechnen() follows, so zelleSetzen itself has to bring the row up to date.
    b.zelleSetzen(3, 1, "3000");
    b.zelleSetzen(3, 2, "10");
    b.zelleSetzen(3, 4, "9");
    ASSERT_EQ(b.stand(3), Zeilenstand::gerechnet);
    EXPECT_EQ(b[3].ergebnis.felder.KUG_OUT, musterrechnung::KUG_OUT);
    EXPECT_EQ(b[3].ergebnis.grund, "");
    // The 550,15 of the three rows computed before, plus 246,96 for the repaired one.
    EXPECT_EQ(b.summen().felder.KUG_OUT, "797,11");
    const Beispieleingabe beispiel = b.beispiel(3);
    EXPECT_EQ(beispiel.rechnung.Bruttomonatsentgelt, "3000");
    EXPECT_EQ(beispiel.rechnung.Stundenreduktion, "10");
    EXPECT_EQ(beispiel.einstellungen.Kirche, "9");
    EXPECT_EQ(beispiel.name, "Falsch");
}

TEST(Belegschaft, AWorkbookGivesTheSameRowsAsTheTabFile) {
    Testordner ordner;
    const std::string pfad = (ordner.pfad() / "liste.xlsx").string();
    // The first row carries a TAB and a line end inside its name; the second has a date where the
    // gross belongs and leaves the cells after it out.
    testmappeSchreiben(pfad, {{"Tabelle1",
                               {{Text{"name"}, Text{"brutto"}, Text{"stundenreduktion"},
                                 Text{"steuerklasse"}, Text{"kirchensteuer"}},
                                {Text{"Mus\tter\n"}, Zahl{3000}, Zahl{10}, Zahl{1}, Zahl{9}},
                                {Text{"Datum"}, Datum{2009, 3, 1}}}}});
    Belegschaft b = gelesen(ganzeDatei(pfad));
    ASSERT_EQ(b.size(), 2u);
    alleRechnen(b);
    EXPECT_EQ(b[0].ergebnis.felder.KUG_OUT, musterrechnung::KUG_OUT);
    // A batch line holds no TAB or line end in a cell: they become blanks, as the batch's.
    EXPECT_EQ(b[0].ergebnis.name, "Mus ter ");
    ASSERT_EQ(b.stand(1), Zeilenstand::gescheitert);
    EXPECT_EQ(b[1].ergebnis.spalte, 1);
    EXPECT_NE(b[1].ergebnis.grund, "");
    // Another of its cells edited, the date still stands in the gross: still refused, not summed.
    b.zelleSetzen(1, 2, "10");
    EXPECT_EQ(b.stand(1), Zeilenstand::gescheitert);
    EXPECT_EQ(b[1].ergebnis.spalte, 1);
    EXPECT_EQ(b.summen().gerechnet, 1u);
}

// The first header that names an input gets it: " Bruttomonatsentgelt" takes `brutto`, so the
// later "brutto" is left with nullptr. Blanks in front, leading dashes and capitals make no
// difference, and a header that names no input, like "Personalnummer", gives nullptr too.
TEST(Belegschaft, HeaderNamesAreReadAsTheBatchReadsThemAndRepeatedOnesFeedNoInput) {
    // The list's own headers too, as the window shows them and Ctrl+C copies them.
    const Spaltenzuordnung s =
        spaltenZuordnen({"Name", "Personalnummer", " Bruttomonatsentgelt", "brutto",
                         "--STEUERKLASSE", "privater KV-Beitrag", "beitragsbemessungsgrenze"});
    ASSERT_EQ(s.size(), 7u);
    ASSERT_NE(s[0], nullptr);
    EXPECT_EQ(s[0]->name, "name");
    EXPECT_EQ(s[1], nullptr);
    ASSERT_NE(s[2], nullptr);
    EXPECT_EQ(s[2]->name, "brutto");
    EXPECT_EQ(s[3], nullptr);
    ASSERT_NE(s[4], nullptr);
    EXPECT_EQ(s[4]->name, "steuerklasse");
    ASSERT_NE(s[5], nullptr);
    EXPECT_EQ(s[5]->name, "kv-beitrag");
    ASSERT_NE(s[6], nullptr);
    EXPECT_EQ(s[6]->name, "gebiet");
}

// The clerk's totals row under a spreadsheet's list is no employee: left out, and said in the
// window's status line. A TAB file is the program's own and has none.
TEST(Belegschaft, ATotalsRowOfASpreadsheetIsLeftOutWithItsNotice) {
    const std::string kopf = "name;brutto;stundenreduktion;steuerklasse;kirchensteuer\n";
    Belegschaft csv = gelesen(kopf + "Muster;3000;10;1;9\n\nGesamt;3000\n");
    ASSERT_EQ(csv.size(), 1u);
    EXPECT_EQ(csv.summenzeile(), 4u);
    EXPECT_EQ(csv.hinweis(), "Zeile 4 ist eine Summenzeile und wird nicht gerechnet");
    alleRechnen(csv);
    EXPECT_EQ(csv.summen().felder.KUG_OUT, musterrechnung::KUG_OUT);

    // The same kind of word above an employee's row makes no totals row: only one at the end of
    // the list is left out, so both rows stay.
    Belegschaft summeOben = gelesen(kopf + "Summe;3000;10;1;9\nMuster;3000;10;1;9\n");
    EXPECT_EQ(summeOben.size(), 2u);
    EXPECT_EQ(summeOben.hinweis(), "");
    Belegschaft tab = gelesen("name\tbrutto\nMuster\t3000\nSumme\t3000\n");
    EXPECT_EQ(tab.size(), 2u);
    EXPECT_EQ(tab.summenzeile(), std::nullopt);

    // A SUM formula as the gross tells it without a name.
    Testordner ordner;
    const std::string pfad = (ordner.pfad() / "summe.xlsx").string();
    // The name cell is empty, so the formula has to mark the row: it stands in row 3 and sums row
    // 2, which istSumme takes for a total. A formula over cells of row 3 alone would not count.
    testmappeSchreiben(pfad,
                       {{"Tabelle1",
                         {{Text{"Name"}, Text{"Bruttomonatsentgelt"}, Text{"stundenreduktion"},
                           Text{"steuerklasse"}, Text{"kirchensteuer"}},
                          {Text{"Muster"}, Zahl{3000}, Zahl{10}, Zahl{1}, Zahl{9}},
                          {Leer{}, Formel{"=SUM(B2:B2)", 3000}}}}});
    Belegschaft mappe = gelesen(ganzeDatei(pfad));
    ASSERT_EQ(mappe.size(), 1u);
    EXPECT_EQ(mappe.summenzeile(), 3u);
}

TEST(Belegschaft, ACellWithoutAColumnNameFailsItsRow) {
    // Row A has a note in its fifth cell, past a header of three columns. Row B is as long as the
    // header and more, but its extra cells are empty and do no harm. Row C fills the second
    // column, whose header is empty.
    Belegschaft b = gelesen("name;;brutto\nA;;2500;;Notiz\nB;;2500;;\nC;x;2500\n");
    alleRechnen(b, 1);
    ASSERT_EQ(b.stand(0), Zeilenstand::gescheitert);
    EXPECT_EQ(b[0].ergebnis.grund,
              "Spalte 5 ist nicht leer, steht aber rechts der letzten Spalte der Kopfzeile");
    EXPECT_EQ(b.stand(1), Zeilenstand::gerechnet);
    ASSERT_EQ(b.stand(2), Zeilenstand::gescheitert);
    EXPECT_EQ(b[2].ergebnis.grund,
              "Spalte 2 ist nicht leer, hat aber keinen Namen in der Kopfzeile");
    // The message counts columns from 1 for the reader, `spalte` from 0.
    EXPECT_EQ(b[2].ergebnis.spalte, 1);
}

TEST(Belegschaft, ACancelledRunLeavesEveryRowDoneOrOpen) {
    std::string inhalt = "brutto\tstundenreduktion\n";
    for (int i = 0; i < 40000; ++i) {
        inhalt += "3000\t10\n";
    }
    Belegschaft b = gelesen(inhalt);
    std::atomic<bool> abbrechen{false};
    std::atomic<std::size_t> fertig{0};
    // No ASSERT may stand between here and join(): it would return from the test, and destroying a
    // std::thread that is still joinable ends the whole program.
    std::thread lauf([&] { b.rechnen(3, abbrechen, fertig); });
    // Waiting for 1000 finished rows makes sure that some are done when the cancel comes; the
    // 40000 rows are there so that others are still open. With a much shorter list the run could
    // finish first and the check for fewer than b.size() would fail.
    while (fertig.load() < 1000) {
        std::this_thread::yield();
    }
    abbrechen = true;
    lauf.join();
    std::size_t gerechnet = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // A row is either computed with its full result or still open with empty fields; a cancel
        // must not show up as a failure of the row.
        ASSERT_NE(b.stand(i), Zeilenstand::gescheitert);
        if (b.stand(i) == Zeilenstand::gerechnet) {
            ++gerechnet;
            ASSERT_EQ(b[i].ergebnis.felder.KUG_OUT, "274,22"); // class III, as after start
        } else {
            ASSERT_EQ(b[i].ergebnis.felder.KUG_OUT, "");
        }
    }
    EXPECT_GE(gerechnet, 1000u);
    EXPECT_LT(gerechnet, b.size());
    EXPECT_EQ(b.summen().gerechnet, gerechnet);
    // Computing again finishes the open rows only.
    abbrechen = false;
    // The flag has to be lowered first, or this run would be cancelled as well. `fertig` still
    // holds the count of the first run, so the sums are checked instead.
    b.rechnen(2, abbrechen, fertig);
    EXPECT_EQ(b.summen().gerechnet, b.size());
}

namespace {

// The rows of one sheet of a workbook, as the spreadsheet layer reads them.
std::vector<std::vector<std::string>> blattLesen(const std::string& pfad, std::string_view blatt) {
    std::vector<std::vector<std::string>> zeilen;
    // The file's text is a temporary that lives until this call is over, which is enough: the rows
    // come during the call, and the cell texts are copied into strings of their own.
    tabelle::zeilenLesen(ganzeDatei(pfad), blatt, [&](tabelle::Tabellenzeile&& z) {
        std::vector<std::string> texte;
        for (const tabelle::Zelle& zelle : z.zellen) {
            texte.push_back(zelle.text);
        }
        zeilen.push_back(std::move(texte));
    });
    return zeilen;
}

} // namespace

TEST(Abrechnungsliste, WorkbookHoldsTheExamplesAndTheSettlementList) {
    Belegschaft b = gelesen(dreiUndFalsch);
    alleRechnen(b);
    Testordner ordner;
    const std::string pfad = (ordner.pfad() / "liste.xlsx").string();
    alsMappeSpeichern(b, pfad);

    // Read back as the window opens it: the header and the names (inline strings in the
    // workbook) with the figures, the sum row with its cached results.
    const auto liste = blattLesen(pfad, "Abrechnungsliste");
    // The header, three computed rows and the sum; the failed row has no line.
    ASSERT_EQ(liste.size(), 5u);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        ASSERT_EQ(liste[i].size(), abrechnungsspalten) << "row " << i;
    }
    EXPECT_EQ(liste[0],
              (std::vector<std::string>{"Name", "Soll-Entgelt", "Ist-Entgelt", "Steuerklasse",
                                        "Leistungssatz", "Rechnerischer Leistungssatz Soll",
                                        "Rechnerischer Leistungssatz Ist", "Kurzarbeitergeld"}));
    // The benefit is the difference of the two rates before it: 1077,17 − 830,21 is 246,96.
    EXPECT_EQ(liste[1], (std::vector<std::string>{"Muster", "3000", "2142,85", "1", "2", "1077,17",
                                                  "830,21", "246,96"}));
    EXPECT_EQ(liste[2][0], "Meier");
    EXPECT_EQ(liste[3][0], "Krause");
    EXPECT_EQ(liste[3][7], "196,91");
    EXPECT_EQ(liste[4][0], "Summe");
    EXPECT_EQ(liste[4][1], "8600,5");
    EXPECT_EQ(liste[4][7], "550,15");
    const auto kug = blattLesen(pfad, "KUG");
    ASSERT_EQ(kug.size(), 5u);
    EXPECT_EQ(kug[0].at(0), "Name");
    EXPECT_EQ(kug[0].at(12), "Reguläres Nettoeinkommen");
    EXPECT_EQ(kug[3].at(0), "Krause");
    // The sheet has the column order of a line in KUG.txt, where index 12 is the regular net pay
    // and 16 the benefit.
    EXPECT_EQ(kug[3].at(16), "196,91");
    const auto abgaben = blattLesen(pfad, "ABGABEN");
    ASSERT_EQ(abgaben.size(), 5u);
    EXPECT_EQ(abgaben[0].at(4), "Solidaritätszuschlag");
    EXPECT_EQ(abgaben[1].at(0), "Muster");
    EXPECT_EQ(abgaben[1].at(3), "291,66");
}

// Half a child allowance is a child allowance: Leistungssatz 1, the allowance at 67 %.
TEST(Abrechnungsliste, HalfAChildAllowanceGivesBenefitRateOne) {
    Belegschaft b = gelesen("name\tbrutto\tstundenreduktion\tkinderfreibetrag\nA\t3000\t10\t0,5\n");
    alleRechnen(b);
    ASSERT_EQ(b.stand(0), Zeilenstand::gerechnet) << b[0].ergebnis.grund;
    const Abrechnungszeile zeile = abrechnungszeile(b[0].ergebnis);
    EXPECT_EQ(zeile[4], "1");
    // The same pay without the allowance gives 274,22 in the cancelled run above, at 60 %. 67/60
    // of that is 306,21, a cent away because of rounding.
    EXPECT_EQ(zeile[7], "306,22");
}

// The window's workbook opened in the window again: its sheet "Eingaben" comes first, with
// every input of each computed row, so the rows give the same figures, the failed one left out.
TEST(Abrechnungsliste, ASavedWorkbookOpenedAgainGivesTheSameFigures) {
    Belegschaft b = gelesen(dreiUndFalsch);
    alleRechnen(b);
    Testordner ordner;
    const std::string pfad = (ordner.pfad() / "liste.xlsx").string();
    alsMappeSpeichern(b, pfad);
    const auto eingaben = blattLesen(pfad, "Eingaben");
    ASSERT_EQ(eingaben.size(), 4u);
    EXPECT_EQ(eingaben[0],
              (std::vector<std::string>{"brutto", "regelarbeitszeit", "stundenreduktion", "gebiet",
                                        "steuerklasse", "kinderfreibetrag", "kirchensteuer",
                                        "lohnsteuertabelle", "krankenversicherung", "kv-beitrag",
                                        "freibetrag", "einmalzahlung", "bisherige-einmalzahlungen",
                                        "ueber-23", "sachsen", "name"}));
    // The window's values after start where the list left a cell empty.
    EXPECT_EQ(eingaben[1],
              (std::vector<std::string>{"3000", "35", "10", "west", "1", "0", "9", "allgemein",
                                        "gesetzlich", "", "0", "0", "0", "ja", "nein", "Muster"}));
    // The text as typed in the list, with its last zero: zahlAlsText would make "3100,5" of the
    // number.
    EXPECT_EQ(eingaben[3][0], "3100,50");

    Belegschaft wieder = gelesen(ganzeDatei(pfad));
    ASSERT_EQ(wieder.size(), 3u);
    // No employee of the saved sheet is taken for a totals row, and the sum row of the settlement
    // list does not get in, as that is another sheet.
    EXPECT_EQ(wieder.hinweis(), "");
    alleRechnen(wieder);
    EXPECT_EQ(wieder[0].ergebnis.felder.KUG_OUT, musterrechnung::KUG_OUT);
    EXPECT_EQ(wieder[2].ergebnis.felder.KUG_OUT, "196,91");
    EXPECT_EQ(wieder[2].ergebnis.felder.Ueberweisung, "1671,11");
    EXPECT_EQ(wieder.summen().felder.KUG_OUT, "550,15");
}

TEST(Abrechnungsliste, AppendingWritesEveryComputedRowToBothFiles) {
    Belegschaft b = gelesen(dreiUndFalsch);
    alleRechnen(b);
    Testordner ordner;
    std::vector<std::size_t> fortschritt;
    const Uebernahme u = inBeispieldateien(b, ordner.pfad().string(), Dateiformat{false},
                                           [&](std::size_t n) { fortschritt.push_back(n); });
    ASSERT_FALSE(u.fehler);
    EXPECT_EQ(u.geschrieben, 3u);
    // Progress comes as the number of rows written so far, and for this short list once at the end
    // rather than after each row.
    EXPECT_EQ(fortschritt, std::vector<std::size_t>{3});
    const std::string kug = ganzeDatei(ordner.pfad() / "KUG.txt");
    // The header line, then the rows as `brivano-rechner --stapel` writes them.
    EXPECT_NE(kug.find("\nMuster\t2143\t1\t0\t9\t15,5\t0\t0\t0\t0\tnein\t35\t1739,52\t25\t2142,85\t"
                       "1354,2\t246,96\t1601,16\t138,36\n"),
              std::string::npos);
    // One line end for the header and one for each of the three computed rows; a fifth would mean
    // that the failed row was written too.
    EXPECT_EQ(std::count(kug.begin(), kug.end(), '\n'), 4);
    const std::string abgaben = ganzeDatei(ordner.pfad() / "ABGABEN.txt");
    // The line breaks at both ends make this match a whole line. The rounded pay of 2392 less the
    // seven deductions, 917,80 together, leaves the net pay of 1474,2.
    EXPECT_NE(
        abgaben.find("\nKrause\t2392\t1474,2\t361,33\t19,87\t28,9\t238\t206,91\t29,3\t33,49\n"),
        std::string::npos);
    EXPECT_EQ(abgaben.find("Falsch"), std::string::npos);
}
