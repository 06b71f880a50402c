#!/usr/bin/python3
"""Checks that Brivano reads each fixture as LibreOffice reads it.

    /usr/bin/python3 vergleichen.py BRIVANO-RECHNER [DATEI...]   compare (exit 1 on a difference)
    /usr/bin/python3 vergleichen.py --zeigen DATEI...            only print LibreOffice's reading

For each file, LibreOffice (headless, over UNO) loads it and its first sheet is printed in the
form of `brivano-rechner --zellen`: one line per sheet row up to the last non-empty one (an
empty row an empty line), cells up to the row's last non-empty one, TAB-separated; numbers as
German number text (decimal comma, at most 15 significant digits, no exponent, no grouping),
texts with TAB, CR and LF as blanks, truth values "WAHR"/"FALSCH", dates and times in ISO 8601
by the cell's number format, error values as their text. That text must equal what
`brivano-rechner --zellen DATEI` prints.

A formula without a stored result is an empty field here, not what LibreOffice shows: LibreOffice
computes such formulas while loading, but Brivano never evaluates a formula (it could not do so
for every function a workbook may use), so it shows nothing and refuses the cell in a batch. The
script takes these cells from the package itself (<f> without <v> in an .xlsx sheet) and leaves
them empty; the rest of the file is still compared. (An .ods always holds its formulas'
results: LibreOffice and Gnumeric write them, so no such check is made there.)

Exit 77 (CTest's SKIP_RETURN_CODE) with the reason when LibreOffice or its Python UNO bridge
is not installed.
"""

import datetime
import difflib
import os
import posixpath
import subprocess
import sys
import xml.etree.ElementTree as ET
import zipfile
from decimal import Decimal

UEBERSPRINGEN = 77

try:
    import uno  # noqa: F401
except ImportError:
    print("übersprungen: python3-uno (LibreOffice für Python) ist nicht installiert")
    sys.exit(UEBERSPRINGEN)

from shutil import which  # noqa: E402

if which("soffice") is None:
    print("übersprungen: LibreOffice (soffice) ist nicht installiert")
    sys.exit(UEBERSPRINGEN)

# No __pycache__ of the helper in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from unoverbindung import LibreOffice  # noqa: E402

HIER = os.path.dirname(os.path.abspath(__file__))

# The fixtures Brivano reads (exit 0 with --zellen); those it refuses as broken (1e400 in <v>,
# a string index out of range, column ZZZZ, the zip bombs) have their messages checked in
# ProbenTest and are no question of how a cell reads. The CSV files are left out: LibreOffice
# reads a CSV by the options of its import dialog, not by what the file holds.
FIXTURES = [
    "belegschaft-libreoffice.xlsx", "belegschaft-libreoffice.ods",
    "belegschaft-gnumeric.xlsx", "belegschaft-gnumeric.ods",
    "belegschaft-openpyxl.xlsx", "belegschaft-pandas.xlsx",
    "belegschaft-xlsxwriter.xlsx", "belegschaft-exceljs.xlsx",
    "faelle/absolut.xlsx", "faelle/waehrung-prozent.ods", "faelle/waehrung-prozent.xlsx",
    "faelle/verbunden.ods", "faelle/verbunden.xlsx", "faelle/wahrheitswert.xlsx",
    "faelle/wahrheitswert.ods", "faelle/formel-ohne-ergebnis.xlsx", "faelle/datum14.xlsx",
    "faelle/v-leerraum.xlsx", "faelle/summe.xlsx", "faelle/summe.ods", "faelle/kopf.xlsx",
    "faelle/kopf.ods", "faelle/versteckt.xlsx", "faelle/versteckt.ods", "faelle/strikt.xlsx",
    "faelle/ohne-r.xlsx", "faelle/reichtext.xlsx", "faelle/leerzeile.xlsx",
    "faelle/leerzeile.ods", "faelle/datum-zeit.ods", "faelle/datum-zeit.xlsx",
    "faelle/fehlerwert-betragstext.ods", "faelle/fehlerwert-betragstext.xlsx",
    "faelle/blatt-maerz.ods", "faelle/blatt-maerz.xlsx", "faelle/summe-formel.xlsx",
    "faelle/summe-formel.ods", "faelle/gesamt.xlsx", "faelle/gesamt.ods",
]

# com.sun.star.util.NumberFormat
DATUM, ZEIT, WAHRHEITSWERT = 2, 4, 1024


def zahltext(wert):
    text = format(Decimal("%.15g" % wert), "f")
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    if text in ("-0", ""):
        text = "0"
    return text.replace(".", ",")


