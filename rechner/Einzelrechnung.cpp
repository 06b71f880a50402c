#include "Einzelrechnung.h"

#include "Textbreite.h"
#include "export/Beispielsaetze.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <tuple>
#include <utility>
#include <vector>

namespace brivano::rechner {

namespace {

// The first of the conversions that a wage-tax run makes of the settings and that can fail;
// the list settings never fail, the command line lets only their list texts through.
std::pair<std::string, std::string> fehlerImLohnsteuerlauf(const Steuereinstellungen& e) {
    if (!e.KV && e.KV_Beitrag == KV_Beitrag_Hinweis) {
        return {"kv-beitrag", "private Krankenversicherung ohne Monatsbeitrag"};
    }
    const std::pair<const char*, const std::string*> ganzeEuro[] = {
        {"kv-beitrag", e.KV ? nullptr : &e.KV_Beitrag},
        {"freibetrag", &e.Freibetrag},
        {"einmalzahlung", &e.Einmal},
        {"bisherige-einmalzahlungen", &e.Summe_Einmal}};
    for (const auto& [feld, text] : ganzeEuro) {
        if (text == nullptr) {
            continue;
        }
        try {
            textZuGanzzahl(*text);
        } catch (const Rechenfehler& f) {
            return {feld, f.what()};
        }
    }
    return {"", "die Lohnsteuerrechnung ist gescheitert"};
}

// Which input stopped the calculation after `fertig` completed steps.
std::pair<std::string, std::string> ursache(const Beispieleingabe& e, int fertig) {
    const std::string& brutto = e.rechnung.Bruttomonatsentgelt;
    try {
        textZuZahl(brutto);
        if (fertig >= 8) {
            textZuGanzzahl(brutto); // step 9 hands the full gross to the wage-tax run
        }
    } catch (const Rechenfehler& f) {
        return {"brutto", f.what()};
    }
    if (fertig >= 8) {
        return fehlerImLohnsteuerlauf(e.einstellungen);
    }
    return {"", "die Rechnung ist nach Schritt " + std::to_string(fertig) + " gescheitert"};
}

// Caption and value lines, the values aligned one blank past the longest caption.
void abschnitt(std::string& text, const std::vector<std::pair<std::string, std::string>>& zeilen) {
    std::size_t breite = 0;
    for (const auto& [titel, wert] : zeilen) {
        breite = std::max(breite, textbreite(titel));
    }
    for (const auto& [titel, wert] : zeilen) {
        text += titel;
        text.append(breite - textbreite(titel) + 2, ' ');
        text += wert;
        text += '\n';
    }
}

} // namespace

Rechenergebnis rechnen(Beispieleingabe& eingabe) {
    Rechenergebnis ergebnis;
    const int fertig =
        BERECHNEN(eingabe.rechnung, eingabe.einstellungen, eingabe.BBGZ_Ost, ergebnis.abgaben);
    ergebnis.vollstaendig = fertig == alleSchritte;
    if (!ergebnis.vollstaendig) {
        std::tie(ergebnis.fehlerfeld, ergebnis.fehlertext) = ursache(eingabe, fertig);
    }
    return ergebnis;
}

std::string ergebnistext(const Beispieleingabe& eingabe, const Abgaben& abgaben) {
    const Rechnung& r = eingabe.rechnung;
    const Ergebnisfelder& f = r.felder;
    const std::string rest = zahlZuText(r.Reststunden);
    const std::string regel = zahlZuText(r.Regelarbeitszeit);
    std::string text;
    abschnitt(text, {{"Brutto für " + rest + " Stunden", f.BME_OUT_2},
                     {"KUG (Nettobetrag)", f.KUG_OUT},
                     {"Netto für " + rest + " Stunden", f.ETV_NETTO},
                     {"Netto für " + regel + " Stunden", f.VOLL_NETTO},
                     {"Überweisungsbetrag", f.Ueberweisung},
                     {"Nettoeinbuße", f.NETTOVERLUST}});
    text += "\nAbgaben\n";
    // The deductions as ABGABEN.txt names and writes them; its first three columns are the
    // name, the gross and the net pay, which the lines above already show.
    const Beispiel beispiel{"", r, eingabe.einstellungen, abgaben};
    const std::vector<std::string> kopf = abgabenKopf();
    const std::vector<std::string> daten = abgabenDaten(beispiel);
    std::vector<std::pair<std::string, std::string>> zeilen;
    for (std::size_t i = 3; i < kopf.size(); ++i) {
        zeilen.emplace_back(kopf[i], daten[i]);
    }
    abschnitt(text, zeilen);
    return text;
}

} // namespace brivano::rechner
