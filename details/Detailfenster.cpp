/*
 * Builds the details window on demand, fills it, gives it a place on the screen and raises it.
 * Filling comes before placing, because the window's size hint depends on the texts in its tables
 * and chart. The frame it reports on closing is kept in gemerkt_, which outlives the window and
 * decides where the next one goes.
 */
#include "Detailfenster.h"

#include "fensterhilfen/Fensterplatz.h"

#include <QGuiApplication>
#include <QScreen>

namespace brivano {

void Detailfenster::zeigen(Detailstand stand) {
    const bool neu =
        fenster_.bauen([this] { return new frmDetails(speicher_, blatt_, hauptfenster_); });
    frmDetails& f = *fenster_.fenster();
    if (neu) {
        QObject::connect(&f, &frmDetails::geschlossen, &f, [this](const QRect& rahmen) {
            // A frame still equal to platz_ was not moved or resized, so whatever was remembered
            // before stays.
            if (rahmen != platz_) {
                gemerkt_ = rahmen;
            }
        });
    }
    f.zeigen(std::move(stand));
    if (neu) {
        platzieren();
    }
    fenster_.nachVorn();
}

void Detailfenster::platzieren() {
    frmDetails& f = *fenster_.fenster();
    // The window has no frame before it is shown; it gets the main window's.
    const QMargins rand = rahmenrand(*hauptfenster_);
    const QScreen* bildschirm = gemerkt_ ? QGuiApplication::screenAt(gemerkt_->center()) : nullptr;
    if (bildschirm == nullptr) {
        bildschirm = hauptfenster_->screen();
    }
    const QRect verfuegbar = bildschirm->availableGeometry();
    const QSize mindest = f.minimumSizeHint().grownBy(rand);
    platz_ = gemerkt_ ? imBereich(*gemerkt_, verfuegbar)
                      : platzNeben(hauptfenster_->frameGeometry(), f.sizeHint().grownBy(rand),
                                   mindest, verfuegbar);
    // resize() counts without the frame, move() with it, so only the size loses the margins.
    f.resize(platz_.size().shrunkBy(rand).expandedTo(f.minimumSizeHint()));
    f.move(platz_.topLeft());
}

void Detailfenster::nachfuehren(Detailstand stand) {
    if (fenster_.offen()) {
        fenster_.fenster()->zeigen(std::move(stand));
    }
}

} // namespace brivano
