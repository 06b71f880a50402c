/*
 * Gives the About dialog its notice, address opener and parent window.
 */
#include "Infofenster.h"

namespace brivano {

void Infofenster::zeigen(const std::string& infotext) {
    dialog_.bauen([&] { return new frmAbout_Tamber(infotext, oeffnen_, hauptfenster_); });
    dialog_.nachVorn();
}

} // namespace brivano
