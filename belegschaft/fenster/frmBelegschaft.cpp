/*
 * Takes a workforce list from file to results: a worker thread reads the file, the columns are
 * assigned to inputs, a second worker computes the rows, and the finished list can be copied,
 * printed, saved or appended to the example files. The workers touch no widget; they set a flag as
 * their last act, which takt() polls on the window's thread before it joins them and starts the
 * next step. Actions on the list are enabled only while fertig_ is set, a model exists and no
 * append runs. A cancelled run can be resumed through weiterRechnen().
 */
#include "frmBelegschaft.h"

#include "ui_frmBelegschaft.h"

#include "Abrechnungsdruck.h"
#include "belegschaft/Abrechnungsliste.h"
#include "belegschaft/Listenpruefung.h"
#include "export/Anhangfehlertext.h"
#include "export/fenster/Speicherumgebung.h"
#include "fensterhilfen/Bild.h"
#include "fensterhilfen/Programmangaben.h"
#include "fensterhilfen/Tabellentasten.h"
#include "frmBeispiele.h"
#include "frmSpalten.h"
#include "tabelle/Tabellenleser.h"
#include "zahltext/Anzeigetext.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QPdfWriter>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <map>

namespace brivano {

namespace {

// How often the window looks at the rows computed meanwhile.
constexpr int taktMs = 50;
// A run shorter than this shows no progress bar.
constexpr qint64 fortschrittAbMs = 500;

QString anzahl(std::size_t n) {
    return QString::fromStdString(alsAnzahl(n));
}

} // namespace

// A thread count of 0 means one per hardware thread; since hardware_concurrency() may itself
// return 0, the result is kept at 1 or more. Reading starts as the last step, when the signals are
// connected and the actions are locked.
frmBelegschaft::frmBelegschaft(const QString& pfad, Beispieleingabe basis,
                               std::shared_ptr<Listenumgebung> umgebung,
                               const Speicherumgebung& speicher, QWidget* parent,
                               std::size_t threads)
    : QMainWindow(parent, Qt::Window), ui(std::make_unique<Ui::frmBelegschaft>()), pfad_(pfad),
      basis_(std::move(basis)), umgebung_(std::move(umgebung)), speicher_(speicher),
      threads_(threads > 0 ? threads : std::max(1u, std::thread::hardware_concurrency())),
      filter_(new Belegschaftsfilter(this)) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Belegschaft – ") + QFileInfo(pfad).fileName());
    setWindowIcon(programmsymbol());
    // Wide enough for the results beside the inputs, within the screen (1366 × 768 included).
    if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
        const QSize platz = schirm->availableSize();
        resize(std::min(1300, platz.width() * 95 / 100), std::min(720, platz.height() * 9 / 10));
    }
    // The proxy does not sort or filter again by itself when figures change, so an edited row
    // stays where the user is typing and the refreshes during a run do not reorder the list.
    // takt() therefore sorts and filters explicitly.
    filter_->setDynamicSortFilter(false);
    ui->tbl_Liste->setModel(filter_);
    // Column -1 means no sorting: the rows stand in the file's order until a column is chosen.
    ui->tbl_Liste->sortByColumn(-1, Qt::AscendingOrder);
    ui->tbl_Liste->verticalHeader()->setDefaultSectionSize(ui->tbl_Liste->fontMetrics().height() +
                                                           6);
    ui->tbl_Liste->verticalHeader()->hide();
    tabVerlaesstTabelle(*ui->tbl_Liste);
    tabVerlaesstTabelle(*ui->tbl_Abrechnung);
    auto* kopie = new QAction(QStringLiteral("Kopieren"), ui->tbl_Liste);
    kopie->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the list has the focus, so it does not take the copy key from
    // other widgets of the window.
    kopie->setShortcutContext(Qt::WidgetShortcut);
    ui->tbl_Liste->addAction(kopie);
    connect(kopie, &QAction::triggered, this, &frmBelegschaft::kopieren);
    connect(ui->tbl_Liste, &QAbstractItemView::activated, this, &frmBelegschaft::zeileGewaehlt);
    connect(ui->chk_NurFehler, &QCheckBox::toggled, filter_, &Belegschaftsfilter::nurFehlerhafte);
    connect(ui->cmd_Abbrechen, &QPushButton::clicked, this, &frmBelegschaft::abbrechen);
    connect(ui->cmd_Weiter, &QPushButton::clicked, this, &frmBelegschaft::weiterRechnen);
    connect(&takt_, &QTimer::timeout, this, &frmBelegschaft::takt);
    connect(ui->act_Speichern, &QAction::triggered, this, &frmBelegschaft::act_Speichern_triggered);
    connect(ui->act_Uebernehmen, &QAction::triggered, this,
            &frmBelegschaft::act_Uebernehmen_triggered);
    connect(ui->act_Drucken, &QAction::triggered, this, &frmBelegschaft::act_Drucken_triggered);
    connect(ui->act_PDF, &QAction::triggered, this, &frmBelegschaft::act_PDF_triggered);
    connect(ui->act_Beispiele, &QAction::triggered, this, &frmBelegschaft::act_Beispiele_triggered);
    ui->tbl_Abrechnung->verticalHeader()->hide();
    // A long message in the status line breaks into lines rather than widening the window.
    ui->lbl_Status->setWordWrap(true);
    // Without a model yet, this disables the four actions that need a finished list.
    aktionenFreigeben();
    lesen();
}

