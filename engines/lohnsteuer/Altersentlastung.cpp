#include "Altersentlastung.h"

#include "zahltext/Rechenfehler.h"

#include <cmath>

namespace brivano {

double altersentlastungMitStufe(double Jahresbrutto, int Entlastungsstufe) {
    // Row 0 means no relief; from row 1 the rate falls by 1.6 points and the cap by 76 euros.
    static constexpr double Entlastungsprozent[] = {
        0, 40, 38.4, 36.8, 35.2, 33.6, 32, 30.4, 28.8, 27.2, 25.6, 24, 22.4, 20.8, 19.2, 17.6, 16};
    static constexpr double Entlastungshoechstbetrag[] = {0,    1900, 1824, 1748, 1672, 1596,
                                                          1520, 1444, 1368, 1292, 1216, 1140,
                                                          1064, 988,  912,  836,  760};
    if (Entlastungsstufe > 16) {
        ausserhalbListe("Entlastungsstufe außerhalb 0..16");
    }
    // The product is the relief in cents; + 0.9 rounds it up unless under a tenth of a cent.
    double Betrag = std::floor(Jahresbrutto * Entlastungsprozent[Entlastungsstufe] + 0.9) / 100;
    const double hoechst = Entlastungshoechstbetrag[Entlastungsstufe];
    Betrag = Betrag < hoechst ? Betrag : hoechst;
    return Jahresbrutto - Betrag;
}

} // namespace brivano
