#pragma once

class QComboBox;

namespace brivano {

// Opens a combo box's entries as a list below it that scrolls, of at most its
// maxVisibleItems() rows, not as a menu of every entry the height of the screen, which the
// desktop styles make of a list that takes no typing.
void alsListeAufklappen(QComboBox& liste);

} // namespace brivano
