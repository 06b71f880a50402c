#include "Tabellentasten.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace brivano {

namespace {

// With Ctrl, Tab is no focus key for a widget: it reaches the table, which would take it as
// its own. The filter turns it into a step of the focus chain.
class Steuertab : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() != QEvent::KeyPress && ereignis->type() != QEvent::ShortcutOverride) {
            return false;
        }
        const auto* taste = static_cast<QKeyEvent*>(ereignis);
        const bool tab = taste->key() == Qt::Key_Tab || taste->key() == Qt::Key_Backtab;
        if (!tab || !(taste->modifiers() & Qt::ControlModifier)) {
            return false;
        }
        if (ereignis->type() == QEvent::ShortcutOverride) {
            ereignis->accept(); // to the table as a key press, not to a shortcut
            return true;
        }
        const bool zurueck =
            taste->key() == Qt::Key_Backtab || (taste->modifiers() & Qt::ShiftModifier);
        auto* tabelle = static_cast<QWidget*>(objekt);
        QWidget* ziel = zurueck ? tabelle->previousInFocusChain() : tabelle->nextInFocusChain();
        // The chain holds every widget of the window; the next one that takes Tab is the stop.
        while (ziel != tabelle &&
               !(ziel->isVisible() && ziel->isEnabled() && (ziel->focusPolicy() & Qt::TabFocus))) {
            ziel = zurueck ? ziel->previousInFocusChain() : ziel->nextInFocusChain();
        }
        ziel->setFocus(zurueck ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
};

} // namespace

void tabVerlaesstTabelle(QAbstractItemView& tabelle) {
    tabelle.setTabKeyNavigation(false);
    tabelle.installEventFilter(new Steuertab(&tabelle));
}

} // namespace brivano
