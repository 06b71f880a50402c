#pragma once

#include "Tabellenleser.h"

#include <functional>
#include <string_view>

namespace brivano::tabelle {

// The readers of each kind that zeilenLesen chooses from. mappeLesen runs liborcus and so only
// in the reading program brivano-tabellenleser (Abschirmung); csvLesen and tabLesen in the
// process itself. Each throws Tabellenfehler as zeilenLesen does.
void mappeLesen(std::string_view inhalt, Tabellenart art, std::string_view blatt,
                const std::function<void(Tabellenzeile&&)>& zeile);
void csvLesen(std::string_view inhalt, const std::function<void(Tabellenzeile&&)>& zeile);
void tabLesen(std::string_view inhalt, const std::function<void(Tabellenzeile&&)>& zeile);

} // namespace brivano::tabelle
