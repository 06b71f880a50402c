#pragma once

#include "zahltext/Rundung.h"

namespace brivano {

// Annual income tax 2009 (Grundtarif) of one splitting share, whole euros, never negative.
// Inline, as every wage-tax pass takes it once or twice.
inline double Tarif2009(double Tarifeinkommen) {
    const double x = Tarifeinkommen;
    const double Y1 = (x - 7664) / 10000;
    const double Y2 = (x - 12739) / 10000;
    double steuer = 0;
    // The zones are tested in this order; for fractional incomes the first match decides.
    if (x > 7664 && x < 12740) {
        steuer = Y1 * (883.74 * Y1 + 1500);
    } else if (x > 12739 && x < 52152) {
        steuer = Y2 * (228.74 * Y2 + 2397) + 989;
    } else if (x > 52151 && x < 250001) {
        steuer = 0.42 * x - 7914;
    } else if (x > 250000) {
        steuer = 0.45 * x - 15414;
    }
    return std::floor(steuer);
}

// Class V/VI base tax of an amount: twice the tariff difference of 125 % and 75 %, at least 15 %.
double Basis5_6(double Betrag);

// Annual tax in classes V and VI, not rounded: it may keep cents.
double Steuer5_6(double Tarifeinkommen);

} // namespace brivano
