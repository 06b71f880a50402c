#include "Eingabe.h"

#include "Echo.h"
#include "berechnung/Eingaben.h"
#include "export/Beispielsaetze.h"
#include "settings/Betragspruefung.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace brivano {

namespace {

std::string zitiert(std::string_view wert) {
    return "\"" + echo(wert) + "\"";
}

// Equal texts; the list texts are short, a comparison of their bytes beats a library call.
bool gleich(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// A cell's text into an input: appended to the emptied text, which keeps its storage and needs
// none of the checks of a replacement. A batch does this for every cell of every line.
void uebernehmen(std::string& ziel, std::string_view text) {
    ziel.clear();
    ziel.append(text);
}

// What is wrong with a value that an input does not take; setzeEingabe names the input, so that
// each input's name stands once, in its entry of `felder`.
class Unzulaessig : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One of fixed texts, as a list without free text offers them.
template <std::size_t N>
std::string_view ausListe(std::string_view wert, const std::array<std::string_view, N>& liste,
                          std::string_view beschreibung) {
    if (std::none_of(liste.begin(), liste.end(),
                     [wert](std::string_view eintrag) { return gleich(eintrag, wert); })) {
        throw Unzulaessig(zitiert(wert) +
                          " ist nicht erlaubt, erlaubt: " + std::string(beschreibung));
    }
    return wert;
}

bool jaNein(std::string_view wert) {
    return ausListe<2>(wert, {"ja", "nein"}, "ja, nein") == "ja";
}

// The dialog's amount check (geprueftesBetragsfeld) for an input.
std::string betrag(std::string_view text) {
    double zahl = 0;
    try {
        zahl = textZuZahl(text);
    } catch (const Rechenfehler&) {
        throw Unzulaessig(zitiert(text) + " ist kein Betrag (deutsches Format, z. B. 1500,50)");
    }
    return gepruefterBetrag(text, zahl);
}

constexpr std::array<std::string_view, 21> kinderfreibetraege = {
    "0",   "0,5", "1",   "1,5", "2",   "2,5", "3",   "3,5", "4",   "4,5", "5",
    "5,5", "6",   "6,5", "7",   "7,5", "8",   "8,5", "9",   "9,5", "10"};

// An entry of kinderfreibetraege, found without a search through the list: a digit, a digit
// and ",5", or "10".
bool kinderfreibetrag(std::string_view w) {
    const auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    return (w.size() == 1 && ziffer(w[0])) ||
           (w.size() == 3 && ziffer(w[0]) && w[1] == ',' && w[2] == '5') || gleich(w, "10");
}

// The hours of a text of one or two digits, as the hours list holds them.
int stunden(std::string_view text) {
    int zahl = 0;
    for (const char c : text) {
        zahl = zahl * 10 + (c - '0');
    }
    return zahl;
}

// The hours list offers "0" up to the regular hours; which of them is allowed is settled
// once the regular hours are known (vervollstaendigen).
void setzeStundenreduktion(Beispieleingabe& e, std::string_view wert) {
    const bool ganzzahl =
        !wert.empty() && wert.size() <= 2 &&
        std::all_of(wert.begin(), wert.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        !(wert.size() == 2 && wert.front() == '0');
    if (!ganzzahl || stunden(wert) > 40) {
        throw Unzulaessig(zitiert(wert) + " ist keine Stundenzahl von 0 bis 40");
    }
    uebernehmen(e.rechnung.Stundenreduktion, wert);
}

// The inputs of the calculation take their names from its table of inputs (eingabeangaben);
// the others, which cannot fail a calculation, are named here.
constexpr std::array<Eingabefeld, 16> felder = {{
    {eingabename(Eingabe::Bruttomonatsentgelt), "Text", "0",
     "Bruttomonatsentgelt wie im Fenster getippt (deutsches Format, z. B. 2500,50)",
     [](Beispieleingabe& e, std::string_view w) { uebernehmen(e.rechnung.Bruttomonatsentgelt, w); },
     [](const Beispieleingabe& e) { return e.rechnung.Bruttomonatsentgelt; }},
    {"regelarbeitszeit", "35, 40", "35", "regelmäßige Wochenstunden",
     [](Beispieleingabe& e, std::string_view w) {
         e.rechnung.Stunden35 = ausListe<2>(w, {"35", "40"}, "35, 40") == "35";
     },
     [](const Beispieleingabe& e) { return std::string(e.rechnung.Stunden35 ? "35" : "40"); }},
    {eingabename(Eingabe::Stundenreduktion), "0 bis Regelarbeitszeit", "0",
     "ausfallende Wochenstunden", setzeStundenreduktion,
     [](const Beispieleingabe& e) { return e.rechnung.Stundenreduktion; }},
    {"gebiet", "west, ost", "west",
     "Beitragsbemessungsgrenze: west = 5400 €, ost = 4550 € im Monat",
     [](Beispieleingabe& e, std::string_view w) {
         e.BBGZ_Ost = ausListe<2>(w, {"west", "ost"}, "west, ost") == "ost";
     },
     [](const Beispieleingabe& e) { return std::string(e.BBGZ_Ost ? "ost" : "west"); }},
    {eingabename(Eingabe::Steuerklasse), "1 bis 6", "3", "Steuerklasse",
     [](Beispieleingabe& e, std::string_view w) {
         uebernehmen(e.einstellungen.Steuerklasse,
                     ausListe<6>(w, {"1", "2", "3", "4", "5", "6"}, "1 bis 6"));
     },
     [](const Beispieleingabe& e) { return e.einstellungen.Steuerklasse; }},
    {eingabename(Eingabe::Kindfrei), "0, 0,5, 1, … 10", "0", "Zahl der Kinderfreibeträge",
     [](Beispieleingabe& e, std::string_view w) {
         uebernehmen(e.einstellungen.Kindfrei,
                     kinderfreibetrag(w) ? w
                                         : ausListe(w, kinderfreibetraege, "0, 0,5, 1, 1,5, … 10"));
     },
     [](const Beispieleingabe& e) { return e.einstellungen.Kindfrei; }},
    {eingabename(Eingabe::Kirche), "0, 8, 9", "0", "Kirchensteuer in %",
     [](Beispieleingabe& e, std::string_view w) {
         uebernehmen(e.einstellungen.Kirche, ausListe<3>(w, {"0", "8", "9"}, "0, 8, 9"));
     },
     [](const Beispieleingabe& e) { return e.einstellungen.Kirche; }},
    {"lohnsteuertabelle", "allgemein, besonders", "allgemein",
     "allgemeine oder besondere Lohnsteuertabelle (besonders: ohne Sozialabgaben)",
     [](Beispieleingabe& e, std::string_view w) {
         e.einstellungen.LSTTAB =
             ausListe<2>(w, {"allgemein", "besonders"}, "allgemein, besonders") == "besonders";
     },
     [](const Beispieleingabe& e) {
         return std::string(e.einstellungen.LSTTAB ? "besonders" : "allgemein");
     }},
    {"krankenversicherung", "gesetzlich, privat", "gesetzlich",
     "gesetzlich versichert oder privat (dann mit --kv-beitrag)",
     [](Beispieleingabe& e, std::string_view w) {
         e.einstellungen.KV =
             ausListe<2>(w, {"gesetzlich", "privat"}, "gesetzlich, privat") == "gesetzlich";
     },
     [](const Beispieleingabe& e) {
         return std::string(e.einstellungen.KV ? "gesetzlich" : "privat");
     }},
    {eingabename(Eingabe::KV_Beitrag), "Betrag", "keiner",
     "Monatsbeitrag der privaten Krankenversicherung in €; ohne ihn scheitert die Rechnung "
     "bei privater Versicherung wie im Fenster",
     [](Beispieleingabe& e, std::string_view w) { e.einstellungen.KV_Beitrag = betrag(w); },
     // Statutory insurance has no premium; its field may hold the dialog's hint.
     [](const Beispieleingabe& e) {
         return e.einstellungen.KV ? std::string() : e.einstellungen.KV_Beitrag;
     }},
    {eingabename(Eingabe::Freibetrag), "Betrag", "0",
     "eingetragener Freibetrag (Jahresbetrag in €)",
     [](Beispieleingabe& e, std::string_view w) { e.einstellungen.Freibetrag = betrag(w); },
     [](const Beispieleingabe& e) { return e.einstellungen.Freibetrag; }},
    {eingabename(Eingabe::Einmal), "Betrag", "0", "aktuelle Einmalzahlung in €",
     [](Beispieleingabe& e, std::string_view w) { e.einstellungen.Einmal = betrag(w); },
     [](const Beispieleingabe& e) { return e.einstellungen.Einmal; }},
    {eingabename(Eingabe::Summe_Einmal), "Betrag", "0",
     "Summe der in diesem Jahr schon abgerechneten Einmalzahlungen in €",
     [](Beispieleingabe& e, std::string_view w) { e.einstellungen.Summe_Einmal = betrag(w); },
     [](const Beispieleingabe& e) { return e.einstellungen.Summe_Einmal; }},
    {"ueber-23", "ja, nein", "ja", "über 23 Jahre alt (Pflegezuschlag für Kinderlose)",
     [](Beispieleingabe& e, std::string_view w) { e.einstellungen.Pflegezu = jaNein(w); },
     [](const Beispieleingabe& e) {
         return std::string(e.einstellungen.Pflegezu ? "ja" : "nein");
     }},
    {"sachsen", "ja, nein", "nein",
     "Sonderregel Pflegebeitrag Sachsen; wählt wie im Fenster das Gebiet ost",
     [](Beispieleingabe& e, std::string_view w) { e.einstellungen.Sachsen = jaNein(w); },
     [](const Beispieleingabe& e) { return std::string(e.einstellungen.Sachsen ? "ja" : "nein"); }},
    {"name", "Text", "Beispiel", "Name des Beispiels in den Zeilen von KUG.txt und ABGABEN.txt",
     [](Beispieleingabe& e, std::string_view w) { uebernehmen(e.name, w); },
     [](const Beispieleingabe& e) { return beispielName(e.name); }},
}};

std::size_t platz(const Eingabefeld& feld) {
    return static_cast<std::size_t>(&feld - felder.data());
}

} // namespace

static_assert(felder.size() <= 32, "Beispieleingabe::gegeben holds one bit per input");

void zuruecksetzen(Beispieleingabe& eingabe, const Beispieleingabe& basis, bool texte) {
    const auto text = [texte](std::string& ziel, const std::string& quelle) {
        if (texte && !gleich(ziel, quelle)) {
            ziel = quelle;
        }
    };
    Rechnung& r = eingabe.rechnung;
    const Rechnung& rb = basis.rechnung;
    r.Stunden35 = rb.Stunden35;
    text(r.Stundenreduktion, rb.Stundenreduktion);
    text(r.Bruttomonatsentgelt, rb.Bruttomonatsentgelt);
    r.Reststunden = rb.Reststunden;
    r.Regelarbeitszeit = rb.Regelarbeitszeit;
    r.Arbeitszeitanteil = rb.Arbeitszeitanteil;
    r.LSt_Brutto = rb.LSt_Brutto;
    r.LSt_Netto = rb.LSt_Netto;
    r.vollstaendig = rb.vollstaendig;
    Steuereinstellungen& e = eingabe.einstellungen;
    const Steuereinstellungen& eb = basis.einstellungen;
    text(e.Steuerklasse, eb.Steuerklasse);
    text(e.Kindfrei, eb.Kindfrei);
    text(e.Kirche, eb.Kirche);
    e.LSTTAB = eb.LSTTAB;
    e.KV = eb.KV;
    text(e.KV_Beitrag, eb.KV_Beitrag);
    text(e.Freibetrag, eb.Freibetrag);
    text(e.Einmal, eb.Einmal);
    text(e.Summe_Einmal, eb.Summe_Einmal);
    e.Pflegezu = eb.Pflegezu;
    e.Sachsen = eb.Sachsen;
    eingabe.BBGZ_Ost = basis.BBGZ_Ost;
    text(eingabe.name, basis.name);
    eingabe.gegeben = basis.gegeben;
}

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

std::vector<std::string> eingabenDaten(const Beispieleingabe& eingabe) {
    std::vector<std::string> daten;
    daten.reserve(felder.size());
    for (const Eingabefeld& feld : felder) {
        daten.push_back(feld.lesen(eingabe));
    }
    return daten;
}

std::vector<std::string> eingabenKopf() {
    std::vector<std::string> kopf;
    for (const Eingabefeld& feld : felder) {
        kopf.emplace_back(feld.name);
    }
    return kopf;
}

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

void setzeEingabe(Beispieleingabe& eingabe, const Eingabefeld& feld, std::string_view wert,
                  bool ersetzen) {
    const std::size_t p = platz(feld);
    if (eingabe.gegeben[p] && !ersetzen) {
        throw Eingabefehler(std::string(feld.name), "zweimal angegeben");
    }
    try {
        feld.setzen(eingabe, wert);
    } catch (const Unzulaessig& f) {
        throw Eingabefehler(std::string(feld.name), f.what());
    }
    eingabe.gegeben[p] = true;
}

void vervollstaendigen(Beispieleingabe& e) {
    Rechnung& r = e.rechnung;
    const int regel = r.Stunden35 ? 35 : 40;
    const int reduktion = stunden(r.Stundenreduktion);
    if (reduktion > regel) {
        throw Eingabefehler(std::string(eingabename(Eingabe::Stundenreduktion)),
                            zitiert(r.Stundenreduktion) +
                                " ist mehr als die Regelarbeitszeit von " + std::to_string(regel) +
                                " Stunden");
    }
    r.Reststunden = static_cast<std::int16_t>(regel - reduktion);
    if (e.einstellungen.Sachsen) {
        if (istGegeben(e, *findeEingabefeld("gebiet")) && !e.BBGZ_Ost) {
            throw Eingabefehler("sachsen", "die Sonderregel Sachsen gilt nur mit dem Gebiet ost; "
                                           "im Fenster wählt sie Ost, und West schaltet sie ab");
        }
        e.BBGZ_Ost = true;
    }
}

std::string geprueftesBetragsfeld(std::string_view feld, std::string_view text) {
    try {
        return betrag(text);
    } catch (const Unzulaessig& f) {
        throw Eingabefehler(std::string(feld), f.what());
    }
}

} // namespace brivano
