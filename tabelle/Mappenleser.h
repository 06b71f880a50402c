#pragma once

#include "Tabellenleser.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brivano::tabelle {

class Paket;

// The readers of each kind of file, each as zeilenLesen describes it; each throws Tabellenfehler.
// `blatt` "" chooses the first sheet.
void xlsxLesen(const Paket& paket, std::string_view blatt,
               const std::function<void(Tabellenzeile&&)>& zeile);
void odsLesen(const Paket& paket, std::string_view blatt,
              const std::function<void(Tabellenzeile&&)>& zeile);
void csvLesen(std::string_view inhalt, const std::function<void(Tabellenzeile&&)>& zeile);

// The sheets' names in their order.
std::vector<std::string> xlsxBlaetter(const Paket& paket);
std::vector<std::string> odsBlaetter(const Paket& paket);

// Whether a package is an .ods workbook (its MIME type, or its content without a workbook of
// the other kind) or an .xlsx one; neither is refused.
enum class Mappenart { xlsx, ods };
Mappenart mappenart(const Paket& paket);

// Whether the formula of a cell in row `zeile` is a sum over other rows ("SUM(B2:B9)",
// "of:=SUM([.B2:.B9])", "=summe(...)", "SUBTOTAL(9,B2:B9)"); "SUM(D9:E9)" in row 9 adds up
// that row's own cells.
bool istSumme(std::string_view formel, std::size_t zeile);

// The refusal of a sheet asked for that is not there, naming those that are.
[[noreturn]] void blattFehlt(std::string_view blatt, const std::vector<std::string>& namen);

} // namespace brivano::tabelle
