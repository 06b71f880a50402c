#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brivano::tabelle {

// What a number format shows a number as: a workbook stores a date as a number of days and a
// percentage as its fraction, and only the format tells them from an amount.
enum class Formatart { zahl, datum, prozent };

Formatart formatart(std::string_view code); // a format code such as "dd.mm.yyyy" or "0.00%"
Formatart formatart(std::size_t eingebaut); // a built-in format by its number (14: a date)

// A date or time as ISO 8601 ("2009-03-18", "2009-03-18T12:30:00", "12:30:00") from the number
// a workbook stores: days since 1899-12-30 (days since 1904-01-01 for `ab1904`), the time of day
// as the fraction, rounded to the second. A value below 1 is a time of day alone; "" for a value
// no date can have.
std::string datumAlsText(double tage, bool ab1904 = false);

// The same from its parts.
std::string datumAlsText(int jahr, int monat, int tag, long sekunden, bool mitDatum);

} // namespace brivano::tabelle