// Starts the reading thread and the timer that waits for it. Called by the constructor and again
// by weiterRechnen() when the reading itself was cancelled, so it must work from a state in which
// no thread is left to join.
void frmBelegschaft::lesen() {
    const QString name = QFileInfo(pfad_).fileName();
    ui->lbl_Status->setText(QStringLiteral("Liest %1 …").arg(name));
    liest_ = true;
    uhr_.restart();
    takt_.start(taktMs);
    const std::string datei = QFile::encodeName(pfad_).toStdString();
    // The path and the name are captured by value, because the thread runs on after this function
    // has returned.
    lauf_ = std::thread([this, datei, name] {
        // Why the file gave no list, said as the message box and the status line say it.
        const auto keineTabelle = [&name](const std::string& grund) {
            return name + QStringLiteral(" ist keine Tabelle: ") + QString::fromStdString(grund);
        };
        // An exception that leaves a thread's function ends the program, so the failures named
        // below are turned into a text here. The window's thread shows it later, in lesenFertig().
        try {
            const std::string inhalt = tabelle::dateiLesen(datei);
            if (const std::string grund = belegschaft::keinText(inhalt); !grund.empty()) {
                lesefehler_ = keineTabelle(grund);
            } else {
                gelesen_ = belegschaft::belegschaftLesen(inhalt, &abbrechen_);
                if (const std::string kopf = belegschaft::keineKopfzeile(gelesen_->kopf);
                    !kopf.empty()) {
                    // The table is dropped again, because lesenFertig() takes an empty gelesen_ as
                    // the sign that there is nothing to compute.
                    gelesen_.reset();
                    lesefehler_ = keineTabelle(kopf);
                }
            }
        } catch (const tabelle::Tabellenfehler& f) {
            lesefehler_ = f.art() == tabelle::Tabellenfehler::Art::lesen
                              ? name + QStringLiteral(": ") + QString::fromStdString(f.what())
                              : keineTabelle(f.what());
        } catch (const belegschaft::Leseabbruch&) {
            lesefehler_.clear(); // the user stopped it: nothing to warn of
        } catch (const std::bad_alloc&) {
            lesefehler_ = name + QStringLiteral(": zu wenig Arbeitsspeicher");
        }
        // This must stay the last statement. The release store pairs with the acquire load in
        // takt(): whoever sees true also sees gelesen_ and lesefehler_ as written above.
        laufFertig_.store(true, std::memory_order_release);
    });
}

frmBelegschaft::~frmBelegschaft() {
    // An append under way reads the list: it finishes its block and the rest, as the batch's.
    anhang_.waitForFinished();
    // The worker writes to members of this window, so it has to end before they are destroyed.
    // Destroying a std::thread that is still joinable would also end the program, even when its
    // work is long done but no tick has joined it yet.
    abbrechen_ = true;
    if (lauf_.joinable()) {
        lauf_.join();
    }
}

QTableView* frmBelegschaft::tabelle() const {
    return ui->tbl_Liste;
}

