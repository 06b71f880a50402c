#!/usr/bin/python3
"""Makes the spreadsheet fixtures beside this script, each as its producer saves it.

    /usr/bin/python3 tests/tabelle/proben/machen.py

The files are committed, so neither CI nor a developer needs these producers; this script is
only run again to add or change a fixture. It needs (Debian 12): libreoffice-calc-nogui and
python3-uno, gnumeric (ssconvert), python3-openpyxl, python3-pandas, libxlsxwriter-dev and a C
compiler, nodejs with npm (exceljs comes from package-lock.json in js/).

belegschaft.tab is the workforce every producer writes (belegschaft-PRODUCER.xlsx/.ods/.csv): the
same rows must give the same batch output. faelle/ holds one small file per way a real file
can go wrong; where no producer writes the case, a producer's file has its XML edited.
"""

import io
import os
import re
import subprocess
import sys
import tempfile
import zipfile

import openpyxl
import pandas

# No __pycache__ of the helper in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from unoverbindung import LibreOffice, eigenschaften  # noqa: E402

HIER = os.path.dirname(os.path.abspath(__file__))
FAELLE = os.path.join(HIER, "faelle")

# UNO constants (com.sun.star.util.NumberFormat)
DATUM = 2
ZEIT = 4
DATUMZEIT = 6
WAEHRUNG = 8
ZAHL = 16
PROZENT = 128


def tabLesen(pfad):
    """The TAB file's rows; a German number becomes a number, anything else stays text."""
    zeilen = []
    with open(pfad, encoding="utf-8") as datei:
        for zeile in datei.read().splitlines():
            zellen = []
            for feld in zeile.split("\t"):
                if feld == "":
                    zellen.append(None)
                elif re.fullmatch(r"-?[0-9]+(,[0-9]+)?", feld):
                    zahl = float(feld.replace(",", "."))
                    zellen.append(int(zahl) if zahl.is_integer() else zahl)
                else:
                    zellen.append(feld)
            zeilen.append(zellen)
    return zeilen


BELEGSCHAFT = tabLesen(os.path.join(HIER, "belegschaft.tab"))


# --- LibreOffice ---------------------------------------------------------------------------

def loMappe(lo, zeilen, pfade, vorbereiten=None):
    """A workbook typed into LibreOffice: numbers as numbers, "=…" as formulas."""
    dok = lo.neu()
    blatt = dok.Sheets.getByIndex(0)
    blatt.Name = "Tabelle1"
    for z, zeile in enumerate(zeilen):
        for s, wert in enumerate(zeile):
            zelle = blatt.getCellByPosition(s, z)
            if wert is None:
                continue
            if isinstance(wert, str) and wert.startswith("="):
                zelle.setFormula(wert)
            elif isinstance(wert, str):
                zelle.setString(wert)
            else:
                zelle.setValue(wert)
    if vorbereiten:
        vorbereiten(dok, blatt)
    for pfad in pfade:
        if pfad.endswith(".csv"):
            # German CSV as LibreOffice saves it: ";", quotes, UTF-8 (76) or Windows-1252 (1).
            kodierung = "1" if pfad.endswith("-1252.csv") else "76"
            dok.storeToURL("file://" + pfad, eigenschaften(
                FilterName="Text - txt - csv (StarCalc)", FilterOptions="59,34," + kodierung + ",1"))
            continue
        filter_ = "calc8" if pfad.endswith(".ods") else "Calc MS Excel 2007 XML"
        dok.storeToURL("file://" + pfad, eigenschaften(FilterName=filter_))
    dok.close(True)


def deutscheZahlen(dok, blatt):
    """The numbers in the German standard format, as a German LibreOffice shows them in CSV."""
    from com.sun.star.lang import Locale
    zeiger = blatt.createCursor()
    zeiger.gotoEndOfUsedArea(False)
    ende = zeiger.RangeAddress
    blatt.getCellRangeByPosition(0, 0, ende.EndColumn, ende.EndRow).NumberFormat = \
        dok.NumberFormats.getStandardFormat(ZAHL, Locale("de", "DE", ""))


def format_(dok, art):
    from com.sun.star.lang import Locale
    return dok.NumberFormats.getStandardFormat(art, Locale("de", "DE", ""))


