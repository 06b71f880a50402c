/*
 * Presents a workforce list as an editable table, one row per employee and a last row of sums,
 * with a proxy that filters and sorts it. The vector spalten_ translates each view column into a
 * kind and an index within that kind, and text, data, headerData and setData all go through it.
 * Edits are written to the list, after which the cached summen_ is fetched again and the views are
 * told. The proxy sees rows only through the roles for sums, failure and sort value.
 */
#include "Belegschaftsmodell.h"

#include "beispiel/Spaltenkopf.h"
#include "fensterhilfen/Bildschirmtext.h"
#include "zahltext/Anzeigetext.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <array>

namespace brivano {

using belegschaft::Belegschaft;
using belegschaft::Zeilenergebnis;
using belegschaft::Zeilenstand;

namespace {

// The six results in the order of the main window, with the captions of its fields.
struct Ergebnisspalte {
    const char* titel;
    // A pointer to member, so that the same table entry reads the field from an employee's results
    // and from the sums.
    std::string Ergebnisfelder::*feld;
};
const std::array<Ergebnisspalte, 6> ergebnisspalten = {{
    {"Brutto reduziert", &Ergebnisfelder::BME_OUT_2},
    {"KUG (Nettobetrag)", &Ergebnisfelder::KUG_OUT},
    {"Netto reduziert", &Ergebnisfelder::ETV_NETTO},
    {"Netto voll", &Ergebnisfelder::VOLL_NETTO},
    {"Überweisungsbetrag", &Ergebnisfelder::Ueberweisung},
    {"Nettoeinbuße", &Ergebnisfelder::NETTOVERLUST},
}};

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

Belegschaftsmodell::Belegschaftsmodell(std::unique_ptr<Belegschaft> liste, QObject* parent)
    : QAbstractTableModel(parent), liste_(std::move(liste)) {
    // The order of these pushes is the order of the columns on screen. Inputs keep their position
    // in the file's header, and left-out columns get no view column: with a header of name,
    // unknown, gross, view column 1 shows list column 0 and view column 2 shows list column 2.
    spalten_.push_back({Art::nummer, 0});
    const belegschaft::Spaltenzuordnung& zuordnung = liste_->spalten();
    for (std::size_t i = 0; i < zuordnung.size(); ++i) {
        if (zuordnung[i] != nullptr) {
            spalten_.push_back({Art::eingabe, i});
        }
    }
    for (std::size_t i = 0; i < ergebnisspalten.size(); ++i) {
        spalten_.push_back({Art::ergebnis, i});
    }
    for (std::size_t i = 0; i < belegschaft::abzugszahl; ++i) {
        spalten_.push_back({Art::abzug, i});
    }
    spalten_.push_back({Art::fehler, 0});
    summen_ = liste_->summen();
}

int Belegschaftsmodell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(liste_->size()) + 1;
}

int Belegschaftsmodell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(spalten_.size());
}