// One tick of the timer, with three cases: the reading has ended and lesenFertig() takes over; the
// computing has ended and the final figures are shown; or a worker is still busy and only the
// intermediate state is refreshed.
void frmBelegschaft::takt() {
    const bool laufFertig = laufFertig_.load(std::memory_order_acquire);
    if (laufFertig) {
        // The join hardly waits, since the flag is the thread's last act. It has to come before
        // the next start: assigning a new thread to a joinable lauf_ would end the program. The
        // flag is reset here too, or the next run would look finished at its first tick.
        lauf_.join();
        laufFertig_ = false;
        if (liest_) {
            lesenFertig();
            return;
        }
        modell_->rechnetGerade(false);
        takt_.stop();
        // Set before aufgefrischt(), because the handler connected in rechnen() passes the change
        // on to the settlement list only when fertig_ is true. statusZeigen() also words the open
        // rows by it.
        fertig_ = true;
        ui->prg_Fortschritt->hide();
        ui->cmd_Abbrechen->hide();
        modell_->aufgefrischt(); // its change of every row refreshes the settlement list
        spaltenAnpassen();
        ui->tbl_Abrechnung->resizeColumnsToContents();
        // The figures were not there when the user chose the sort column, or have changed since,
        // so the order is established anew. A sort column of -1 leaves the file's order alone.
        if (filter_->sortColumn() >= 0) {
            filter_->sort(filter_->sortColumn(), filter_->sortOrder());
        }
        filter_->invalidate();
        // A cancel left rows open: they can still be computed.
        ui->cmd_Weiter->setVisible(statusZeigen() > 0);
        aktionenFreigeben();
        return;
    }
    if (!liest_) {
        modell_->aufgefrischt();
        // The failed rows join the filtered list as they are found.
        if (ui->chk_NurFehler->isChecked()) {
            filter_->invalidate();
        }
        statusZeigen();
    }
    // From the first tick at 500 ms or later the run can be cancelled. The bar stays hidden while
    // reading, as the number of rows is not known until the file is read.
    if (uhr_.elapsed() >= fortschrittAbMs && !ui->cmd_Abbrechen->isVisible()) {
        ui->prg_Fortschritt->setVisible(!liest_);
        ui->cmd_Abbrechen->show();
    }
}

