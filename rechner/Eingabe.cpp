/*
 * Holds the table of inputs that describe one example calculation, and the functions that fill a
 * Beispieleingabe from it. A caller begins with startzustand(), looks each input up by name and
 * hands its text to setzeEingabe(), which runs the row's own check and records that the input was
 * given. vervollstaendigen() comes last, because it settles the rules that join two inputs and
 * derives the remaining hours. Input that breaks a rule is reported as an Eingabefehler carrying
 * the name of the field.
 */
#include "Eingabe.h"

#include "Echo.h"
#include "settings/Betragspruefung.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <algorithm>
#include <array>

namespace brivano::rechner {

namespace {

std::string zitiert(std::string_view wert) {
    return "\"" + echo(wert) + "\"";
}

// One of fixed texts, as a list without free text offers them.
template <std::size_t N>
std::string_view ausListe(std::string_view feld, std::string_view wert,
                          const std::array<std::string_view, N>& liste,
                          std::string_view beschreibung) {
    // The comparison is exact, so "01" or " 1" is refused where "1" is allowed. What comes back is
    // a view of the caller's own text, not of the list, and lives only as long as that text.
    if (std::find(liste.begin(), liste.end(), wert) == liste.end()) {
        throw Eingabefehler(std::string(feld), zitiert(wert) + " ist nicht erlaubt, erlaubt: " +
                                                   std::string(beschreibung));
    }
    return wert;
}

bool jaNein(std::string_view feld, std::string_view wert) {
    return ausListe<2>(feld, wert, {"ja", "nein"}, "ja, nein") == "ja";
}

// Halves are written with a decimal comma: "0,5" is found, while "0.5" and "1,0" are not.
constexpr std::array<std::string_view, 21> kinderfreibetraege = {
    "0",   "0,5", "1",   "1,5", "2",   "2,5", "3",   "3,5", "4",   "4,5", "5",
    "5,5", "6",   "6,5", "7",   "7,5", "8",   "8,5", "9",   "9,5", "10"};

// The hours list offers "0" up to the regular hours; which of them is allowed is settled
// once the regular hours are known (vervollstaendigen).
void setzeStundenreduktion(Beispieleingabe& e, std::string_view wert) {
    // One or two digits without a leading zero: "0" and "35" pass, "07", "+5" and an empty text do
    // not. This has to be settled before std::stoi below, which would throw its own exception on a
    // text without digits.
    const bool ganzzahl =
        !wert.empty() && wert.size() <= 2 &&
        std::all_of(wert.begin(), wert.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        !(wert.size() == 2 && wert.front() == '0');
    if (!ganzzahl || std::stoi(std::string(wert)) > 40) {
        throw Eingabefehler("stundenreduktion",
                            zitiert(wert) + " ist keine Stundenzahl von 0 bis 40");
    }
    e.rechnung.Stundenreduktion = std::string(wert);
}

// A row's position is also its bit in Beispieleingabe::gegeben. The third text of a row only
// states the default for the reader: startzustand() sets the values itself, so a changed default
// has to be changed in both places.
constexpr std::array<Eingabefeld, 16> felder = {{
    {"brutto", "Text", "0",
     "Bruttomonatsentgelt wie im Fenster getippt (deutsches Format, z. B. 2500,50)",
     [](Beispieleingabe& e, std::string_view w) { e.rechnung.Bruttomonatsentgelt = w; }},
    {"regelarbeitszeit", "35, 40", "35", "regelmäßige Wochenstunden",
     [](Beispieleingabe& e, std::string_view w) {
         e.rechnung.Stunden35 = ausListe<2>("regelarbeitszeit", w, {"35", "40"}, "35, 40") == "35";
     }},
    {"stundenreduktion", "0 bis Regelarbeitszeit", "0", "ausfallende Wochenstunden",
     setzeStundenreduktion},
    {"gebiet", "west, ost", "west",
     "Beitragsbemessungsgrenze: west = 5400 €, ost = 4550 € im Monat",
     [](Beispieleingabe& e, std::string_view w) {
         e.BBGZ_Ost = ausListe<2>("gebiet", w, {"west", "ost"}, "west, ost") == "ost";
     }},
    {"steuerklasse", "1 bis 6", "3", "Steuerklasse",
     [](Beispieleingabe& e, std::string_view w) {
         e.einstellungen.Steuerklasse =
             ausListe<6>("steuerklasse", w, {"1", "2", "3", "4", "5", "6"}, "1 bis 6");
     }},
    {"kinderfreibetrag", "0, 0,5, 1, … 10", "0", "Zahl der Kinderfreibeträge",
     [](Beispieleingabe& e, std::string_view w) {
         e.einstellungen.Kindfrei =
             ausListe("kinderfreibetrag", w, kinderfreibetraege, "0, 0,5, 1, 1,5, … 10");
     }},
    {"kirchensteuer", "0, 8, 9", "0", "Kirchensteuer in %",
     [](Beispieleingabe& e, std::string_view w) {
         e.einstellungen.Kirche = ausListe<3>("kirchensteuer", w, {"0", "8", "9"}, "0, 8, 9");
     }},
    {"lohnsteuertabelle", "allgemein, besonders", "allgemein",
     "allgemeine oder besondere Lohnsteuertabelle (besonders: ohne Sozialabgaben)",
     [](Beispieleingabe& e, std::string_view w) {
         e.einstellungen.LSTTAB = ausListe<2>("lohnsteuertabelle", w, {"allgemein", "besonders"},
                                              "allgemein, besonders") == "besonders";
     }},
    {"krankenversicherung", "gesetzlich, privat", "gesetzlich",
     "gesetzlich versichert oder privat (dann mit --kv-beitrag)",
     [](Beispieleingabe& e, std::string_view w) {
         e.einstellungen.KV = ausListe<2>("krankenversicherung", w, {"gesetzlich", "privat"},
                                          "gesetzlich, privat") == "gesetzlich";
     }},
    {"kv-beitrag", "Betrag", "keiner",
     "Monatsbeitrag der privaten Krankenversicherung in €; ohne ihn scheitert die Rechnung "
     "bei privater Versicherung wie im Fenster",
     [](Beispieleingabe& e, std::string_view w) {
         e.einstellungen.KV_Beitrag = geprueftesBetragsfeld("kv-beitrag", w);
     }},
    {"freibetrag", "Betrag", "0", "eingetragener Freibetrag (Jahresbetrag in €)",
     [](Beispieleingabe& e, std::string_view w) {
         e.einstellungen.Freibetrag = geprueftesBetragsfeld("freibetrag", w);
     }},
    {"einmalzahlung", "Betrag", "0", "aktuelle Einmalzahlung in €",
     [](Beispieleingabe& e, std::string_view w) {
         e.einstellungen.Einmal = geprueftesBetragsfeld("einmalzahlung", w);
     }},
    {"bisherige-einmalzahlungen", "Betrag", "0",
     "Summe der in diesem Jahr schon abgerechneten Einmalzahlungen in €",
     [](Beispieleingabe& e, std::string_view w) {
         e.einstellungen.Summe_Einmal = geprueftesBetragsfeld("bisherige-einmalzahlungen", w);
     }},
    {"ueber-23", "ja, nein", "ja", "über 23 Jahre alt (Pflegezuschlag für Kinderlose)",
     [](Beispieleingabe& e, std::string_view w) {
         e.einstellungen.Pflegezu = jaNein("ueber-23", w);
     }},
    {"sachsen", "ja, nein", "nein",
     "Sonderregel Pflegebeitrag Sachsen; wählt wie im Fenster das Gebiet ost",
     [](Beispieleingabe& e, std::string_view w) {
         e.einstellungen.Sachsen = jaNein("sachsen", w);
     }},
    {"name", "Text", "Beispiel", "Name des Beispiels in den Zeilen von KUG.txt und ABGABEN.txt",
     [](Beispieleingabe& e, std::string_view w) { e.name = w; }},
}};

// The index comes from the row's address, so `feld` must be an element of `felder` itself, as
// eingabefelder() and findeEingabefeld() hand out. A copy of a row would give a meaningless index.
std::size_t platz(const Eingabefeld& feld) {
    return static_cast<std::size_t>(&feld - felder.data());
}

} // namespace

static_assert(felder.size() <= 32, "Beispieleingabe::gegeben holds one bit per input");

// Writes the defaults straight into the record instead of going through setzeEingabe(), so they do
// not count as given and a first value for an input is not taken for a repetition. The "0" for the
// hours also gives vervollstaendigen() a number to read when none was entered.
Beispieleingabe startzustand() {
    Beispieleingabe e;
    e.rechnung.Stunden35 = true;
    e.rechnung.Stundenreduktion = "0";
    e.rechnung.Bruttomonatsentgelt = "0";
    e.einstellungen.Steuerklasse = "3";
    e.einstellungen.Kindfrei = "0";
    e.einstellungen.Kirche = "0";
    return e;
}

std::span<const Eingabefeld> eingabefelder() {
    return felder;
}

// Names must match exactly; an unknown one gives nullptr, which the caller has to check before
// using the result.
const Eingabefeld* findeEingabefeld(std::string_view name) {
    for (const Eingabefeld& feld : felder) {
        if (feld.name == name) {
            return &feld;
        }
    }
    return nullptr;
}

bool istGegeben(const Beispieleingabe& eingabe, const Eingabefeld& feld) {
    return eingabe.gegeben.test(platz(feld));
}

// Without `ersetzen` a second value for the same input is refused; with it the later value
// replaces the earlier one.
void setzeEingabe(Beispieleingabe& eingabe, const Eingabefeld& feld, std::string_view wert,
                  bool ersetzen) {
    const std::size_t p = platz(feld);
    if (eingabe.gegeben.test(p) && !ersetzen) {
        throw Eingabefehler(std::string(feld.name), "zweimal angegeben");
    }
    // The setter comes before the mark: when it throws, the input is not newly marked as given,
    // and the setters check a text before they assign it.
    feld.setzen(eingabe, wert);
    eingabe.gegeben.set(p);
}

// Needs all inputs to be in place, since their order is free: a reduction of 38 hours is right
// with 40 regular hours and too much with 35.
void vervollstaendigen(Beispieleingabe& e) {
    Rechnung& r = e.rechnung;
    const int regel = r.Stunden35 ? 35 : 40;
    // Relies on the text being a plain number, which the start value and the setter both ensure.
    const int reduktion = std::stoi(r.Stundenreduktion);
    if (reduktion > regel) {
        throw Eingabefehler("stundenreduktion", zitiert(r.Stundenreduktion) +
                                                    " ist mehr als die Regelarbeitszeit von " +
                                                    std::to_string(regel) + " Stunden");
    }
    // With 35 regular hours and a reduction of 10, 25 remain. The check above keeps the result
    // from going below 0.
    r.Reststunden = static_cast<std::int16_t>(regel - reduktion);
    if (e.einstellungen.Sachsen) {
        // Only a west that was actually entered contradicts Sachsen; the west of the start state
        // gives way to ost below. The lookup is dereferenced unchecked, so the table must keep a
        // row named "gebiet".
        if (istGegeben(e, *findeEingabefeld("gebiet")) && !e.BBGZ_Ost) {
            throw Eingabefehler("sachsen", "die Sonderregel Sachsen gilt nur mit dem Gebiet ost; "
                                           "im Fenster wählt sie Ost, und West schaltet sie ab");
        }
        e.BBGZ_Ost = true;
    }
}

std::string geprueftesBetragsfeld(std::string_view feld, std::string_view text) {
    try {
        // The number itself is dropped. The call is made for its Rechenfehler, which becomes an
        // error naming the input field; the stored text is the one gepruefterBetrag() returns.
        textZuZahl(text);
    } catch (const Rechenfehler&) {
        throw Eingabefehler(std::string(feld),
                            zitiert(text) + " ist kein Betrag (deutsches Format, z. B. 1500,50)");
    }
    return gepruefterBetrag(text);
}

} // namespace brivano::rechner