def waehrungUndProzent(dok, blatt):
    blatt.getCellRangeByName("B2:B3").NumberFormat = format_(dok, WAEHRUNG)
    blatt.getCellRangeByName("E2").NumberFormat = format_(dok, PROZENT)
    blatt.getCellRangeByName("B3").NumberFormat = format_(dok, PROZENT)


def datumUndZeit(dok, blatt):
    blatt.getCellRangeByName("B2").NumberFormat = format_(dok, DATUM)
    blatt.getCellRangeByName("C2").NumberFormat = format_(dok, ZEIT)
    blatt.getCellRangeByName("D2").NumberFormat = format_(dok, DATUMZEIT)


def zweitesBlatt(dok, blatt):
    """The workforce of March on a second sheet, behind a sheet of notes."""
    dok.Sheets.insertNewByName("März", 1)
    maerz = dok.Sheets.getByName("März")
    for z, zeile in enumerate([["name", "brutto", "stundenreduktion", "steuerklasse"],
                               ["Müller", 2500, 10, 1]]):
        for s, wert in enumerate(zeile):
            if isinstance(wert, str):
                maerz.getCellByPosition(s, z).setString(wert)
            else:
                maerz.getCellByPosition(s, z).setValue(wert)


def verbinden(dok, blatt):
    blatt.getCellRangeByName("D2:E2").merge(True)


def verstecken(dok, blatt):
    blatt.Rows.getByIndex(2).IsVisible = False
    blatt.Columns.getByIndex(2).IsVisible = False


def libreoffice(lo):
    stamm = os.path.join(HIER, "belegschaft-libreoffice")
    loMappe(lo, BELEGSCHAFT, [stamm + ".xlsx", stamm + ".ods"])
    loMappe(lo, BELEGSCHAFT, [stamm + ".csv", stamm + "-1252.csv"], deutscheZahlen)
    f = lambda name: os.path.join(FAELLE, name)  # noqa: E731
    # A gross in € and the church tax as 9 %; the second row's gross is a percentage.
    loMappe(lo, [["name", "brutto", "stundenreduktion", "steuerklasse", "kirchensteuer"],
                 ["Müller", 2500, 10, 1, 0.09],
                 ["Weiß", 0.25, 10, 1, None]],
            [f("waehrung-prozent.ods"), f("waehrung-prozent.xlsx")], waehrungUndProzent)
    # The class merged over the one-time payment: the allowance must stay in its column.
    loMappe(lo, [["name", "brutto", "stundenreduktion", "steuerklasse", "einmalzahlung",
                  "freibetrag"],
                 ["Müller", 3000, 10, 1, None, 2400]],
            [f("verbunden.ods"), f("verbunden.xlsx")], verbinden)
    # Truth values as LibreOffice saves them: a formula with its result, t="b" in .xlsx.
    loMappe(lo, [["name", "brutto", "stundenreduktion", "steuerklasse", "ueber-23"],
                 ["Müller", 3000, 10, 1, "=1=2"],
                 ["Weiß", "=TRUE()", 10, 1, "=TRUE()"]],
            [f("wahrheitswert.xlsx"), f("wahrheitswert.ods")])
    # A clerk's totals row under the workforce.
    loMappe(lo, [["name", "brutto", "stundenreduktion", "steuerklasse"],
                 ["Müller", 2500, 10, 1],
                 ["Weiß", 3100, 5, 4],
                 ["Schäfer", 1800, 0, 3],
                 ["Summe", "=SUM(B2:B4)", "=SUM(C2:C4)", None]],
            [f("summe.xlsx"), f("summe.ods")])
    # Told by the SUM formula alone, and by the name alone (typed figures, any case).
    loMappe(lo, [["name", "brutto", "stundenreduktion", "steuerklasse"],
                 ["Müller", 2500, 10, 1],
                 ["Weiß", 3100, 5, 4],
                 [None, "=SUM(B2:B3)"]],
            [f("summe-formel.xlsx"), f("summe-formel.ods")])
    loMappe(lo, [["name", "brutto", "stundenreduktion", "steuerklasse"],
                 ["Müller", 2500, 10, 1],
                 ["Weiß", 3100, 5, 4],
                 ["GESAMT", 5600, 15]],
            [f("gesamt.xlsx"), f("gesamt.ods")])
    # A header as a clerk types it, with a column the batch does not know.
    loMappe(lo, [["Personalnummer", "Name", "Brutto", "Steuerklasse", "Stundenreduktion"],
                 [4711, "Müller", 2500, 1, 10],
                 [4712, "Weiß", 3100, 4, 5]],
            [f("kopf.xlsx"), f("kopf.ods")])
    # A hidden row and a hidden column are read as any other.
    loMappe(lo, [["name", "brutto", "stundenreduktion", "steuerklasse"],
                 ["Müller", 2500, 10, 1],
                 ["Weiß", 3100, 5, 4]],
            [f("versteckt.xlsx"), f("versteckt.ods")], verstecken)
    # A date, a time and both in one as LibreOffice saves them (2009-03-18 is day 39890).
    loMappe(lo, [["name", "brutto", "stundenreduktion", "steuerklasse"],
                 ["Müller", 39890, 0.5208333333333334, 39890.5208333333333334]],
            [f("datum-zeit.ods"), f("datum-zeit.xlsx")], datumUndZeit)
    # An error value, and a German amount typed as text with its thousands point and €.
    loMappe(lo, [["name", "brutto", "stundenreduktion", "steuerklasse"],
                 ["Müller", "=1/0", 10, 1],
                 ["Weiß", "3.100,00 €", 5, 4]],
            [f("fehlerwert-betragstext.ods"), f("fehlerwert-betragstext.xlsx")])
    # The list on a sheet named with an umlaut, behind a sheet of notes.
    loMappe(lo, [["Notizen"], ["Kurzarbeit ab März"]],
            [f("blatt-maerz.ods"), f("blatt-maerz.xlsx")], zweitesBlatt)
    # A row after an empty row keeps its sheet row number.
    loMappe(lo, [["name", "brutto"], ["Anna", 2500], [], ["Bert", "abc"]],
            [f("leerzeile.xlsx"), f("leerzeile.ods")])
    loMappe(lo, [["name", "brutto"], ["Anna", 2500], [], ["Bert", "abc"]],
            [f("leerzeile.csv")], deutscheZahlen)


