/*
 * Recognises a totals row by its cells: summenspalten finds the name and gross columns from the
 * header's inputs, and istSummenzeile then tests a row against them.
 */
#include "Summenzeile.h"

#include "beispiel/Spaltenkopf.h"
#include "berechnung/Eingaben.h"

#include <algorithm>
#include <array>

namespace brivano::belegschaft {

bool istSummenname(std::string_view name) {
    constexpr std::array<std::string_view, 5> namen = {"Summe", "Summen", "Gesamt", "Gesamtsumme",
                                                       "Total"};
    return std::any_of(namen.begin(), namen.end(),
                       [&](std::string_view n) { return gleicherKopf(n, name); });
}

// An input missing from the header leaves its index empty; if two columns feed the same input, the
// later one wins.
Summenspalten summenspalten(std::span<const Eingabefeld* const> spalten) {
    Summenspalten s;
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        if (spalten[i] == nullptr) {
            continue;
        }
        if (spalten[i]->name == "name") {
            s.name = i;
        } else if (spalten[i]->name == eingabename(Eingabe::Bruttomonatsentgelt)) {
            s.brutto = i;
        }
    }
    return s;
}

// Looks at the cells alone, so the caller must ask only about the last row. A row may be shorter
// than the header, hence the size checks before each access.
bool istSummenzeile(const Summenspalten& spalten, std::span<const tabelle::Zelle> zellen) {
    if (spalten.brutto && *spalten.brutto < zellen.size() && zellen[*spalten.brutto].summe) {
        return true;
    }
    return spalten.name && *spalten.name < zellen.size() &&
           istSummenname(zellen[*spalten.name].text);
}

std::string summenzeilenhinweis(std::size_t zeile) {
    return "Zeile " + std::to_string(zeile) + " ist eine Summenzeile und wird nicht gerechnet";
}

} // namespace brivano::belegschaft
