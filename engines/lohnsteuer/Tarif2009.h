#pragma once

namespace brivano {

// Annual income tax 2009 (Grundtarif) of one splitting share, whole euros, never negative.
double Tarif2009(double Tarifeinkommen);

// Class V/VI base tax of an amount: twice the tariff difference of 125 % and 75 %, at least 15 %.
double Basis5_6(double Betrag);

// Annual tax in classes V and VI, not rounded: it may keep cents.
double Steuer5_6(double Tarifeinkommen);

} // namespace brivano
