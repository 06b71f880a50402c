#pragma once

#include "Tabellenleser.h"

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace brivano::tabelle {

// The readers that run liborcus, and so only in the reading program brivano-tabellenleser
// (Abschirmung), the tests and the fuzzer. Each throws Tabellenfehler as zeilenLesen does.

// What a file holds: a zip package is told apart by its content type; a package that is no
// workbook is refused (Art::format).
enum class Tabellenart { xlsx, ods, csv, tab };
Tabellenart tabellenart(std::string_view inhalt);

// Reads the file of any kind: what the reading program runs.
void bibliothekLesen(std::string_view inhalt, std::string_view blatt,
                     const std::function<void(Tabellenzeile&&)>& zeile);

void mappeLesen(std::string_view inhalt, Tabellenart art, std::string_view blatt,
                const std::function<void(Tabellenzeile&&)>& zeile);
void csvLesen(std::string_view inhalt, const std::function<void(Tabellenzeile&&)>& zeile);

// Why the library refused a file, in German as every message: the library's own English text
// (which also quotes bytes of the file) never reaches a message.
std::string bibliotheksgrund(const std::exception& f);

} // namespace brivano::tabelle
