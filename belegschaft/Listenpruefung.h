#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brivano::belegschaft {

// Why a file is no list of employees, for the message "… ist keine Tabelle: <reason>"; empty
// when it may be one. The reader takes any text as a TAB or CSV list, so a picture or a
// document would open as a list of one odd column.

// Before reading: a file that is no workbook but holds bytes no text holds (a picture, a
// program).
std::string keinText(std::string_view inhalt);

// After reading: a first row that is no header, neither naming an input of the batch nor
// holding at least two names (a single odd cell, or figures where the names belong).
std::string keineKopfzeile(const std::vector<std::string>& kopf);

} // namespace brivano::belegschaft
