// `--zellen`: what the batch reads from a spreadsheet, line N for row N.
#include "Programmlauf.h"
#include "tests/tabelle/Testpaket.h"

#include <gtest/gtest.h>

namespace {

TEST(Zellen, LineNIsRowNWithTheCellsAsRead) {
    Testordner ordner;
    const auto mappe = ordner.schreiben(
        "liste.xlsx",
        xlsxBauen(
            "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>name</t></is></c><c r=\"B1\" "
            "t=\"inlineStr\"><is><t>brutto</t></is></c></row><row r=\"3\"><c r=\"A3\" "
            "t=\"inlineStr\"><is><t>Meier\tjun.\nII</t></is></c><c r=\"B3\"><v>2500.5</v>"
            "</c><c r=\"C3\" t=\"b\"><v>1</v></c><c r=\"E3\" t=\"e\"><v>#DIV/0!</v></c>"
            "</row><row r=\"4\"><c r=\"B4\"><f>SUM(B3)</f></c><c r=\"C4\" s=\"1\"><v>39890"
            "</v></c></row>",
            Xlsxteile{.stile = "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>"}));
    const Programmlauf lauf = aufrufen({"--zellen", mappe.string()});
    EXPECT_EQ(lauf.rc, 0) << lauf.fehler;
    EXPECT_EQ(lauf.aus, "name\tbrutto\n"
                        "\n"
                        "Meier jun. II\t2500,5\tWAHR\t\t#DIV/0!\n"
                        "\t\t2009-03-18\n");
    EXPECT_EQ(lauf.fehler, "brivano-rechner: " + mappe.string() +
                               ": Blatt \"Tabelle1\", Zeile 4, Spalte B: Formel ohne gespeichertes "
                               "Ergebnis: die Datei einmal in einem Tabellenprogramm öffnen und "
                               "speichern\n");
}

TEST(Zellen, ASheetByNameAndFilesThatCannotBeRead) {
    Testordner ordner;
    const auto ods = ordner.schreiben(
        "liste.ods", odsBauen("<table:table table:name=\"A\"/><table:table table:name=\"B\">"
                              "<table:table-row><table:table-cell office:value-type=\"percentage\" "
                              "office:value=\"0.09\"/></table:table-row></table:table>"));
    EXPECT_EQ(aufrufen({"--zellen", ods.string(), "--blatt", "B"}).aus, "0,09\n");
    const Programmlauf fehlt = aufrufen({"--zellen", ods.string(), "--blatt", "C"});
    EXPECT_EQ(fehlt.rc, 2);
    EXPECT_EQ(fehlt.fehler, "brivano-rechner: " + ods.string() +
                                ": kein Tabellenblatt \"C\" (die Blätter heißen \"A\", \"B\")\n"
                                "Hilfe: brivano-rechner --help\n");
    const auto kaputt = ordner.schreiben("kaputt.xlsx", std::string("PK\x03\x04", 4));
    const Programmlauf unlesbar = aufrufen({"--zellen", kaputt.string()});
    EXPECT_EQ(unlesbar.rc, 3);
    EXPECT_EQ(unlesbar.fehler,
              "brivano-rechner: " + kaputt.string() +
                  ": lässt sich nicht als Tabelle lesen (fehlerhaftes Zip-Archiv)\n");
    EXPECT_EQ(aufrufen({"--zellen", ods.string(), "--brutto", "3000"}).fehler,
              "brivano-rechner: --zellen DATEI steht allein, nur mit --blatt NAME\n"
              "Hilfe: brivano-rechner --help\n");
}

} // namespace
