/*
 * Cuts a byte stream into lines over a buffer of 64 KiB. Unread bytes lie between anfang_ and
 * ende_, and a line may be put together from several fills.
 */
#include "Zeilenleser.h"

#include "export/Windows1252.h"

#include <cstring>

namespace brivano::rechner {

Zeilenleser::Zeilenleser(std::streambuf& quelle) : quelle_(quelle), puffer_(std::size_t{1} << 16) {}

bool Zeilenleser::naechste(std::string& zeile) {
    zeile.clear();
    zuLang_ = false;
    bool gelesen = false;
    while (true) {
        if (anfang_ == ende_) {
            anfang_ = 0;
            ende_ = static_cast<std::size_t>(
                quelle_.sgetn(puffer_.data(), static_cast<std::streamsize>(puffer_.size())));
            if (ende_ == 0) {
                // Without any byte read this is the end of input; otherwise it is a last line
                // without LF.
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
        // Once set, the rest is skipped up to the LF, so the next call starts on a fresh line.
        if (!zuLang_ && zeile.size() + laenge > laengsteZeile) {
            zuLang_ = true;
            zeile.clear();
        }
        if (!zuLang_) {
            zeile.append(stueck, laenge);
        }
        anfang_ += laenge;
        if (lf != nullptr) {
            ++anfang_;
            break;
        }
    }
    if (zuLang_) {
        return true;
    }
    // Done on the whole line, because a fill may end between CR and LF or inside a UTF-8
    // character.
    if (!zeile.empty() && zeile.back() == '\r') {
        zeile.pop_back();
    }
    if (!istUtf8(zeile)) {
        zeile = ausWindows1252(zeile);
    }
    return true;
}

} // namespace brivano::rechner
