// The module brivano-zusatzfenster.so: both windows behind one function, which the program looks
// up by name (Zusatzmodul). Everything else the module holds stays its own: it is linked with
// the symbols of its static libraries local, so that none of them meets the program's copies.
#include "DirekteZusatzfenster.h"
#include "Modulfunktion.h"

#include <exception>
#include <type_traits>

extern "C" __attribute__((visibility("default"))) brivano::Zusatzfenster*
brivano_zusatzfenster(const brivano::Zusatzumgebung* umgebung) noexcept {
    try {
        return new brivano::DirekteZusatzfenster(*umgebung);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The program calls it through Modulfunktion; a change of either signature fails here.
static_assert(std::is_same_v<decltype(&brivano_zusatzfenster), brivano::Modulfunktion>);
