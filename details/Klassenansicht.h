#pragma once

#include "berechnung/Klassenvergleich.h"

#include <QTableWidget>

namespace brivano {

// Gives both tables their rows and columns before the window is laid out, so that each is as
// high as its rows from the start, also on a tab not shown.
void klassentabellenEinrichten(QTableWidget& klassen, QTableWidget& paare);

// The tax-class comparison in the details window: the six classes as rows, the class of the
// settings in bold; the couple's three choices as columns (without a spouse's gross they keep
// what they showed; the window hides them). What could not be calculated shows the line naming
// the cause across its cells.
void klassentabelleFuellen(QTableWidget& tabelle, const Klassenvergleich& vergleich);
void paartabelleFuellen(QTableWidget& tabelle, const Klassenvergleich& vergleich);

} // namespace brivano
