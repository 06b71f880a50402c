#pragma once

#include "Zusatzfenster.h"

#include "belegschaft/fenster/Belegschaftsfenster.h"
#include "details/Blattumgebung.h"
#include "details/Detailfenster.h"

namespace brivano {

// Both windows, built by the code that links them: in the module the program loads, and in the
// tests, which reach the windows through it.
class DirekteZusatzfenster final : public Zusatzfenster {
public:
    explicit DirekteZusatzfenster(const Zusatzumgebung& umgebung);

    void detailsZeigen(Detailstand stand) override { details_.zeigen(std::move(stand)); }
    bool detailsOffen() const override { return details_.offen(); }
    void detailsNachfuehren(Detailstand stand) override { details_.nachfuehren(std::move(stand)); }
    void belegschaftWaehlen() override { belegschaft_.waehlen(); }
    void belegschaftOeffnen(const QString& pfad) override { belegschaft_.oeffnen(pfad); }

    Belegschaftsfenster& belegschaft() { return belegschaft_; }

private:
    Fensterblattumgebung blattumgebung_;
    Detailfenster details_;
    Belegschaftsfenster belegschaft_;
};

// The workforce windows of a handle that direkteZusatzfenster built.
inline Belegschaftsfenster& belegschaftsfensterVon(Zusatzfenster& zusatz) {
    return static_cast<DirekteZusatzfenster&>(zusatz).belegschaft();
}

// The Zusatzfabrik of a program that links both windows.
std::unique_ptr<Zusatzfenster> direkteZusatzfenster(const Zusatzumgebung& umgebung);

} // namespace brivano
