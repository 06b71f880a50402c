#pragma once

#include "frmDetails.h"

#include <QPointer>

namespace brivano {

// The main window's handle on the details window: at most one is open, and it never blocks
// the main window.
class Detailfenster {
public:
    Detailfenster(QWidget* hauptfenster, const Speicherumgebung& speicher, Blattumgebung& blatt)
        : hauptfenster_(hauptfenster), speicher_(speicher), blatt_(blatt) {}

    // Builds and shows the window with `stand`, or brings the open one to the front.
    void zeigen(Detailstand stand);

    // Hands `stand` to the open window; the caller asks offen() first, so that no details are
    // worked out for a window that is closed.
    void nachfuehren(Detailstand stand);
    bool offen() const { return !fenster_.isNull(); }

    // The open window, or nullptr once it was closed.
    frmDetails* fenster() const { return fenster_; }

private:
    QWidget* hauptfenster_;
    const Speicherumgebung& speicher_;
    Blattumgebung& blatt_;
    QPointer<frmDetails> fenster_;
};

} // namespace brivano
