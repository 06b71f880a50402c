/*
 * Shows a frameless notice in the middle of the screen until it is clicked. One click filter
 * watches the window and its parts; both it and the button lead to uebergeben, which runs the
 * caller's function and closes the notice.
 */
#include "frmSplash.h"
#include "ui_frmSplash.h"

#include "fensterhilfen/Fenstergroesse.h"
#include "fensterhilfen/Fensterplatz.h"
#include "fensterhilfen/Klickfilter.h"

namespace brivano {

frmSplash::frmSplash(std::function<void()> hauptfensterZeigen)
    : ui(std::make_unique<Ui::frmSplash>()), hauptfensterZeigen_(std::move(hauptfensterZeigen)) {
    ui->setupUi(this);
    // No title bar and no taskbar entry; the frame inside draws the border.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    // Closing deletes the notice, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    for (QLabel* zeile : {ui->lblCompany, ui->Label1, ui->Label2}) {
        QFont schrift = zeile->font();
        schrift.setPointSizeF(8.25); // a form file holds whole points only
        zeile->setFont(schrift);
    }
    festeGroesse(*this);

    auto* klick = new Klickfilter(this);
    for (QWidget* ziel : {static_cast<QWidget*>(this), static_cast<QWidget*>(ui->Frame1),
                          static_cast<QWidget*>(ui->lblCompany), static_cast<QWidget*>(ui->Label1),
                          static_cast<QWidget*>(ui->Label2)}) {
        klick->beobachte(ziel);
    }
    connect(klick, &Klickfilter::geklickt, this, &frmSplash::uebergeben);
    connect(ui->Command1, &QPushButton::clicked, this, &frmSplash::uebergeben);
}

frmSplash::~frmSplash() = default;

void frmSplash::showEvent(QShowEvent* ereignis) {
    // Centred again at each showing, with the size already fixed by the constructor.
    aufBildschirmmitte(*this);
    QWidget::showEvent(ereignis);
}

void frmSplash::uebergeben() {
    // close() comes last, because it leads to the deletion of this object and of the function it
    // holds.
    hauptfensterZeigen_();
    close();
}

} // namespace brivano
