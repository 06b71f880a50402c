#include "berechnung/Pauschaltafel.h"
#include "engines/kug/KUG_Satz.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahlschreiben.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

using namespace brivano;

// Every gross in cents up to beyond the higher ceiling passes each step of the table and both
// ceilings; each class, with and without child allowance, in both regions, once filling the
// table and once taking its text. Zero, negative and non-finite grosses stay out of it.
TEST(Pauschaltafel, TextAndValueAreThoseOfKUG_SatzCut) {
    Pauschaltafel texte;
    KUG_Steuertafel tafel;
    constexpr std::array<double, 4> kindfrei = {0, 0.5, 1, 3};
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        for (int cent = -2000; cent <= 600000; cent += 997) {
            const double brutto = cent / 100.0;
            for (int klasse = 1; klasse <= 6; ++klasse) {
                for (const double kinder : kindfrei) {
                    for (const bool ost : {false, true}) {
                        const KUG_Merkmale m{klasse, kinder};
                        std::string erwartet;
                        const double wert = gekuerztZuText(KUG_Satz(brutto, m, ost), erwartet);
                        std::string feld = "alt";
                        const double ergebnis = texte.schreiben(brutto, m, ost, &tafel, feld);
                        ASSERT_EQ(feld, erwartet) << brutto << " class " << klasse;
                        ASSERT_EQ(std::bit_cast<std::uint64_t>(ergebnis),
                                  std::bit_cast<std::uint64_t>(wert))
                            << brutto << " class " << klasse;
                    }
                }
            }
        }
    }
}

TEST(Pauschaltafel, FailsWhereKUG_SatzFails) {
    Pauschaltafel texte;
    std::string feld;
    EXPECT_THROW(texte.schreiben(INFINITY, KUG_Merkmale{1, 0}, false, nullptr, feld), Rechenfehler);
    EXPECT_THROW(texte.schreiben(2500, KUG_Merkmale{7, 0}, false, nullptr, feld), Rechenfehler);
}
