#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>

namespace Ui {
class frmAbout_Tamber;
}

namespace brivano {

// Hands an address to the system's handler (mail program, browser); the outcome is ignored.
using Adressoeffner = std::function<void(const QUrl&)>;
void systemOeffnen(const QUrl& adresse);

// The About and donation-information dialog. It discards itself when closed, so every opening
// builds it anew and loads the texts again.
class frmAbout_Tamber : public QDialog {
    Q_OBJECT
public:
    // `infotext`: the donation notice as the program keeps it, lines ended by carriage returns.
    frmAbout_Tamber(const std::string& infotext, Adressoeffner oeffnen, QWidget* parent);
    ~frmAbout_Tamber() override;

private:
    void laden(const std::string& infotext);

    std::unique_ptr<Ui::frmAbout_Tamber> ui;
    Adressoeffner oeffnen_;
};

} // namespace brivano
