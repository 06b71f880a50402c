#pragma once

#include "Abrechnungsmodell.h"
#include "Belegschaftsmodell.h"
#include "Listenumgebung.h"
#include "beispiel/Eingabe.h"
#include "belegschaft/Abrechnungsliste.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QMainWindow>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class QTableView;

namespace brivano {
class Speicherumgebung;
}

namespace Ui {
class frmBelegschaft;
}

namespace brivano {

// The window "Belegschaft": the workforce of one file, each row computed as the batch computes
// it, on every core and off this thread, so that the window stays responsive and the rows
// appear as they are done. It never blocks the main window and discards itself when closed.
class frmBelegschaft : public QMainWindow {
    Q_OBJECT
public:
    // Reads and computes `pfad` at once; `basis` gives what the file's columns leave open.
    // `speicher` names the folder of "Beispiel speichern". `threads`: how many compute, 0 for
    // one per core.
    frmBelegschaft(const QString& pfad, Beispieleingabe basis,
                   std::shared_ptr<Listenumgebung> umgebung, const Speicherumgebung& speicher,
                   QWidget* parent = nullptr, std::size_t threads = 0);
    ~frmBelegschaft() override;

    const QString& pfad() const { return pfad_; }
    // Whether reading and computing are over (done, failed or cancelled).
    bool fertig() const { return fertig_; }
    // The list once the file is read, else nullptr.
    Belegschaftsmodell* modell() const { return modell_; }
    // The settlement list of the computed rows, once the file is read.
    Abrechnungsmodell* abrechnung() const { return abrechnung_; }
    Belegschaftsfilter* filter() const { return filter_; }
    QTableView* tabelle() const;
    // The selected cells as TAB text, as the clipboard gets them.
    QString auswahlAlsText() const;
    // Places the examples' windows this one opens, before they are shown.
    void beispielePlatzieren(std::function<void(QWidget&)> platzieren) {
        beispielePlatzieren_ = std::move(platzieren);
    }

signals:
    // A row's example, for the main window (a double click or Return on the row).
    void beispielGewaehlt(const brivano::Beispieleingabe& beispiel);

private slots:
    void takt();
    void abbrechen();
    // Computes the rows a cancel left open, or reads the file again when it stopped the reading.
    void weiterRechnen();
    void kopieren();
    void zeileGewaehlt(const QModelIndex& index);
    void act_Speichern_triggered();
    void act_Uebernehmen_triggered();
    void act_Drucken_triggered();
    void act_PDF_triggered();
    void act_Beispiele_triggered();

private:
    // Reads the file beside this thread.
    void lesen();
    void lesenFertig();
    void rechnen(belegschaft::Spaltenzuordnung spalten);
    void rechnenStarten();
    // Every column as wide as its widest figure in sight and its sum.
    void spaltenAnpassen();
    // The count of rows and failures in the status line; returns the rows still open.
    std::size_t statusZeigen();
    // The actions that need the computed list, on once it is there and no append runs.
    void aktionenFreigeben();
    // What the append gave, said to the user.
    void uebernommen(const belegschaft::Uebernahme& u, const QString& ordner,
                     const belegschaft::Summen& summen);

    std::unique_ptr<Ui::frmBelegschaft> ui;
    QString pfad_;
    Beispieleingabe basis_;
    std::shared_ptr<Listenumgebung> umgebung_;
    const Speicherumgebung& speicher_;
    std::size_t threads_;
    std::function<void(QWidget&)> beispielePlatzieren_;
    Belegschaftsmodell* modell_ = nullptr;
    Abrechnungsmodell* abrechnung_ = nullptr;
    Belegschaftsfilter* filter_;
    QTimer takt_;
    QElapsedTimer uhr_;
    bool fertig_ = false;
    bool liest_ = true;
    bool abgebrochen_ = false;

    // What the thread beside this one hands over; read here once `laufFertig_` is set.
    std::optional<belegschaft::Belegschaftsdatei> gelesen_;
    QString lesefehler_;
    std::atomic<bool> laufFertig_{false};
    std::atomic<bool> abbrechen_{false};
    std::atomic<std::size_t> gerechnet_{0};
    std::thread lauf_;
    // "In die Beispieldateien übernehmen" beside this thread, and the rows it wrote so far.
    QFuture<belegschaft::Uebernahme> anhang_;
    std::atomic<std::size_t> angehaengt_{0};
};

} // namespace brivano
