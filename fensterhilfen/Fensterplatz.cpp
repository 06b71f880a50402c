#include "Fensterplatz.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace brivano {

void aufBildschirmmitte(QWidget& fenster) {
    const QScreen* bildschirm =
        fenster.screen() ? fenster.screen() : QGuiApplication::primaryScreen();
    if (bildschirm == nullptr) {
        return;
    }
    QRect platz = fenster.frameGeometry();
    platz.moveCenter(bildschirm->availableGeometry().center());
    fenster.move(platz.topLeft());
}

} // namespace brivano
