#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <vector>

namespace brivano::rechner {

// Reads the lines of a batch from a stream buffer in large pieces. A line never takes more than
// laengsteZeile bytes of memory, whatever the input; a read error comes as the stream buffer's
// exception (std::ios_base::failure for a file).
class Zeilenleser {
public:
    static constexpr std::size_t laengsteZeile = std::size_t{1} << 20; // 1 MiB

    explicit Zeilenleser(std::streambuf& quelle);

    // The next line, without its LF and a CR before it, as UTF-8: a line that is not UTF-8 is
    // read as Windows-1252, as a spreadsheet saves it, so that names keep their umlauts. False
    // at the end of the input. A line longer than laengsteZeile comes back empty, with zuLang();
    // the rest of it is read past without being kept.
    bool naechste(std::string& zeile);
    bool zuLang() const { return zuLang_; }

private:
    std::streambuf& quelle_;
    std::vector<char> puffer_;
    std::size_t anfang_ = 0;
    std::size_t ende_ = 0;
    bool zuLang_ = false;
};

} // namespace brivano::rechner
