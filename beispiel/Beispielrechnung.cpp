#include "Beispielrechnung.h"

#include "Echo.h"
#include "Eingabefehler.h"
#include "berechnung/Eingaben.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace brivano {

namespace {

// Without a premium the private insurance's field holds the settings dialog's hint, which the
// user never typed: that is said in plain words.
Rechenfehler ursache(const Beispieleingabe& e, const Rechenfehler& f) {
    if (f.eingabe() == Eingabe::KV_Beitrag && e.einstellungen.KV_Beitrag == KV_Beitrag_Hinweis) {
        return Rechenfehler(f.grund(), "private Krankenversicherung ohne Monatsbeitrag",
                            Eingabe::KV_Beitrag);
    }
    return f;
}

// rechnen into a result that holds nothing yet, for Zeilenrechnung's own, which it need not
// build and move for each line.
void rechnenIn(Rechenergebnis& ergebnis, Beispieleingabe& eingabe, Rechenvorrat* vorrat) {
    const Rechenstand stand = BERECHNEN(eingabe.rechnung, eingabe.einstellungen, eingabe.BBGZ_Ost,
                                        ergebnis.abgaben, vorrat);
    ergebnis.vollstaendig = stand.vollstaendig();
    if (stand.ursache) {
        ergebnis.fehler = ursache(eingabe, *stand.ursache);
    }
}

} // namespace

Rechenergebnis rechnen(Beispieleingabe& eingabe, Rechenvorrat* vorrat) {
    Rechenergebnis ergebnis;
    rechnenIn(ergebnis, eingabe, vorrat);
    return ergebnis;
}

Zeilenausgang Zeilenrechnung::rechnen(std::span<const Eingabefeld* const> spalten,
                                      std::span<const std::string_view> zellen) {
    Zeilenausgang ausgang;
    if (zellen.size() != spalten.size()) {
        if (zellen.size() < spalten.size()) {
            // The first input missing; a column left out (nullptr) is no input.
            const auto fehlt =
                std::find_if(spalten.begin() + static_cast<std::ptrdiff_t>(zellen.size()),
                             spalten.end(), [](const Eingabefeld* f) { return f != nullptr; });
            // Only columns left out missing: no input to name, so the message says what it is.
            ausgang.spalte = fehlt != spalten.end() ? (*fehlt)->name : std::string_view();
            const std::string anzahl = std::to_string(zellen.size()) + " von " +
                                       std::to_string(spalten.size()) + " Feldern";
            ausgang.text = fehlt != spalten.end() ? "fehlt (die Zeile hat " + anzahl + ")"
                                                  : "die Zeile hat nur " + anzahl;
        } else {
            ausgang.text = std::to_string(zellen.size()) + " Felder, die Kopfzeile nennt nur " +
                           std::to_string(spalten.size()) + " Spalten";
        }
        return ausgang;
    }
    // The texts of the inputs change only by cells: those that the line before gave and this
    // line leaves empty are set back to the basis's once the cells are set, the others are set
    // anew or were the basis's already.
    zuruecksetzen(eingabe_, basis_, false);
    // A cell replaces the basis's value, for this line only. A refused line is told without an
    // exception: a batch has many of them, and a throw costs as much as two lines.
    const Zellensatz satz = zellenSetzen(eingabe_, spalten, zellen);
    texteZuruecksetzen(eingabe_, basis_, gesetzt_ & ~satz.gesetzt);
    gesetzt_ = satz.gesetzt;
    if (satz.abgelehnt < zellen.size()) {
        ausgang.spalte = spalten[satz.abgelehnt]->name;
        ausgang.text = ablehnungstext(satz.ablehnung, zellen[satz.abgelehnt]);
        return ausgang;
    }
    if (const std::optional<Eingabefehler> fehler = vervollstaendigungsfehler(eingabe_)) {
        // The name as the table of inputs spells it, which outlives the failure.
        const Eingabefeld* feld = findeEingabefeld(fehler->feld());
        ausgang.spalte = feld != nullptr ? feld->name : std::string_view();
        ausgang.text = fehler->what();
        return ausgang;
    }
    rechnenIn(ausgang.ergebnis, eingabe_, &vorrat_);
    if (!ausgang.ergebnis.vollstaendig) {
        ausgang.spalte = eingabename(ausgang.ergebnis.fehler->eingabe());
        ausgang.text = rechenfehlertext(*ausgang.ergebnis.fehler);
    }
    return ausgang;
}

} // namespace brivano