# --- Gnumeric ------------------------------------------------------------------------------

def gnumeric():
    quelle = os.path.join(HIER, "belegschaft-libreoffice.ods")
    with tempfile.TemporaryDirectory() as heim:
        for endung in ("xlsx", "ods"):
            subprocess.run(["ssconvert", quelle,
                            os.path.join(HIER, "belegschaft-gnumeric." + endung)],
                           check=True, env=dict(os.environ, HOME=heim),
                           stderr=subprocess.DEVNULL)


# --- openpyxl and pandas -------------------------------------------------------------------

def openpyxlMappe(zeilen, pfad, vorbereiten=None):
    mappe = openpyxl.Workbook()
    blatt = mappe.active
    blatt.title = "Tabelle1"
    for zeile in zeilen:
        blatt.append(zeile)
    if vorbereiten:
        vorbereiten(blatt)
    mappe.save(pfad)


def datum14(blatt):
    blatt["B2"].number_format = "mm-dd-yy"  # openpyxl's name of built-in format 14


def openpyxlUndPandas():
    openpyxlMappe(BELEGSCHAFT, os.path.join(HIER, "belegschaft-openpyxl.xlsx"))
    kopf, *zeilen = BELEGSCHAFT
    pandas.DataFrame(zeilen, columns=kopf).to_excel(
        os.path.join(HIER, "belegschaft-pandas.xlsx"), index=False)
    f = lambda name: os.path.join(FAELLE, name)  # noqa: E731
    # The first file: pandas names the sheet with an absolute target.
    pandas.DataFrame({"name": ["Meier"], "brutto": [2500], "steuerklasse": [1],
                      "stundenreduktion": [10]}).to_excel(f("absolut.xlsx"), index=False)
    # openpyxl writes formulas without a result; LibreOffice would compute one on loading.
    openpyxlMappe([["name", "brutto", "stundenreduktion", "steuerklasse"],
                   ["Müller", "=2000+500", 10, 1]], f("formel-ohne-ergebnis.xlsx"))
    openpyxlMappe([["name", "brutto", "stundenreduktion", "steuerklasse"],
                   ["Müller", 3000, 10, 1]], f("datum14.xlsx"), datum14)


# --- libxlsxwriter and exceljs --------------------------------------------------------------