// Runs after the reading thread was joined, so gelesen_ and lesefehler_ can be used without a
// lock. It ends in one of three ways: a message, the start of the computing, or the dialog for
// columns that could not be assigned.
void frmBelegschaft::lesenFertig() {
    liest_ = false;
    if (!gelesen_) {
        takt_.stop();
        fertig_ = true;
        ui->cmd_Abbrechen->hide();
        // A cancel counts as such only if the reader left no reason. If the file failed on its own
        // account before the cancel was noticed, the failure is reported. After a cancel the
        // continue button starts the reading again from the beginning.
        if (abgebrochen_ && lesefehler_.isEmpty()) {
            ui->lbl_Status->setText(QStringLiteral("Lesen abgebrochen, nichts gerechnet"));
            ui->cmd_Weiter->show();
            return;
        }
        ui->lbl_Status->setText(lesefehler_);
        umgebung_->warnen(this, lesefehler_);
        return;
    }
    belegschaft::Spaltenzuordnung spalten = belegschaft::spaltenZuordnen(gelesen_->kopf);
    // A null entry stands for a column whose header was not recognised; a single one is enough to
    // open the dialog. Otherwise the timer keeps running and serves the computing as well.
    if (std::find(spalten.begin(), spalten.end(), nullptr) == spalten.end()) {
        rechnen(std::move(spalten));
        return;
    }
    // Names the batch does not know: the user says which input each column holds. The dialog
    // blocks this window only; the main window stays usable.
    takt_.stop();
    ui->lbl_Status->setText(QStringLiteral("Spalten zuordnen …"));
    auto* dialog = new frmSpalten(gelesen_->kopf, spalten, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    // The dialog still exists while this handler runs, as its deletion is only scheduled, so its
    // assignment can be read here.
    connect(dialog, &QDialog::finished, this, [this, dialog](int ergebnis) {
        if (ergebnis != QDialog::Accepted) {
            fertig_ = true;
            ui->cmd_Abbrechen->hide();
            // With the table gone and no model made, the actions on the list stay disabled
            // although fertig_ is set.
            gelesen_.reset();
            ui->lbl_Status->setText(
                QStringLiteral("Nichts gerechnet: die Spalten wurden nicht zugeordnet."));
            return;
        }
        // The clock starts again, so that the time spent in the dialog does not count towards the
        // 500 ms after which the progress bar appears.
        uhr_.restart();
        takt_.start(taktMs);
        rechnen(dialog->zuordnung());
    });
    dialog->open();
}

// Turns the read table into the list and the two models, then starts the computing. The table is
// moved, not copied, so gelesen_ is used up afterwards. Edits are locked before the view gets the
// model, and everything the worker needs exists before rechnenStarten().
void frmBelegschaft::rechnen(belegschaft::Spaltenzuordnung spalten) {
    auto liste = std::make_unique<belegschaft::Belegschaft>(std::move(*gelesen_),
                                                            std::move(spalten), basis_);
    gelesen_.reset();
    modell_ = new Belegschaftsmodell(std::move(liste), this);
    modell_->rechnetGerade(true);
    filter_->setSourceModel(modell_);
    abrechnung_ = new Abrechnungsmodell(modell_->liste(), this);
    ui->tbl_Abrechnung->setModel(abrechnung_);
    // An edited row changes the settlement list too; while the rows are computed it waits.
    // Every change of figures ends with the sum row, so the list is refreshed once for it.
    connect(modell_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex& bis) {
                // With three employees the model has four rows, so only a change that reaches row
                // 3, the sums, refreshes the settlement list; the change of a single cell in row 1
                // does not.
                if (fertig_ && bis.row() == modell_->rowCount() - 1) {
                    abrechnung_->auffrischen();
                }
            });
    ui->tbl_Liste->resizeColumnsToContents();
    ui->prg_Fortschritt->setRange(0, static_cast<int>(modell_->liste().size()));
    // If reading already took long enough to show the cancel button, the bar joins it at once;
    // otherwise takt() decides when both appear.
    ui->prg_Fortschritt->setVisible(ui->cmd_Abbrechen->isVisible());
    statusZeigen();
    rechnenStarten();
}

// Starts the computing thread; lauf_ must have been joined before. The worker gets a plain pointer
// to the list, which the model owns, so the model must stay alive until the thread is joined. The
// destructor sees to that by joining before the window's children are deleted.
void frmBelegschaft::rechnenStarten() {
    belegschaft::Belegschaft* zeilen = &modell_->liste();
    lauf_ = std::thread([this, zeilen] {
        zeilen->rechnen(threads_, abbrechen_, gerechnet_);
        laufFertig_.store(true, std::memory_order_release);
    });
}

// Only asks for the stop and returns at once; the end of the run is still noticed by takt(). Two
// flags are kept because the destructor also sets abbrechen_, while abgebrochen_ records that the
// user asked, which lesenFertig() needs to tell a cancel from a failure.
void frmBelegschaft::abbrechen() {
    abbrechen_ = true;
    abgebrochen_ = true;
}

// Resumes after a cancel. The cancel flags are cleared before a thread starts, as it would
// otherwise stop on the old request, and fertig_ is cleared before aktionenFreigeben(), so that
// the actions are locked during the run.
void frmBelegschaft::weiterRechnen() {
    ui->cmd_Weiter->hide();
    abbrechen_ = false;
    abgebrochen_ = false;
    fertig_ = false;
    aktionenFreigeben();
    if (modell_ == nullptr) {
        lesen(); // stopped while reading: from the start
        return;
    }
    // The rows still open; those done stay done.
    modell_->rechnetGerade(true);
    uhr_.restart();
    takt_.start(taktMs);
    statusZeigen();
    rechnenStarten();
}

