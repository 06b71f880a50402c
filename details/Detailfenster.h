#pragma once

#include "frmDetails.h"

#include "fensterhilfen/Einzelfenster.h"
#include "fensterhilfen/Fensterablage.h"

namespace brivano {

// The main window's handle on the details window: at most one is open, and it never blocks
// the main window. Destroying the handle closes the window.
class Detailfenster {
public:
    Detailfenster(QWidget* hauptfenster, const Speicherumgebung& speicher, Blattumgebung& blatt)
        : hauptfenster_(hauptfenster), speicher_(speicher), blatt_(blatt) {}

    // Builds and shows the window with `stand`, or brings the open one to the front. A new
    // window goes where the user last moved one, else beside the main window on its screen.
    void zeigen(Detailstand stand);

    // Hands `stand` to the open window; the caller asks offen() first, so that no details are
    // worked out for a window that is closed.
    void nachfuehren(Detailstand stand);
    bool offen() const { return fenster_.offen(); }

    // The open window, or nullptr once it was closed.
    frmDetails* fenster() const { return fenster_.fenster(); }

private:
    QWidget* hauptfenster_;
    const Speicherumgebung& speicher_;
    Blattumgebung& blatt_;
    Fensterablage ablage_;
    Einzelfenster<frmDetails> fenster_; // last, so that it goes first, while the rest stands
};

} // namespace brivano
