#pragma once

#include <string>

namespace brivano::kontakt {

// The configurable texts of the donation notice and the About dialog, in one place.
// Placeholders only: a reserved example domain and a fictitious bank and account.
inline const std::string Adresse = "kontakt@example.org";
inline const std::string Homepage = "https://www.example.org/";
inline const std::string Bank = "Musterbank Beispielstadt";
inline const std::string Kontonummer = "Kto.-Nr. 0123456789";
inline const std::string Bankleitzahl = "BLZ 000 000 00";
// Line 4 of the donation notice: it names the association's account and ends with a blank.
inline const std::string Spendenkonto = "Konto des Fördervereins der Tamberhof-Schule ";

// The donation notice: five lines joined by single carriage returns, none at the end.
inline std::string Infotext() {
    return std::string("\r\r") + "Sollte Ihnen der Brivano gefallen, bitte ich Sie 20€ auf das\r" +
           Spendenkonto + "\r" + "zu überweisen.";
}

} // namespace brivano::kontakt
