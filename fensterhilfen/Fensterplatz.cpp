#include "Fensterplatz.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>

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

namespace {

constexpr int abstand = 8; // between the two windows where there is room for it

enum class Seite { rechts, links, unten, oben };

// The room on one side of the main window `h`, from it to the edge of `v`, reaching `hinein`
// pixels into the main window (a negative value keeps that far off it).
QRect raum(Seite seite, const QRect& h, const QRect& v, int hinein) {
    switch (seite) {
    case Seite::rechts:
        return QRect(QPoint(h.right() + 1 - hinein, v.top()), v.bottomRight());
    case Seite::links:
        return QRect(v.topLeft(), QPoint(h.left() - 1 + hinein, v.bottom()));
    case Seite::unten:
        return QRect(QPoint(v.left(), h.bottom() + 1 - hinein), v.bottomRight());
    case Seite::oben:
        return QRect(v.topLeft(), QPoint(v.right(), h.top() - 1 + hinein));
    }
    return {};
}

bool seitlich(Seite seite) {
    return seite == Seite::rechts || seite == Seite::links;
}

// The window of `groesse` in `r` on `seite`: at the main window's edge when `anliegend`,
// else at the screen's edge (overlapping as little as the size allows); along the side
// level with the main window as far as the room allows.
QRect hinlegen(Seite seite, const QRect& r, const QSize& groesse, const QRect& h, bool anliegend) {
    QRect f(QPoint(0, 0), groesse);
    if (seitlich(seite)) {
        f.moveTop(std::clamp(h.top(), r.top(), std::max(r.top(), r.bottom() + 1 - f.height())));
        if (seite == Seite::rechts) {
            f.moveLeft(anliegend ? r.left() : r.right() + 1 - f.width());
        } else {
            f.moveRight(anliegend ? r.right() : r.left() - 1 + f.width());
        }
    } else {
        f.moveLeft(std::clamp(h.left(), r.left(), std::max(r.left(), r.right() + 1 - f.width())));
        if (seite == Seite::unten) {
            f.moveTop(anliegend ? r.top() : r.bottom() + 1 - f.height());
        } else {
            f.moveBottom(anliegend ? r.bottom() : r.top() - 1 + f.height());
        }
    }
    return f;
}

} // namespace

QRect platzNeben(const QRect& haupt, QSize wunsch, const QSize& mindest, const QRect& verfuegbar) {
    wunsch = wunsch.expandedTo(mindest).boundedTo(verfuegbar.size());
    constexpr std::array seiten{Seite::rechts, Seite::links, Seite::unten, Seite::oben};
    // Beside or below without covering it: the whole size across the side, cut along it to
    // the screen.
    for (const Seite seite : seiten) {
        const QRect r = raum(seite, haupt, verfuegbar, -abstand);
        const bool passt =
            seitlich(seite) ? wunsch.width() <= r.width() : wunsch.height() <= r.height();
        if (passt) {
            return imBereich(hinlegen(seite, r, wunsch.boundedTo(r.size()), haupt, true),
                             verfuegbar);
        }
    }
    // Else the side whose room, reaching a tenth into the main window, holds the largest
    // window; with no room for `mindest` anywhere, that window grows to it.
    QSize bester;
    QRect besterRaum;
    Seite besteSeite = Seite::rechts;
    bool mindestPasst = false;
    for (const Seite seite : seiten) {
        const int hinein = seitlich(seite) ? haupt.width() / 10 : haupt.height() / 10;
        const QRect r = raum(seite, haupt, verfuegbar, hinein).intersected(verfuegbar);
        const QSize groesse = wunsch.boundedTo(r.size());
        const bool reicht =
            groesse.width() >= mindest.width() && groesse.height() >= mindest.height();
        const auto flaeche = [](QSize g) { return static_cast<long long>(g.width()) * g.height(); };
        if ((reicht && !mindestPasst) ||
            (reicht == mindestPasst &&
             (besterRaum.isNull() || flaeche(groesse) > flaeche(bester)))) {
            bester = groesse;
            besterRaum = r;
            besteSeite = seite;
            mindestPasst = reicht;
        }
    }
    if (!mindestPasst) {
        bester = bester.expandedTo(mindest).boundedTo(verfuegbar.size());
    }
    return imBereich(hinlegen(besteSeite, besterRaum, bester, haupt, false), verfuegbar);
}

QRect imBereich(QRect rahmen, const QRect& verfuegbar) {
    rahmen.setSize(rahmen.size().boundedTo(verfuegbar.size()));
    rahmen.moveLeft(
        std::clamp(rahmen.left(), verfuegbar.left(), verfuegbar.right() + 1 - rahmen.width()));
    rahmen.moveTop(
        std::clamp(rahmen.top(), verfuegbar.top(), verfuegbar.bottom() + 1 - rahmen.height()));
    return rahmen;
}

QMargins rahmenrand(const QWidget& fenster) {
    const QRect aussen = fenster.frameGeometry();
    const QRect innen = fenster.geometry();
    return {innen.left() - aussen.left(), innen.top() - aussen.top(),
            aussen.right() - innen.right(), aussen.bottom() - innen.bottom()};
}

} // namespace brivano
