#include "Datumsformat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace brivano::tabelle {

Formatart formatart(std::string_view code) {
    bool prozent = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            // Quoted text shows as it stands.
            const std::size_t ende = code.find('"', i + 1);
            i = ende == std::string_view::npos ? code.size() : ende;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i; // one character shown, padded or repeated as it stands
        } else if (c == '[') {
            const std::size_t ende = code.find(']', i + 1);
            const std::string_view inhalt =
                code.substr(i + 1, ende == std::string_view::npos ? 0 : ende - i - 1);
            // [h], [mm], [ss]: elapsed time; anything else ([Red], [$€-407]) shows no digits.
            if (!inhalt.empty() && std::all_of(inhalt.begin(), inhalt.end(), [](char z) {
                    return std::tolower(static_cast<unsigned char>(z)) == 'h' ||
                           std::tolower(static_cast<unsigned char>(z)) == 'm' ||
                           std::tolower(static_cast<unsigned char>(z)) == 's';
                })) {
                return Formatart::datum;
            }
            i = ende == std::string_view::npos ? code.size() : ende;
        } else if (c == ';') {
            break; // the sections for negative numbers, zero and text show the same kind
        } else if (c == '%') {
            prozent = true;
        } else {
            switch (std::tolower(static_cast<unsigned char>(c))) {
            case 'd':
            case 'm':
            case 'y':
            case 'h':
            case 's':
                return Formatart::datum;
            default:
                break;
            }
        }
    }
    return prozent ? Formatart::prozent : Formatart::zahl;
}

Formatart formatart(std::size_t eingebaut) {
    // The built-in formats of the file format: 14-22 and 45-47 dates and times, 27-36 and 50-58
    // those of East Asian locales; 9 and 10 percentages.
    if ((eingebaut >= 14 && eingebaut <= 22) || (eingebaut >= 27 && eingebaut <= 36) ||
        (eingebaut >= 45 && eingebaut <= 47) || (eingebaut >= 50 && eingebaut <= 58)) {
        return Formatart::datum;
    }
    return eingebaut == 9 || eingebaut == 10 ? Formatart::prozent : Formatart::zahl;
}

namespace {

// The civil date of a day counted from 1970-01-01 (the proleptic Gregorian calendar).
void tagAlsDatum(long long tage, int& jahr, int& monat, int& tag) {
    tage += 719468;
    const long long era = (tage >= 0 ? tage : tage - 146096) / 146097;
    const long long doe = tage - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    tag = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    monat = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    jahr = static_cast<int>(yoe + era * 400 + (monat <= 2 ? 1 : 0));
}

} // namespace

std::string datumAlsText(int jahr, int monat, int tag, long sekunden, bool mitDatum) {
    char puffer[64];
    const long h = sekunden / 3600;
    const long m = sekunden / 60 % 60;
    const long s = sekunden % 60;
    if (!mitDatum) {
        std::snprintf(puffer, sizeof puffer, "%02ld:%02ld:%02ld", h, m, s);
    } else if (sekunden == 0) {
        std::snprintf(puffer, sizeof puffer, "%04d-%02d-%02d", jahr, monat, tag);
    } else {
        std::snprintf(puffer, sizeof puffer, "%04d-%02d-%02dT%02ld:%02ld:%02ld", jahr, monat, tag,
                      h, m, s);
    }
    return puffer;
}

std::string datumAlsText(double tage, bool ab1904) {
    // Beyond what a workbook can show (9999-12-31): the value is no date a clerk could see.
    if (!std::isfinite(tage) || tage < 0 || tage > 2958466) {
        return {};
    }
    const auto sekundenGesamt = static_cast<long long>(std::llround(tage * 86400));
    const long long tag = sekundenGesamt / 86400;
    const long sekunden = static_cast<long>(sekundenGesamt % 86400);
    // 1899-12-30 is day -25569 counted from 1970-01-01, 1904-01-01 day -24107.
    int j = 0, m = 0, t = 0;
    tagAlsDatum(tag + (ab1904 ? -24107 : -25569), j, m, t);
    return datumAlsText(j, m, t, sekunden, ab1904 || tage >= 1);
}

} // namespace brivano::tabelle
