#include "Programmlauf.h"

#include "rechner/Eingabe.h"

#include <gtest/gtest.h>

namespace {

bool enthaelt(const std::string& text, const std::string& teil) {
    return text.find(teil) != std::string::npos;
}

struct Fehlerfall {
    std::vector<std::string> argumente;
    std::string meldung; // what stderr must name
};

// Values the window's lists would never offer, and calls that cannot be carried out.
TEST(Aufruf, UsageErrorsNameTheOptionAndExitWithTwo) {
    const std::vector<Fehlerfall> faelle = {
        {{"--steuerklasse", "7"}, "--steuerklasse: \"7\""},
        {{"--steuerklasse", "0"}, "--steuerklasse: \"0\""},
        {{"--kinderfreibetrag", "0.5"}, "--kinderfreibetrag: \"0.5\""},
        {{"--kinderfreibetrag", "10,5"}, "--kinderfreibetrag: \"10,5\""},
        {{"--kirchensteuer", "7"}, "--kirchensteuer: \"7\""},
        {{"--regelarbeitszeit", "38"}, "--regelarbeitszeit: \"38\""},
        {{"--stundenreduktion", "36"}, "--stundenreduktion: \"36\" ist mehr als"},
        {{"--stundenreduktion", "41", "--regelarbeitszeit", "40"}, "--stundenreduktion: \"41\""},
        {{"--stundenreduktion", "-1"}, "--stundenreduktion: \"-1\""},
        {{"--stundenreduktion", "05"}, "--stundenreduktion: \"05\""},
        {{"--gebiet", "nord"}, "--gebiet: \"nord\""},
        {{"--krankenversicherung", "keine"}, "--krankenversicherung: \"keine\""},
        {{"--ueber-23", "vielleicht"}, "--ueber-23: \"vielleicht\""},
        {{"--sachsen", "ja", "--gebiet", "west"}, "--sachsen: "},
        {{"--einmalzahlung", "tausend"}, "--einmalzahlung: \"tausend\" ist kein Betrag"},
        {{"--freibetrag", ""}, "--freibetrag: \"\" ist kein Betrag"},
        {{"--kv-beitrag", "1.000"}, "--kv-beitrag: \"1.000\""},
        {{"--steuerklasse", "1", "--steuerklasse", "2"}, "--steuerklasse: zweimal"},
        {{"--brutto"}, "--brutto: es fehlt der Wert"},
        {{"--bruto", "2000"}, "--bruto: unbekannte Option"},
        {{"2000"}, "\"2000\": unerwartetes Argument"},
        {{"--tsv", "alle"}, "--tsv: \"alle\""},
        {{"--kopf"}, "--kopf gilt nur mit --tsv"},
        {{"--windows-1252"}, "--windows-1252 gilt nur mit"},
        {{"--stapel", "x.tsv"}, "--stapel braucht"},
        {{"--satztabelle", "--steuerklasse", "1"}, "--steuerklasse: gilt nicht für --satztabelle"},
        {{"--satztabelle", "--tsv", "kug"}, "--satztabelle"},
        {{"--satztabelle=ja"}, "--satztabelle: nimmt keinen Wert"},
        {{"--help", "--brutto", "1"}, "--help steht allein"},
    };
    for (const Fehlerfall& fall : faelle) {
        const Programmlauf lauf = starten(fall.argumente);
        EXPECT_EQ(lauf.rc, 2) << fall.meldung;
        EXPECT_TRUE(enthaelt(lauf.fehler, "brivano-rechner: " + fall.meldung))
            << "expected " << fall.meldung << ", got " << lauf.fehler;
        EXPECT_EQ(lauf.aus, "") << fall.meldung;
    }
}

// A calculation the window would stop silently: the program says which input stopped it, exits
// with 1 and writes no result, in either output form.
TEST(Aufruf, FailedCalculationsNameTheInputAndExitWithOne) {
    const std::vector<Fehlerfall> faelle = {
        {{"--brutto", "abc"}, "--brutto: "},
        {{"--brutto", ""}, "--brutto: "},
        {{"--brutto", "32767,5"}, "--brutto: "},
        // 1e307 is a number, but the allowance engine's measure of it overflows.
        {{"--brutto", "1" + std::string(307, '0')},
         "--brutto: Überlauf: Bemessungsbrutto (Rechnung abgebrochen)\n"},
        {{"--krankenversicherung", "privat"}, "--kv-beitrag: private Krankenversicherung"},
        {{"--brutto", "2000", "--freibetrag", "40000"}, "--freibetrag: "},
        {{"--brutto", "2000", "--einmalzahlung", "1", "--bisherige-einmalzahlungen", "-40000"},
         "--bisherige-einmalzahlungen: "},
    };
    for (const Fehlerfall& fall : faelle) {
        for (const bool tsv : {false, true}) {
            std::vector<std::string> argumente = fall.argumente;
            if (tsv) {
                argumente.insert(argumente.end(), {"--tsv", "kug"});
            }
            const Programmlauf lauf = starten(argumente);
            EXPECT_EQ(lauf.rc, 1) << fall.meldung;
            EXPECT_TRUE(enthaelt(lauf.fehler, "brivano-rechner: " + fall.meldung))
                << "expected " << fall.meldung << ", got " << lauf.fehler;
            EXPECT_EQ(lauf.aus, "") << fall.meldung;
        }
    }
}

TEST(Aufruf, StartStateNeedsNoOption) {
    const Programmlauf lauf = starten({"--tsv", "kug"});
    ASSERT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, "Beispiel\t0\t3\t0\t0\t15,5\t0\t0\t0\t0\tnein\t35\t0\t35\t0\t0\t0\t0\t0\n");
}

TEST(Aufruf, HelpExplainsEveryOption) {
    const Programmlauf lauf = starten({"--help"});
    ASSERT_EQ(lauf.rc, 0);
    EXPECT_EQ(lauf.fehler, "");
    for (const auto& feld : brivano::rechner::eingabefelder()) {
        EXPECT_TRUE(enthaelt(lauf.aus, "--" + std::string(feld.name) + " ")) << feld.name;
    }
    for (const char* option : {"--tsv kug|abgaben", "--kopf", "--dateien ORDNER", "--windows-1252",
                               "--stapel DATEI", "--satztabelle", "--help"}) {
        EXPECT_TRUE(enthaelt(lauf.aus, option)) << option;
    }
}

} // namespace