def xlsxwriter():
    with tempfile.TemporaryDirectory() as ordner:
        programm = os.path.join(ordner, "schreiben")
        subprocess.run(["cc", "-std=c11", "-Wall", "-Werror", "-o", programm,
                        os.path.join(HIER, "xlsxwriter.c"), "-lxlsxwriter"], check=True)
        subprocess.run([programm, os.path.join(HIER, "belegschaft.tab"),
                        os.path.join(HIER, "belegschaft-xlsxwriter.xlsx")], check=True)


def exceljs():
    js = os.path.join(HIER, "js")
    subprocess.run(["npm", "ci", "--no-audit", "--no-fund"], cwd=js, check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["node", "machen.js", os.path.join(HIER, "belegschaft.tab"),
                    os.path.join(HIER, "belegschaft-exceljs.xlsx")], cwd=js, check=True)


# --- files no producer writes: a producer's file with its XML edited ------------------------

def umschreiben(quelle, ziel, aendern, eintraege=None):
    """Copies the package `quelle` to `ziel` with aendern(name, bytes) -> bytes applied."""
    with zipfile.ZipFile(quelle) as ein, zipfile.ZipFile(ziel, "w", zipfile.ZIP_DEFLATED) as aus:
        for info in ein.infolist():
            aus.writestr(info.filename, aendern(info.filename, ein.read(info.filename)))
        for name, inhalt in (eintraege or {}).items():
            aus.writestr(name, inhalt)


def nurIn(eintrag, ersetzen):
    def aendern(name, inhalt):
        if name != eintrag:
            return inhalt
        neu = ersetzen(inhalt.decode("utf-8")).encode("utf-8")
        if neu == inhalt:
            raise RuntimeError(eintrag + " unverändert")
        return neu
    return aendern


STRIKT = [
    ("http://schemas.openxmlformats.org/spreadsheetml/2006/main",
     "http://purl.oclc.org/ooxml/spreadsheetml/main"),
    ("http://schemas.openxmlformats.org/officeDocument/2006/relationships",
     "http://purl.oclc.org/ooxml/officeDocument/relationships"),
    ("http://schemas.openxmlformats.org/drawingml/2006/main",
     "http://purl.oclc.org/ooxml/drawingml/main"),
]


def strikt(name, inhalt):
    """The namespaces of strict OOXML (ISO/IEC 29500 strict), as Excel saves it."""
    if not name.endswith(".xml") and not name.endswith(".rels"):
        return inhalt
    text = inhalt.decode("utf-8")
    for alt, neu in STRIKT:
        text = text.replace(alt, neu)
    if name == "xl/workbook.xml":
        text = text.replace("<workbook ", '<workbook conformance="strict" ', 1)
    return text.encode("utf-8")


def bearbeitet():
    f = lambda name: os.path.join(FAELLE, name)  # noqa: E731
    openpyxlQuelle = os.path.join(tempfile.mkdtemp(), "zahl.xlsx")
    openpyxlMappe([["name", "brutto", "stundenreduktion", "steuerklasse"],
                   ["Müller", 2500, 10, 1]], openpyxlQuelle)
    blatt = "xl/worksheets/sheet1.xml"
    zahl = "<v>2500</v>"
    umschreiben(openpyxlQuelle, f("v-leerraum.xlsx"),
                nurIn(blatt, lambda t: t.replace(zahl, "<v>\n2500\n</v>")))
    umschreiben(openpyxlQuelle, f("v-1e400.xlsx"),
                nurIn(blatt, lambda t: t.replace(zahl, "<v>1e400</v>")))
    umschreiben(openpyxlQuelle, f("v-komma.xlsx"),
                nurIn(blatt, lambda t: t.replace(zahl, "<v>2,500</v>")))
    # Rows and cells without r, as some writers save them: each follows the one before.
    umschreiben(openpyxlQuelle, f("ohne-r.xlsx"),
                nurIn(blatt, lambda t: re.sub(r' r="[A-Z]*[0-9]+"', "", t)))
    # A cell far right of the header: a column beyond XFD is no column.
    umschreiben(openpyxlQuelle, f("spalte-zzzz.xlsx"),
                nurIn(blatt, lambda t: t.replace("</row></sheetData>",
                                                 '<c r="ZZZZ2"><v>1</v></c></row></sheetData>')))
    # Strict OOXML from LibreOffice's transitional file: the same cells in other namespaces.
    loQuelle = f("versteckt.xlsx")
    umschreiben(loQuelle, f("strikt.xlsx"), strikt)
    # LibreOffice keeps its texts in sharedStrings.xml.
    texte = "xl/sharedStrings.xml"
    umschreiben(loQuelle, f("textindex.xlsx"),
                nurIn("xl/worksheets/sheet1.xml",
                      lambda t: re.sub(r'(<c r="A3" [^>]*t="s"[^>]*><v>)[0-9]+(</v>)',
                                       r"\g<1>99\g<2>", t)))
    # Rich text: runs of one name in two fonts, and a phonetic reading that is no part of it.
    umschreiben(loQuelle, f("reichtext.xlsx"),
                nurIn(texte, lambda t: t.replace(
                    "<si><t xml:space=\"preserve\">Müller</t></si>",
                    "<si><r><rPr><b val=\"true\"/></rPr><t xml:space=\"preserve\">Mül</t></r>"
                    "<r><t xml:space=\"preserve\">ler</t></r>"
                    "<rPh sb=\"0\" eb=\"6\"><t>ミュラー</t></rPh></si>")))
    zipbomben(openpyxlQuelle)


