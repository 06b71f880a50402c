#pragma once

#include "Blattumgebung.h"
#include "Detailstand.h"

#include <QDialog>

#include <memory>

class QTableWidget;

namespace Ui {
class frmDetails;
}

namespace brivano {

class Speicherumgebung;
class Verlaufsdiagramm;

// The details window: the deductions of both wage-tax runs, the allowance step by step and
// the chart over every hours cut, for the calculation the main window shows; it prints that
// calculation on one A4 page or saves it as a PDF. It never blocks the main window and is never
// kept above it, and it discards itself when closed.
class frmDetails : public QDialog {
    Q_OBJECT
public:
    // `speicher` names the folder "Beispiel speichern" writes to, where the PDF is proposed.
    frmDetails(const Speicherumgebung& speicher, Blattumgebung& blatt, QWidget* parent);
    ~frmDetails() override;

    // Presents one calculation; the main window calls it after every calculation.
    void zeigen(Detailstand stand);

    // The size that shows every table and the chart whole.
    QSize sizeHint() const override;

    const Detailstand& stand() const { return stand_; }
    Verlaufsdiagramm& diagramm() const { return *diagramm_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private slots:
    void cmd_Drucken_clicked();
    void cmd_PDF_clicked();
    void ehegatteGeaendert();

private:
    void tabelleFuellen();
    void leistungFuellen();
    void klassenFuellen();

    std::unique_ptr<Ui::frmDetails> ui;
    const Speicherumgebung& speicher_;
    Blattumgebung& blatt_;
    Detailstand stand_;
    Verlaufsdiagramm* diagramm_; // owned by the chart view
};

} // namespace brivano
