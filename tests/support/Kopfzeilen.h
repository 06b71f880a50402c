/*
 * Gives the expected column names of two TAB-separated records as constants.
 */
#pragma once

#include <string>

// The header lines of the program's own files, byte for byte: Windows-1252, CR LF.
inline const std::string kugKopfzeile1252 =
    "Name\tBrutto\tSteuerklasse\tKinderfreibetr\xE4ge\tKirchensteuer in %\t"
    "Krankenkassenbeitrag\teingetragener Freibetrag\taktuelle Einmalzahlung\t"
    "bisherige Einmalzahlungen\tLohnsteuertabelle\tSonderregel Pflegebeitrag Sachsen\t"
    "Regelarbeitszeit\tRegul\xE4res Nettoeinkommen\treduzierte Arbeitszeit\t"
    "reduziertes Bruttoeinkommen\treduzierten Nettoeinkommen\tKurzarbeitsgeld (KUG)\t"
    "\xDC"
    "berweisungsbetrag\tNettoverlust durch Kurzarbeit\r\n";
// Here \xE4 can run straight into the t, which is no hex digit; \xDC above ends its literal
// because the b and e after it would be read into the escape.
inline const std::string abgabenKopfzeile1252 =
    "Name\tBrutto\tNetto\tLohnsteuer\tSolidarit\xE4tszuschlag\tKirchensteuer\t"
    "Rentenversicherung\tKV-Beitrag (incl. 0,9%) bzw. Eigenanteil an privatKV\t"
    "Pflegeversicherung\tArbeitslosenversicherung\r\n";
