#include "Pauschaltafel.h"

#include "zahltext/Zahlschreiben.h"

#include <cstring>

namespace brivano {

double Pauschaltafel::schreiben(double brutto, const KUG_Merkmale& merkmale, bool BBGZ_Ost,
                                KUG_Steuertafel* tafel, std::string& feld) {
    const double Bemessungsbrutto = bemessungsbruttoVon(brutto, BBGZ_Ost);
    const int klasse = merkmale.Steuerklasse;
    // No gross or a class outside the tables: computed each time (a zero gross keeps the sign
    // of zero it gives its figures); so is every share before the table is laid out.
    if (!(Bemessungsbrutto > 0) || klasse < 1 || klasse > 6 ||
        (eintraege_.empty() && ++gefragt_ <= ohneTafel)) {
        return gekuerztZuText(kugSatzAusBemessung(Bemessungsbrutto, merkmale, tafel), feld);
    }
    // A multiple of 20 or a ceiling: whole tens up to the higher ceiling, so that its tenth is
    // its place, as tafelplatz finds it for any gross.
    const int platz = (klasse - 1) * tafelstufen + static_cast<int>(Bemessungsbrutto / 10);
    if (eintraege_.empty()) {
        eintraege_.resize(2 * tafelplaetze);
    }
    // The share depends on the child allowance only through the rate.
    const int satz = merkmale.Kindfrei > 0 ? 1 : 0;
    Eintrag& eintrag = eintraege_[static_cast<std::size_t>(2 * platz + satz)];
    if (eintrag.laenge != 0) {
        // Appending copies without the checks of a replacement, keeping the field's storage.
        feld.clear();
        feld.append(eintrag.text, eintrag.laenge);
        return eintrag.wert;
    }
    const double wert =
        gekuerztZuText(kugSatzAusBemessung(Bemessungsbrutto, merkmale, tafel), feld);
    if (feld.size() <= sizeof eintrag.text) {
        std::memcpy(eintrag.text, feld.data(), feld.size());
        eintrag.laenge = static_cast<std::uint8_t>(feld.size());
        eintrag.wert = wert;
    }
    return wert;
}

} // namespace brivano