void frmBelegschaft::spaltenAnpassen() {
    // The view measures the rows in sight only; the sums' row, in bold at the end, is often
    // the widest figure of its column.
    QTableView& t = *ui->tbl_Liste;
    t.resizeColumnsToContents();
    QFont fett = t.font();
    fett.setBold(true);
    const QFontMetrics masse(fett);
    // The space around the text, added to its bare width. With a frame margin of 2 and a header
    // margin of 4 this is 2 * 3 + 4 = 10 pixels, so a sum 80 pixels wide needs a column of 90.
    const int rand = 2 * (t.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &t) + 1) +
                     t.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &t);
    const int summe = modell_->rowCount() - 1;
    for (int s = 0; s < modell_->columnCount(); ++s) {
        const int breite =
            masse.horizontalAdvance(modell_->index(summe, s).data().toString()) + rand;
        // Columns are only widened here, so that the cells measured above keep the width they
        // need.
        if (t.columnWidth(s) < breite) {
            t.setColumnWidth(s, breite);
        }
    }
}

// Counts the rows by state, updates bar and status line, and returns the number of open rows, from
// which takt() decides whether to offer the continue button. Of 10 rows with 4 open and 1 failed,
// the bar stands at 6 and the text reads "10 Beschäftigte, davon 1 mit Fehler; 4 noch zu rechnen".
// Without a model it returns 0 and leaves the status line alone.
std::size_t frmBelegschaft::statusZeigen() {
    if (modell_ == nullptr) {
        return 0;
    }
    const belegschaft::Belegschaft& liste = modell_->liste();
    std::size_t fehler = 0;
    std::size_t offen = 0;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const belegschaft::Zeilenstand s = liste.stand(i);
        fehler += s == belegschaft::Zeilenstand::gescheitert;
        offen += s == belegschaft::Zeilenstand::offen;
    }
    // The bar and the count from the same look at the rows, so that neither lags the other.
    ui->prg_Fortschritt->setValue(static_cast<int>(liste.size() - offen));
    QString text = QStringLiteral("%1 Beschäftigte, davon %2 mit Fehler")
                       .arg(anzahl(liste.size()), anzahl(fehler));
    if (offen > 0) {
        // Open rows after the end of a run can only stem from a cancel; during a run they are
        // simply still to come.
        text += fertig_ ? QStringLiteral("; abgebrochen, %1 nicht gerechnet").arg(anzahl(offen))
                        : QStringLiteral("; %1 noch zu rechnen").arg(anzahl(offen));
    }
    if (const std::string hinweis = liste.hinweis(); !hinweis.empty()) {
        text += QStringLiteral("; ") + QString::fromStdString(hinweis);
    }
    ui->lbl_Status->setText(text);
    return offen;
}

// Gives the selection as lines of cells separated by tabs, spanning the leftmost to the rightmost
// selected column. With columns 1 and 3 selected in row 2 and column 2 in row 5, it gives two
// lines of three cells: filled, blank, filled and blank, filled, blank. Rows without a selected
// cell are left out, here 3 and 4.
QString frmBelegschaft::auswahlAlsText() const {
    const QModelIndexList auswahl = ui->tbl_Liste->selectionModel()->selectedIndexes();
    if (auswahl.isEmpty()) {
        return {};
    }
    // The cells by row and column as the view shows them, blanks where a rectangle has gaps.
    std::map<int, std::map<int, QString>> zellen;
    int links = auswahl.front().column();
    int rechts = links;
    for (const QModelIndex& i : auswahl) {
        zellen[i.row()][i.column()] = i.data(Qt::DisplayRole).toString();
        links = std::min(links, i.column());
        rechts = std::max(rechts, i.column());
    }
    QString text;
    for (const auto& [zeile, spalten] : zellen) {
        for (int s = links; s <= rechts; ++s) {
            if (s > links) {
                text += QLatin1Char('\t');
            }
            const auto zelle = spalten.find(s);
            if (zelle != spalten.end()) {
                QString t = zelle->second;
                // A tab or line break inside a cell would be taken for a separator on pasting and
                // shift the cells after it.
                t.replace(QLatin1Char('\t'), QLatin1Char(' '));
                t.replace(QLatin1Char('\n'), QLatin1Char(' '));
                text += t;
            }
        }
        text += QLatin1Char('\n');
    }
    return text;
}

// Derives the state of the actions from fertig_, modell_ and anhang_ and stores nothing, so it has
// to be called after each change of one of them. The handlers below rely on it: they use the
// models without checking for null.
void frmBelegschaft::aktionenFreigeben() {
    const bool liste = fertig_ && modell_ != nullptr && !anhang_.isRunning();
    ui->act_Speichern->setEnabled(liste);
    ui->act_Uebernehmen->setEnabled(liste);
    ui->act_Drucken->setEnabled(liste);
    ui->act_PDF->setEnabled(liste);
}

