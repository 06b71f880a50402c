/*
 * Calculates one example once per tax class and, when a spouse's gross is given, for the couple's
 * pairs of classes too. klassenvergleichErmitteln drives it: the six class rows are worked out
 * first, and each pair then takes the employee's side from those rows, so that only the spouse's
 * side is calculated again. The best household is known only after the last pair, which is why the
 * distances are filled in a second pass. Nothing is kept between calls.
 */
#include "Klassenvergleich.h"

#include "Abbruchtext.h"
#include "Eingaben.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Rundung.h"
#include "zahltext/Zahltext.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace brivano {

namespace {

constexpr std::array<const char*, 6> roemisch = {"I", "II", "III", "IV", "V", "VI"};
constexpr std::array<const char*, 6> klassentext = {"1", "2", "3", "4", "5", "6"};

// The couple's choices, the employee's class first: the pairs a married couple could have on
// their tax cards.
constexpr std::array<std::pair<int, int>, 3> paarwahl = {{{3, 5}, {4, 4}, {5, 3}}};

struct Lauf {
    Rechnung rechnung;
    Rechenstand stand;
    std::string abbruch;
};

// Takes its own copy of the calculation, because BERECHNEN writes its results into it and the
// caller uses the same inputs for the next class. The text in `abbruch` stays empty unless the run
// reports a cause; `bruttoTitel` lets that text tell the employee's gross from the spouse's.
Lauf rechnen(Rechnung rechnung, const Steuereinstellungen& einstellungen, bool BBGZ_Ost,
             std::string_view bruttoTitel) {
    Lauf lauf{std::move(rechnung), {}, {}};
    Abgaben abgaben;
    lauf.stand = BERECHNEN(lauf.rechnung, einstellungen, BBGZ_Ost, abgaben);
    if (lauf.stand.ursache) {
        lauf.abbruch = abbruchtext(*lauf.stand.ursache, lauf.rechnung, einstellungen, bruttoTitel);
    }
    return lauf;
}

// The class is the place in the list plus one: "3" stands at index 2 and gives 3. Any other text,
// the empty one included, gives 0, which equals no class and so marks no row.
int klasseVon(const std::string& text) {
    const auto platz = std::find(klassentext.begin(), klassentext.end(), text);
    return platz == klassentext.end() ? 0 : static_cast<int>(platz - klassentext.begin()) + 1;
}

} // namespace

Rechnung ehegattenrechnung(const Rechnung& rechnung, const Ehegatte& ehegatte) {
    Rechnung partner;
    partner.Stunden35 = rechnung.Stunden35;
    partner.Stundenreduktion = "0";
    partner.Reststunden = rechnung.Stunden35 ? 35 : 40;
    partner.Bruttomonatsentgelt = ehegatte.Bruttomonatsentgelt;
    return partner;
}

Steuereinstellungen ehegatteneinstellungen(const Steuereinstellungen& einstellungen,
                                           const Ehegatte& ehegatte) {
    Steuereinstellungen e = einstellungen;
    if (!ehegatte.Kirche.empty()) {
        e.Kirche = ehegatte.Kirche;
    }
    // Counted twice, the employee's payment would raise the household's cash by itself.
    e.Einmal = "0";
    e.Summe_Einmal = "0";
    e.Freibetrag = "0";
    return e;
}

