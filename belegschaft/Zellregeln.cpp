#include "Zellregeln.h"

#include "berechnung/Eingaben.h"
#include "tabelle/Zellzahl.h"

#include <algorithm>
#include <cmath>

namespace brivano::belegschaft {

namespace {

// The columns are told by the table of inputs: the amounts are the inputs typed as free text,
// the yes/no inputs those that take "ja, nein".
bool geldspalte(const Eingabefeld& feld) {
    return std::any_of(eingabeangaben.begin(), eingabeangaben.end(), [&](const Eingabeangabe& a) {
        return a.eingabe != Eingabe::keine && !a.liste && a.name == feld.name;
    });
}

bool jaNeinSpalte(const Eingabefeld& feld) {
    return feld.werte == "ja, nein";
}

bool kirchensteuerspalte(const Eingabefeld& feld) {
    return feld.name == eingabename(Eingabe::Kirche);
}

// Takes blanks and no-break spaces (UTF-8) off both ends of `text`.
void blanksWeg(std::string_view& text) {
    while (text.ends_with(' ') || text.ends_with("\xC2\xA0")) {
        text.remove_suffix(text.ends_with(' ') ? 1 : 2);
    }
    while (text.starts_with(' ') || text.starts_with("\xC2\xA0")) {
        text.remove_prefix(text.starts_with(' ') ? 1 : 2);
    }
}

bool ziffer(char c) {
    return c >= '0' && c <= '9';
}

// "3.100,00 €", "3.100 EUR", "1.234.567,5", "2500 €" (blanks and no-break spaces around the
// number and the currency allowed) as the amount without points and currency ("3100,00");
// nothing for any other text. Points must group thousands, so a date
// such as "1.3.2009" stays a text.
std::optional<std::string> deutscherBetrag(std::string_view text) {
    blanksWeg(text);
    bool waehrung = false;
    for (const std::string_view zeichen : {std::string_view("€"), std::string_view("EUR")}) {
        if (text.ends_with(zeichen)) {
            text.remove_suffix(zeichen.size());
            waehrung = true;
            break;
        }
    }
    blanksWeg(text);
    std::string betrag;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        betrag += '-';
        ++i;
    }
    const std::size_t ganzAnfang = i;
    std::size_t gruppe = 0; // digits since the last point
    bool punkte = false;
    for (; i < text.size() && (ziffer(text[i]) || text[i] == '.'); ++i) {
        if (text[i] == '.') {
            const bool ersterPunkt = !punkte;
            if ((ersterPunkt && (gruppe == 0 || gruppe > 3)) || (!ersterPunkt && gruppe != 3)) {
                return std::nullopt;
            }
            punkte = true;
            gruppe = 0;
            continue;
        }
        betrag += text[i];
        ++gruppe;
    }
    if (i == ganzAnfang || (punkte && gruppe != 3)) {
        return std::nullopt;
    }
    if (i < text.size() && text[i] == ',') {
        betrag += ',';
        ++i;
        const std::size_t nachkomma = i;
        for (; i < text.size() && ziffer(text[i]); ++i) {
            betrag += text[i];
        }
        if (i == nachkomma) {
            return std::nullopt;
        }
    }
    if (i != text.size() || (!punkte && !waehrung)) {
        return std::nullopt;
    }
    return betrag;
}

// "9%", "9 %" (blank or no-break space), as a CSV saves a percentage shown as such, as its
// percent figure ("9"); nothing for any other text.
std::optional<std::string> prozenttext(std::string_view text) {
    blanksWeg(text);
    if (!text.ends_with('%')) {
        return std::nullopt;
    }
    text.remove_suffix(1);
    blanksWeg(text);
    if (text.empty()) {
        return std::nullopt;
    }
    return std::string(text);
}

Zelleingabe abgelehnt(std::string grund) {
    return {"", std::move(grund)};
}

} // namespace

Zelleingabe zelleingabe(const tabelle::Zelle& zelle, const Eingabefeld* feld) {
    using tabelle::Zellart;
    if (feld == nullptr) {
        return {};
    }
    switch (zelle.art) {
    case Zellart::leer:
        return {};
    case Zellart::zahl:
        if (!zelle.prozent) {
            return {zelle.text, ""};
        }
        if (kirchensteuerspalte(*feld)) {
            return {tabelle::zahlAlsText(zelle.wert * 100), ""};
        }
        return abgelehnt("ist ein Prozentwert (" + tabelle::zahlAlsText(zelle.wert * 100) +
                         " %); erwartet wird eine Zahl ohne Prozentformat");
    case Zellart::text:
        if (kirchensteuerspalte(*feld)) {
            if (std::optional<std::string> prozent = prozenttext(zelle.text)) {
                return {std::move(*prozent), ""};
            }
        }
        if (geldspalte(*feld)) {
            if (std::optional<std::string> betrag = deutscherBetrag(zelle.text)) {
                return {std::move(*betrag), ""};
            }
        }
        return {zelle.text, ""};
    case Zellart::wahrheit:
        if (jaNeinSpalte(*feld)) {
            return {zelle.wert != 0 ? "ja" : "nein", ""};
        }
        return abgelehnt(tabelle::zellgrund(zelle.art));
    case Zellart::fehlerwert:
        return abgelehnt("ist der Fehlerwert " + zelle.text +
                         "; erwartet wird eine Zahl oder ein Text");
    case Zellart::datum:
    case Zellart::ohneErgebnis:
        break;
    }
    return abgelehnt(tabelle::zellgrund(zelle.art));
}

} // namespace brivano::belegschaft