void frmBelegschaft::act_Drucken_triggered() {
    QPrinter drucker(QPrinter::HighResolution);
    // Paper and orientation are set before the dialog opens, so that it starts from them and the
    // user's choice there prevails.
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setPageOrientation(QPageLayout::Landscape);
    drucker.setDocName(abrechnungstitel(umgebung_->heute()));
    if (!umgebung_->druckerWaehlen(this, drucker)) {
        return;
    }
    if (!abrechnungDrucken(drucker, QFileInfo(pfad_).fileName(), umgebung_->heute(),
                           abrechnung_->zeilen(), abrechnung_->summen())) {
        umgebung_->warnen(this, QStringLiteral("Die Abrechnungsliste ließ sich nicht drucken."));
    }
}

// Proposes a file beside the list, keeping dots within its name: "Werk.Nord.csv" leads to
// "Werk.Nord Abrechnungsliste.pdf". An empty path means cancelled, and nothing is written.
void frmBelegschaft::act_PDF_triggered() {
    const QFileInfo datei(pfad_);
    const QString pfad = umgebung_->pdfPfadWaehlen(
        this,
        datei.dir().filePath(datei.completeBaseName() + QStringLiteral(" Abrechnungsliste.pdf")));
    if (pfad.isEmpty()) {
        return;
    }
    QPdfWriter pdf(pfad);
    pdf.setTitle(abrechnungstitel(umgebung_->heute()));
    pdf.setCreator(programmtitel());
    if (!abrechnungDrucken(pdf, datei.fileName(), umgebung_->heute(), abrechnung_->zeilen(),
                           abrechnung_->summen())) {
        umgebung_->warnen(this, QStringLiteral("Die Datei %1 ließ sich nicht schreiben.")
                                    .arg(QDir::toNativeSeparators(pfad)));
    }
}

void frmBelegschaft::act_Speichern_triggered() {
    const QFileInfo datei(pfad_);
    QString ziel = umgebung_->mappePfadWaehlen(
        this, datei.dir().filePath(datei.completeBaseName() + QStringLiteral(" Abrechnung.xlsx")));
    if (ziel.isEmpty()) {
        return;
    }
    if (!ziel.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        ziel += QStringLiteral(".xlsx");
    }
    try {
        // This runs on the window's thread, so no row can be edited while the workbook is written,
        // but the window does not respond until it is done.
        belegschaft::alsMappeSpeichern(modell_->liste(), QFile::encodeName(ziel).toStdString());
    } catch (const tabelle::Mappenfehler& f) {
        umgebung_->warnen(this, QStringLiteral("Die Tabelle %1 konnte nicht gespeichert werden.\n"
                                               "Grund: %2")
                                    .arg(ziel, QString::fromStdString(f.what())));
        return;
    }
    umgebung_->informieren(this,
                           QStringLiteral("Die Tabelle wurde unter %1 gespeichert.").arg(ziel));
}

