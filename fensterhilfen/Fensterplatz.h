#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace brivano {

// Places a top-level window in the middle of the screen it is on.
void aufBildschirmmitte(QWidget& fenster);

// Where a window of the frame size `wunsch` goes beside the window framed by `haupt` on the
// screen area `verfuegbar`, as a frame rectangle inside that area: to the right or the left
// of it where the whole width fits, else below or above it; where none fits, shrunk towards
// `mindest` into the side with the most room, covering at most a tenth of `haupt`. Only where
// even `mindest` finds no such room does it cover more, as little as the screen allows.
QRect platzNeben(const QRect& haupt, QSize wunsch, const QSize& mindest, const QRect& verfuegbar);

// `rahmen` moved, and shrunk if need be, into `verfuegbar`.
QRect imBereich(QRect rahmen, const QRect& verfuegbar);

// The window decoration's margins around the contents of a shown top-level window.
QMargins rahmenrand(const QWidget& fenster);

} // namespace brivano
