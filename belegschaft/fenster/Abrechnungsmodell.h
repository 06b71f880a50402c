#pragma once

#include "belegschaft/Abrechnungsliste.h"

#include <QAbstractTableModel>

#include <vector>

namespace brivano {

// The settlement list as a table: one row per computed employee with the columns of the
// Agency's list, then the sums. Failed and open rows are not on it.
class Abrechnungsmodell : public QAbstractTableModel {
    Q_OBJECT
public:
    Abrechnungsmodell(const belegschaft::Belegschaft& liste, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Takes the computed rows and the sums anew.
    void auffrischen();

    // The rows as shown and printed, amounts in cents: each computed employee, then the sums.
    std::vector<belegschaft::Abrechnungszeile> zeilen() const;
    belegschaft::Abrechnungszeile summen() const { return summen_; }

private:
    const belegschaft::Belegschaft& liste_;
    std::vector<std::size_t> gerechnet_;
    belegschaft::Abrechnungszeile summen_;
};

} // namespace brivano