Klassenvergleich klassenvergleichErmitteln(const Rechnung& rechnung,
                                           const Steuereinstellungen& einstellungen, bool BBGZ_Ost,
                                           const Ehegatte& ehegatte) {
    Klassenvergleich v;
    v.Regelarbeitszeit = rechnung.Stunden35 ? 35 : 40;
    v.Reststunden = rechnung.Reststunden;
    const int eingestellt = klasseVon(einstellungen.Steuerklasse); // 0 while none is chosen

    // Only the inputs go into each run: every figure is worked out anew.
    Rechnung eingabe;
    eingabe.Stunden35 = rechnung.Stunden35;
    eingabe.Stundenreduktion = rechnung.Stundenreduktion;
    eingabe.Bruttomonatsentgelt = rechnung.Bruttomonatsentgelt;
    eingabe.Reststunden = rechnung.Reststunden;

    // One copy serves all six runs; only its class is overwritten in each pass.
    Steuereinstellungen e = einstellungen;
    std::array<double, 6> lohnsteuer{}; // of the run for the hours worked, for the couple
    for (std::size_t i = 0; i < v.klassen.size(); ++i) {
        e.Steuerklasse = klassentext[i];
        const Lauf lauf = rechnen(eingabe, e, BBGZ_Ost, angabe(Eingabe::Bruttomonatsentgelt).titel);
        const int klasse = static_cast<int>(i) + 1;
        // The values follow the order of the members of Klassenzeile; a member added there in
        // between would shift them.
        v.klassen[i] = {
            klasse,       roemisch[i],         klasse == eingestellt, lauf.stand.vollstaendig(),
            lauf.abbruch, lauf.rechnung.felder};
        lohnsteuer[i] = lauf.rechnung.zwischen.reduziert.abgaben.Lohnsteuer;
    }
    if (ehegatte.Bruttomonatsentgelt.empty()) {
        return v;
    }

    const Rechnung partner = ehegattenrechnung(rechnung, ehegatte);
    Steuereinstellungen ep = ehegatteneinstellungen(einstellungen, ehegatte);
    std::optional<double> bester;
    std::vector<double> haushalt;
    for (const auto& [klasse, klasseEhegatte] : paarwahl) {
        // Class 3 is found at index 2. The reference stays valid while `paare` grows, since the
        // class rows sit in an array of their own.
        const Klassenzeile& selbst = v.klassen[static_cast<std::size_t>(klasse - 1)];
        Paarzeile p;
        p.Steuerklasse = klasse;
        p.SteuerklasseEhegatte = klasseEhegatte;
        p.titel = std::string(roemisch[static_cast<std::size_t>(klasse - 1)]) + "/" +
                  roemisch[static_cast<std::size_t>(klasseEhegatte - 1)];
        ep.Steuerklasse = klassentext[static_cast<std::size_t>(klasseEhegatte - 1)];
        const Lauf lauf = rechnen(partner, ep, BBGZ_Ost, "Bruttomonatsentgelt Ehegatte");
        double summe = 0;
        // Each side is filled on its own, so a pair may carry the employee's figures although the
        // spouse's run failed, and the other way round.
        if (selbst.vollstaendig) {
            p.KUG = selbst.felder.KUG_OUT;
            p.Lohnsteuer = zahlZuText(lohnsteuer[static_cast<std::size_t>(klasse - 1)]);
            p.Ueberweisung = selbst.felder.Ueberweisung;
        }
        if (lauf.stand.vollstaendig()) {
            // The spouse works full hours, so tax and net pay come from the full run, while the
            // employee's tax above was taken from the reduced one.
            p.LohnsteuerEhegatte = zahlZuText(lauf.rechnung.zwischen.voll.abgaben.Lohnsteuer);
            p.NettoEhegatte = lauf.rechnung.felder.VOLL_NETTO;
        }
        p.vollstaendig = selbst.vollstaendig && lauf.stand.vollstaendig();
        // When both sides fail, the employee's cause is the one given.
        p.abbruch = selbst.vollstaendig ? lauf.abbruch : selbst.abbruch;
        if (p.vollstaendig) {
            // The amount paid out as the window shows it, plus the spouse's net pay as shown.
            summe = textZuZahl(p.Ueberweisung) + textZuZahl(p.NettoEhegatte);
            // Two amounts in cents: their sum too, without the rest their doubles leave.
            summe = aufCentGerundet(summe);
            p.Haushalt = zahlZuText(summe);
            // The first complete pair starts the maximum itself, so no sum is compared with an
            // invented zero.
            bester = std::max(bester.value_or(summe), summe);
        }
        // An incomplete pair adds its 0 too, so that both lists keep the same indices.
        haushalt.push_back(summe);
        v.paare.push_back(std::move(p));
    }
    for (std::size_t i = 0; i < v.paare.size(); ++i) {
        if (v.paare[i].vollstaendig) {
            // `bester` is set here, since a complete pair has set it. Households of 3000 and
            // 3050.50 give -50.5 and 0; adding 0.0 turns a negative zero into a plain one.
            v.paare[i].Abstand = zahlZuText(aufCentGerundet(haushalt[i] - *bester) + 0.0);
        }
    }
    return v;
}

} // namespace brivano
