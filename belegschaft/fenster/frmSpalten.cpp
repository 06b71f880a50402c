/*
 * Builds a dialog with one combo box per column of a file's header and turns the choices back into
 * a mapping. The constructor presets the boxes from a mapping confirmed earlier for the same
 * header, or else from the caller's proposal. On OK, `accept` reads the boxes through `zuordnung`,
 * stays open if two columns name the same input, and otherwise stores the mapping under the header
 * before closing. Cancel stores nothing.
 */
#include "frmSpalten.h"

#include "ui_frmSpalten.h"

#include "beispiel/Spaltenkopf.h"
#include "fensterhilfen/Bild.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <map>

namespace brivano {

namespace {

// The length goes along because a string_view need not end in a null byte.
QString name(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The mappings confirmed in this run, by the header they were given for.
std::map<std::vector<std::string>, belegschaft::Spaltenzuordnung>& bestaetigt() {
    // The key is the whole header in its order, so the same names in another order count as a
    // different header. Access is not locked.
    static std::map<std::vector<std::string>, belegschaft::Spaltenzuordnung> zuordnungen;
    return zuordnungen;
}

} // namespace

frmSpalten::frmSpalten(const std::vector<std::string>& kopf,
                       const belegschaft::Spaltenzuordnung& vorschlag, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmSpalten>()) {
    ui->setupUi(this);
    setWindowIcon(programmsymbol());
    kopf_ = kopf;
    ui->knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    // The boxes as wide as the area, which never scrolls sideways.
    ui->scr_Spalten->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->scr_Spalten->setFocusPolicy(Qt::NoFocus);
    ui->zuordnung->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const auto gemerkt = bestaetigt().find(kopf);
    const belegschaft::Spaltenzuordnung& vorgabe =
        gemerkt != bestaetigt().end() ? gemerkt->second : vorschlag;
    const std::span<const Eingabefeld> felder = eingabefelder();
    for (std::size_t i = 0; i < kopf.size(); ++i) {
        auto* liste = new QComboBox(ui->rahmen_Spalten);
        liste->setObjectName(QStringLiteral("cmb_Spalte%1").arg(i + 1));
        // The width follows the minimum of 12 characters set next, not the longest caption.
        liste->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        liste->setMinimumContentsLength(12);
        liste->addItem(QStringLiteral("nicht verwenden"));
        for (const Eingabefeld& feld : felder) {
            liste->addItem(QString::fromUtf8(eingabetitel(feld.name)), name(feld.name));
        }
        // A proposal shorter than the header, or a null entry, leaves the box on its first item,
        // "nicht verwenden".
        if (i < vorgabe.size() && vorgabe[i] != nullptr) {
            liste->setCurrentIndex(liste->findData(name(vorgabe[i]->name)));
        }
        const QString titel = kopf[i].empty() ? QStringLiteral("Spalte %1").arg(i + 1)
                                              : QString::fromStdString(kopf[i]);
        auto* beschriftung = new QLabel(titel, ui->rahmen_Spalten);
        beschriftung->setBuddy(liste);
        ui->zuordnung->addRow(beschriftung, liste);
        if (!auswahl_.empty()) {
            setTabOrder(auswahl_.back(), liste);
        }
        auswahl_.push_back(liste);
    }
    // The keyboard starts on the first column's box and reaches the buttons after the last.
    QPushButton* ok = ui->knoepfe->button(QDialogButtonBox::Ok);
    if (!auswahl_.empty()) {
        setTabOrder(auswahl_.back(), ok);
        auswahl_.front()->setFocus();
    }
    setTabOrder(ok, ui->knoepfe->button(QDialogButtonBox::Cancel));
    // Wide enough for the captions and the boxes side by side, with room for the scroll bar.
    ui->scr_Spalten->setMinimumWidth(ui->rahmen_Spalten->sizeHint().width() +
                                     ui->scr_Spalten->verticalScrollBar()->sizeHint().width() +
                                     2 * ui->scr_Spalten->frameWidth());
    connect(ui->knoepfe, &QDialogButtonBox::accepted, this, &frmSpalten::accept);
    connect(ui->knoepfe, &QDialogButtonBox::rejected, this, &frmSpalten::reject);
}

// Defined here, where `Ui::frmSpalten` is complete, because the unique_ptr must delete it and the
// header only declares it.
frmSpalten::~frmSpalten() = default;

belegschaft::Spaltenzuordnung frmSpalten::zuordnung() const {
    belegschaft::Spaltenzuordnung z;
    for (const QComboBox* liste : auswahl_) {
        const QString wahl = liste->currentData().toString();
        // "nicht verwenden" was added without data, so its text comes back empty and becomes null;
        // entry i always belongs to column i.
        z.push_back(wahl.isEmpty() ? nullptr : findeEingabefeld(wahl.toStdString()));
    }
    return z;
}

void frmSpalten::accept() {
    const belegschaft::Spaltenzuordnung z = zuordnung();
    for (std::size_t i = 0; i < z.size(); ++i) {
        for (std::size_t k = 0; k < i; ++k) {
            // Null is exempt, so several columns may stay unused. If the first and third box hold
            // the same input, i = 2 meets k = 0 and the third box gets the focus.
            if (z[i] != nullptr && z[i] == z[k]) {
                ui->lbl_Fehler->setText(QStringLiteral("„%1“ steht bei zwei Spalten; jede Eingabe "
                                                       "nur bei einer.")
                                            .arg(name(z[i]->name)));
                auswahl_[i]->setFocus();
                return;
            }
        }
    }
    bestaetigt()[kopf_] = z;
    QDialog::accept();
}

} // namespace brivano