int Belegschaftsmodell::ansichtsspalte(int spalte) const {
    // The reverse of the mapping built in the constructor, from list column to view column; -1 for
    // a column that was left out.
    for (std::size_t i = 0; i < spalten_.size(); ++i) {
        if (spalten_[i].art == Art::eingabe && static_cast<int>(spalten_[i].nummer) == spalte) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QString Belegschaftsmodell::text(int zeile, const Spalte& spalte) const {
    const int nummer = listenzeile(zeile);
    // A negative list row stands for the sums, which have no employee behind them.
    if (nummer < 0) {
        switch (spalte.art) {
        case Art::nummer:
            return QStringLiteral("Summe");
        case Art::eingabe:
            // The pointer is not null here, because the constructor takes only assigned columns
            // into spalten_.
            return liste_->spalten()[spalte.nummer]->name == "brutto"
                       ? qtText(alsBetrag(summen_.brutto))
                       : QString();
        case Art::ergebnis:
            return qtText(alsBetrag(summen_.felder.*ergebnisspalten[spalte.nummer].feld));
        case Art::abzug:
            return qtText(alsBetrag(summen_.abzuege[spalte.nummer]));
        case Art::fehler:
            return summen_.gescheitert == 0 ? QString()
                                            : QStringLiteral("%1 mit Fehler")
                                                  .arg(qtText(alsAnzahl(summen_.gescheitert)));
        }
        return {};
    }
    const belegschaft::Beschaeftigter& b = (*liste_)[static_cast<std::size_t>(nummer)];
    const Zeilenstand stand = liste_->stand(static_cast<std::size_t>(nummer));
    const Zeilenergebnis& e = b.ergebnis;
    switch (spalte.art) {
    case Art::nummer:
        return QString::number(b.nummer);
    case Art::eingabe:
        // A row may hold fewer cells than the header has columns; the missing ones show as empty.
        return spalte.nummer < b.zellen.size() ? qtext(b.zellen[spalte.nummer]) : QString();
    case Art::ergebnis:
        // Results show only for a computed row, so an open or failed one has empty cells rather
        // than figures that do not belong to it.
        return stand == Zeilenstand::gerechnet
                   ? qtText(alsBetrag(e.felder.*ergebnisspalten[spalte.nummer].feld))
                   : QString();
    case Art::abzug:
        return stand == Zeilenstand::gerechnet ? qtText(alsBetrag(e.abzuege[spalte.nummer]))
                                               : QString();
    case Art::fehler:
        return stand == Zeilenstand::gescheitert ? qtext(e.grund) : QString();
    }
    return {};
}

QVariant Belegschaftsmodell::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int zeile = index.row();
    const Spalte& spalte = spalten_[static_cast<std::size_t>(index.column())];
    const int nummer = listenzeile(zeile);
    const bool gescheitert =
        nummer >= 0 && liste_->stand(static_cast<std::size_t>(nummer)) == Zeilenstand::gescheitert;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(zeile, spalte);
    case sortierRolle: {
        if (spalte.art == Art::nummer) {
            return nummer < 0 ? QVariant() : QVariant::fromValue((*liste_)[nummer].nummer);
        }
        // The sort value comes from the text on display: where textZuZahl can read it the figure
        // is returned, otherwise the text itself. The type of the variant is what lessThan later
        // tells the two apart by.
        const QString t = text(zeile, spalte);
        try {
            return textZuZahl(t.toStdString());
        } catch (const Rechenfehler&) {
            return t;
        }
    }
    case summenRolle:
        return nummer < 0;
    case fehlerRolle:
        return gescheitert;
    case Qt::ToolTipRole:
        return gescheitert ? qtext((*liste_)[nummer].ergebnis.grund) : QVariant();
    case Qt::BackgroundRole:
        if (gescheitert) {
            // The cell at fault gets the stronger red, the rest of the row the paler one. The
            // result names a list column, so it is compared with spalte.nummer and not with the
            // view column.
            const bool schuld = spalte.art == Art::eingabe && static_cast<int>(spalte.nummer) ==
                                                                  (*liste_)[nummer].ergebnis.spalte;
            return QBrush(schuld ? QColor(255, 170, 170) : QColor(255, 228, 228));
        }
        return {};
    case Qt::ForegroundRole:
        // The row's own colours are light: its text stays dark whatever the palette says.
        return gescheitert ? QBrush(Qt::black) : QVariant();
    case Qt::FontRole:
        if (nummer < 0) {
            QFont fett;
            fett.setBold(true);
            return fett;
        }
        return {};
    case Qt::TextAlignmentRole:
        return spalte.art == Art::ergebnis || spalte.art == Art::abzug || spalte.art == Art::nummer
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant Belegschaftsmodell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(spalten_.size())) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const Spalte& spalte = spalten_[static_cast<std::size_t>(section)];
    switch (spalte.art) {
    case Art::nummer:
        return QStringLiteral("Zeile");
    case Art::eingabe:
        return QString::fromUtf8(eingabetitel(liste_->spalten()[spalte.nummer]->name));
    case Art::ergebnis:
        return QString::fromUtf8(ergebnisspalten[spalte.nummer].titel);
    case Art::abzug:
        return qtext(Belegschaft::abzugskopf()[spalte.nummer]);
    case Art::fehler:
        return QStringLiteral("Fehler");
    }
    return {};
}

