#include "frmDetails.h"

#include "ui_frmDetails.h"

#include "Blatt.h"
#include "Klassenansicht.h"
#include "Tabellenzellen.h"
#include "Verlaufsdiagramm.h"
#include "export/fenster/Speicherumgebung.h"
#include "fensterhilfen/Bildschirmtext.h"
#include "fensterhilfen/Programmangaben.h"
#include "zahltext/Anzeigetext.h"

#include <QDir>
#include <QHeaderView>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QStyle>
#include <QToolTip>

namespace brivano {

namespace {} // namespace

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
    klassentabellenEinrichten(*ui->tbl_Steuerklassen, *ui->tbl_Ehepaar);
    // Their tab is mostly hidden when they are filled, and a hidden tab passes no change of its
    // size on to the window: both tables are held at the height of their rows and of their
    // captions (in two lines for the classes) from the start.
    for (QTableWidget* tabelle : {ui->tbl_Steuerklassen, ui->tbl_Ehepaar}) {
        kompakt(*tabelle);
        const int zeilen = tabelle == ui->tbl_Steuerklassen ? 2 : 1;
        const int kopf = zeilen * tabelle->fontMetrics().lineSpacing() + 6;
        tabelle->horizontalHeader()->setFixedHeight(kopf);
        tabelle->setFixedHeight(
            kopf + tabelle->rowCount() * tabelle->verticalHeader()->defaultSectionSize() +
            2 * tabelle->frameWidth());
    }
    ui->tbl_Ehepaar->hide();
    ui->lbl_Ehepaarhinweis->hide();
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
    connect(ui->txt_BME_Ehegatte, &QLineEdit::textChanged, this, &frmDetails::ehegatteGeaendert);
    connect(ui->cmb_Kirche_Ehegatte, &QComboBox::currentIndexChanged, this,
            &frmDetails::ehegatteGeaendert);
    connect(ui->cmd_Schliessen, &QPushButton::clicked, this, &QDialog::close);
}

frmDetails::~frmDetails() = default;

bool frmDetails::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::ToolTip && !diagramm_->hinweis().isEmpty()) {
        Verlaufsdiagramm::hinweisZeigen(static_cast<QHelpEvent*>(ereignis)->globalPos(),
                                        diagramm_->hinweis(), ui->cht_Verlauf);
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
    QSize ganz = QDialog::sizeHint() + (inhalt - bereich).expandedTo(QSize(0, 0));
    // Wide enough for the chart's legend to name its lines in full, with room for the frames
    // around the chart.
    const int legende = diagramm_->legendenbreite() + 4 * fontMetrics().height();
    ganz.setWidth(std::max(ganz.width(), legende));
    return ganz;
}

void frmDetails::zeigen(Detailstand stand) {
    stand_ = std::move(stand);
    const Details& d = stand_.details;
    ui->lbl_Abbruch->setText(qtText(d.abbruch));
    ui->lbl_Abbruch->setVisible(!d.abbruch.empty());
    tabelleFuellen();
    leistungFuellen();
    klassenFuellen();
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
        spaltentitel(t, spalte, qtText(d.spalten[static_cast<std::size_t>(spalte)]));
    }
    for (int i = 0; i < zeilen; ++i) {
        const Abgabenzeile& z = d.abgaben[static_cast<std::size_t>(i)];
        zeilentitel(t, i, qtText(z.titel));
        zelle(t, i, 0, qtText(alsBetrag(z.voll)), Qt::AlignRight, z.summe);
        zelle(t, i, 1, qtText(alsBetrag(z.reduziert)), Qt::AlignRight, z.summe);
        zelle(t, i, 2, qtText(alsBetrag(z.differenz)), Qt::AlignRight, z.summe);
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
        zeilentitel(t, i, qtText(z.titel));
        zelle(t, i, 0, qtText(alsBetrag(z.wert)), Qt::AlignRight, i + 1 == zeilen);
    }
    spaltenPlatz(t);
}

// The comparison follows the calculation and the spouse's inputs alike: it is worked out anew
// from the calculation's inputs for each.
void frmDetails::klassenFuellen() {
    const int kirche = ui->cmb_Kirche_Ehegatte->currentIndex();
    stand_.ehegatte = {ui->txt_BME_Ehegatte->text().toStdString(),
                       kirche <= 0 ? std::string()
                                   : ui->cmb_Kirche_Ehegatte->currentText().toStdString()};
    stand_.klassen = klassenvergleichErmitteln(stand_.rechnung, stand_.einstellungen,
                                               stand_.BBGZ_Ost, stand_.ehegatte);
    klassentabelleFuellen(*ui->tbl_Steuerklassen, stand_.klassen);
    paartabelleFuellen(*ui->tbl_Ehepaar, stand_.klassen);
    spaltenPlatz(*ui->tbl_Steuerklassen);
    spaltenPlatz(*ui->tbl_Ehepaar);
    const bool paar = !stand_.klassen.paare.empty();
    ui->tbl_Ehepaar->setVisible(paar);
    ui->lbl_Ehepaarhinweis->setVisible(paar);
}

void frmDetails::ehegatteGeaendert() {
    klassenFuellen();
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
    pdf.setTitle(pdfVorschlag(stand_).chopped(4));
    pdf.setCreator(programmtitel());
    if (!blattZeichnen(pdf, stand_, blatt_.heute())) {
        blatt_.warnen(this, QStringLiteral("Die Datei %1 ließ sich nicht schreiben.")
                                .arg(QDir::toNativeSeparators(pfad)));
    }
}

} // namespace brivano
