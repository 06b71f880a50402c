/*
 * Aligns rows of cells in two passes: the first finds the widest cell of each column, the second
 * appends the lines with their padding.
 */
#include "Spaltensatz.h"

#include "Textbreite.h"

#include <algorithm>

namespace brivano::befehlszeile {

void spaltenSetzen(std::string& text, const std::vector<std::vector<std::string>>& zeilen) {
    std::vector<std::size_t> breite;
    for (const auto& zeile : zeilen) {
        // Rows may differ in length; a longer one adds columns that start at width 0.
        breite.resize(std::max(breite.size(), zeile.size()), 0);
        for (std::size_t i = 0; i < zeile.size(); ++i) {
            breite[i] = std::max(breite[i], textbreite(zeile[i]));
        }
    }
    for (const auto& zeile : zeilen) {
        for (std::size_t i = 0; i < zeile.size(); ++i) {
            text += zeile[i];
            if (i + 1 < zeile.size()) {
                text.append(breite[i] - textbreite(zeile[i]) + 2, ' ');
            }
        }
        text += '\n';
    }
}

} // namespace brivano::befehlszeile
