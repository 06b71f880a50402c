/*
 * Paints the settlement list page by page on a paged device, such as a printer or a PDF.
 * abrechnungDrucken first fixes the page layout, then derives row height, rows per page and column
 * edges from the device's own measures, and finally draws the pages with a row index that runs on
 * from one to the next. The sums are treated as one more row after the last, so they take part in
 * the page count.
 */
#include "Abrechnungsdruck.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>

namespace brivano {

namespace {

// The columns' shares of the width: the name takes most, the figures the rest alike.
constexpr std::array<double, belegschaft::abrechnungsspalten> anteile = {0.15, 0.11, 0.11, 0.10,
                                                                         0.11, 0.14, 0.14, 0.14};

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// The locale is fixed, so the month is German whatever the system's language: a date in March 2009
// gives "Abrechnungsliste Kurzarbeitergeld März 2009".
QString abrechnungstitel(const QDate& monat) {
    return QStringLiteral("Abrechnungsliste Kurzarbeitergeld ") +
           QLocale(QLocale::German, QLocale::Germany).toString(monat, QStringLiteral("MMMM yyyy"));
}

bool abrechnungDrucken(QPagedPaintDevice& geraet, const QString& datei, const QDate& monat,
                       const std::vector<belegschaft::Abrechnungszeile>& zeilen,
                       const belegschaft::Abrechnungszeile& summen) {
    // Has to come before the painter begins, as Qt applies a layout to pages begun after it; the
    // size read below depends on it too.
    geraet.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QPainter maler;
    if (!maler.begin(&geraet)) {
        return false;
    }
    // Only the size of the printable area is used, with its corner at 0,0, since the painter's
    // origin already lies inside the margins.
    const QRectF seite(QPointF(0, 0),
                       geraet.pageLayout().paintRectPixels(geraet.logicalDpiX()).size());
    QFont schrift(QStringLiteral("Sans Serif"));
    schrift.setPointSizeF(9);
    QFont fett = schrift;
    fett.setBold(true);
    QFont titelschrift = schrift;
    titelschrift.setPointSizeF(13);
    titelschrift.setBold(true);
    maler.setFont(schrift);
    // Measured for the device, not the screen: the heights have to be in the same pixels as
    // `seite`.
    const double zeilenhoehe = QFontMetricsF(schrift, &geraet).height() * 1.5;
    const double titelhoehe = QFontMetricsF(titelschrift, &geraet).height() * 2.2;
    const double fuss = zeilenhoehe * 1.5;
    // The header row takes two lines: "Rechnerischer Leistungssatz Soll" wraps.
    const double kopfhoehe = zeilenhoehe * 1.8;
    // Rows per page under the title and the header row, above the foot.
    const auto jeSeite = std::max<std::size_t>(
        1,
        static_cast<std::size_t>((seite.height() - titelhoehe - kopfhoehe - fuss) / zeilenhoehe));
    const std::size_t alle = zeilen.size() + 1; // the sums too
    // Rounded up: at 20 rows a page, 40 employees and the sums make 41 rows and (41 + 19) / 20 = 3
    // pages, the third with the sums alone. An empty list still gives one page.
    const std::size_t seiten = (alle + jeSeite - 1) / jeSeite;

    std::array<double, belegschaft::abrechnungsspalten> links{};
    double x = 0;
    // Each column starts where the shares before it end: at a width of 1000 the edges are 0, 150,
    // 260, 370 and so on. The shares add up to 1, so the last column ends at the right margin.
    for (std::size_t s = 0; s < anteile.size(); ++s) {
        links[s] = x;
        x += anteile[s] * seite.width();
    }
    const auto zeileZeichnen = [&](double y, const belegschaft::Abrechnungszeile& z, double hoehe) {
        for (std::size_t s = 0; s < z.size(); ++s) {
            // Two pixels stay free on either side, so that a right-aligned figure does not touch
            // the next column.
            const QRectF feld(links[s] + 2, y, anteile[s] * seite.width() - 4, hoehe);
            maler.drawText(feld,
                           Qt::AlignVCenter | (s == 0 ? Qt::AlignLeft : Qt::AlignRight) |
                               Qt::TextWordWrap,
                           q(z[s]));
        }
    };
    belegschaft::Abrechnungszeile kopf;
    // The headers come from the workbook's sheet, so print and workbook name the columns alike.
    const tabelle::Blattart blatt = belegschaft::abrechnungsblatt();
    for (std::size_t s = 0; s < kopf.size(); ++s) {
        kopf[s] = blatt.spalten[s].kopf;
    }

    std::size_t naechste = 0;
    for (std::size_t k = 1; k <= seiten; ++k) {
        // The painter's begin has already opened the first page, so a new one is needed only from
        // the second on.
        if (k > 1 && !geraet.newPage()) {
            return false;
        }
        maler.setFont(titelschrift);
        maler.drawText(QRectF(0, 0, seite.width(), titelhoehe), Qt::AlignLeft | Qt::AlignTop,
                       abrechnungstitel(monat));
        maler.setFont(schrift);
        // Shares the title's band, the title on the left and the file on the right.
        maler.drawText(QRectF(0, 0, seite.width(), titelhoehe), Qt::AlignRight | Qt::AlignTop,
                       datei);
        double y = titelhoehe;
        maler.setFont(fett);
        zeileZeichnen(y, kopf, kopfhoehe);
        y += kopfhoehe;
        maler.drawLine(QPointF(0, y), QPointF(seite.width(), y));
        maler.setFont(schrift);
        for (std::size_t n = 0; n < jeSeite && naechste < alle; ++n, ++naechste) {
            // The index just past the last employee stands for the sums, set off by a line and
            // bold type.
            if (naechste == zeilen.size()) {
                maler.drawLine(QPointF(0, y), QPointF(seite.width(), y));
                maler.setFont(fett);
                zeileZeichnen(y, summen, zeilenhoehe);
                maler.setFont(schrift);
            } else {
                zeileZeichnen(y, zeilen[naechste], zeilenhoehe);
            }
            y += zeilenhoehe;
        }
        maler.drawText(QRectF(0, seite.height() - fuss, seite.width(), fuss),
                       Qt::AlignRight | Qt::AlignBottom,
                       QStringLiteral("Seite %1 von %2").arg(k).arg(seiten));
    }
    // Finishing the output can fail too, and then the caller gets false.
    return maler.end();
}

} // namespace brivano
