#pragma once

#include "textbasis/Windows1252.h"

#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace brivano::befehlszeile {

// Reads the lines of a batch from a stream buffer in large pieces. A line never takes more than
// laengsteZeile bytes of memory, whatever the input; a read error comes as the stream buffer's
// exception (std::ios_base::failure for a file).
class Zeilenleser {
public:
    static constexpr std::size_t laengsteZeile = std::size_t{1} << 20; // 1 MiB

    explicit Zeilenleser(std::streambuf& quelle);

    // The next line, without its LF and a CR before it, as UTF-8: a line that is not UTF-8 is
    // read as Windows-1252, as a spreadsheet saves it, so that names keep their umlauts. False
    // at the end of the input. A line longer than laengsteZeile comes back empty, with zuLang(),
    // and the reader stops in it: the header line is the only one read this way, a batch ends
    // with it, and its rest may never end (/dev/zero).
    bool naechste(std::string& zeile);
    bool zuLang() const { return zuLang_; }

    // The lines for a batch that gathers many before it reads them: whole lines as the input
    // has them, each ended by an LF (the last line gets one), appended to `ziel` until it
    // holds at least `bytes` bytes or the input ends; false when no line was left. A line longer
    // than laengsteZeile stands there as an empty one, and its number among the lines appended
    // by this call (from 0) is added to `zuLang`. On a read error the lines appended before it
    // stay, the start of the line it cut off does not.
    bool zeilenAnhaengen(std::string& ziel, std::size_t bytes, std::vector<std::size_t>& zuLang);
    // Then one such line, without its LF, as naechste() gives it: a view of `zeile` itself, or
    // of `puffer` when the line had to be read as Windows-1252. `utf8`: the caller found the
    // line to be UTF-8 already, having tested many lines at once (a line end never stands
    // inside a character, so the lines of a UTF-8 text are each UTF-8).
    // Inline: a batch asks it for every line.
    static std::string_view deuten(std::string_view zeile, std::string& puffer, bool utf8 = false) {
        if (!zeile.empty() && zeile.back() == '\r') {
            zeile.remove_suffix(1);
        }
        return utf8 ? zeile : alsUtf8(zeile, puffer);
    }

private:
    bool fuellen(); // the next block of the input into the buffer; false at its end

    std::streambuf& quelle_;
    std::vector<char> puffer_;
    std::size_t anfang_ = 0;
    std::size_t ende_ = 0;
    bool zuLang_ = false;
    bool amEnde_ = false;
};

} // namespace brivano::befehlszeile
