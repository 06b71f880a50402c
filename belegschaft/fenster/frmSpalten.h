#pragma once

#include "belegschaft/Belegschaft.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QComboBox;

namespace Ui {
class frmSpalten;
}

namespace brivano {

// Maps each of a file's columns to an input of the batch, or "nicht verwenden", for a header
// whose names the batch does not know; the inputs go by their captions in the windows. An input
// taken by two columns is refused. A mapping confirmed is proposed again, for the rest of the
// run, to a file with the same header.
class frmSpalten : public QDialog {
    Q_OBJECT
public:
    // `kopf`: the file's header; `vorschlag`: what its names give (spaltenZuordnen).
    frmSpalten(const std::vector<std::string>& kopf, const belegschaft::Spaltenzuordnung& vorschlag,
               QWidget* parent);
    ~frmSpalten() override;

    belegschaft::Spaltenzuordnung zuordnung() const;
    // The choice of column `spalte`, for the tests.
    QComboBox* auswahl(std::size_t spalte) const { return auswahl_[spalte]; }

public slots:
    void accept() override;

private:
    std::unique_ptr<Ui::frmSpalten> ui;
    std::vector<std::string> kopf_;
    std::vector<QComboBox*> auswahl_;
};

} // namespace brivano
