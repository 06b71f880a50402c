#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace brivano {

// Places a top-level window in the middle of the screen it is on.
void aufBildschirmmitte(QWidget& fenster);

// A window as placement sees it: its frame and those of its controls, in screen coordinates.
struct Fensterflaeche {
    QRect rahmen;
    std::vector<QRect> bedienelemente;
};

// The frame and the controls of a shown top-level window: its child widgets in view.
Fensterflaeche fensterflaeche(const QWidget& fenster);

// Where a window of the frame size `wunsch` goes beside the window `haupt` on the screen area
// `verfuegbar`, as a frame rectangle inside that area: to the right or the left of it where
// the whole width fits, else below or above it; where none fits, shrunk towards `mindest` into
// the side with the most room, reaching into `haupt` at most as far as its margin free of
// controls. Only where even `mindest` finds no such room does it cover a control, as little
// as the screen allows.
QRect platzNeben(const Fensterflaeche& haupt, QSize wunsch, const QSize& mindest,
                 const QRect& verfuegbar);

// `rahmen` moved, and shrunk if need be, into `verfuegbar`.
QRect imBereich(QRect rahmen, const QRect& verfuegbar);

// The window decoration's margins around the contents of a shown top-level window.
QMargins rahmenrand(const QWidget& fenster);

} // namespace brivano