Qt::ItemFlags Belegschaftsmodell::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only input cells of employees can be edited, and none while rechnet_ is set; setData asks
    // here too, so the rule holds for calls that bypass the view.
    if (index.isValid() && !rechnet_ && listenzeile(index.row()) >= 0 &&
        spalten_[static_cast<std::size_t>(index.column())].art == Art::eingabe) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

bool Belegschaftsmodell::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    // The check of flags has ruled out the sums row, so the list row is not negative and the cast
    // keeps its value.
    const auto nummer = static_cast<std::size_t>(listenzeile(index.row()));
    liste_->zelleSetzen(nummer, spalten_[static_cast<std::size_t>(index.column())].nummer,
                        value.toString().toStdString());
    // The sums must be fetched before the signals, since views read the new values in answer to
    // them.
    summen_ = liste_->summen();
    // The whole row is reported, not just the edited cell, because results, error text and colours
    // hang on the row's state; the sums row follows for the same reason.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    const int summe = rowCount() - 1;
    emit dataChanged(this->index(summe, 0), this->index(summe, columnCount() - 1));
    return true;
}

void Belegschaftsmodell::aufgefrischt() {
    // While rechnet_ is set the sums row keeps its last figures, though the rows are still
    // repainted.
    if (!rechnet_) {
        summen_ = liste_->summen();
    }
    // The corners always exist, as the sums row and the number and error columns are there even
    // for an empty list. This reports changed contents only; it does not cover added or removed
    // rows.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void Belegschaftsfilter::nurFehlerhafte(bool ja) {
    nurFehlerhafte_ = ja;
    invalidateFilter();
}

bool Belegschaftsfilter::filterAcceptsRow(int zeile, const QModelIndex& parent) const {
    if (!nurFehlerhafte_) {
        return true;
    }
    // Both roles depend on the row alone, so column 0 can answer for it. The sums row passes even
    // when no row has failed.
    const QModelIndex i = sourceModel()->index(zeile, 0, parent);
    return i.data(Belegschaftsmodell::summenRolle).toBool() ||
           i.data(Belegschaftsmodell::fehlerRolle).toBool();
}

bool Belegschaftsfilter::lessThan(const QModelIndex& links, const QModelIndex& rechts) const {
    // The proxy reverses the comparison for a descending sort, so a row that should stay at the
    // bottom in both directions must compare as greatest in one and least in the other.
    const bool summeLinks = links.data(Belegschaftsmodell::summenRolle).toBool();
    const bool summeRechts = rechts.data(Belegschaftsmodell::summenRolle).toBool();
    if (summeLinks || summeRechts) {
        // The sums' row is the greatest in ascending order and the least in descending.
        return sortOrder() == Qt::AscendingOrder ? summeRechts : summeLinks;
    }
    const QVariant a = links.data(Belegschaftsmodell::sortierRolle);
    const QVariant b = rechts.data(Belegschaftsmodell::sortierRolle);
    const bool zahlA = a.typeId() != QMetaType::QString;
    const bool zahlB = b.typeId() != QMetaType::QString;
    if (zahlA && zahlB) {
        // Compared as numbers, 900 comes before 1000; as texts "1.000,00" would come before
        // "900,00".
        return a.toDouble() < b.toDouble();
    }
    if (zahlA != zahlB) {
        // Figures before texts in either order, so that the failed rows' empty cells stay last.
        return sortOrder() == Qt::AscendingOrder ? zahlA : zahlB;
    }
    // Follows the user's locale, so that names with umlauts are not ordered by bare character
    // codes.
    return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
}

} // namespace brivano
