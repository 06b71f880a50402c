#pragma once

#include "Tabellenleser.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brivano::tabelle {

// Takes the next line off the front of `text`: without its LF and a CR before it.
inline std::string_view zeileAbnehmen(std::string_view& text) {
    const std::size_t ende = text.find('\n');
    std::string_view zeile = text.substr(0, ende);
    text.remove_prefix(ende == std::string_view::npos ? text.size() : ende + 1);
    if (zeile.ends_with('\r')) {
        zeile.remove_suffix(1);
    }
    return zeile;
}

// The fields of a TAB-separated line, as views into it.
inline void tabTeilen(std::string_view zeile, std::vector<std::string_view>& felder) {
    felder.clear();
    for (std::size_t tab = 0; tab != std::string_view::npos;) {
        tab = zeile.find('\t');
        felder.push_back(zeile.substr(0, tab));
        zeile.remove_prefix(tab == std::string_view::npos ? zeile.size() : tab + 1);
    }
}

// A cell of a text file: what it holds, as text.
inline Zelle textzelle(std::string_view text) {
    return Zelle{text.empty() ? Zellart::leer : Zellart::text, std::string(text), 0, false, false};
}

// The first line of a text, for the separator it uses.
inline std::string_view ersteZeile(std::string_view text) {
    return text.substr(0, text.find('\n'));
}

// Text as UTF-8 with LF line ends: each line that is not UTF-8 read as Windows-1252, as the
// batch has always read its lines; a byte order mark before the first line dropped.
std::string alsUtf8(std::string_view text);

// The rows of the TAB file, every line with its number; empty lines left out.
void tabLesen(std::string_view inhalt, const std::function<void(Tabellenzeile&&)>& zeile);

} // namespace brivano::tabelle
