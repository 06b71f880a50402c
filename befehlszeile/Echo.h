#pragma once

#include <string>
#include <string_view>

namespace brivano::befehlszeile {

// Input as a message on the terminal may show it: at most 60 characters, then "…"; control
// characters and bytes that are no UTF-8 written as \xNN, so that no input can move the cursor,
// recolour the terminal or flood it.
std::string echo(std::string_view eingabe);

// A failure text of the calculation (Rechenfehler), which ends with the text at fault after the
// first ": ", with that text shown as echo() shows input.
std::string rechenfehlertext(std::string_view text);

// What errno means, in German for the common causes of a failed read or write.
std::string fehlergrund(int fehlernummer);

} // namespace brivano::befehlszeile
