/*
 * Reads the example records of a folder once, while the window is built, and shows them in two
 * read-only tables; a save action turns the same folder into a workbook. The constructor fetches
 * the text of both files, saetze() cuts it into strings of its own, and one Satzmodell per file
 * hands these to its view. When reading fails, the constructor returns early, leaving the tables
 * without a model and saving disabled. Saving does not go through the tables: it passes the
 * folder's path on, so what is on screen plays no part in it.
 */
#include "frmBeispiele.h"

#include "ui_frmBeispiele.h"

#include "export/Beispielsaetze.h"
#include "fensterhilfen/Bild.h"
#include "fensterhilfen/Tabellentasten.h"
#include "tabelle/Beispielmappe.h"
#include "zahltext/Anzeigetext.h"

#include <QDir>
#include <QHeaderView>

namespace brivano {

namespace {

// The fields arrive as views, so each record is copied into strings of its own. The result thus
// outlives `text`, which belongs to the caller.
std::vector<std::vector<std::string>> saetze(Beispieldatei datei, std::string_view text) {
    std::vector<std::vector<std::string>> s;
    tabelle::beispielsaetzeLesen(datei, text, tabelle::Zeichensatz::jeZeile,
                                 [&](std::span<const std::string_view> felder) {
                                     s.emplace_back(felder.begin(), felder.end());
                                 });
    return s;
}

} // namespace

Satzmodell::Satzmodell(std::vector<std::string> kopf, std::vector<std::vector<std::string>> saetze,
                       QObject* parent)
    : QAbstractTableModel(parent), kopf_(std::move(kopf)), saetze_(std::move(saetze)) {}

int Satzmodell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(saetze_.size());
}

int Satzmodell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kopf_.size());
}

QVariant Satzmodell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) {
        return {};
    }
    const std::vector<std::string>& satz = saetze_[static_cast<std::size_t>(index.row())];
    const auto spalte = static_cast<std::size_t>(index.column());
    // A record may have fewer fields than the header has columns: with three fields, column 3
    // gives an empty text instead of reading past the end. Fields beyond the header get no column,
    // because columnCount() follows the header.
    return spalte < satz.size() ? QString::fromStdString(satz[spalte]) : QString();
}

QVariant Satzmodell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < static_cast<int>(kopf_.size())) {
        return QString::fromStdString(kopf_[static_cast<std::size_t>(section)]);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

frmBeispiele::frmBeispiele(const QString& ordner, std::shared_ptr<Listenumgebung> umgebung,
                           QWidget* parent)
    : QMainWindow(parent, Qt::Window), ui(std::make_unique<Ui::frmBeispiele>()), ordner_(ordner),
      umgebung_(std::move(umgebung)) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Beispiele – ") + QDir::toNativeSeparators(ordner));
    setWindowIcon(programmsymbol());
    for (QTableView* t : {ui->tbl_KUG, ui->tbl_ABGABEN}) {
        tabVerlaesstTabelle(*t);
    }
    connect(ui->act_Speichern, &QAction::triggered, this, &frmBeispiele::act_Speichern_triggered);
    std::string kug;
    std::string abgaben;
    try {
        tabelle::beispieldateienLesen(QFile::encodeName(ordner).toStdString(), kug, abgaben);
    } catch (const tabelle::Mappenfehler& f) {
        // The reason goes to the status line, not to a message box, because the window is still
        // being built.
        ui->lbl_Status->setText(QString::fromStdString(f.datei() + ": " + f.what()));
        ui->act_Speichern->setEnabled(false);
        return;
    }
    // The window is the parent of both models and deletes them; a view does not own the model it
    // is given.
    auto* kugModell = new Satzmodell(kugKopf(), saetze(Beispieldatei::kug, kug), this);
    auto* abgabenModell =
        new Satzmodell(abgabenKopf(), saetze(Beispieldatei::abgaben, abgaben), this);
    ui->tbl_KUG->setModel(kugModell);
    ui->tbl_ABGABEN->setModel(abgabenModell);
    for (QTableView* t : {ui->tbl_KUG, ui->tbl_ABGABEN}) {
        t->verticalHeader()->hide();
        // This has to follow setModel(): the widths come from the headers and records of the
        // model.
        t->resizeColumnsToContents();
    }
    ui->lbl_Status->setText(
        QStringLiteral("%1 Beispiele in KUG.txt, %2 in ABGABEN.txt")
            .arg(QString::fromStdString(alsAnzahl(static_cast<std::size_t>(kugModell->rowCount()))),
                 QString::fromStdString(
                     alsAnzahl(static_cast<std::size_t>(abgabenModell->rowCount())))));
}

frmBeispiele::~frmBeispiele() = default;

void frmBeispiele::act_Speichern_triggered() {
    QString ziel =
        umgebung_->mappePfadWaehlen(this, QDir(ordner_).filePath(QStringLiteral("Beispiele.xlsx")));
    if (ziel.isEmpty()) {
        return;
    }
    // The ending is compared without regard to case: "Liste.XLSX" stays as it is, "Liste" becomes
    // "Liste.xlsx" and "Liste.xls" becomes "Liste.xls.xlsx".
    if (!ziel.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        ziel += QStringLiteral(".xlsx");
    }
    try {
        tabelle::beispieleAlsMappe(QFile::encodeName(ordner_).toStdString(),
                                   QFile::encodeName(ziel).toStdString());
    } catch (const tabelle::Mappenfehler& f) {
        umgebung_->warnen(
            this, QStringLiteral("Die Tabelle %1 konnte nicht gespeichert werden.\nGrund: %2")
                      .arg(ziel, QString::fromStdString(f.datei() + ": " + f.what())));
        return;
    }
    umgebung_->informieren(this,
                           QStringLiteral("Die Tabelle wurde unter %1 gespeichert.").arg(ziel));
}

} // namespace brivano
