#include "Fensterablage.h"

#include "Fensterplatz.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace brivano {

namespace {

// After mapping, the window manager frames and may shift a window; the frame it holds this long
// after the window became visible is the one it gave.
constexpr int beruhigtNachMs = 300;

const QString waechtername = QStringLiteral("Platzwaechter");

// Watches one window: the frame it was given, and on closing whether the user moved it since.
class Platzwaechter : public QObject {
public:
    Platzwaechter(QWidget& fenster, std::shared_ptr<std::optional<QRect>> gemerkt)
        : QObject(&fenster), fenster_(fenster), gemerkt_(std::move(gemerkt)) {
        setObjectName(waechtername);
        fenster.installEventFilter(this);
        uhr_.setSingleShot(true);
        uhr_.setInterval(beruhigtNachMs);
        connect(&uhr_, &QTimer::timeout, this, &Platzwaechter::beruhigt);
    }

    bool gegeben() const { return gegeben_.has_value(); }

    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (objekt != &fenster_) {
            return false;
        }
        switch (ereignis->type()) {
        case QEvent::Show:
            if (!gegeben_) {
                uhr_.start();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // The window manager still settling it: the given frame is taken once it is still.
            if (!gegeben_ && uhr_.isActive()) {
                uhr_.start();
            }
            break;
        case QEvent::Hide:
            // A window minimised is hidden spontaneously and stays where it is.
            if (!ereignis->spontaneous() && gegeben_ && fenster_.frameGeometry() != *gegeben_) {
                *gemerkt_ = fenster_.frameGeometry();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The window manager has framed the window. Placed before its decoration was known (the
    // main window not framed yet either), it may reach beyond the screen: it is drawn in once,
    // and the frame it then holds is the given one.
    void beruhigt() {
        const QRect rahmen = fenster_.frameGeometry();
        const QScreen* bildschirm = fenster_.screen();
        if (!eingepasst_ && bildschirm != nullptr &&
            !bildschirm->availableGeometry().contains(rahmen)) {
            eingepasst_ = true;
            // Cut to the screen rather than pushed back onto it, which would move it onto the
            // main window beside it; pushed only as far as its minimum size needs.
            const QRect verfuegbar = bildschirm->availableGeometry();
            const QSize dekoration = rahmen.size() - fenster_.size();
            QRect platz = rahmen.intersected(verfuegbar);
            platz.setSize(platz.size().expandedTo(fenster_.minimumSizeHint() + dekoration));
            platz = imBereich(platz, verfuegbar);
            fenster_.resize(platz.size() - dekoration);
            fenster_.move(platz.topLeft());
            uhr_.start();
            return;
        }
        gegeben_ = rahmen;
    }

    QWidget& fenster_;
    bool eingepasst_ = false;
    std::shared_ptr<std::optional<QRect>> gemerkt_;
    std::optional<QRect> gegeben_;
    QTimer uhr_;
};

} // namespace

bool Fensterablage::gegeben(const QWidget& fenster) {
    const auto* waechter = dynamic_cast<const Platzwaechter*>(
        fenster.findChild<QObject*>(waechtername, Qt::FindDirectChildrenOnly));
    return waechter != nullptr && waechter->gegeben();
}

void Fensterablage::platzieren(QWidget& fenster, const QWidget& haupt, QSize wunsch) {
    // The window has no frame before it is shown; it gets the main window's.
    const QMargins rand = rahmenrand(haupt);
    const std::optional<QRect> gemerkt = *gemerkt_;
    const QScreen* bildschirm = gemerkt ? QGuiApplication::screenAt(gemerkt->center()) : nullptr;
    if (bildschirm == nullptr) {
        bildschirm = haupt.screen();
    }
    const QRect verfuegbar = bildschirm->availableGeometry();
    const QSize mindest = fenster.minimumSizeHint().expandedTo(fenster.minimumSize());
    const QRect platz =
        gemerkt ? imBereich(*gemerkt, verfuegbar)
                : platzNeben(fensterflaeche(haupt), wunsch.expandedTo(mindest).grownBy(rand),
                             mindest.grownBy(rand), verfuegbar);
    fenster.resize(platz.size().shrunkBy(rand).expandedTo(mindest));
    fenster.move(platz.topLeft());
    if (fenster.findChild<QObject*>(waechtername, Qt::FindDirectChildrenOnly) == nullptr) {
        new Platzwaechter(fenster, gemerkt_);
    }
}

} // namespace brivano
