#include "Fenstergroesse.h"

#include <QWidget>

namespace brivano {

void festeGroesse(QWidget& fenster) {
    // An application style sheet reaches the fonts only when the widgets are polished.
    fenster.ensurePolished();
    fenster.setFixedSize(fenster.sizeHint());
}

} // namespace brivano
