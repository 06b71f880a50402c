/*
 * Builds the details window or reuses the open one, fills it and brings it forward; later updates
 * reach it only while it is open.
 */
#include "Detailfenster.h"

namespace brivano {

void Detailfenster::zeigen(Detailstand stand) {
    const bool neu =
        fenster_.bauen([this] { return new frmDetails(speicher_, blatt_, hauptfenster_); });
    frmDetails& f = *fenster_.fenster();
    f.zeigen(std::move(stand));
    // Only a new window is placed; an open one stays where the user put it.
    if (neu) {
        ablage_.platzieren(f, *hauptfenster_, f.sizeHint());
    }
    fenster_.nachVorn();
}

void Detailfenster::nachfuehren(Detailstand stand) {
    if (fenster_.offen()) {
        fenster_.fenster()->zeigen(std::move(stand));
    }
}

} // namespace brivano
