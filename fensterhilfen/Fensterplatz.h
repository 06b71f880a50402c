#pragma once

class QWidget;

namespace brivano {

// Places a top-level window in the middle of the screen it is on.
void aufBildschirmmitte(QWidget& fenster);

} // namespace brivano
