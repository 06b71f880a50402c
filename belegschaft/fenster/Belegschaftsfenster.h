#pragma once

#include "Listenumgebung.h"
#include "frmBelegschaft.h"

#include "fensterhilfen/Fensterablage.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace brivano {

// The main window's handle on its "Belegschaft" windows: one per open file, none blocking the
// main window. A row's example goes to `uebernehmen`.
class Belegschaftsfenster {
public:
    // `speicher` names the folder of "Beispiel speichern", which the list appends to.
    Belegschaftsfenster(QWidget* hauptfenster, const Speicherumgebung& speicher,
                        std::function<void(const Beispieleingabe&)> uebernehmen)
        : hauptfenster_(hauptfenster), speicher_(speicher), uebernehmen_(std::move(uebernehmen)),
          umgebung_(std::make_shared<Fensterlistenumgebung>()) {}
    ~Belegschaftsfenster();
    Belegschaftsfenster(const Belegschaftsfenster&) = delete;
    Belegschaftsfenster& operator=(const Belegschaftsfenster&) = delete;

    // Asks for a file and opens it.
    void waehlen();
    // Opens the window of `pfad`, or brings the one open on that file to the front.
    frmBelegschaft* oeffnen(const QString& pfad);

    // For the tests: dialogs and messages that answer by themselves, for the windows opened
    // from now on.
    void umgebung(std::shared_ptr<Listenumgebung> umgebung) { umgebung_ = std::move(umgebung); }
    // The open windows.
    std::vector<frmBelegschaft*> offene() const;

private:
    QWidget* hauptfenster_;
    const Speicherumgebung& speicher_;
    std::function<void(const Beispieleingabe&)> uebernehmen_;
    std::shared_ptr<Listenumgebung> umgebung_;
    Fensterablage listen_;                              // the workforce windows
    Fensterablage beispiele_;                           // the examples' windows they open
    std::map<QString, QPointer<frmBelegschaft>> offen_; // by the file's canonical path
};

} // namespace brivano
