/*
 * Runs belegschaft::zelleingabe over a table of cells and checks what an employee list makes of
 * each one: a text for the input, or a reason why the cell is refused. Each row at the end of the
 * file passes through the one parameterised test, which looks up the input by its name, converts
 * the cell and compares both results. The rows come in pairs of a kind: a cell a column accepts,
 * and the same sort of cell in a column that refuses it or leaves it as typed.
 */
#include "belegschaft/Zellregeln.h"
#include "tests/support/Zeilenname.h"

#include <gtest/gtest.h>

using namespace brivano;
using brivano::tabelle::Zellart;
using brivano::tabelle::Zelle;

namespace {

// One row of the table. A refused cell expects an empty text beside its reason; an accepted one
// expects an empty reason. Both are empty for an empty cell and for a column left out.
struct Zellfall {
    std::string name;
    Zelle zelle;
    std::string spalte; // the input of the cell's column; "" for a column left out
    std::string text;   // what the input reads
    std::string grund;  // or why the cell is refused
};

class Zellregel : public testing::TestWithParam<Zellfall> {};

TEST_P(Zellregel, GivesTheInputItsTextOrRefusesTheCell) {
    const Zellfall& fall = GetParam();
    // A null input is how zelleingabe is told that the column is not used, so it must come only
    // from an empty name.
    const Eingabefeld* feld = fall.spalte.empty() ? nullptr : findeEingabefeld(fall.spalte);
    // A misspelt name in the table would also give null and be judged as a column left out; this
    // stops the case and prints the name instead.
    ASSERT_TRUE(fall.spalte.empty() || feld != nullptr) << fall.spalte;
    const belegschaft::Zelleingabe e = belegschaft::zelleingabe(fall.zelle, feld);
    EXPECT_EQ(e.text, fall.text);
    EXPECT_EQ(e.grund, fall.grund);
}

Zelle zahl(std::string text, double wert, bool prozent = false) {
    return Zelle{Zellart::zahl, std::move(text), wert, prozent, false};
}

Zelle text(std::string t) {
    return Zelle{Zellart::text, std::move(t), 0, false, false};
}

// The expected reasons are compared as whole strings, so a changed wording in the program has to
// be changed here too.
const std::string datum = "ist ein Datum; erwartet wird eine Zahl oder ein Text (die Zelle als "
                          "Zahl oder Text formatieren)";
const std::string wahrheit =
    "ist ein Wahrheitswert (WAHR/FALSCH); erwartet wird eine Zahl oder ein Text";

// Worked through for money: "1.234.567,5 EUR" loses its unit and both points and becomes
// "1234567,5", since three digits follow each point. In "3.10,00 €" only two follow, so the whole
// text stays, the euro sign included. The bytes C2 A0 are a no-break space in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Zellregeln, Zellregel,
    testing::Values(
        Zellfall{"EmptyCell", Zelle{}, "brutto", "", ""},
        // A currency or accounting format is a number like any other: its value counts.
        Zellfall{"NumberByItsValue", zahl("2500,5", 2500.5), "brutto", "2500,5", ""},
        Zellfall{"PercentInChurchTax", zahl("0,09", 0.09, true), "kirchensteuer", "9", ""},
        Zellfall{"EightPercentInChurchTax", zahl("0,08", 0.08, true), "kirchensteuer", "8", ""},
        // A CSV saves the percentage as it is shown.
        Zellfall{"PercentTextInChurchTax", text("9%"), "kirchensteuer", "9", ""},
        Zellfall{"PercentTextWithABlank", text(" 8 % "), "kirchensteuer", "8", ""},
        Zellfall{"PercentTextWithANoBreakSpace", text("0\xC2\xA0%"), "kirchensteuer", "0", ""},
        Zellfall{"PercentSignAlone", text("%"), "kirchensteuer", "%", ""},
        Zellfall{"PercentTextElsewhereStays", text("10 %"), "stundenreduktion", "10 %", ""},
        Zellfall{"PercentElsewhere", zahl("0,1", 0.1, true), "stundenreduktion", "",
                 "ist ein Prozentwert (10 %); erwartet wird eine Zahl ohne Prozentformat"},
        Zellfall{"TrueInAYesNoColumn", Zelle{Zellart::wahrheit, "WAHR", 1, false, false}, "sachsen",
                 "ja", ""},
        Zellfall{"FalseInAYesNoColumn", Zelle{Zellart::wahrheit, "FALSCH", 0, false, false},
                 "ueber-23", "nein", ""},
        Zellfall{"TruthValueElsewhere", Zelle{Zellart::wahrheit, "WAHR", 1, false, false},
                 "kinderfreibetrag", "", wahrheit},
        Zellfall{"Date", Zelle{Zellart::datum, "2009-03-18", 39890, false, false}, "brutto", "",
                 datum},
        Zellfall{"ErrorValueWithItsError", Zelle{Zellart::fehlerwert, "#DIV/0!", 0, false, false},
                 "brutto", "", "ist der Fehlerwert #DIV/0!; erwartet wird eine Zahl oder ein Text"},
        Zellfall{"FormulaWithoutResult", Zelle{Zellart::ohneErgebnis, "", 0, false, true}, "brutto",
                 "",
                 "Formel ohne gespeichertes Ergebnis: die Datei einmal in einem Tabellenprogramm "
                 "öffnen und speichern"},
        Zellfall{"GermanAmountWithPointsAndEuro", text("3.100,00 €"), "brutto", "3100,00", ""},
        Zellfall{"AmountWithEur", text("1.234.567,5 EUR"), "freibetrag", "1234567,5", ""},
        Zellfall{"AmountWithEuroOnly", text("2500€"), "einmalzahlung", "2500", ""},
        Zellfall{"AmountWithBlanksAndANoBreakSpace", text(" 3.100,00\xC2\xA0€ "), "brutto",
                 "3100,00", ""},
        Zellfall{"NegativeAmountWithPoints", text("-1.000"), "bisherige-einmalzahlungen", "-1000",
                 ""},
        Zellfall{"AmountWithEuroInPrivatePremium", text("250,50 €"), "kv-beitrag", "250,50", ""},
        // Only points that group thousands are thousands points: anything else stays as typed,
        // for the input's own check to refuse.
        Zellfall{"PointsThatGroupNoThousands", text("3.10,00 €"), "brutto", "3.10,00 €", ""},
        Zellfall{"ADateAsText", text("1.3.2009"), "brutto", "1.3.2009", ""},
        Zellfall{"PlainTextStays", text("2500,50"), "brutto", "2500,50", ""},
        Zellfall{"AmountOutsideAMoneyColumn", text("1.000 €"), "stundenreduktion", "1.000 €", ""},
        Zellfall{"NameStaysAsTyped", text("3.100,00 €"), "name", "3.100,00 €", ""},
        // A column left out takes anything, a date included.
        Zellfall{"ColumnLeftOut", Zelle{Zellart::datum, "2009-03-18", 39890, false, false}, "", "",
                 ""}),
    Zeilenname{});

} // namespace