def zipbomben(quelle):
    """Two small packages that unpack far beyond what they hold.

    zipbombe.xlsx: a sheet of 100 MiB blanks in about 100 KB, more than 1000 times its packed size;
    its sizes are told truly. zipbombe-luege.xlsx: the same sheet, but the zip headers claim
    it unpacks to 2500 bytes, so a reader must count what it inflates, not trust the header.
    """
    mib = 1 << 20
    with zipfile.ZipFile(quelle) as ein:
        blatt = ein.read("xl/worksheets/sheet1.xml").decode("utf-8")
    kopf, rest = blatt.split("<sheetData>")
    gross = io.BytesIO()
    gross.write((kopf + "<sheetData>").encode("utf-8"))
    block = b" " * mib
    for _ in range(100):
        gross.write(block)
    gross.write(rest.encode("utf-8"))
    inhalt = gross.getvalue()

    def bombe(ziel):
        def aendern(name, daten):
            return inhalt if name == "xl/worksheets/sheet1.xml" else daten
        with zipfile.ZipFile(quelle) as ein, \
                zipfile.ZipFile(ziel, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as aus:
            for info in ein.infolist():
                aus.writestr(info.filename, aendern(info.filename, ein.read(info.filename)))

    bombe(os.path.join(FAELLE, "zipbombe.xlsx"))
    luege = os.path.join(FAELLE, "zipbombe-luege.xlsx")
    bombe(luege)
    groesseFaelschen(luege, "xl/worksheets/sheet1.xml", 2500)


def groesseFaelschen(pfad, eintrag, groesse):
    """Writes `groesse` as the unpacked size of `eintrag` into its local and central header."""
    with open(pfad, "rb") as datei:
        daten = bytearray(datei.read())
    zahl = lambda von, bis: int.from_bytes(daten[von:bis], "little")  # noqa: E731
    name = eintrag.encode("utf-8")
    ende = daten.rfind(b"PK\x05\x06")
    pos = zahl(ende + 16, ende + 20)
    for _ in range(zahl(ende + 10, ende + 12)):
        assert daten[pos:pos + 4] == b"PK\x01\x02"
        laenge = zahl(pos + 28, pos + 30)
        if daten[pos + 46:pos + 46 + laenge] == name:
            daten[pos + 24:pos + 28] = groesse.to_bytes(4, "little")
            lokal = zahl(pos + 42, pos + 46)
            assert daten[lokal:lokal + 4] == b"PK\x03\x04"
            daten[lokal + 22:lokal + 26] = groesse.to_bytes(4, "little")
        pos += 46 + laenge + zahl(pos + 30, pos + 32) + zahl(pos + 32, pos + 34)
    with open(pfad, "wb") as datei:
        datei.write(daten)


def main():
    os.makedirs(FAELLE, exist_ok=True)
    with LibreOffice() as lo:
        libreoffice(lo)
    gnumeric()
    openpyxlUndPandas()
    xlsxwriter()
    exceljs()
    bearbeitet()


if __name__ == "__main__":
    main()
