/*
 * An event filter shared by the watched widgets remembers which of them took the left press and
 * emits geklickt() when the release completes the click there. Any other event goes on to the base
 * class.
 */
#include "Klickfilter.h"

#include <QMouseEvent>
#include <QWidget>

namespace brivano {

Klickfilter::Klickfilter(QObject* parent) : QObject(parent) {}

void Klickfilter::beobachte(QWidget* ziel) {
    ziel->installEventFilter(this);
}

bool Klickfilter::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::MouseButtonPress) {
        const auto* maus = static_cast<QMouseEvent*>(ereignis);
        if (maus->button() == Qt::LeftButton) {
            // Taken here, so the press does not travel on to a watched parent as well.
            gedrueckt_ = objekt;
            return true;
        }
    } else if (ereignis->type() == QEvent::MouseButtonRelease) {
        const auto* maus = static_cast<QMouseEvent*>(ereignis);
        const auto* widget = qobject_cast<QWidget*>(objekt);
        // Qt sends the release to the widget that took the press even when the pointer has left
        // it, so the rectangle decides.
        const bool klick = maus->button() == Qt::LeftButton && objekt == gedrueckt_ &&
                           widget != nullptr && widget->rect().contains(maus->position().toPoint());
        gedrueckt_ = nullptr;
        if (klick) {
            emit geklickt();
            return true;
        }
    }
    return QObject::eventFilter(objekt, ereignis);
}

} // namespace brivano
