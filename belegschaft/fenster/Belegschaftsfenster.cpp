#include "Belegschaftsfenster.h"

#include <QFileInfo>

namespace brivano {

namespace {

// Wide enough for the results beside the inputs; less where the screen has not the room.
constexpr int breiteListe = 1300;

} // namespace

Belegschaftsfenster::~Belegschaftsfenster() {
    for (auto& [pfad, fenster] : offen_) {
        delete fenster.data();
    }
}

void Belegschaftsfenster::waehlen() {
    const QString pfad = umgebung_->belegschaftWaehlen(hauptfenster_);
    if (!pfad.isEmpty()) {
        oeffnen(pfad);
    }
}

frmBelegschaft* Belegschaftsfenster::oeffnen(const QString& pfad) {
    const QFileInfo info(pfad);
    const QString schluessel =
        info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    QPointer<frmBelegschaft>& fenster = offen_[schluessel];
    if (fenster.isNull()) {
        // No parent: the window is stacked on its own, and the main window stays in front when
        // clicked. The empty cells take the values after start, as the command line's batch.
        fenster = new frmBelegschaft(pfad, startzustand(), umgebung_, speicher_);
        QObject::connect(fenster, &frmBelegschaft::beispielGewaehlt,
                         [this](const Beispieleingabe& b) { uebernehmen_(b); });
        // The list takes the room beside the main window and the screen's height.
        listen_.platzieren(*fenster, *hauptfenster_, QSize(breiteListe, QWIDGETSIZE_MAX));
        fenster->beispielePlatzieren([this](QWidget& beispiele) {
            beispiele_.platzieren(beispiele, *hauptfenster_, beispiele.sizeHint());
        });
    }
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
    return fenster;
}

std::vector<frmBelegschaft*> Belegschaftsfenster::offene() const {
    std::vector<frmBelegschaft*> fenster;
    for (const auto& [pfad, f] : offen_) {
        if (!f.isNull()) {
            fenster.push_back(f);
        }
    }
    return fenster;
}

} // namespace brivano
