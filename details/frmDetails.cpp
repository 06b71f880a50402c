#include "frmDetails.h"

#include "ui_frmDetails.h"

#include "Blatt.h"
#include "Verlaufsdiagramm.h"
#include "export/fenster/Speicherumgebung.h"
#include "fensterhilfen/Programmangaben.h"

#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace brivano {

namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Sets the text of one cell, creating the cell on first use.
void zelle(QTableWidget& tabelle, int zeile, int spalte, const QString& inhalt,
           Qt::Alignment ausrichtung, bool fett = false) {
    QTableWidgetItem* feld = tabelle.item(zeile, spalte);
    if (feld == nullptr) {
        feld = new QTableWidgetItem;
        feld->setTextAlignment(ausrichtung | Qt::AlignVCenter);
        tabelle.setItem(zeile, spalte, feld);
    }
    if (feld->text() != inhalt) {
        feld->setText(inhalt);
    }
    // The bold face of the table's own font: an item's font of its own would be the
    // application's, without the size a style sheet gives the table.
    if (feld->data(Qt::FontRole).isValid() != fett) {
        if (fett) {
            QFont schrift = tabelle.font();
            schrift.setBold(true);
            feld->setFont(schrift);
        } else {
            feld->setData(Qt::FontRole, QVariant());
        }
    }
}

void zeilentitel(QTableWidget& tabelle, int zeile, const QString& titel) {
    QTableWidgetItem* kopf = tabelle.verticalHeaderItem(zeile);
    if (kopf == nullptr) {
        kopf = new QTableWidgetItem;
        tabelle.setVerticalHeaderItem(zeile, kopf);
    }
    if (kopf->text() != titel) {
        kopf->setText(titel);
    }
}

// Every column at least as wide as the widest text in it, its header's included, so that no
// text is cut; the table no narrower than its columns (the window scrolls instead).
void spaltenPlatz(QTableWidget& tabelle) {
    QFont fett = tabelle.font();
    fett.setBold(true);
    const QFontMetrics zellen(fett);
    const QFontMetrics kopf(tabelle.horizontalHeader()->font());
    int breite = 0;
    for (int spalte = 0; spalte < tabelle.columnCount(); ++spalte) {
        if (const QTableWidgetItem* k = tabelle.horizontalHeaderItem(spalte)) {
            breite = std::max(breite, kopf.horizontalAdvance(k->text()));
        }
        for (int zeile = 0; zeile < tabelle.rowCount(); ++zeile) {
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

// Rows of the height of one line of text; the table as high as its rows, without scrolling.
void kompakt(QTableWidget& tabelle) {
    tabelle.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tabelle.verticalHeader()->setDefaultSectionSize(tabelle.fontMetrics().height() + 6);
    tabelle.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tabelle.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tabelle.setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
}

} // namespace

frmDetails::frmDetails(const Speicherumgebung& speicher, Blattumgebung& blatt, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmDetails>()), speicher_(speicher), blatt_(blatt),
      diagramm_(new Verlaufsdiagramm) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own, not a dialog: a dialog is kept above the main window, which then
    // takes the keys unseen; this one the window manager stacks as the user clicks.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    // The tables take their row heights from the fonts an application style sheet gives them.
    ensurePolished();

    ui->tbl_Abgaben->setColumnCount(3);
    kompakt(*ui->tbl_Abgaben);
    ui->tbl_KUG->setColumnCount(1);
    ui->tbl_KUG->horizontalHeader()->hide();
    kompakt(*ui->tbl_KUG);
    ui->lbl_Abbruch->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    ui->lbl_Abbruch->hide();

    // The view comes with a chart of its own, which it gives up, not deletes, for ours.
    const std::unique_ptr<QChart> leer(ui->cht_Verlauf->chart());
    ui->cht_Verlauf->setChart(diagramm_);
    ui->cht_Verlauf->setRenderHint(QPainter::Antialiasing);

    // The view's own tooltip, its general hint, would replace the figures of a cut while the
    // mouse rests on its line.
    ui->cht_Verlauf->viewport()->installEventFilter(this);

    connect(ui->cmd_Drucken, &QPushButton::clicked, this, &frmDetails::cmd_Drucken_clicked);
    connect(ui->cmd_PDF, &QPushButton::clicked, this, &frmDetails::cmd_PDF_clicked);
    connect(ui->cmd_Schliessen, &QPushButton::clicked, this, &QDialog::close);
}

frmDetails::~frmDetails() = default;

bool frmDetails::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::ToolTip && !diagramm_->hinweis().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(ereignis)->globalPos(), diagramm_->hinweis(),
                           ui->cht_Verlauf);
        return true;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

