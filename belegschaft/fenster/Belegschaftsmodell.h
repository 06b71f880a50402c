#pragma once

#include "belegschaft/Belegschaft.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <memory>

namespace brivano {

// The workforce as a table for the view: the row's number in the file, the inputs its columns
// feed, the six results, the deductions of the reduced run and the cause of a failure; a last
// row of sums under the money columns. Nothing is drawn per cell but what the view asks for, so
// that 100,000 rows cost no more than the rows on screen. Input cells are editable while no
// computation runs; an edit computes its row at once.
class Belegschaftsmodell : public QAbstractTableModel {
    Q_OBJECT
public:
    // What the proxy sorts by: a number for a figure, the text otherwise.
    static constexpr int sortierRolle = Qt::UserRole + 1;
    // True for the sums' row, which stays last however the list is sorted or filtered.
    static constexpr int summenRolle = Qt::UserRole + 2;
    // True for a failed row.
    static constexpr int fehlerRolle = Qt::UserRole + 3;

    Belegschaftsmodell(std::unique_ptr<belegschaft::Belegschaft> liste, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    belegschaft::Belegschaft& liste() { return *liste_; }
    const belegschaft::Belegschaft& liste() const { return *liste_; }

    // While the rows are computed off this thread: no edits, and the sums wait.
    void rechnetGerade(bool ja) { rechnet_ = ja; }
    // Tells the view that rows were computed, and takes the sums anew.
    void aufgefrischt();

    // The view's column of the file's column `spalte`, -1 where it is not shown.
    int ansichtsspalte(int spalte) const;
    // The row of the list behind a row of this model, -1 for the sums' row.
    int listenzeile(int zeile) const {
        return zeile < static_cast<int>(liste_->size()) ? zeile : -1;
    }

private:
    enum class Art { nummer, eingabe, ergebnis, abzug, fehler };
    struct Spalte {
        Art art;
        std::size_t nummer; // the file's column, the result or the deduction
    };
    QString text(int zeile, const Spalte& spalte) const;

    std::unique_ptr<belegschaft::Belegschaft> liste_;
    std::vector<Spalte> spalten_;
    belegschaft::Summen summen_;
    bool rechnet_ = false;
};

// Sorting by any column with figures compared as numbers, the filter "nur fehlerhafte Zeilen",
// and the sums' row last in any order.
class Belegschaftsfilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void nurFehlerhafte(bool ja);

protected:
    bool filterAcceptsRow(int zeile, const QModelIndex& parent) const override;
    bool lessThan(const QModelIndex& links, const QModelIndex& rechts) const override;

private:
    bool nurFehlerhafte_ = false;
};

} // namespace brivano
