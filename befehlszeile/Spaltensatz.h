#pragma once

#include <string>
#include <vector>

namespace brivano::befehlszeile {

// Appends `zeilen` to `text`, one line each, with the cells of every column but the last
// padded by blanks to the widest cell of that column plus two, measured as a terminal shows
// UTF-8 (textbreite).
void spaltenSetzen(std::string& text, const std::vector<std::vector<std::string>>& zeilen);

} // namespace brivano::befehlszeile
