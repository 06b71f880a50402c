#include "Klappliste.h"

#include <QComboBox>
#include <QProxyStyle>

namespace brivano {

namespace {

// The application's style, but for the one hint. Without a style of its own, a proxy wraps a
// new instance of the style the application would choose (the one wrapped belongs to the
// proxy, so the application's own may not be handed over). A style sheet would do the same
// for the box but sends all its painting and sizing through the style-sheet style.
class Listenstil final : public QProxyStyle {
public:
    int styleHint(StyleHint hinweis, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* antwort) const override {
        return hinweis == SH_ComboBox_Popup
                   ? 0
                   : QProxyStyle::styleHint(hinweis, option, widget, antwort);
    }
};

} // namespace

void alsListeAufklappen(QComboBox& liste) {
    // A widget does not own its style: the box does, as its child.
    auto* stil = new Listenstil;
    stil->setParent(&liste);
    liste.setStyle(stil);
}

} // namespace brivano