def zeittext(dok, wert, art):
    null = dok.NullDate
    tage = int(wert // 1)
    sekunden = round((wert - tage) * 86400)
    if sekunden == 86400:
        tage, sekunden = tage + 1, 0
    tag = datetime.date(null.Year, null.Month, null.Day) + datetime.timedelta(days=tage)
    uhr = "%02d:%02d:%02d" % (sekunden // 3600, sekunden // 60 % 60, sekunden % 60)
    if art & DATUM and art & ZEIT:
        return tag.isoformat() + "T" + uhr
    if art & DATUM:
        return tag.isoformat()
    return uhr


def ohneErgebnis(pfad):
    """Cells of an .xlsx's first sheet that hold a formula and no stored result, as "B2"."""
    if not zipfile.is_zipfile(pfad):
        return set()
    with zipfile.ZipFile(pfad) as paket:
        if "xl/workbook.xml" not in paket.namelist():
            return set()
        mappe = ET.fromstring(paket.read("xl/workbook.xml"))
        erstes = next(e for e in mappe.iter() if e.tag.endswith("}sheet"))
        rid = next(v for k, v in erstes.attrib.items() if k.endswith("}id"))
        bezuege = ET.fromstring(paket.read("xl/_rels/workbook.xml.rels"))
        ziel = next(b.get("Target") for b in bezuege if b.get("Id") == rid)
        ziel = ziel[1:] if ziel.startswith("/") else posixpath.join("xl", ziel)
        blatt = ET.fromstring(paket.read(posixpath.normpath(ziel)))
    zellen = set()
    for c in blatt.iter():
        if c.tag.endswith("}c"):
            kinder = {k.tag.rsplit("}", 1)[-1]: k for k in c}
            if "f" in kinder and not (kinder.get("v") is not None and kinder["v"].text):
                zellen.add(c.get("r"))
    return zellen


def spaltenname(s):
    name = ""
    s += 1
    while s:
        s, rest = divmod(s - 1, 26)
        name = chr(65 + rest) + name
    return name


def zelltext(dok, zelle, formate):
    art = zelle.Type.value
    if art == "EMPTY":
        return ""
    if art == "FORMULA":
        if zelle.getError() != 0:
            return zelle.String
        # com.sun.star.sheet.FormulaResult: 1 a value, 2 a text
        art = {1: "VALUE", 2: "TEXT"}.get(zelle.FormulaResultType2, "EMPTY")
    if art == "TEXT":
        return zelle.String.replace("\t", " ").replace("\r", " ").replace("\n", " ")
    if art != "VALUE":
        return ""
    zahlart = formate.getByKey(zelle.NumberFormat).Type
    if zahlart & WAHRHEITSWERT:
        return "WAHR" if zelle.Value != 0 else "FALSCH"
    if zahlart & (DATUM | ZEIT):
        return zeittext(dok, zelle.Value, zahlart)
    return zahltext(zelle.Value)


def soLiestLibreOffice(lo, pfad):
    dok = lo.oeffnen(pfad)
    try:
        blatt = dok.Sheets.getByIndex(0)
        zeiger = blatt.createCursor()
        zeiger.gotoEndOfUsedArea(False)
        ende = zeiger.RangeAddress
        leer = ohneErgebnis(pfad)
        zeilen = []
        for z in range(ende.EndRow + 1):
            zellen = []
            for s in range(ende.EndColumn + 1):
                if spaltenname(s) + str(z + 1) in leer:
                    zellen.append("")
                else:
                    zellen.append(zelltext(dok, blatt.getCellByPosition(s, z), dok.NumberFormats))
            while zellen and zellen[-1] == "":
                zellen.pop()
            zeilen.append("\t".join(zellen))
        while zeilen and zeilen[-1] == "":
            zeilen.pop()
        return "".join(z + "\n" for z in zeilen)
    finally:
        dok.close(True)


def main(argumente):
    zeigen = argumente[:1] == ["--zeigen"]
    rechner = None if zeigen else argumente[0]
    dateien = argumente[1:] or [os.path.join(HIER, f) for f in FIXTURES]
    abweichend = 0
    with LibreOffice() as lo:
        for pfad in dateien:
            erwartet = soLiestLibreOffice(lo, pfad)
            if zeigen:
                print("==", pfad)
                print(erwartet, end="")
                continue
            lauf = subprocess.run([rechner, "--zellen", pfad], capture_output=True)
            gelesen = lauf.stdout.decode("utf-8", "replace")
            if lauf.returncode != 0 or gelesen != erwartet:
                abweichend += 1
                print("ABWEICHUNG", pfad, "exit", lauf.returncode,
                      lauf.stderr.decode("utf-8", "replace").strip())
                sys.stdout.writelines(difflib.unified_diff(
                    erwartet.splitlines(True), gelesen.splitlines(True),
                    "LibreOffice", "brivano-rechner --zellen"))
            else:
                print("gleich", os.path.relpath(pfad, HIER))
    if not zeigen:
        print("%d passed, %d failed" % (len(dateien) - abweichend, abweichend))
    return 1 if abweichend else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
