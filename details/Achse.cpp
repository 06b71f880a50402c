#include "Achse.h"

#include <cmath>
#include <initializer_list>

namespace brivano {

Achsteilung schoeneAchse(double unten, double oben) {
    if (!(oben > unten)) {
        oben = unten + 1; // a flat series still gets an axis
    }
    // Starting one power of ten below the whole range, the steps grow until five cover it.
    double zehner = std::pow(10.0, std::floor(std::log10(oben - unten)) - 1);
    for (;;) {
        for (const double faktor : {1.0, 2.0, 2.5, 5.0}) {
            const double schritt = faktor * zehner;
            const double von = std::floor(unten / schritt) * schritt;
            const double bis = std::ceil(oben / schritt) * schritt;
            const int stufen = static_cast<int>(std::lround((bis - von) / schritt));
            if (stufen <= 5) {
                return {von, bis, schritt, stufen + 1};
            }
        }
        zehner *= 10;
    }
}

} // namespace brivano
