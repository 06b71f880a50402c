#pragma once

#include "fensterhilfen/Einzelfenster.h"
#include "frmAbout_Tamber.h"

#include <string>

namespace brivano {

// The main window's handle on the About dialog: at most one is open, and it never blocks the
// main window.
class Infofenster {
public:
    explicit Infofenster(QWidget* hauptfenster, Adressoeffner oeffnen = systemOeffnen)
        : hauptfenster_(hauptfenster), oeffnen_(std::move(oeffnen)) {}

    // Builds and shows the dialog, or brings the open one to the front.
    void zeigen(const std::string& infotext);

    // The open dialog, or nullptr once it was closed.
    frmAbout_Tamber* dialog() const { return dialog_.fenster(); }

private:
    QWidget* hauptfenster_;
    Adressoeffner oeffnen_;
    Einzelfenster<frmAbout_Tamber> dialog_;
};

} // namespace brivano