// Appends the computed rows to the example files on another thread and reports when it is done.
// The sums are taken before the start, so that the bar's range and the closing message speak of
// the same state of the list.
void frmBelegschaft::act_Uebernehmen_triggered() {
    if (anhang_.isRunning()) {
        return;
    }
    const QString ordner = speicher_.ordner();
    const belegschaft::Summen summen = modell_->liste().summen();
    ui->prg_Fortschritt->setRange(0, static_cast<int>(summen.gerechnet));
    ui->prg_Fortschritt->setValue(0);
    ui->prg_Fortschritt->show();
    // Beside this thread, so that the window stays responsive while the blocks wait for the
    // lock and the disk; the list is not edited meanwhile.
    modell_->rechnetGerade(true);
    // The appending thread only stores its count here, and the timer below carries it to the bar,
    // since widgets may be used on the window's thread only. It is reset before the start, so that
    // no earlier count shows.
    angehaengt_ = 0;
    const belegschaft::Belegschaft* liste = &modell_->liste();
    anhang_ = QtConcurrent::run([this, liste, ziel = QFile::encodeName(ordner).toStdString()] {
        return belegschaft::inBeispieldateien(*liste, ziel, Dateiformat{},
                                              [this](std::size_t n) { angehaengt_ = n; });
    });
    // Called after anhang_ was assigned, because the lock follows from isRunning().
    aktionenFreigeben();
    auto* beobachter = new QFutureWatcher<belegschaft::Uebernahme>(this);
    // The timer is a child of the watcher, so it goes when the watcher is deleted at the end.
    auto* fortschritt = new QTimer(beobachter);
    connect(fortschritt, &QTimer::timeout, this,
            [this] { ui->prg_Fortschritt->setValue(static_cast<int>(angehaengt_.load())); });
    fortschritt->start(taktMs);
    connect(beobachter, &QFutureWatcherBase::finished, this, [this, beobachter, ordner, summen] {
        // Deletion is deferred, because the watcher is still sending the signal that runs this
        // handler.
        beobachter->deleteLater();
        ui->prg_Fortschritt->hide();
        modell_->rechnetGerade(false);
        aktionenFreigeben();
        uebernommen(anhang_.result(), ordner, summen);
    });
    // The future is set after the signal is connected, so that an append that is already finished
    // is still reported.
    beobachter->setFuture(anhang_);
}

// Words the outcome of an append. A failure may come after some blocks were written, so the
// message says how far it got: with 120 of 300 written it names the first 120 as present in both
// files. Failed rows and further notes are mentioned only on success.
void frmBelegschaft::uebernommen(const belegschaft::Uebernahme& u, const QString& ordner,
                                 const belegschaft::Summen& summen) {
    const Dateiformat format; // the program's own, as "Beispiel speichern" writes
    if (u.fehler) {
        const Anhangfehlerworte worte = anhangfehlerworte(*u.fehler, systemzugriffe().sperrfrist());
        QString text =
            QStringLiteral("Die Datei %1 konnte unter %2 nicht geschrieben werden.\nGrund: %3")
                .arg(QString::fromStdString(worte.datei.empty() ? std::string("KUG.txt")
                                                                : worte.datei),
                     ordner, QString::fromStdString(worte.grund));
        text +=
            u.geschrieben == 0
                ? QStringLiteral("\n\nEs wurde nichts angehängt.")
                : QStringLiteral("\n\nDie ersten %1 von %2 Beispielen stehen in beiden Dateien.")
                      .arg(anzahl(u.geschrieben), anzahl(summen.gerechnet));
        umgebung_->warnen(this, text);
        return;
    }
    QString text =
        QStringLiteral("%1 Beispiele wurden an KUG.txt und ABGABEN.txt unter %2 angehängt.")
            .arg(anzahl(u.geschrieben), ordner);
    if (summen.gescheitert > 0) {
        text +=
            QStringLiteral("\n%1 Zeilen mit Fehler blieben weg.").arg(anzahl(summen.gescheitert));
    }
    for (const std::string& hinweis : hinweistexte(u.hinweise, format)) {
        text += QStringLiteral("\n\n") + QString::fromStdString(hinweis);
    }
    umgebung_->informieren(this, text);
}

void frmBelegschaft::act_Beispiele_triggered() {
    // A window of its own, closed with this one.
    auto* beispiele = new frmBeispiele(speicher_.ordner(), umgebung_, this);
    // Placed before it is shown, so that it does not jump on screen; without a placing function
    // the system chooses the position.
    if (beispielePlatzieren_) {
        beispielePlatzieren_(*beispiele);
    }
    beispiele->show();
}

void frmBelegschaft::kopieren() {
    QApplication::clipboard()->setText(auswahlAlsText());
}

// Hands the activated row on as an example. The index belongs to the proxy, whose row 0 may be any
// employee after sorting, so it is first mapped to the model and then to the list. The sums' row
// maps to -1 and is ignored, as is any activation before the run has ended.
void frmBelegschaft::zeileGewaehlt(const QModelIndex& index) {
    if (!index.isValid() || modell_ == nullptr || !fertig_) {
        return;
    }
    const int zeile = modell_->listenzeile(filter_->mapToSource(index).row());
    if (zeile < 0) {
        return;
    }
    emit beispielGewaehlt(modell_->liste().beispiel(static_cast<std::size_t>(zeile)));
}

} // namespace brivano
