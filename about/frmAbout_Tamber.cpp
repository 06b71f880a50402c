#include "frmAbout_Tamber.h"

#include "ui_frmAbout_Tamber.h"

#include "Bildschirmtext.h"
#include "Kontakt.h"
#include "Programmangaben.h"

#include <QDesktopServices>
#include <QMouseEvent>

// The picture lives in a static library, whose resources the linker would otherwise drop.
static void bilderEinbinden() {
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

QString text(const std::string& utf8) {
    return bildschirmtext(QString::fromStdString(utf8));
}

} // namespace

frmAbout_Tamber::frmAbout_Tamber(const std::string& infotext, Adressoeffner oeffnen,
                                 QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAbout_Tamber>()), oeffnen_(std::move(oeffnen)) {
    bilderEinbinden();
    ui->setupUi(this);
    // A fixed dialog frame with only a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette blau = ui->lblSmtp->palette();
    blau.setColor(QPalette::WindowText, Qt::blue);
    ui->lblSmtp->setPalette(blau);
    ui->picIcon->installEventFilter(this);
    ui->lblSmtp->installEventFilter(this);
    laden(infotext);
}

frmAbout_Tamber::~frmAbout_Tamber() = default;

void frmAbout_Tamber::laden(const std::string& infotext) {
    setWindowTitle(QStringLiteral("Info zu ") + programmtitel());
    ui->lblVersion->setText(QStringLiteral("Version ") + programmversion());
    ui->lblTitle->setText(programmtitel() + QStringLiteral(" by NELKO-Soft"));
    ui->lblSmtp->setText(QString::fromStdString(kontakt::Adresse));
    ui->lblDisclaimer->setText(text(haftungsausschluss));
    ui->lbl_KONTO->setText(
        text(kontakt::Bank + "\r" + kontakt::Kontonummer + "\r" + kontakt::Bankleitzahl));
    ui->lblDescription->setText(text(infotext));
}

// Labels have no click signal: a left-button release over the address or the picture counts.
bool frmAbout_Tamber::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton) {
        if (objekt == ui->lblSmtp) {
            oeffnen_(QUrl(QStringLiteral("mailto:") + QString::fromStdString(kontakt::Adresse)));
            return true;
        }
        if (objekt == ui->picIcon) {
            oeffnen_(QUrl(QString::fromStdString(kontakt::Homepage)));
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

} // namespace brivano
