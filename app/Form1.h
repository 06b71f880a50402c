#pragma once

#include "about/Infofenster.h"
#include "beispiel/Eingabe.h"
#include "berechnung/Berechnung.h"
#include "details/Blattumgebung.h"
#include "details/Detailstand.h"
#include "export/fenster/Speicherumgebung.h"
#include "settings/Steuereinstellungen.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace Ui {
class Form1;
}

namespace brivano {

class Belegschaftsfenster;
class Detailfenster;
class frm_Steuerdialog;

// The main window: the inputs, the result fields and the handlers that recalculate after every
// change. It owns the calculation's members and the settings dialog; closing it ends the
// program.
class Form1 : public QWidget {
    Q_OBJECT
public:
    // Runs the load steps: the donation notice, the title, the hidden settings dialog with its
    // start values and a first calculation. The windows "Details" and "Belegschaft" are built
    // when one of them is first wanted.
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The calculation as the export reads it; the amount paid out is taken from its field,
    // since the user may have typed there.
    Rechnung rechnung() const;
    const Steuereinstellungen& einstellungen() const;
    const Abgaben& abgaben() const;
    bool BBGZ_Ost() const;

    // The handle on the windows "Belegschaft", built on the first call.
    Belegschaftsfenster& belegschaftsfenster();
    // Opens the window "Belegschaft" of `pfad`, as the program does for the files named at start.
    void belegschaftOeffnen(const QString& pfad);
    // Puts a list's example into this window: gross, hours, cut, region and every setting.
    void beispielUebernehmen(const Beispieleingabe& beispiel);

public slots:
    void BERECHNEN();

protected:
    void showEvent(QShowEvent* ereignis) override;
    void dragEnterEvent(QDragEnterEvent* ereignis) override;
    void dropEvent(QDropEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private slots:
    void cmb_Stundendelta_changed(int index);
    void regelarbeitszeitGewaehlt(std::int16_t N);
    void opt_BBGZ_Ost_toggled(bool an);
    void opt_BBGZ_West_toggled(bool an);
    void Image1_clicked();
    void cmd_save_clicked();
    void cmd_Details_clicked();
    void cmd_Belegschaft_clicked();
    void Command1_clicked();

private:
    void laden();
    void stundenlisteFuellen(int bis);
    void reststundenBeschriften();
    void zeigeErgebnisse();
    // The settings dialog has closed: the window takes input again, with the focus where it
    // was before.
    void dialogGeschlossen();
    Detailstand detailstand() const;
    // The handle on the details window, built on the first call.
    Detailfenster& detailfenster();

    std::unique_ptr<Ui::Form1> ui;
    Rechnung rechnung_;
    // How far the latest calculation came, and the settings and ceiling it ran on: the
    // details explain that calculation, even after the settings have changed since.
    Rechenstand stand_;
    Steuereinstellungen gerechnet_;
    bool gerechnetOst_ = false;
    std::unique_ptr<frm_Steuerdialog> steuerdialog_; // no parent: it stays usable while this
                                                     // window is disabled
    Infofenster info_{this};
    Fensterumgebung speicherumgebung_{this}; // the folder of "Beispiel speichern" for the PDF
    Fensterblattumgebung blattumgebung_;     // the dialogs and the date of the details' sheet
    // After what they refer to, so that they go first.
    std::unique_ptr<Detailfenster> details_;
    std::unique_ptr<Belegschaftsfenster> belegschaft_;
    bool platziert_ = false;
    QPointer<QWidget> fokusVorDialog_; // the control that had the focus when the dialog opened
};

} // namespace brivano
