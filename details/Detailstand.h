#pragma once

#include "berechnung/Berechnung.h"
#include "berechnung/Details.h"
#include "berechnung/Klassenvergleich.h"
#include "settings/Steuereinstellungen.h"

namespace brivano {

// One calculation as the details window and the sheet present it: the main window's
// calculation with the texts its fields show, the settings and the ceiling it ran on, and the
// details the flow worked out for it. A copy, so the sheet always shows figures of one
// calculation even while the settings dialog is being edited.
struct Detailstand {
    Rechnung rechnung;
    Steuereinstellungen einstellungen;
    bool BBGZ_Ost = false;
    Details details;
    // The tax-class comparison of the same calculation, with the spouse the details window
    // holds; the window works it out, as only it knows the spouse's gross.
    Ehegatte ehegatte;
    Klassenvergleich klassen;
};

} // namespace brivano
