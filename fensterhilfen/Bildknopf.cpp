#include "Bildknopf.h"

#include "Klickfilter.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace brivano {

namespace {

bool loestAus(int taste) {
    return taste == Qt::Key_Space || taste == Qt::Key_Return || taste == Qt::Key_Enter;
}

} // namespace

Bildknopf::Bildknopf(QWidget* parent) : QLabel(parent) {
    // Tab reaches it; a click leaves the focus where the user was typing, so that it goes back
    // there when the window the click opened closes.
    setFocusPolicy(Qt::TabFocus);
    // Room around the picture for the focus frame.
    setMargin(3);
    auto* klick = new Klickfilter(this);
    klick->beobachte(this);
    connect(klick, &Klickfilter::geklickt, this, &Bildknopf::geklickt);
}

void Bildknopf::keyPressEvent(QKeyEvent* ereignis) {
    if (!loestAus(ereignis->key())) {
        QLabel::keyPressEvent(ereignis);
        return;
    }
    if (!ereignis->isAutoRepeat()) {
        gedrueckt_ = ereignis->key();
    }
    ereignis->accept();
}

void Bildknopf::keyReleaseEvent(QKeyEvent* ereignis) {
    if (!loestAus(ereignis->key())) {
        QLabel::keyReleaseEvent(ereignis);
        return;
    }
    ereignis->accept();
    if (ereignis->isAutoRepeat() || ereignis->key() != gedrueckt_) {
        return;
    }
    gedrueckt_ = 0;
    emit geklickt();
}

void Bildknopf::focusOutEvent(QFocusEvent* ereignis) {
    gedrueckt_ = 0;
    QLabel::focusOutEvent(ereignis);
}

void Bildknopf::paintEvent(QPaintEvent* ereignis) {
    QLabel::paintEvent(ereignis);
    if (!hasFocus()) {
        return;
    }
    QStylePainter maler(this);
    QStyleOptionFocusRect rahmen;
    rahmen.initFrom(this);
    rahmen.backgroundColor = palette().color(backgroundRole());
    maler.drawPrimitive(QStyle::PE_FrameFocusRect, rahmen);
}

} // namespace brivano
