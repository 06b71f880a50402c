/*
 * Converts the class text to a whole number before checking its range, so "7" converts but is
 * still refused.
 */
#include "Steuerklasse.h"

#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

namespace brivano {

int steuerklasseAllgemein(std::string_view text) {
    const int klasse = textZuGanzzahl(text, Eingabe::Steuerklasse);
    if (klasse < 1 || klasse > 6) {
        ausserhalbListe("Steuerklasse außerhalb 1..6", Eingabe::Steuerklasse);
    }
    return klasse;
}

} // namespace brivano
