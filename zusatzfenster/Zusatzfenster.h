#pragma once

#include "beispiel/Eingabe.h"
#include "details/Detailstand.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace brivano {

class Speicherumgebung;

// What the windows "Details" and "Belegschaft" need of the main window.
struct Zusatzumgebung {
    QWidget* hauptfenster = nullptr;
    const Speicherumgebung* speicher = nullptr; // names the folder of "Beispiel speichern"
    std::function<void(const Beispieleingabe&)> uebernehmen; // a list's example, to the main window
};

// The main window's handle on its windows "Details" and "Belegschaft". They bring Qt Charts,
// Qt PrintSupport, Qt Concurrent and the spreadsheets, which the program loads only when one of
// them is first wanted (Zusatzmodul), not at its start.
class Zusatzfenster {
public:
    virtual ~Zusatzfenster() = default;

    // Builds and shows the details window with `stand`, or brings the open one to the front.
    virtual void detailsZeigen(Detailstand stand) = 0;
    virtual bool detailsOffen() const = 0;
    // Hands `stand` to the open details window.
    virtual void detailsNachfuehren(Detailstand stand) = 0;

    // Asks for a workforce file and opens its window.
    virtual void belegschaftWaehlen() = 0;
    // Opens the window of `pfad`, or brings the one open on that file to the front.
    virtual void belegschaftOeffnen(const QString& pfad) = 0;
};

// Builds the handle for a main window. Throws std::runtime_error, its text German, when the
// windows cannot be had.
using Zusatzfabrik = std::function<std::unique_ptr<Zusatzfenster>(const Zusatzumgebung&)>;

} // namespace brivano
