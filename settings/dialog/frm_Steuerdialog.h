#pragma once

#include "settings/Steuereinstellungen.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QLineEdit;

namespace Ui {
class frm_Steuerdialog;
}

namespace brivano {

// What the settings dialog asks of the main window. Handed in at creation, so the dialog can
// exist before the main window does.
struct Hauptfensteroperationen {
    std::function<void()> BERECHNEN;
    std::function<void()> freigeben;             // enable the main window and give it the focus
    std::function<void(bool ost)> grenzeWaehlen; // select "Ost = 4550€" or "West = 5400€"
};

// The tax settings dialog. It holds the one settings record of the run and writes it on every
// edit; it is only ever hidden, so the record keeps its values until the program ends.
class frm_Steuerdialog : public QDialog {
    Q_OBJECT
public:
    explicit frm_Steuerdialog(Hauptfensteroperationen hauptfenster);
    ~frm_Steuerdialog() override;

    const Steuereinstellungen& einstellungen() const { return einstellungen_; }

    // The start values the main window selects at load; each runs the list's own handler.
    void steuerklasseWaehlen(const QString& text);
    void kindfreiWaehlen(const QString& text);
    void kircheWaehlen(const QString& text);

    // Clears the Saxony rule as if the user unchecked it (used by the West option).
    void sachsenAus();

    // Sets every control to `e`, as if the user had chosen it, so that the record holds `e`:
    // for an example taken over from a list. The Saxony rule selects East through the main
    // window, as its check box does.
    void einstellungenUebernehmen(const Steuereinstellungen& e);

public slots:
    // Escape and the close box end up here: they do what "OK" does.
    void reject() override;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;

private slots:
    void OKButton_clicked();
    void chk_KV_toggled(bool an);
    void cmb_Kindfrei_changed(int index);
    void chk_Sachsen_toggled(bool an);

private:
    void Betragspruefung(QLineEdit* feld, std::string& ziel);

    std::unique_ptr<Ui::frm_Steuerdialog> ui;
    Hauptfensteroperationen hauptfenster_;
    Steuereinstellungen einstellungen_;
};

} // namespace brivano
