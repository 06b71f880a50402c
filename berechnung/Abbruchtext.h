#pragma once

#include "Berechnung.h"
#include "Eingaben.h"
#include "settings/Steuereinstellungen.h"
#include "zahltext/Rechenfehler.h"

#include <string>
#include <string_view>

namespace brivano {

// The one German line that says which input stopped a calculation and why, with the input's
// caption as the windows show it: "Rechnung abgebrochen: Bruttomonatsentgelt ist keine Zahl",
// "Rechnung abgebrochen: privater KV-Beitrag fehlt". `rechnung` and `einstellungen` are those
// the calculation ran on; they tell an empty or untouched field from one that holds no number.
// `bruttoTitel` names the gross where it is not the main window's (the spouse's, say).
std::string abbruchtext(const Rechenfehler& ursache, const Rechnung& rechnung,
                        const Steuereinstellungen& einstellungen,
                        std::string_view bruttoTitel = angabe(Eingabe::Bruttomonatsentgelt).titel);

// The same line without "Rechnung abgebrochen: ", for a list that marks the failed rows itself:
// "Bruttomonatsentgelt ist keine Zahl".
std::string abbruchgrund(const Rechenfehler& ursache, const Rechnung& rechnung,
                         const Steuereinstellungen& einstellungen,
                         std::string_view bruttoTitel = angabe(Eingabe::Bruttomonatsentgelt).titel);

} // namespace brivano
