#!/bin/sh
# Makes belegschaft.ods from belegschaft.csv as a clerk's spreadsheet program saves it: read as
# German CSV (";", quotes, Windows-1252, German number format), so that the figures become
# numeric cells; the test reads the same batch from both files and from a TAB file.
#   tests/cli/tabellen/belegschaft-ods.sh   (needs LibreOffice: apt install libreoffice-calc-nogui)
set -eu
cd "$(dirname "$0")"
profil=$(mktemp -d)
trap 'rm -rf "$profil"' EXIT
HOME="$profil" soffice --headless \
    --infilter='Text - txt - csv (StarCalc):59,34,1,1,,1031' \
    --convert-to ods --outdir . belegschaft.csv
