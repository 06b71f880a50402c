#include "Zahltext.h"

#include "Rechenfehler.h"
#include "Rundung.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace brivano {

double endlich(double wert, const char* wo) {
    if (!std::isfinite(wert)) {
        throw Rechenfehler(std::string("Überlauf: ") + wo);
    }
    return wert;
}

namespace {

bool istZiffer(char c) {
    return c >= '0' && c <= '9';
}

std::string_view ohneRandblanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

double textZuZahl(std::string_view text) {
    std::string_view rest = ohneRandblanks(text);
    bool negativ = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negativ = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // Rebuilt in the C form that from_chars reads; from_chars ignores the process locale,
    // which a window toolkit may have switched to German. Kept on the stack: this runs on
    // every keystroke, several times per calculation.
    std::string c_form;
    char kurz[48];
    char* ziel = kurz;
    if (rest.size() + 3 > sizeof kurz) {
        c_form.resize(rest.size() + 3);
        ziel = c_form.data();
    }
    char* ende = ziel;
    *ende++ = '0';
    bool komma = false;
    bool ziffer = false;
    for (const char c : rest) {
        if (istZiffer(c)) {
            *ende++ = c;
            ziffer = true;
        } else if (c == ',' && !komma) {
            *ende++ = '.';
            komma = true;
        } else {
            throw Rechenfehler("keine Zahl: " + std::string(text));
        }
    }
    if (!ziffer) {
        throw Rechenfehler("keine Zahl: " + std::string(text));
    }
    if (komma) {
        *ende++ = '0';
    }
    double wert = 0.0;
    const auto [gelesen, fehler] = std::from_chars(ziel, ende, wert);
    if (fehler != std::errc() || gelesen != ende || !std::isfinite(wert)) {
        throw Rechenfehler("Zahl außerhalb des Bereichs: " + std::string(text));
    }
    return negativ ? -wert : wert;
}

std::string zahlZuText(double zahl) {
    endlich(zahl, "Zahlentext");
    if (zahl == 0.0) {
        return "0";
    }
    // "d.dddddddddddddde+XX": the 15 significant digits that "%.15G" would print.
    char puffer[40];
    const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, std::fabs(zahl),
                                        std::chars_format::scientific, 14);
    const std::string_view wissenschaftlich(puffer,
                                            static_cast<std::size_t>(ergebnis.ptr - puffer));
    const std::size_t e = wissenschaftlich.find('e');
    std::string ziffern;
    for (const char c : wissenschaftlich.substr(0, e)) {
        if (c != '.') {
            ziffern += c;
        }
    }
    const int exponent = std::atoi(std::string(wissenschaftlich.substr(e + 1)).c_str());
    while (ziffern.size() > 1 && ziffern.back() == '0') {
        ziffern.pop_back();
    }

    std::string text = zahl < 0 ? "-" : "";
    if (exponent < 0) {
        text += "0,";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += ziffern;
        return text;
    }
    const auto ganzStellen = static_cast<std::size_t>(exponent) + 1;
    if (ziffern.size() <= ganzStellen) {
        text += ziffern;
        text.append(ganzStellen - ziffern.size(), '0');
    } else {
        text += ziffern.substr(0, ganzStellen);
        text += ',';
        text += ziffern.substr(ganzStellen);
    }
    return text;
}

std::int16_t textZuGanzzahl(std::string_view text) {
    const double gerundet = rundeHalbGerade(textZuZahl(text));
    if (gerundet < -32768.0 || gerundet > 32767.0) {
        throw Rechenfehler("Ganzzahl außerhalb -32768..32767: " + std::string(text));
    }
    return static_cast<std::int16_t>(gerundet);
}

std::string KUERZEN(std::string_view text) {
    const std::size_t komma = text.find(',');
    const std::size_t p = komma == std::string_view::npos ? 0 : komma + 1;
    if (p > 2) {
        return std::string(text.substr(0, p + 2));
    }
    return std::string(text);
}

} // namespace brivano
