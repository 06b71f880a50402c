#include "Form1.h"
#include "ui_Form1.h"

#include "about/Kontakt.h"
#include "belegschaft/fenster/Belegschaftsfenster.h"
#include "details/Detailfenster.h"
#include "export/fenster/Beispielspeichern.h"
#include "fensterhilfen/Bild.h"
#include "fensterhilfen/Bildknopf.h"
#include "fensterhilfen/Fenstergroesse.h"
#include "fensterhilfen/Fensterplatz.h"
#include "fensterhilfen/Klappliste.h"
#include "fensterhilfen/Kontrast.h"
#include "fensterhilfen/Optionsgruppe.h"
#include "fensterhilfen/Programmangaben.h"
#include "mod_Global.h"
#include "settings/dialog/frm_Steuerdialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMimeData>
#include <QWindow>

// The pictures live in a static library, whose resources the linker would drop unasked.
static void bilderLaden() {
    Q_INIT_RESOURCE(bilder);
}

namespace brivano {

namespace {

// The files of a drag from a file manager: its local files, in their order.
QStringList gezogeneDateien(const QMimeData& daten) {
    QStringList dateien;
    for (const QUrl& adresse : daten.urls()) {
        if (adresse.isLocalFile()) {
            dateien.push_back(adresse.toLocalFile());
        }
    }
    return dateien;
}

} // namespace

Form1::Form1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::Form1>()) {
    bilderLaden();
    ui->setupUi(this);
    // The pictures are set here rather than in the form, whose code would guess their format.
    setWindowIcon(programmsymbol());
    ui->Image1->setPixmap(pngBild(QStringLiteral(":/bilder/einstellungen.png")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The two faces of their own, set here rather than in the form: a form file holds whole
    // points only, and both faces are missing from most desktops. For a missing family,
    // fontconfig would sort every installed face to find a stand-in, at start, while the
    // window is being built; the face the desktop draws its own texts in stands in directly.
    const QStringList familien = QFontDatabase::families();
    const QString desktop = QFontInfo(font()).family();
    const auto schrift = [&](const QString& familie, double punkte, int gewicht) {
        QFont s = font();
        s.setFamilies({familien.contains(familie) ? familie : desktop});
        s.setPointSizeF(punkte);
        s.setWeight(static_cast<QFont::Weight>(gewicht));
        return s;
    };
    ui->txt_Ueberweisung->setFont(schrift(QStringLiteral("MS Sans Serif"), 13.5, QFont::Bold));
    // Where "Arial Black" is missing, its stand-in is drawn in its heaviest weight.
    const QString schwarz = QStringLiteral("Arial Black");
    ui->Command1->setFont(
        schrift(schwarz, 12, familien.contains(schwarz) ? QFont::Normal : QFont::Black));
    for (QLineEdit* ergebnis : {ui->txt_BME_OUT_2, ui->txt_ETV_NETTO, ui->txt_Pausch_Netto,
                                ui->txt_VOLL_NETTO, ui->txt_KUG_OUT, ui->txt_NETTOVERLUST}) {
        lesbarWennGesperrt(*ergebnis);
    }
    // The hours list opens as a list of 15 rows that scrolls, not as a menu of every entry
    // the height of the screen, which the style would make of it.
    alsListeAufklappen(*ui->cmb_Stundendelta);
    ui->cmb_Stundendelta->setMaxVisibleItems(15);
    einTabStopp(*ui->opt_Stunden);
    einTabStopp(*ui->opt_BBGZ);
    // The first input a user makes; the Tab chain goes on in reading order and comes round
    // through the results at the top. Its "0" selected, the first digit typed replaces it.
    ui->txt_BME_IN->setFocus();
    ui->txt_BME_IN->selectAll();
    // Files dropped anywhere onto the window open as workforces; the fields leave drops to
    // the window, so that a list dropped onto one is not typed into it as its path.
    setAcceptDrops(true);
    for (QLineEdit* feld : findChildren<QLineEdit*>()) {
        feld->setAcceptDrops(false);
    }

    stundenlisteFuellen(rechnung_.Regelarbeitszeit);

    connect(ui->txt_BME_IN, &QLineEdit::textChanged, this, &Form1::BERECHNEN);
    connect(ui->cmb_Stundendelta, &QComboBox::currentIndexChanged, this,
            &Form1::cmb_Stundendelta_changed);
    // An option group signals the option switched off as well; only the one switched on acts.
    connect(ui->opt_35_Stunden, &QRadioButton::toggled, this, [this](bool an) {
        if (an) {
            regelarbeitszeitGewaehlt(35);
        }
    });
    connect(ui->opt_40_Stunden, &QRadioButton::toggled, this, [this](bool an) {
        if (an) {
            regelarbeitszeitGewaehlt(40);
        }
    });
    connect(ui->opt_BBGZ_Ost, &QRadioButton::toggled, this, &Form1::opt_BBGZ_Ost_toggled);
    connect(ui->opt_BBGZ_West, &QRadioButton::toggled, this, &Form1::opt_BBGZ_West_toggled);
    connect(ui->Image1, &Bildknopf::geklickt, this, &Form1::Image1_clicked);
    connect(ui->cmd_save, &QPushButton::clicked, this, &Form1::cmd_save_clicked);
    connect(ui->cmd_Details, &QPushButton::clicked, this, &Form1::cmd_Details_clicked);
    connect(ui->cmd_Belegschaft, &QPushButton::clicked, this, &Form1::cmd_Belegschaft_clicked);
    connect(ui->Command1, &QPushButton::clicked, this, &Form1::Command1_clicked);

    laden();

    // The amount paid out stands out at about twice the height of the other fields, in the
    // fonts the style sheet gives them.
    ensurePolished();
    ui->txt_Ueberweisung->setMinimumHeight(2 * ui->txt_KUG_OUT->sizeHint().height());
    festeGroesse(*this);
}

Form1::~Form1() = default;

void Form1::laden() {
    mod_Global::Infotext = kontakt::Infotext();
    setWindowTitle(programmtitel() + QStringLiteral(" vor Konjunkturpaket 2 Ver.: ") +
                   programmversion());

    if (!steuerdialog_) {
        steuerdialog_ = std::make_unique<frm_Steuerdialog>(Hauptfensteroperationen{
            [this] { BERECHNEN(); }, [this] { dialogGeschlossen(); },
            [this](bool ost) { (ost ? ui->opt_BBGZ_Ost : ui->opt_BBGZ_West)->setChecked(true); }});
    }
    steuerdialog_->steuerklasseWaehlen(QStringLiteral("3"));
    // Runs the hours-list handler and so a first calculation, which stops at the allowance:
    // the child allowances have no selection yet.
    ui->cmb_Stundendelta->setCurrentIndex(0);
    steuerdialog_->kindfreiWaehlen(QStringLiteral("0"));
    steuerdialog_->kircheWaehlen(QStringLiteral("0"));

    rechnung_.Regelarbeitszeit = 35;
    rechnung_.Reststunden = 35;
    reststundenBeschriften();
}

Rechnung Form1::rechnung() const {
    Rechnung r = rechnung_;
    r.felder.Ueberweisung = ui->txt_Ueberweisung->text().toStdString();
    return r;
}

const Steuereinstellungen& Form1::einstellungen() const {
    return steuerdialog_->einstellungen();
}

const Abgaben& Form1::abgaben() const {
    return mod_Global::Abgaben;
}

bool Form1::BBGZ_Ost() const {
    return ui->opt_BBGZ_Ost->isChecked();
}

void Form1::BERECHNEN() {
    rechnung_.Stunden35 = ui->opt_35_Stunden->isChecked();
    rechnung_.Stundenreduktion = ui->cmb_Stundendelta->currentText().toStdString();
    rechnung_.Bruttomonatsentgelt = ui->txt_BME_IN->text().toStdString();
    gerechnet_ = steuerdialog_->einstellungen();
    gerechnetOst_ = BBGZ_Ost();
    stand_ = brivano::BERECHNEN(rechnung_, gerechnet_, gerechnetOst_, mod_Global::Abgaben);
    zeigeErgebnisse();
    // The details follow every calculation, worked out only while their window is open.
    if (details_ && details_->offen()) {
        details_->nachfuehren(detailstand());
    }
}

Detailstand Form1::detailstand() const {
    return {rechnung(),
            gerechnet_,
            gerechnetOst_,
            detailsErmitteln(rechnung_, stand_, gerechnet_, gerechnetOst_),
            {},
            {}};
}

void Form1::zeigeErgebnisse() {
    const Ergebnisfelder& f = rechnung_.felder;
    const std::pair<QLineEdit*, const std::string*> felder[] = {
        {ui->txt_BME_OUT_2, &f.BME_OUT_2},      {ui->txt_Pausch_Netto, &f.Pausch_Netto},
        {ui->txt_KUG_OUT, &f.KUG_OUT},          {ui->txt_VOLL_NETTO, &f.VOLL_NETTO},
        {ui->txt_ETV_NETTO, &f.ETV_NETTO},      {ui->txt_Ueberweisung, &f.Ueberweisung},
        {ui->txt_NETTOVERLUST, &f.NETTOVERLUST}};
    for (auto [feld, text] : felder) {
        feld->setText(QString::fromStdString(*text));
    }
}

void Form1::stundenlisteFuellen(int bis) {
    // Filling an empty combo box selects its first entry by itself, silently here; the caller
    // selects "0" afterwards, which runs the hours-list handler exactly once.
    const QSignalBlocker still(ui->cmb_Stundendelta);
    ui->cmb_Stundendelta->clear();
    for (int stunden = 0; stunden <= bis; ++stunden) {
        ui->cmb_Stundendelta->addItem(QString::number(stunden));
    }
    ui->cmb_Stundendelta->setCurrentIndex(-1);
}

void Form1::reststundenBeschriften() {
    ui->Label9->setText(QStringLiteral("Netto für %1 Stunden").arg(rechnung_.Reststunden));
    ui->Label4->setText(QStringLiteral("Brutto für %1 Stunden").arg(rechnung_.Reststunden));
}

void Form1::cmb_Stundendelta_changed(int index) {
    if (index < 0) {
        return; // the list was emptied
    }
    rechnung_.Reststunden = static_cast<std::int16_t>(rechnung_.Regelarbeitszeit -
                                                      ui->cmb_Stundendelta->currentText().toInt());
    reststundenBeschriften();
    BERECHNEN();
}

void Form1::regelarbeitszeitGewaehlt(std::int16_t N) {
    stundenlisteFuellen(N);
    ui->cmb_Stundendelta->setCurrentIndex(0);
    rechnung_.Regelarbeitszeit = N;
    rechnung_.Reststunden = N;
    reststundenBeschriften();
    ui->Label10->setText(QStringLiteral("Netto für %1 Stunden").arg(N));
}

void Form1::opt_BBGZ_Ost_toggled(bool an) {
    if (an) {
        BERECHNEN();
    }
}

void Form1::opt_BBGZ_West_toggled(bool an) {
    if (an) {
        steuerdialog_->sachsenAus();
        BERECHNEN();
    }
}

void Form1::Image1_clicked() {
    // Disabling the window takes the focus from its control; it comes back there afterwards.
    fokusVorDialog_ = focusWidget();
    setEnabled(false);
    steuerdialog_->show();
    if (QWindow* dialogfenster = steuerdialog_->windowHandle(); dialogfenster && windowHandle()) {
        dialogfenster->setTransientParent(windowHandle());
    }
    steuerdialog_->raise();
    steuerdialog_->activateWindow();
}

void Form1::dialogGeschlossen() {
    setEnabled(true);
    // Left to itself, the focus would go to the next control of the Tab chain after the
    // settings picture: the amount paid out, which takes text, so the next digits typed
    // would go there and into the saved example.
    QWidget* zurueck = fokusVorDialog_ ? fokusVorDialog_.data() : ui->txt_BME_IN;
    zurueck->setFocus(Qt::OtherFocusReason);
    activateWindow();
}

// "Beispiel speichern" appends the example as it stands to the two files.
void Form1::cmd_save_clicked() {
    Fensterumgebung umgebung(this);
    beispielSpeichern(rechnung(), einstellungen(), abgaben(), umgebung);
}

// "Details" shows both wage-tax runs, the allowance and every hours cut without blocking
// this window.
void Form1::cmd_Details_clicked() {
    detailfenster().zeigen(detailstand());
}

// "Belegschaft…" opens a list of employees, each computed as the batch computes it, without
// blocking this window.
void Form1::cmd_Belegschaft_clicked() {
    belegschaftsfenster().waehlen();
}

void Form1::belegschaftOeffnen(const QString& pfad) {
    belegschaftsfenster().oeffnen(pfad);
}

Detailfenster& Form1::detailfenster() {
    if (!details_) {
        details_ = std::make_unique<Detailfenster>(this, speicherumgebung_, blattumgebung_);
    }
    return *details_;
}

Belegschaftsfenster& Form1::belegschaftsfenster() {
    if (!belegschaft_) {
        belegschaft_ = std::make_unique<Belegschaftsfenster>(
            this, speicherumgebung_, [this](const Beispieleingabe& b) { beispielUebernehmen(b); });
    }
    return *belegschaft_;
}

void Form1::beispielUebernehmen(const Beispieleingabe& b) {
    (b.rechnung.Stunden35 ? ui->opt_35_Stunden : ui->opt_40_Stunden)->setChecked(true);
    ui->cmb_Stundendelta->setCurrentIndex(
        ui->cmb_Stundendelta->findText(QString::fromStdString(b.rechnung.Stundenreduktion)));
    // The region before the settings: West clears the Saxony rule, which selects East.
    (b.BBGZ_Ost ? ui->opt_BBGZ_Ost : ui->opt_BBGZ_West)->setChecked(true);
    steuerdialog_->einstellungenUebernehmen(b.einstellungen);
    ui->txt_BME_IN->setText(QString::fromStdString(b.rechnung.Bruttomonatsentgelt));
    BERECHNEN();
    raise();
    activateWindow();
}

// "?" shows the About dialog without blocking this window.
void Form1::Command1_clicked() {
    info_.zeigen(mod_Global::Infotext);
}

void Form1::dragEnterEvent(QDragEnterEvent* ereignis) {
    if (!gezogeneDateien(*ereignis->mimeData()).isEmpty()) {
        ereignis->acceptProposedAction();
    }
}

void Form1::dropEvent(QDropEvent* ereignis) {
    const QStringList dateien = gezogeneDateien(*ereignis->mimeData());
    if (dateien.isEmpty()) {
        return;
    }
    ereignis->acceptProposedAction();
    for (const QString& datei : dateien) {
        belegschaftOeffnen(datei);
    }
}

void Form1::showEvent(QShowEvent* ereignis) {
    if (!platziert_) {
        aufBildschirmmitte(*this);
        platziert_ = true;
    }
    QWidget::showEvent(ereignis);
}

void Form1::changeEvent(QEvent* ereignis) {
    // While the settings dialog is open this window takes no input; activated by a click, it
    // would hold the keyboard focus that the dialog needs, so the dialog takes it back.
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow() && !isEnabled() &&
        steuerdialog_ && steuerdialog_->isVisible()) {
        steuerdialog_->raise();
        steuerdialog_->activateWindow();
    }
    QWidget::changeEvent(ereignis);
}

void Form1::closeEvent(QCloseEvent* ereignis) {
    // The program ends with this window, open dialogs included; they are destroyed with it
    // and run none of their own closing steps. Not quit(): it would first ask every open
    // window to close, and the settings dialog would recalculate on the way out.
    ereignis->accept();
    QCoreApplication::exit(0);
}

} // namespace brivano
