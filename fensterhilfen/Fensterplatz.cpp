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

// How far a window on `seite` may reach into `haupt` without covering one of its controls.
int freierRand(Seite seite, const Fensterflaeche& haupt) {
    const QRect& h = haupt.rahmen;
    int rand = seitlich(seite) ? h.width() : h.height();
    for (const QRect& b : haupt.bedienelemente) {
        switch (seite) {
        case Seite::rechts:
            rand = std::min(rand, h.right() - b.right());
            break;
        case Seite::links:
            rand = std::min(rand, b.left() - h.left());
            break;
        case Seite::unten:
            rand = std::min(rand, h.bottom() - b.bottom());
            break;
        case Seite::oben:
            rand = std::min(rand, b.top() - h.top());
            break;
        }
    }
    return std::max(rand, 0);
}

} // namespace

Fensterflaeche fensterflaeche(const QWidget& fenster) {
    Fensterflaeche f{fenster.frameGeometry(), {}};
    for (const QWidget* kind : fenster.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (kind->isVisibleTo(&fenster) && !kind->isWindow()) {
            f.bedienelemente.push_back(
                QRect(fenster.mapToGlobal(kind->geometry().topLeft()), kind->size()));
        }
    }
    return f;
}

QRect platzNeben(const Fensterflaeche& hauptflaeche, QSize wunsch, const QSize& mindest,
                 const QRect& verfuegbar) {
    const QRect& haupt = hauptflaeche.rahmen;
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
    // Else the side whose room holds the largest window of at least `mindest`: first clear of
    // the main window, then reaching into it as far as no control is covered. With room for
    // `mindest` nowhere, the largest room of the second kind, grown to it.
    const auto flaeche = [](QSize g) {
        return static_cast<long long>(std::max(g.width(), 0)) * std::max(g.height(), 0);
    };
    for (const bool ueberdecken : {false, true}) {
        QSize bester;
        QRect besterRaum;
        Seite besteSeite = Seite::rechts;
        bool besterReicht = false;
        for (const Seite seite : seiten) {
            const int hinein = ueberdecken ? freierRand(seite, hauptflaeche) : -abstand;
            const QRect r = raum(seite, haupt, verfuegbar, hinein).intersected(verfuegbar);
            const QSize groesse = wunsch.boundedTo(r.size());
            const bool reicht =
                groesse.width() >= mindest.width() && groesse.height() >= mindest.height();
            const bool besser = reicht != besterReicht
                                    ? reicht
                                    : besterRaum.isNull() || flaeche(groesse) > flaeche(bester);
            if ((reicht || ueberdecken) && besser) {
                bester = groesse;
                besterRaum = r;
                besteSeite = seite;
                besterReicht = reicht;
            }
        }
        if (besterRaum.isNull()) {
            continue;
        }
        if (!besterReicht) {
            bester = bester.expandedTo(mindest).boundedTo(verfuegbar.size());
        }
        // Clear of the main window it lies against it; reaching into it, at the screen's edge,
        // so that it covers as little as its size allows.
        return imBereich(hinlegen(besteSeite, besterRaum, bester, haupt, !ueberdecken), verfuegbar);
    }
    return imBereich(QRect(verfuegbar.topLeft(), wunsch), verfuegbar);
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
