/*
 * Keeps the Tab focus flag on one button of a group and moves it whenever another button is
 * switched on.
 */
#include "Optionsgruppe.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace brivano {

namespace {

void tabStoppAuf(QButtonGroup& gruppe, const QAbstractButton* gewaehlt) {
    for (QAbstractButton* option : gruppe.buttons()) {
        const Qt::FocusPolicy art = option->focusPolicy();
        // Only the Tab bit changes; a button keeps its other ways of taking focus, such as by
        // click.
        option->setFocusPolicy(option == gewaehlt ? Qt::FocusPolicy(art | Qt::TabFocus)
                                                  : Qt::FocusPolicy(art & ~Qt::TabFocus));
    }
}

} // namespace

void einTabStopp(QButtonGroup& gruppe) {
    // With nothing selected yet, the group is reached on its first option.
    tabStoppAuf(gruppe, gruppe.checkedButton() != nullptr ? gruppe.checkedButton()
                                                          : gruppe.buttons().value(0));
    QObject::connect(&gruppe, &QButtonGroup::buttonToggled, &gruppe,
                     [&gruppe](QAbstractButton* option, bool an) {
                         // The signal also comes for the button being switched off, which must not
                         // win the stop back.
                         if (an) {
                             tabStoppAuf(gruppe, option);
                         }
                     });
}

} // namespace brivano
