#include "Fenstergroesse.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace brivano {

void festeGroesse(QWidget& fenster) {
    // An application style sheet reaches the fonts only when the widgets are polished.
    fenster.ensurePolished();
    fenster.setFixedSize(fenster.sizeHint());
}

void titelPlatz(QWidget& fenster) {
    fenster.ensurePolished();
    QFont fett = fenster.font();
    fett.setBold(true);
    const QFontMetrics masse(fett);
    const int breite = masse.horizontalAdvance(fenster.windowTitle()) + 10 * masse.height();
    const QSize natuerlich = fenster.sizeHint();
    fenster.resize(std::max(natuerlich.width(), breite), natuerlich.height());
}

} // namespace brivano
