#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brivano {

// UTF-8 to the Windows-1252 code page; a character it cannot hold (or a broken UTF-8
// sequence) becomes "?".
std::string nachWindows1252(std::string_view utf8);

// The same written from `ziel` on, where utf8.size() + 16 bytes of room are (the code page's form
// is never longer); returns its end. ASCII is copied in blocks, not byte by byte, and the bytes
// after the end, up to the room's end, may be changed. `ziel` lies outside `utf8`.
char* windows1252Schreiben(std::string_view utf8, char* ziel);

// Windows-1252 to UTF-8. Every byte maps: the five bytes the code page leaves unassigned
// become the control characters of the same number, so nothing of a line is lost.
std::string ausWindows1252(std::string_view text);

// The same into `ziel`, which keeps its storage: for a batch that converts line after line.
void ausWindows1252(std::string_view text, std::string& ziel);

// `text` as UTF-8: itself when it is UTF-8, else its Windows-1252 read (ausWindows1252) written
// into the storage of `puffer`, whose size then is that of the storage, not of the text: for a
// reader that takes line after line, tested and converted in one go. A view of `puffer` lasts
// until `puffer` changes.
std::string_view alsUtf8(std::string_view text, std::string& puffer);

// The same written from `ziel` on, where 3 * text.size() + 16 bytes of room are; returns its end.
// `unbelegt` is set where `text` holds one of the five bytes the code page leaves unassigned:
// nachWindows1252 turns the form of every other byte back into that byte, of those into "?".
char* utf8Schreiben(std::string_view text, char* ziel, bool& unbelegt);

// Whether alsUtf8 keeps `text` as it is (it is UTF-8), given that its first `ascii` bytes are
// ASCII and the next is not (or that it ends there): for a reader that has found that place.
bool utf8Ab(std::string_view text, std::size_t ascii);

// Whether `text` is well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
// `abgeschnitten`: the text may end inside a character, as a sample cut from a file does.
bool istUtf8(std::string_view text, bool abgeschnitten = false);

// Whether every byte is below 0x80, which both encodings write alike.
bool nurAscii(std::string_view text);

} // namespace brivano
