/*
 * Builds both windows' parts from one Zusatzumgebung, whose `speicher` must not be null because it
 * is dereferenced here.
 */
#include "DirekteZusatzfenster.h"

namespace brivano {

// blattumgebung_ is declared before details_, so it is already built when details_ receives it.
DirekteZusatzfenster::DirekteZusatzfenster(const Zusatzumgebung& umgebung)
    : details_(umgebung.hauptfenster, *umgebung.speicher, blattumgebung_),
      belegschaft_(umgebung.hauptfenster, *umgebung.speicher, umgebung.uebernehmen) {}

std::unique_ptr<Zusatzfenster> direkteZusatzfenster(const Zusatzumgebung& umgebung) {
    return std::make_unique<DirekteZusatzfenster>(umgebung);
}

} // namespace brivano
