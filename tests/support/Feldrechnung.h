#pragma once

#include "berechnung/Berechnung.h"
#include "engines/kug/KUG_Satz.h"
#include "engines/lohnsteuer/Nettolohn.h"
#include "zahltext/Rechenfehler.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

// The calculation done the plain slow way, as the rules state it, to measure the program's own
// against: every step reads back the texts the steps before wrote, and the number texts are made
// with C's printf and read with from_chars, not by the program's conversions. Only the engines
// are the program's.
namespace feldrechnung {

// A number text, read as the rules read it: blanks around, a sign, digits with one comma.
inline double zahl(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    bool negativ = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negativ = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string c_form = "0";
    bool komma = false;
    bool ziffer = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            c_form += c;
            ziffer = true;
        } else if (c == ',' && !komma) {
            c_form += '.';
            komma = true;
        } else {
            throw brivano::Rechenfehler(brivano::Grund::keineZahl, "keine Zahl");
        }
    }
    if (!ziffer) {
        throw brivano::Rechenfehler(brivano::Grund::keineZahl, "keine Zahl");
    }
    if (komma) {
        c_form += '0'; // "1," is a number
    }
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(c_form.data(), c_form.data() + c_form.size(), wert);
    if (fehler != std::errc() || !std::isfinite(wert)) {
        throw brivano::Rechenfehler(brivano::Grund::ausserhalbBereich, "zu groß");
    }
    return negativ ? -wert : wert;
}

// A number as text: C's "%.14e" digits laid out positionally, trailing zeros dropped.
inline std::string text(double wert) {
    if (!std::isfinite(wert)) {
        throw brivano::Rechenfehler(brivano::Grund::ueberlauf, "Überlauf");
    }
    if (wert == 0) {
        return "0";
    }
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.14e", std::fabs(wert));
    const std::string e(puffer);
    std::string ziffern = e.substr(0, 1) + e.substr(2, 14);
    const int exponent = std::stoi(e.substr(e.find('e') + 1));
    while (ziffern.size() > 1 && ziffern.back() == '0') {
        ziffern.pop_back();
    }
    const std::string vorzeichen = wert < 0 ? "-" : "";
    if (exponent < 0) {
        return vorzeichen + "0," + std::string(static_cast<std::size_t>(-exponent - 1), '0') +
               ziffern;
    }
    const auto ganz = static_cast<std::size_t>(exponent) + 1;
    if (ziffern.size() <= ganz) {
        return vorzeichen + ziffern + std::string(ganz - ziffern.size(), '0');
    }
    return vorzeichen + ziffern.substr(0, ganz) + "," + ziffern.substr(ganz);
}

// A text as a 16-bit whole number, halves to even (the FPU's own rounding).
inline std::int16_t ganzzahl(std::string_view text) {
    const double gerundet = std::nearbyint(zahl(text));
    if (gerundet < -32768.0 || gerundet > 32767.0) {
        throw brivano::Rechenfehler(brivano::Grund::ausserhalbBereich, "außerhalb");
    }
    return static_cast<std::int16_t>(gerundet);
}

// The cut after the second decimal, where the first comma stands at the third place or later.
inline std::string kuerzen(const std::string& text) {
    const std::size_t komma = text.find(',');
    const std::size_t p = komma == std::string::npos ? 0 : komma + 1;
    return p > 2 ? text.substr(0, p + 2) : text;
}

inline int steuerklasse(std::string_view text) {
    const int klasse = ganzzahl(text);
    if (klasse < 1 || klasse > 6) {
        throw brivano::Rechenfehler(brivano::Grund::ausserhalbListe, "Klasse");
    }
    return klasse;
}

