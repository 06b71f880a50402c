#pragma once

#include "belegschaft/Abrechnungsliste.h"

#include <QDate>
#include <QString>

#include <vector>

class QPagedPaintDevice;

namespace brivano {

// The settlement list on A4 landscape with margins of 15 mm: the title with the month and the
// file on every page, the header row repeated on each, the sums after the last row, and
// "Seite k von n" at the foot. False when the device cannot be painted on.
bool abrechnungDrucken(QPagedPaintDevice& geraet, const QString& datei, const QDate& monat,
                       const std::vector<belegschaft::Abrechnungszeile>& zeilen,
                       const belegschaft::Abrechnungszeile& summen);

// "Abrechnungsliste März 2009": the title's month in German.
QString abrechnungstitel(const QDate& monat);

} // namespace brivano
