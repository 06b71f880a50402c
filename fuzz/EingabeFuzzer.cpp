// Arbitrary texts into the number conversions, and through every field of the settings record
// and the gross into KUG_Satz, Nettolohn and the whole calculation. A failure must surface as
// Rechenfehler; anything else (a crash, a sanitizer report, a non-finite figure, a failed wage-tax
// run that changed its Abgaben record) is a finding.

#include "berechnung/Berechnung.h"
#include "engines/kug/KUG_Satz.h"
#include "engines/lohnsteuer/Nettolohn.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace brivano;

namespace {

void mussEndlichSein(double wert) {
    if (!std::isfinite(wert)) {
        std::abort();
    }
}

// Input layout: one byte of flags, then texts separated by '\n'.
std::vector<std::string> texte(std::string_view rest) {
    std::vector<std::string> teile;
    std::size_t anfang = 0;
    while (teile.size() < 12) {
        const std::size_t ende = rest.find('\n', anfang);
        teile.emplace_back(
            rest.substr(anfang, ende == std::string_view::npos ? ende : ende - anfang));
        if (ende == std::string_view::npos) {
            break;
        }
        anfang = ende + 1;
    }
    teile.resize(12);
    return teile;
}

void zahltexte(const std::string& text) {
    try {
        const double zahl = textZuZahl(text);
        mussEndlichSein(zahl);
        const std::string wieder = zahlZuText(zahl);
        // A text written by the program must read back (unless its rounding passes DBL_MAX).
        try {
            if (zahlZuText(textZuZahl(wieder)) != wieder) {
                std::abort();
            }
        } catch (const Rechenfehler&) {
            if (std::fabs(zahl) < 1e308) {
                std::abort();
            }
        }
        if (KUERZEN(wieder).size() > wieder.size()) {
            std::abort();
        }
    } catch (const Rechenfehler&) {
    }
    try {
        const int ganz = textZuGanzzahl(text);
        if (ganz < -32768 || ganz > 32767) {
            std::abort();
        }
    } catch (const Rechenfehler&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse == 0) {
        return 0;
    }
    const std::uint8_t flags = daten[0];
    const auto t = texte(std::string_view(reinterpret_cast<const char*>(daten + 1), groesse - 1));

    Steuereinstellungen e;
    e.Steuerklasse = t[1];
    e.Kindfrei = t[2];
    e.Kirche = t[3];
    e.KV_Beitrag = t[4];
    e.Freibetrag = t[5];
    e.Einmal = t[6];
    e.Summe_Einmal = t[7];
    e.LSTTAB = flags & 1;
    e.KV = (flags & 2) != 0;
    e.Pflegezu = (flags & 4) != 0;
    e.Sachsen = (flags & 8) != 0;
    const bool ost = (flags & 16) != 0;

    for (const auto& text : t) {
        zahltexte(text);
    }
    try {
        mussEndlichSein(KUG_Satz(textZuZahl(t[0]), kugMerkmaleLesen(e), ost));
    } catch (const Rechenfehler&) {
    }
    // A run that fails leaves the record exactly as the previous run left it.
    Abgaben abgaben;
    abgaben.Lohnsteuer = 1.25;
    abgaben.KV_Angabe = 7;
    abgaben.Tabelle = 1;
    const Abgaben vorher = abgaben;
    try {
        mussEndlichSein(Nettolohn(textZuGanzzahl(t[0]), laufwerteLesen(e, ost), e, abgaben));
        for (double betrag :
             {abgaben.Lohnsteuer, abgaben.Solidaritaetszuschlag, abgaben.Kirchensteuer,
              abgaben.Rentenversicherung, abgaben.Krankenversicherung, abgaben.Pflegeversicherung,
              abgaben.Arbeitslosenversicherung, abgaben.KV_Angabe}) {
            mussEndlichSein(betrag);
        }
    } catch (const Rechenfehler&) {
        if (!(abgaben == vorher)) {
            std::abort();
        }
    }

    Rechnung r;
    r.Bruttomonatsentgelt = t[0];
    r.Stundenreduktion = t[8];
    r.Stunden35 = (flags & 32) != 0;
    const int schritte = BERECHNEN(r, e, ost, abgaben).schritte;
    if (schritte < 0 || schritte > alleSchritte || r.vollstaendig != (schritte == alleSchritte)) {
        std::abort();
    }
    mussEndlichSein(r.Arbeitszeitanteil);
    mussEndlichSein(r.LSt_Netto);
    return 0;
}
