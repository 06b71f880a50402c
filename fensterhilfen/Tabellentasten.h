#pragma once

class QAbstractItemView;

namespace brivano {

// Makes a table one stop of the Tab chain: Tab, Shift+Tab, Ctrl+Tab and Ctrl+Shift+Tab go to
// the next or the previous control, the arrow keys move between the cells. Qt's tables move
// between cells with Tab, which traps a user of the keyboard in a table of many cells.
void tabVerlaesstTabelle(QAbstractItemView& tabelle);

} // namespace brivano
