#pragma once

#include "Abgaben.h"
#include "Steuereinstellungen.h"

#include <cstdint>

namespace brivano {

// One wage-tax run for a whole-euro monthly gross: fills `abgaben` with the monthly deductions
// and returns the net pay. Every setting is converted before anything is written, so a run that
// throws Rechenfehler leaves `abgaben` as the previous run left it.
double Nettolohn(std::int16_t Brutto, const Steuereinstellungen& einstellungen, bool BBGZ_Ost,
                 Abgaben& abgaben);

} // namespace brivano
