#include "frm_Steuerdialog.h"
#include "ui_frm_Steuerdialog.h"

#include "fensterhilfen/Bild.h"
#include "fensterhilfen/Fenstergroesse.h"
#include "fensterhilfen/Fensterplatz.h"
#include "fensterhilfen/Optionsgruppe.h"
#include "settings/Betragspruefung.h"
#include "zahltext/Zahltext.h"

#include <QButtonGroup>

namespace brivano {

namespace {

void waehle(QComboBox* liste, const QString& text) {
    liste->setCurrentIndex(liste->findText(text));
}

} // namespace

frm_Steuerdialog::frm_Steuerdialog(Hauptfensteroperationen hauptfenster)
    : ui(std::make_unique<Ui::frm_Steuerdialog>()), hauptfenster_(std::move(hauptfenster)) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(programmsymbol());

    // A combo box selects its first entry by itself when it is filled; the lists have no
    // selection until the main window chooses the start values.
    for (QComboBox* liste : {ui->cmb_Steuerklasse, ui->cmb_Kindfrei, ui->cmb_Kirche}) {
        liste->setCurrentIndex(-1);
    }
    ui->opt_LSTTAB->setId(ui->opt_LSTTAB_0, 0);
    ui->opt_LSTTAB->setId(ui->opt_LSTTAB_1, 1);
    einTabStopp(*ui->opt_LSTTAB);

    connect(ui->OKButton, &QPushButton::clicked, this, &frm_Steuerdialog::OKButton_clicked);
    connect(ui->chk_KV, &QCheckBox::toggled, this, &frm_Steuerdialog::chk_KV_toggled);
    connect(ui->cmb_Kindfrei, &QComboBox::currentIndexChanged, this,
            &frm_Steuerdialog::cmb_Kindfrei_changed);
    connect(ui->chk_Sachsen, &QCheckBox::toggled, this, &frm_Steuerdialog::chk_Sachsen_toggled);
    connect(ui->cmb_Steuerklasse, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { einstellungen_.Steuerklasse = text.toStdString(); });
    connect(ui->cmb_Kirche, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { einstellungen_.Kirche = text.toStdString(); });
    connect(ui->opt_LSTTAB, &QButtonGroup::idToggled, this, [this](int id, bool an) {
        if (an) {
            einstellungen_.LSTTAB = id;
        }
    });
    connect(ui->chk_Pflegezu, &QCheckBox::toggled, this,
            [this](bool an) { einstellungen_.Pflegezu = an; });

    const std::pair<QLineEdit*, std::string*> betraege[] = {
        {ui->txt_Freibetrag, &einstellungen_.Freibetrag},
        {ui->txt_Einmal, &einstellungen_.Einmal},
        {ui->txt_Summe_Einmal, &einstellungen_.Summe_Einmal},
        {ui->txt_KV_Beitrag, &einstellungen_.KV_Beitrag}};
    for (auto [feld, ziel] : betraege) {
        connect(feld, &QLineEdit::textChanged, this,
                [this, feld = feld, ziel = ziel] { Betragspruefung(feld, *ziel); });
    }
}

frm_Steuerdialog::~frm_Steuerdialog() = default;

void frm_Steuerdialog::steuerklasseWaehlen(const QString& text) {
    waehle(ui->cmb_Steuerklasse, text);
}
void frm_Steuerdialog::kindfreiWaehlen(const QString& text) {
    waehle(ui->cmb_Kindfrei, text);
}
void frm_Steuerdialog::kircheWaehlen(const QString& text) {
    waehle(ui->cmb_Kirche, text);
}

void frm_Steuerdialog::sachsenAus() {
    ui->chk_Sachsen->setChecked(false);
}

void frm_Steuerdialog::einstellungenUebernehmen(const Steuereinstellungen& e) {
    const auto q = [](const std::string& text) { return QString::fromStdString(text); };
    steuerklasseWaehlen(q(e.Steuerklasse));
    kindfreiWaehlen(q(e.Kindfrei));
    kircheWaehlen(q(e.Kirche));
    ui->opt_LSTTAB->button(e.LSTTAB ? 1 : 0)->setChecked(true);
    ui->chk_KV->setChecked(e.KV);
    // The field's hint is no amount: the check would make it "0", a premium never typed.
    if (e.KV_Beitrag != KV_Beitrag_Hinweis) {
        ui->txt_KV_Beitrag->setText(q(e.KV_Beitrag));
    }
    ui->txt_Freibetrag->setText(q(e.Freibetrag));
    ui->txt_Einmal->setText(q(e.Einmal));
    ui->txt_Summe_Einmal->setText(q(e.Summe_Einmal));
    ui->chk_Pflegezu->setChecked(e.Pflegezu);
    ui->chk_Sachsen->setChecked(e.Sachsen);
}

void frm_Steuerdialog::showEvent(QShowEvent* ereignis) {
    // Sized when first shown, not when built with the main window: its layout is no part of
    // the main window's first frame.
    if (minimumSize() != maximumSize()) {
        festeGroesse(*this);
    }
    aufBildschirmmitte(*this);
    QDialog::showEvent(ereignis);
}

void frm_Steuerdialog::changeEvent(QEvent* ereignis) {
    // The dialog asks for no minimise button; a window manager that offers one anyway would
    // hide it while the main window waits for it, disabled. It comes back at once.
    if (ereignis->type() == QEvent::WindowStateChange && isMinimized()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                showNormal();
                raise();
                activateWindow();
            },
            Qt::QueuedConnection);
    }
    QDialog::changeEvent(ereignis);
}

void frm_Steuerdialog::reject() {
    OKButton_clicked();
}

void frm_Steuerdialog::OKButton_clicked() {
    hauptfenster_.BERECHNEN();
    hide();
    hauptfenster_.freigeben();
}

void frm_Steuerdialog::chk_KV_toggled(bool an) {
    einstellungen_.KV = an;
    ui->txt_KV_Beitrag->setEnabled(!an);
}

void frm_Steuerdialog::cmb_Kindfrei_changed(int index) {
    if (index < 0) {
        return;
    }
    einstellungen_.Kindfrei = ui->cmb_Kindfrei->currentText().toStdString();
    // Only the childless pay the nursing-care surcharge, so the age matters only then.
    ui->chk_Pflegezu->setEnabled(textZuZahl(einstellungen_.Kindfrei) == 0);
}

void frm_Steuerdialog::chk_Sachsen_toggled(bool an) {
    einstellungen_.Sachsen = an;
    hauptfenster_.grenzeWaehlen(an);
}

void frm_Steuerdialog::Betragspruefung(QLineEdit* feld, std::string& ziel) {
    const std::string text = feld->text().toStdString();
    if (gepruefterBetrag(text) != text) {
        // Setting the text runs this check again, which stores the "0". Selected, the "0" is
        // replaced by the next key instead of becoming a leading zero.
        feld->setText(QStringLiteral("0"));
        feld->selectAll();
        return;
    }
    ziel = text;
}

} // namespace brivano
