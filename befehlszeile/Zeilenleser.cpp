#include "Zeilenleser.h"

#include "textbasis/Windows1252.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace brivano::befehlszeile {

Zeilenleser::Zeilenleser(std::streambuf& quelle) : quelle_(quelle), puffer_(std::size_t{1} << 16) {}

bool Zeilenleser::naechste(std::string& zeile) {
    zeile.clear();
    zuLang_ = false;
    bool gelesen = false;
    while (true) {
        if (anfang_ == ende_) {
            if (!fuellen()) {
                if (!gelesen) {
                    return false;
                }
                break; // the last line has no line end
            }
        }
        gelesen = true;
        const char* stueck = puffer_.data() + anfang_;
        const std::size_t rest = ende_ - anfang_;
        const auto* lf = static_cast<const char*>(std::memchr(stueck, '\n', rest));
        const std::size_t laenge = lf != nullptr ? static_cast<std::size_t>(lf - stueck) : rest;
        if (zeile.size() + laenge > laengsteZeile) {
            zuLang_ = true;
            zeile.clear();
            return true;
        }
        zeile.append(stueck, laenge);
        anfang_ += laenge;
        if (lf != nullptr) {
            ++anfang_;
            break;
        }
    }
    std::string puffer;
    const std::string_view text = deuten(zeile, puffer);
    if (text.data() == zeile.data()) {
        zeile.resize(text.size());
    } else {
        puffer.resize(text.size());
        zeile = std::move(puffer);
    }
    return true;
}

bool Zeilenleser::zeilenAnhaengen(std::string& ziel, std::size_t bytes,
                                  std::vector<std::size_t>& zuLang) {
    const std::size_t anfang = ziel.size();
    std::size_t offen = 0;      // bytes of the line not yet ended, at the end of `ziel`
    bool ueberspringen = false; // in a line that is too long
    const auto zuLangeZeile = [&] {
        ziel.resize(ziel.size() - offen);
        offen = 0;
        zuLang.push_back(static_cast<std::size_t>(
            std::count(ziel.begin() + static_cast<std::ptrdiff_t>(anfang), ziel.end(), '\n')));
        ziel += '\n';
        ueberspringen = true;
    };
    try {
        while (offen > 0 || ueberspringen || ziel.size() - anfang < bytes) {
            if (anfang_ == ende_ && !fuellen()) {
                if (offen > 0) {
                    ziel += '\n'; // the last line has no line end
                }
                return ziel.size() > anfang;
            }
            const char* const stueck = puffer_.data() + anfang_;
            const std::size_t rest = ende_ - anfang_;
            const auto* lf = static_cast<const char*>(std::memchr(stueck, '\n', rest));
            if (ueberspringen) {
                anfang_ = lf != nullptr ? static_cast<std::size_t>(lf + 1 - puffer_.data()) : ende_;
                ueberspringen = lf == nullptr;
                continue;
            }
            const std::size_t erste = lf != nullptr ? static_cast<std::size_t>(lf - stueck) : rest;
            if (offen + erste > laengsteZeile) {
                zuLangeZeile();
                continue;
            }
            if (lf == nullptr) {
                ziel.append(stueck, rest);
                offen += rest;
                anfang_ = ende_;
                continue;
            }
            // Every line after the first that ends here is shorter than the buffer, so within
            // the limit: all of them go over at once, up to the last line end.
            const std::size_t laenge = std::string_view(stueck, rest).rfind('\n') + 1;
            ziel.append(stueck, laenge);
            offen = 0;
            anfang_ += laenge;
        }
    } catch (...) {
        ziel.resize(ziel.size() - offen);
        if (ueberspringen) {
            ziel.pop_back(); // the long line the error cut off is not reported either
            zuLang.pop_back();
        }
        throw;
    }
    return true;
}

bool Zeilenleser::fuellen() {
    anfang_ = 0;
    ende_ = 0;
    if (!amEnde_) {
        // Not asked again once it has ended: a terminal would wait for another end of input.
        ende_ = static_cast<std::size_t>(
            quelle_.sgetn(puffer_.data(), static_cast<std::streamsize>(puffer_.size())));
        amEnde_ = ende_ == 0;
    }
    return ende_ > 0;
}

} // namespace brivano::befehlszeile
