/*
 * Forwards a pass whose values come one by one to the inline overload, so both give the same
 * figures. Jahreslohn is the wage taxed, Jahresbrutto the base of the contributions.
 */
#include "Jahressteuer.h"

namespace brivano {

Jahresabgaben Jahressteuer(double Jahreslohn, double Splittingfaktor, int Tabelle, int Steuerklasse,
                           double Kindfrei, double Jahresbrutto, int Ost, double KV_Wert,
                           double Kirche, double Zeitraumfaktor, double Freibetrag,
                           const Steuereinstellungen& einstellungen) {
    return Jahressteuer(Jahreslohn, Jahresbrutto,
                        passwerte(Splittingfaktor, Tabelle, Steuerklasse, Kindfrei, Ost, KV_Wert,
                                  Kirche, Zeitraumfaktor, Freibetrag, einstellungen));
}

} // namespace brivano
