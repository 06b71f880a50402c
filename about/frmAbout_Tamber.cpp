/*
 * Builds the About dialog: the constructor sets up the form, fixes the frame, connects two labels
 * to the address opener and then has laden fill in the texts. The opener is passed in, so a caller
 * can put another function in place of systemOeffnen. The texts come from the contact constants,
 * the build's title and version, and the caller's notice.
 */
#include "frmAbout_Tamber.h"

#include "ui_frmAbout_Tamber.h"

#include "Kontakt.h"
#include "fensterhilfen/Bildschirmtext.h"
#include "fensterhilfen/Klickfilter.h"
#include "fensterhilfen/Programmangaben.h"

#include <QDesktopServices>

// The picture lives in a static library, whose resources the linker would otherwise drop.
static void bilderEinbinden() {
    // A static local is initialised once, so later dialogs skip the registration. Q_INIT_RESOURCE
    // must not be used inside a namespace, hence a helper outside brivano.
    static const bool eingebunden = [] {
        Q_INIT_RESOURCE(about);
        return true;
    }();
    (void)eingebunden;
}

namespace brivano {

void systemOeffnen(const QUrl& adresse) {
    QDesktopServices::openUrl(adresse);
}

namespace {

const std::string haftungsausschluss = "Für dieses Programm wird \r"
                                       "keinerlei Haftung übernommen!\r"
                                       "\r"
                                       "Sollten mit diesem Programm Fehler auftreten \r"
                                       "und für allgemeines Feedback kontakteren Sie mich bitte "
                                       "unter:";

} // namespace

frmAbout_Tamber::frmAbout_Tamber(const std::string& infotext, Adressoeffner oeffnen,
                                 QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAbout_Tamber>()), oeffnen_(std::move(oeffnen)) {
    // Before setupUi, so that a picture named in the form is already registered.
    bilderEinbinden();
    ui->setupUi(this);
    // A fixed dialog frame with only a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Closing deletes the dialog, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // A widget's palette is read-only in place: a copy is changed and set back.
    QPalette blau = ui->lblSmtp->palette();
    blau.setColor(QPalette::WindowText, Qt::blue);
    ui->lblSmtp->setPalette(blau);
    // Labels have no click signal: a click on the address writes a mail, one on the picture
    // opens the homepage.
    auto* adresse = new Klickfilter(this);
    adresse->beobachte(ui->lblSmtp);
    // With the dialog as context the connection ends with it, so the lambda never uses a destroyed
    // oeffnen_.
    connect(adresse, &Klickfilter::geklickt, this, [this] {
        oeffnen_(QUrl(QStringLiteral("mailto:") + QString::fromStdString(kontakt::Adresse)));
    });
    auto* bild = new Klickfilter(this);
    bild->beobachte(ui->picIcon);
    connect(bild, &Klickfilter::geklickt, this,
            [this] { oeffnen_(QUrl(QString::fromStdString(kontakt::Homepage))); });
    laden(infotext);
}

// Defaulted here, where Ui::frmAbout_Tamber is complete; the header only declares it, and
// unique_ptr could not delete it there.
frmAbout_Tamber::~frmAbout_Tamber() = default;

void frmAbout_Tamber::laden(const std::string& infotext) {
    setWindowTitle(QStringLiteral("Info zu ") + programmtitel());
    ui->lblVersion->setText(QStringLiteral("Version ") + programmversion());
    ui->lblTitle->setText(programmtitel() + QStringLiteral(" by NELKO-Soft"));
    ui->lblSmtp->setText(QString::fromStdString(kontakt::Adresse));
    ui->lblDisclaimer->setText(bildschirmtext(haftungsausschluss));
    ui->lbl_KONTO->setText(
        bildschirmtext(kontakt::Bank + "\r" + kontakt::Kontonummer + "\r" + kontakt::Bankleitzahl));
    ui->lblDescription->setText(bildschirmtext(infotext));
}

} // namespace brivano
