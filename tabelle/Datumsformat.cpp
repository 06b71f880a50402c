#include "Datumsformat.h"

#include <algorithm>
#include <cctype>

namespace brivano::tabelle {

bool istDatumsformat(std::string_view code) {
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
                return true;
            }
            i = ende == std::string_view::npos ? code.size() : ende;
        } else {
            switch (std::tolower(static_cast<unsigned char>(c))) {
            case 'd':
            case 'm':
            case 'y':
            case 'h':
            case 's':
                return true;
            default:
                break;
            }
        }
    }
    return false;
}

bool istDatumsformat(std::size_t eingebaut) {
    // The built-in formats of the file format: 14-22 and 45-47 dates and times, 27-36 and 50-58
    // those of East Asian locales.
    return (eingebaut >= 14 && eingebaut <= 22) || (eingebaut >= 27 && eingebaut <= 36) ||
           (eingebaut >= 45 && eingebaut <= 47) || (eingebaut >= 50 && eingebaut <= 58);
}

} // namespace brivano::tabelle
