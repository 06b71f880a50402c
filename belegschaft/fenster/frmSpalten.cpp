/*
 * Offers one drop-down for each column of a file's header and turns the choices back into a column
 * mapping. The constructor fills `auswahl_` in column order and preselects the proposal;
 * zuordnung() reads the lists back in that order. accept() goes through zuordnung() too, so a
 * double choice is caught before the dialog closes.
 */
#include "frmSpalten.h"

#include "ui_frmSpalten.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace brivano {

namespace {

QString name(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

frmSpalten::frmSpalten(const std::vector<std::string>& kopf,
                       const belegschaft::Spaltenzuordnung& vorschlag, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmSpalten>()) {
    ui->setupUi(this);
    ui->knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    const std::span<const Eingabefeld> felder = eingabefelder();
    for (std::size_t i = 0; i < kopf.size(); ++i) {
        auto* liste = new QComboBox(ui->rahmen_Spalten);
        liste->setObjectName(QStringLiteral("cmb_Spalte%1").arg(i + 1));
        // Carries no data, unlike the inputs below, so zuordnung() reads an empty string here and
        // gives nullptr.
        liste->addItem(QStringLiteral("nicht verwenden"));
        for (const Eingabefeld& feld : felder) {
            liste->addItem(name(feld.name) + QStringLiteral(" – ") + name(feld.bedeutung),
                           name(feld.name));
        }
        // A column beyond the proposal's end, or with nullptr in it, stays on the first entry,
        // "nicht verwenden".
        if (i < vorschlag.size() && vorschlag[i] != nullptr) {
            liste->setCurrentIndex(liste->findData(name(vorschlag[i]->name)));
        }
        const QString titel = kopf[i].empty() ? QStringLiteral("Spalte %1").arg(i + 1)
                                              : QString::fromStdString(kopf[i]);
        auto* beschriftung = new QLabel(titel, ui->rahmen_Spalten);
        beschriftung->setBuddy(liste);
        ui->zuordnung->addRow(beschriftung, liste);
        auswahl_.push_back(liste);
    }
    connect(ui->knoepfe, &QDialogButtonBox::accepted, this, &frmSpalten::accept);
    connect(ui->knoepfe, &QDialogButtonBox::rejected, this, &frmSpalten::reject);
}

// Defined here because the unique_ptr needs the complete Ui::frmSpalten, which the header only
// declares.
frmSpalten::~frmSpalten() = default;

belegschaft::Spaltenzuordnung frmSpalten::zuordnung() const {
    belegschaft::Spaltenzuordnung z;
    for (const QComboBox* liste : auswahl_) {
        const QString wahl = liste->currentData().toString();
        z.push_back(wahl.isEmpty() ? nullptr : findeEingabefeld(wahl.toStdString()));
    }
    return z;
}

void frmSpalten::accept() {
    const belegschaft::Spaltenzuordnung z = zuordnung();
    for (std::size_t i = 0; i < z.size(); ++i) {
        for (std::size_t k = 0; k < i; ++k) {
            // Unused columns may repeat, hence the nullptr test. If columns 1 and 3 name the same
            // input, i = 2 meets k = 0: the focus goes to the third list and the dialog stays
            // open.
            if (z[i] != nullptr && z[i] == z[k]) {
                ui->lbl_Fehler->setText(QStringLiteral("„%1“ steht bei zwei Spalten; jede Eingabe "
                                                       "nur bei einer.")
                                            .arg(name(z[i]->name)));
                auswahl_[i]->setFocus();
                return;
            }
        }
    }
    QDialog::accept();
}

} // namespace brivano