// The twelve steps; returns how many completed. Fields first written in a step that failed or
// was not reached are emptied, as the program does; both wage-tax runs and the allowance share
// of the reduced gross are kept as the program keeps them for the details.
inline int berechnen(brivano::Rechnung& r, const brivano::Steuereinstellungen& e, bool BBGZ_Ost,
                     brivano::Abgaben& abgaben) {
    brivano::Ergebnisfelder& f = r.felder;
    brivano::Zwischenwerte& z = r.zwischen;
    z = brivano::Zwischenwerte{};
    int schritt = 1;
    r.vollstaendig = false;
    try {
        r.Regelarbeitszeit = r.Stunden35 ? 35 : 40;
        schritt = 2;
        r.Arbeitszeitanteil =
            (r.Regelarbeitszeit - zahl(r.Stundenreduktion)) * (100.0 / r.Regelarbeitszeit);
        schritt = 3;
        f.BME_OUT_2 = text((r.Arbeitszeitanteil / 100) * zahl(r.Bruttomonatsentgelt));
        schritt = 4;
        const brivano::KUG_Merkmale merkmale{steuerklasse(e.Steuerklasse), zahl(e.Kindfrei)};
        f.Pausch_Netto =
            kuerzen(text(brivano::KUG_Satz(zahl(r.Bruttomonatsentgelt), merkmale, BBGZ_Ost)));
        schritt = 5;
        z.KUG_Satz_reduziert =
            kuerzen(text(brivano::KUG_Satz(zahl(f.BME_OUT_2), merkmale, BBGZ_Ost)));
        schritt = 6;
        f.KUG_OUT = text(zahl(f.Pausch_Netto) - zahl(z.KUG_Satz_reduziert));
        schritt = 7;
        f.BME_OUT_2 = kuerzen(f.BME_OUT_2);
        schritt = 8;
        f.KUG_OUT = kuerzen(f.KUG_OUT);
        schritt = 9;
        r.LSt_Brutto = ganzzahl(r.Bruttomonatsentgelt);
        brivano::Laufwerte w{};
        w.Steuerklasse = steuerklasse(e.Steuerklasse);
        w.Tabelle = e.LSTTAB;
        w.Kindfrei = zahl(e.Kindfrei);
        w.Kirche = ganzzahl(e.Kirche);
        w.KV_Wert = e.KV ? 15.5 : ganzzahl(e.KV_Beitrag);
        w.Ost = BBGZ_Ost ? 1 : 0;
        w.Freibetrag = ganzzahl(e.Freibetrag);
        w.Einmal = ganzzahl(e.Einmal);
        w.Summe_Einmal = ganzzahl(e.Summe_Einmal);
        r.LSt_Netto = brivano::Nettolohn(r.LSt_Brutto, w, e, abgaben);
        z.voll = {r.LSt_Brutto, r.LSt_Netto, abgaben};
        f.VOLL_NETTO = text(r.LSt_Netto);
        schritt = 10;
        r.LSt_Brutto = ganzzahl(f.BME_OUT_2);
        r.LSt_Netto = brivano::Nettolohn(r.LSt_Brutto, w, e, abgaben);
        z.reduziert = {r.LSt_Brutto, r.LSt_Netto, abgaben};
        f.ETV_NETTO = text(r.LSt_Netto);
        schritt = 11;
        f.Ueberweisung = text(zahl(f.KUG_OUT) + r.LSt_Netto);
        schritt = 12;
        f.NETTOVERLUST = kuerzen(text(zahl(f.VOLL_NETTO) - zahl(f.Ueberweisung)));
        r.vollstaendig = true;
        return brivano::alleSchritte;
    } catch (const brivano::Rechenfehler&) {
        const std::pair<int, std::string*> ersteSchreibschritte[] = {
            {3, &f.BME_OUT_2},  {4, &f.Pausch_Netto},  {6, &f.KUG_OUT},      {9, &f.VOLL_NETTO},
            {10, &f.ETV_NETTO}, {11, &f.Ueberweisung}, {12, &f.NETTOVERLUST}};
        for (const auto& [erster, feld] : ersteSchreibschritte) {
            if (erster >= schritt) {
                feld->clear();
            }
        }
        return schritt - 1;
    }
}

} // namespace feldrechnung
