/*
 * Shows the computed employees of a workforce list as a table with a bold sums row beneath.
 * auffrischen collects the list indices of the computed rows in gerechnet_ and formats the sums
 * into summen_, while data and zeilen build each employee's row from the list on demand. After the
 * list changes auffrischen must therefore run again, or rows and sums may no longer match it.
 */
#include "Abrechnungsmodell.h"

#include "zahltext/Anzeigetext.h"

#include <QFont>

namespace brivano {

namespace {

// The row as the list shows it: the money columns in cents with two decimals.
belegschaft::Abrechnungszeile angezeigt(belegschaft::Abrechnungszeile zeile) {
    const tabelle::Blattart blatt = belegschaft::abrechnungsblatt();
    // Columns are matched by position, so abrechnungsblatt must describe at least as many as the
    // row has.
    for (std::size_t s = 0; s < zeile.size(); ++s) {
        if (blatt.spalten[s].art == tabelle::Spaltenart::betrag) {
            zeile[s] = alsBetrag(zeile[s]);
        }
    }
    return zeile;
}

} // namespace

Abrechnungsmodell::Abrechnungsmodell(const belegschaft::Belegschaft& liste, QObject* parent)
    : QAbstractTableModel(parent), liste_(liste) {
    auffrischen();
}

int Abrechnungsmodell::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a table have no children. The extra row is for
    // the sums: with 3 computed employees there are 4 rows, and row 3 holds the sums.
    return parent.isValid() ? 0 : static_cast<int>(gerechnet_.size()) + 1;
}

int Abrechnungsmodell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(belegschaft::abrechnungsspalten);
}

QVariant Abrechnungsmodell::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const auto zeile = static_cast<std::size_t>(index.row());
    const auto spalte = static_cast<std::size_t>(index.column());
    const bool summe = zeile == gerechnet_.size();
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(summe ? summen_[spalte]
                                            : angezeigt(belegschaft::abrechnungszeile(
                                                  liste_[gerechnet_[zeile]].ergebnis))[spalte]);
    case Qt::TextAlignmentRole:
        return spalte == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                           : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (summe) {
            QFont fett;
            fett.setBold(true);
            return fett;
        }
        return {};
    default:
        return {};
    }
}

QVariant Abrechnungsmodell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(belegschaft::abrechnungsspalten)) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QString::fromStdString(
        belegschaft::abrechnungsblatt().spalten[static_cast<std::size_t>(section)].kopf);
}

void Abrechnungsmodell::auffrischen() {
    // The number of rows may change, so views have to drop their indexes; both members must be
    // rebuilt before endResetModel lets the views read again.
    beginResetModel();
    gerechnet_.clear();
    for (std::size_t i = 0; i < liste_.size(); ++i) {
        if (liste_.stand(i) == belegschaft::Zeilenstand::gerechnet) {
            gerechnet_.push_back(i);
        }
    }
    summen_ = angezeigt(belegschaft::abrechnungssummen(liste_.summen()));
    endResetModel();
}

std::vector<belegschaft::Abrechnungszeile> Abrechnungsmodell::zeilen() const {
    // The sums are not in the result; summen gives them separately, already formatted.
    std::vector<belegschaft::Abrechnungszeile> z;
    z.reserve(gerechnet_.size());
    for (const std::size_t i : gerechnet_) {
        z.push_back(angezeigt(belegschaft::abrechnungszeile(liste_[i].ergebnis)));
    }
    return z;
}

} // namespace brivano
