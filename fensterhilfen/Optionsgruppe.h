#pragma once

class QButtonGroup;

namespace brivano {

// Makes an option group one stop of the Tab chain, on its selected option, whichever way the
// selection changes; the arrow keys move inside the group.
void einTabStopp(QButtonGroup& gruppe);

} // namespace brivano
