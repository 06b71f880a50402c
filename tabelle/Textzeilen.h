#pragma once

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

} // namespace brivano::tabelle
