#pragma once

#include "berechnung/Berechnung.h"
#include "berechnung/Details.h"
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
};

} // namespace brivano
