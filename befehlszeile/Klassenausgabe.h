#pragma once

#include "berechnung/Klassenvergleich.h"

#include <string>

namespace brivano::befehlszeile {

// --klassenvergleich: one TAB-separated line per tax class I … VI (class, allowance, net pay for
// the hours worked, amount paid out, net pay for the regular hours, net loss), then with a
// spouse one line per couple's choice (III/V, IV/IV, V/III: the employee's amount paid out, the
// spouse's net pay, the household's cash). `kopf` puts a header line before each block. A row
// that could not be calculated holds the line that names the cause; UTF-8 and LF.
std::string klassenvergleichtext(const Klassenvergleich& vergleich, bool kopf);

} // namespace brivano::befehlszeile
