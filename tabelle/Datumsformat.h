#pragma once

#include <cstddef>
#include <string_view>

namespace brivano::tabelle {

// Whether a number format shows a date or a time: a workbook stores a date as a number of days,
// and only its format tells it from an amount.
bool istDatumsformat(std::string_view code); // a format code such as "dd.mm.yyyy"
bool istDatumsformat(std::size_t eingebaut); // a built-in format by its number (14: a date)

} // namespace brivano::tabelle
