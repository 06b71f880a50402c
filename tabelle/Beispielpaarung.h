#pragma once

#include "Mappe.h"

#include <optional>
#include <string>
#include <string_view>

namespace brivano::tabelle {

// KUG.txt and ABGABEN.txt that are no longer pairs row by row; `datei` is their folder. A
// workbook of them would show each example beside another one's deductions.
class Paarungsfehler : public Mappenfehler {
public:
    using Mappenfehler::Mappenfehler;
};

// Why the contents of KUG.txt and ABGABEN.txt are not one example per row in each, in the same
// order, or nothing: a line without its line end (written only in part), a line with another
// number of fields than its file has columns (torn), another number of examples in the one file
// than in the other, or a row whose name or gross differs from that of the same row in the
// other file. The first fault found, in German, naming the file and the line.
std::optional<std::string> paarungsfehler(std::string_view kug, std::string_view abgaben);

} // namespace brivano::tabelle
