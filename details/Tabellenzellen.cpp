#include "Tabellenzellen.h"

#include <QHeaderView>
#include <QStyle>

#include <algorithm>

namespace brivano {

namespace {

// The bold face of the table's own font: an item's font of its own would be the application's,
// without the size a style sheet gives the table.
void fettSetzen(QTableWidgetItem& feld, const QTableWidget& tabelle, bool fett) {
    if (feld.data(Qt::FontRole).isValid() != fett) {
        if (fett) {
            QFont schrift = tabelle.font();
            schrift.setBold(true);
            feld.setFont(schrift);
        } else {
            feld.setData(Qt::FontRole, QVariant());
        }
    }
}

// The header item of a row (Qt::Vertical) or a column, created on first use.
QTableWidgetItem& kopf(QTableWidget& tabelle, int platz, Qt::Orientation richtung) {
    const bool zeile = richtung == Qt::Vertical;
    QTableWidgetItem* k =
        zeile ? tabelle.verticalHeaderItem(platz) : tabelle.horizontalHeaderItem(platz);
    if (k == nullptr) {
        k = new QTableWidgetItem;
        if (zeile) {
            tabelle.setVerticalHeaderItem(platz, k);
        } else {
            tabelle.setHorizontalHeaderItem(platz, k);
        }
    }
    return *k;
}

void textSetzen(QTableWidgetItem& feld, const QString& text) {
    if (feld.text() != text) {
        feld.setText(text);
    }
}

int breitesteZeile(const QFontMetrics& masse, const QString& text) {
    int breite = 0;
    for (const QString& zeile : text.split(QLatin1Char('\n'))) {
        breite = std::max(breite, masse.horizontalAdvance(zeile));
    }
    return breite;
}

} // namespace

void zelle(QTableWidget& tabelle, int zeile, int spalte, const QString& inhalt,
           Qt::Alignment ausrichtung, bool fett) {
    QTableWidgetItem* feld = tabelle.item(zeile, spalte);
    if (feld == nullptr) {
        feld = new QTableWidgetItem;
        tabelle.setItem(zeile, spalte, feld);
    }
    // A cell changes its alignment when a row turns from figures into a cause and back.
    const Qt::Alignment lage = ausrichtung | Qt::AlignVCenter;
    if (Qt::Alignment::fromInt(feld->textAlignment()) != lage) {
        feld->setTextAlignment(lage);
    }
    textSetzen(*feld, inhalt);
    fettSetzen(*feld, tabelle, fett);
}

void zeilentitel(QTableWidget& tabelle, int zeile, const QString& titel, bool fett) {
    QTableWidgetItem& k = kopf(tabelle, zeile, Qt::Vertical);
    textSetzen(k, titel);
    fettSetzen(k, tabelle, fett);
}

void spaltentitel(QTableWidget& tabelle, int spalte, const QString& titel) {
    textSetzen(kopf(tabelle, spalte, Qt::Horizontal), titel);
}

void spaltenPlatz(QTableWidget& tabelle) {
    QFont fett = tabelle.font();
    fett.setBold(true);
    const QFontMetrics zellen(fett);
    const QFontMetrics kopf(tabelle.horizontalHeader()->font());
    int breite = 0;
    for (int spalte = 0; spalte < tabelle.columnCount(); ++spalte) {
        if (const QTableWidgetItem* k = tabelle.horizontalHeaderItem(spalte)) {
            breite = std::max(breite, breitesteZeile(kopf, k->text()));
        }
        for (int zeile = 0; zeile < tabelle.rowCount(); ++zeile) {
            // A cause spans its row or column and needs no column of its width.
            if (tabelle.columnSpan(zeile, spalte) != 1 || tabelle.rowSpan(zeile, spalte) != 1) {
                continue;
            }
            if (const QTableWidgetItem* z = tabelle.item(zeile, spalte)) {
                breite = std::max(breite, zellen.horizontalAdvance(z->text()));
            }
        }
    }
    breite += 4 * tabelle.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &tabelle);
    const int ganz = tabelle.verticalHeader()->sizeHint().width() + tabelle.columnCount() * breite +
                     2 * tabelle.frameWidth();
    if (ganz == tabelle.minimumWidth()) {
        return;
    }
    tabelle.horizontalHeader()->setMinimumSectionSize(breite);
    tabelle.setMinimumWidth(ganz);
    // The frames around the table keep the sizes they asked for until told.
    for (QWidget* w = tabelle.parentWidget(); w != nullptr && !w->isWindow();
         w = w->parentWidget()) {
        w->updateGeometry();
    }
}

void kompakt(QTableWidget& tabelle) {
    tabelle.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tabelle.verticalHeader()->setDefaultSectionSize(tabelle.fontMetrics().height() + 6);
    tabelle.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tabelle.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tabelle.setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
}

} // namespace brivano
