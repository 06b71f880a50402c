#pragma once

#include <QString>

#include <string_view>

namespace brivano {

// The caption a batch input has in the windows, for the workforce list's headers and the
// entries of "Spalten zuordnen": "Bruttomonatsentgelt" for "brutto", "Sonderregel
// Pflegebeitrag Sachsen" for "sachsen". The command line's name for an input it does not know.
QString eingabetitel(std::string_view name);

} // namespace brivano
