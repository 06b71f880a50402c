#pragma once

#include <cstddef>
#include <string_view>

namespace brivano::befehlszeile {

// The characters a UTF-8 text takes on a terminal, one per character (no wide characters
// occur in the program's captions): its lead bytes, for aligning columns.
inline std::size_t textbreite(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) {
        n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    }
    return n;
}

} // namespace brivano::befehlszeile