QSize frmDetails::sizeHint() const {
    // The scroll area asks for a part of its contents only; the window would show them whole,
    // with room for a scroll bar should the screen be too small.
    const QSize bereich = ui->inhalt->sizeHint();
    const QSize inhalt =
        ui->inhaltFlaeche->sizeHint() +
        QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * ui->inhalt->frameWidth(),
              2 * ui->inhalt->frameWidth());
    return QDialog::sizeHint() + (inhalt - bereich).expandedTo(QSize(0, 0));
}

void frmDetails::closeEvent(QCloseEvent* ereignis) {
    emit geschlossen(frameGeometry());
    QDialog::closeEvent(ereignis);
}

void frmDetails::zeigen(Detailstand stand) {
    stand_ = std::move(stand);
    const Details& d = stand_.details;
    ui->lbl_Abbruch->setText(text(d.abbruch));
    ui->lbl_Abbruch->setVisible(!d.abbruch.empty());
    tabelleFuellen();
    leistungFuellen();
    diagramm_->zeigen(d);
    // A sheet to hand over shows a complete calculation only.
    ui->cmd_Drucken->setEnabled(d.vollstaendig);
    ui->cmd_PDF->setEnabled(d.vollstaendig);
}

void frmDetails::tabelleFuellen() {
    QTableWidget& t = *ui->tbl_Abgaben;
    const Details& d = stand_.details;
    const int zeilen = static_cast<int>(d.abgaben.size());
    if (t.rowCount() != zeilen) {
        t.setRowCount(zeilen);
    }
    for (int spalte = 0; spalte < static_cast<int>(d.spalten.size()) && spalte < 3; ++spalte) {
        QTableWidgetItem* kopf = t.horizontalHeaderItem(spalte);
        if (kopf == nullptr) {
            kopf = new QTableWidgetItem;
            t.setHorizontalHeaderItem(spalte, kopf);
        }
        kopf->setText(text(d.spalten[static_cast<std::size_t>(spalte)]));
    }
    for (int i = 0; i < zeilen; ++i) {
        const Abgabenzeile& z = d.abgaben[static_cast<std::size_t>(i)];
        zeilentitel(t, i, text(z.titel));
        zelle(t, i, 0, text(z.voll), Qt::AlignRight, z.summe);
        zelle(t, i, 1, text(z.reduziert), Qt::AlignRight, z.summe);
        zelle(t, i, 2, text(z.differenz), Qt::AlignRight, z.summe);
    }
    spaltenPlatz(t);
}

void frmDetails::leistungFuellen() {
    QTableWidget& t = *ui->tbl_KUG;
    const Details& d = stand_.details;
    const int zeilen = static_cast<int>(d.leistung.size());
    if (t.rowCount() != zeilen) {
        t.setRowCount(zeilen);
    }
    for (int i = 0; i < zeilen; ++i) {
        const Leistungszeile& z = d.leistung[static_cast<std::size_t>(i)];
        zeilentitel(t, i, text(z.titel));
        zelle(t, i, 0, text(z.wert), Qt::AlignRight, i + 1 == zeilen);
    }
    spaltenPlatz(t);
}

void frmDetails::cmd_Drucken_clicked() {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setDocName(pdfVorschlag(stand_).chopped(4));
    if (!blatt_.druckerWaehlen(this, drucker)) {
        return;
    }
    if (!blattZeichnen(drucker, stand_, blatt_.heute())) {
        blatt_.warnen(this, QStringLiteral("Das Blatt ließ sich nicht drucken."));
    }
}

void frmDetails::cmd_PDF_clicked() {
    const QString vorschlag = QDir(speicher_.ordner()).filePath(pdfVorschlag(stand_));
    const QString pfad = blatt_.pdfPfadWaehlen(this, vorschlag);
    if (pfad.isEmpty()) {
        return;
    }
    QPdfWriter pdf(pfad);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    pdf.setTitle(pdfVorschlag(stand_).chopped(4));
    pdf.setCreator(programmtitel());
    if (!blattZeichnen(pdf, stand_, blatt_.heute())) {
        blatt_.warnen(this, QStringLiteral("Die Datei %1 ließ sich nicht schreiben.")
                                .arg(QDir::toNativeSeparators(pfad)));
    }
}

} // namespace brivano
