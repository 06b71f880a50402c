#pragma once

#include "Detailstand.h"

#include <QDate>
#include <QString>

class QPagedPaintDevice;

namespace brivano {

// The printable sheet of one calculation, German: the date, the inputs, every tax setting,
// the six results, the deductions of both runs, the allowance lines and the chart.

// The text of the sheet above the chart, as rich text.
QString blattText(const Detailstand& stand, const QDate& datum);

// Draws the sheet on one page of `geraet` (a printer or a PDF writer, with its page size
// already set) inside margins of 15 mm, scaled down when it would not fit. False when the device
// cannot be painted on (a file that cannot be written, a printer that is gone).
bool blattZeichnen(QPagedPaintDevice& geraet, const Detailstand& stand, const QDate& datum);

// The file name the PDF's save dialog proposes: "KUG-Beispiel 2500 Euro 5 Stunden.pdf".
QString pdfVorschlag(const Detailstand& stand);

} // namespace brivano
