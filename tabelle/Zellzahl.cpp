#include "Zellzahl.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace brivano::tabelle {

namespace {

constexpr int hoechstensStellen = 15;
constexpr int hoechstensDezimalen = 10;

// The decimals the text may have: the digits before the comma leave the rest of the 15
// significant ones to them.
int dezimalenFuer(double wert) {
    const double betrag = std::fabs(wert);
    const int vorKomma = betrag >= 1 ? static_cast<int>(std::floor(std::log10(betrag))) + 1 : 0;
    return std::clamp(hoechstensStellen - vorKomma, 0, hoechstensDezimalen);
}

// The text with the point made a comma, "-0" made "0".
std::string deutsch(const char* anfang, const char* ende) {
    std::string text(anfang, ende);
    if (const std::size_t punkt = text.find('.'); punkt != std::string::npos) {
        text[punkt] = ',';
    }
    if (text == "-0") {
        return "0";
    }
    return text;
}

} // namespace

std::string zahlAlsTextGerundet(double wert) {
    if (!std::isfinite(wert)) {
        return {};
    }
    std::array<char, 400> puffer{};
    const auto [ende, fehler] = std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert,
                                              std::chars_format::fixed, dezimalenFuer(wert));
    if (fehler != std::errc{}) {
        return {};
    }
    const std::string_view text(puffer.data(), static_cast<std::size_t>(ende - puffer.data()));
    std::size_t laenge = text.size();
    if (const std::size_t punkt = text.find('.'); punkt != std::string_view::npos) {
        const std::size_t letzte = text.find_last_not_of('0');
        laenge = letzte == punkt ? punkt : letzte + 1;
    }
    return deutsch(puffer.data(), puffer.data() + laenge);
}

std::string zahlAlsText(double wert) {
    if (!std::isfinite(wert)) {
        return {};
    }
    // A whole number, as most cells of a list are, needs no decimals to be weighed.
    if (std::fabs(wert) < 1e15 && std::trunc(wert) == wert) {
        std::array<char, 24> ganz{};
        const auto [ende, fehler] =
            std::to_chars(ganz.data(), ganz.data() + ganz.size(), static_cast<long long>(wert));
        return fehler == std::errc{} ? std::string(ganz.data(), ende) : std::string();
    }
    // The shortest text that reads back as the same double lies nearer to it than half a unit
    // of the last decimal allowed (a double's error is below 1.2e-16 of it, the unit at least
    // 1e-15 of it); so where it has no more decimals than allowed, it is what rounding to them
    // gives, and the slower rounding is needed only for the rest.
    std::array<char, 64> kurz{};
    const auto [ende, fehler] =
        std::to_chars(kurz.data(), kurz.data() + kurz.size(), wert, std::chars_format::fixed);
    if (fehler == std::errc{}) {
        const std::string_view text(kurz.data(), static_cast<std::size_t>(ende - kurz.data()));
        const std::size_t punkt = text.find('.');
        const std::size_t dezimalen = punkt == std::string_view::npos ? 0 : text.size() - punkt - 1;
        if (dezimalen <= static_cast<std::size_t>(dezimalenFuer(wert))) {
            return deutsch(kurz.data(), ende);
        }
    }
    return zahlAlsTextGerundet(wert);
}

std::optional<double> textAlsZahl(std::string_view text) {
    std::string_view ziffern = text;
    if (ziffern.starts_with('-')) {
        ziffern.remove_prefix(1);
    }
    const std::size_t komma = ziffern.find(',');
    const std::string_view ganz = ziffern.substr(0, komma);
    const std::string_view bruch =
        komma == std::string_view::npos ? std::string_view{} : ziffern.substr(komma + 1);
    const auto nurZiffern = [](std::string_view teil) {
        return std::all_of(teil.begin(), teil.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // "007" is a text as it stands: as a number it would lose its zeros.
    const bool fuehrendeNull = ganz.size() > 1 && ganz.front() == '0';
    // Refused are "", "-", ",5", "5,", "1.000", "+5" and "1,2,3"; "0,05" passes, as a single 0
    // before the comma is no leading zero.
    if (ganz.empty() || !nurZiffern(ganz) || !nurZiffern(bruch) || fuehrendeNull ||
        (komma != std::string_view::npos && bruch.empty()) || text.size() > 64) {
        return std::nullopt;
    }
    std::string punkt(text);
    if (komma != std::string_view::npos) {
        // `komma` counts from after the minus sign, so the sign is added back: in "-12,5" it is 2,
        // and the comma stands at 3.
        punkt[text.size() - ziffern.size() + komma] = '.';
    }
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(punkt.data(), punkt.data() + punkt.size(), wert);
    if (fehler != std::errc{} || ende != punkt.data() + punkt.size()) {
        return std::nullopt;
    }
    return wert;
}

} // namespace brivano::tabelle
