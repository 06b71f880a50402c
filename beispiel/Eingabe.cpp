#include "Eingabe.h"

#include "Echo.h"
#include "berechnung/Eingaben.h"
#include "export/Beispielsaetze.h"
#include "settings/Betragspruefung.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace brivano {

namespace {

std::string zitiert(std::string_view wert) {
    return "\"" + echo(wert) + "\"";
}

// The first and the last sizeof(Wort) bytes of two texts of length n alike (they overlap
// where n is less than twice that).
template <class Wort> bool endenGleich(const char* a, const char* b, std::size_t n) {
    Wort vornA = 0;
    Wort vornB = 0;
    Wort hintenA = 0;
    Wort hintenB = 0;
    std::memcpy(&vornA, a, sizeof(Wort));
    std::memcpy(&vornB, b, sizeof(Wort));
    std::memcpy(&hintenA, a + n - sizeof(Wort), sizeof(Wort));
    std::memcpy(&hintenB, b + n - sizeof(Wort), sizeof(Wort));
    return ((vornA ^ vornB) | (hintenA ^ hintenB)) == 0;
}

// Equal texts. The texts of the lists and of most cells are short: compared by two loads of
// fixed size that overlap in the middle, neither byte by byte nor by a library call. Inlined
// always: a call would cost as much as the comparison.
[[gnu::always_inline]] inline bool gleich(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) {
        return false;
    }
    if (n >= 8) {
        return n <= 16 ? endenGleich<std::uint64_t>(a.data(), b.data(), n) : a == b;
    }
    if (n >= 4) {
        return endenGleich<std::uint32_t>(a.data(), b.data(), n);
    }
    // Up to three characters: the first, the middle and the last cover them all.
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

// The first and the last sizeof(Wort) bytes of a text of length n into `ziel` (they overlap
// where n is less than twice that): all n bytes.
template <class Wort> void endenKopieren(char* ziel, const char* quelle, std::size_t n) {
    Wort vorn = 0;
    Wort hinten = 0;
    std::memcpy(&vorn, quelle, sizeof(Wort));
    std::memcpy(&hinten, quelle + n - sizeof(Wort), sizeof(Wort));
    std::memcpy(ziel, &vorn, sizeof(Wort));
    std::memcpy(ziel + n - sizeof(Wort), &hinten, sizeof(Wort));
}

// `text` appended to the emptied input, which keeps its storage; out of line, so that the
// setters need no frame for the library's calls.
[[gnu::noinline]] Ablehnung anhaengen(std::string& ziel, std::string_view text) {
    ziel.clear();
    ziel.append(text);
    return {};
}

// A cell's text into an input. A batch does this for every cell of every line, and the library's
// copy costs two calls: a text no longer than the input's present one and than 16 bytes (a class,
// an amount, most gross pay) is written over it in place, by loads of fixed size, after the input
// is cut to its length; any other is appended. `text` never lies in `ziel`.
[[gnu::always_inline]] inline Ablehnung uebernehmen(std::string& ziel, std::string_view text) {
    const std::size_t n = text.size();
    if (n > 16 || n > ziel.size()) {
        return anhaengen(ziel, text);
    }
    ziel.erase(n);
    char* z = ziel.data();
    const char* q = text.data();
    // One character first: a class, a church tax, most amounts.
    if (n == 1) {
        z[0] = q[0];
    } else if (n >= 8) {
        endenKopieren<std::uint64_t>(z, q, n);
    } else if (n >= 4) {
        endenKopieren<std::uint32_t>(z, q, n);
    } else if (n >= 2) {
        endenKopieren<std::uint16_t>(z, q, n);
    }
    return {};
}

constexpr Ablehnung nichtErlaubt(const char* erlaubt) {
    return {Ablehnung::Art::nichtErlaubt, erlaubt};
}

// Whether `wert` is the literal `text`: compared by loads of the literal's length, which the
// compiler knows.
template <std::size_t L>
[[gnu::always_inline]] inline bool ist(std::string_view wert, const char (&text)[L]) {
    return wert.size() == L - 1 && std::memcmp(wert.data(), text, L - 1) == 0;
}

// One of two fixed texts, as a list without free text offers them: `setzen` gets whether it is
// the first.
template <std::size_t L1, std::size_t L2, class Setzen>
[[gnu::always_inline]] inline Ablehnung ausZweien(std::string_view wert, const char (&erstes)[L1],
                                                  const char (&zweites)[L2], const char* erlaubt,
                                                  Setzen setzen) {
    if (ist(wert, erstes)) {
        setzen(true);
        return {};
    }
    if (ist(wert, zweites)) {
        setzen(false);
        return {};
    }
    return nichtErlaubt(erlaubt);
}

[[gnu::always_inline]] inline Ablehnung jaNein(bool& ziel, std::string_view wert) {
    return ausZweien(wert, "ja", "nein", "ja, nein", [&](bool ja) { ziel = ja; });
}

// An amount that is not digits alone: read as a number, out of line, so that the amounts of
// digits alone need neither its frame nor its handler.
[[gnu::noinline]] Ablehnung gelesenerBetrag(std::string& feld, std::string_view text) {
    double zahl = 0;
    try {
        zahl = textZuZahl(text);
    } catch (const Rechenfehler&) {
        return {Ablehnung::Art::keinBetrag};
    }
    return uebernehmen(feld, gepruefterBetrag(text, zahl));
}

// The dialog's amount check (gepruefterBetrag) for an input, into its field.
[[gnu::always_inline]] inline Ablehnung betrag(std::string& feld, std::string_view text) {
    if (const std::optional<std::string_view> ziffern = betragAusZiffern(text)) {
        return uebernehmen(feld, *ziffern);
    }
    return gelesenerBetrag(feld, text);
}

// One of the child allowances the list offers, "0", "0,5", "1", … "9,5", "10", found without a
// search through the list: a digit, a digit and ",5", or "10".
bool kinderfreibetrag(std::string_view w) {
    const auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    return (w.size() == 1 && ziffer(w[0])) ||
           (w.size() == 3 && ziffer(w[0]) && w[1] == ',' && w[2] == '5') || ist(w, "10");
}

// The hours of a text of one or two digits, as the hours list holds them.
int stunden(std::string_view text) {
    if (text.size() == 1) {
        return text[0] - '0';
    }
    int zahl = 0;
    for (const char c : text) {
        zahl = zahl * 10 + (c - '0');
    }
    return zahl;
}

// The hours list offers "0" up to the regular hours; which of them is allowed is settled
// once the regular hours are known (vervollstaendigen).
Ablehnung setzeStundenreduktion(Beispieleingabe& e, std::string_view wert) {
    const auto ziffer = [](char c) { return c >= '0' && c <= '9'; };
    const bool ganzzahl = (wert.size() == 1 && ziffer(wert[0])) ||
                          (wert.size() == 2 && wert[0] >= '1' && wert[0] <= '9' && ziffer(wert[1]));
    if (!ganzzahl || stunden(wert) > 40) {
        return {Ablehnung::Art::keineStundenzahl};
    }
    return uebernehmen(e.rechnung.Stundenreduktion, wert);
}

// Each entry's `platz` and `bit`.
constexpr std::array<Eingabefeld, 16> nummeriert(std::array<Eingabefeld, 16> felder) {
    for (std::size_t i = 0; i < felder.size(); ++i) {
        felder[i].platz = static_cast<std::uint8_t>(i);
        felder[i].bit = std::uint32_t{1} << i;
    }
    return felder;
}

// The inputs of the calculation take their names from its table of inputs (eingabeangaben);
// the others, which cannot fail a calculation, are named here.
constexpr std::array<Eingabefeld, 16> felder = nummeriert({{
    {eingabename(Eingabe::Bruttomonatsentgelt), "Text", "0",
     "Bruttomonatsentgelt wie im Fenster getippt (deutsches Format, z. B. 2500,50)",
     [](Beispieleingabe& e, std::string_view w) {
         return uebernehmen(e.rechnung.Bruttomonatsentgelt, w);
     },
     [](const Beispieleingabe& e) { return e.rechnung.Bruttomonatsentgelt; }},
    {"regelarbeitszeit", "35, 40", "35", "regelmäßige Wochenstunden",
     [](Beispieleingabe& e, std::string_view w) {
         return ausZweien(w, "35", "40", "35, 40",
                          [&](bool erstes) { e.rechnung.Stunden35 = erstes; });
     },
     [](const Beispieleingabe& e) { return std::string(e.rechnung.Stunden35 ? "35" : "40"); }},
    {eingabename(Eingabe::Stundenreduktion), "0 bis Regelarbeitszeit", "0",
     "ausfallende Wochenstunden", setzeStundenreduktion,
     [](const Beispieleingabe& e) { return e.rechnung.Stundenreduktion; }},
    {"gebiet", "west, ost", "west",
     "Beitragsbemessungsgrenze: west = 5400 €, ost = 4550 € im Monat",
     [](Beispieleingabe& e, std::string_view w) {
         return ausZweien(w, "west", "ost", "west, ost", [&](bool west) { e.BBGZ_Ost = !west; });
     },
     [](const Beispieleingabe& e) { return std::string(e.BBGZ_Ost ? "ost" : "west"); }},
    {eingabename(Eingabe::Steuerklasse), "1 bis 6", "3", "Steuerklasse",
     [](Beispieleingabe& e, std::string_view w) {
         return w.size() == 1 && w[0] >= '1' && w[0] <= '6'
                    ? uebernehmen(e.einstellungen.Steuerklasse, w)
                    : nichtErlaubt("1 bis 6");
     },
     [](const Beispieleingabe& e) { return e.einstellungen.Steuerklasse; }},
    {eingabename(Eingabe::Kindfrei), "0, 0,5, 1, … 10", "0", "Zahl der Kinderfreibeträge",
     [](Beispieleingabe& e, std::string_view w) {
         return kinderfreibetrag(w) ? uebernehmen(e.einstellungen.Kindfrei, w)
                                    : nichtErlaubt("0, 0,5, 1, 1,5, … 10");
     },
     [](const Beispieleingabe& e) { return e.einstellungen.Kindfrei; }},
    {eingabename(Eingabe::Kirche), "0, 8, 9", "0", "Kirchensteuer in %",
     [](Beispieleingabe& e, std::string_view w) {
         return w.size() == 1 && (w[0] == '0' || w[0] == '8' || w[0] == '9')
                    ? uebernehmen(e.einstellungen.Kirche, w)
                    : nichtErlaubt("0, 8, 9");
     },
     [](const Beispieleingabe& e) { return e.einstellungen.Kirche; }},
    {"lohnsteuertabelle", "allgemein, besonders", "allgemein",
     "allgemeine oder besondere Lohnsteuertabelle (besonders: ohne Sozialabgaben)",
     [](Beispieleingabe& e, std::string_view w) {
         return ausZweien(w, "allgemein", "besonders", "allgemein, besonders",
                          [&](bool allgemein) { e.einstellungen.LSTTAB = !allgemein; });
     },
     [](const Beispieleingabe& e) {
         return std::string(e.einstellungen.LSTTAB ? "besonders" : "allgemein");
     }},
    {"krankenversicherung", "gesetzlich, privat", "gesetzlich",
     "gesetzlich versichert oder privat (dann mit --kv-beitrag)",
     [](Beispieleingabe& e, std::string_view w) {
         return ausZweien(w, "gesetzlich", "privat", "gesetzlich, privat",
                          [&](bool gesetzlich) { e.einstellungen.KV = gesetzlich; });
     },
     [](const Beispieleingabe& e) {
         return std::string(e.einstellungen.KV ? "gesetzlich" : "privat");
     }},
    {eingabename(Eingabe::KV_Beitrag), "Betrag", "keiner",
     "Monatsbeitrag der privaten Krankenversicherung in €; ohne ihn scheitert die Rechnung "
     "bei privater Versicherung wie im Fenster",
     [](Beispieleingabe& e, std::string_view w) { return betrag(e.einstellungen.KV_Beitrag, w); },
     // Statutory insurance has no premium; its field may hold the dialog's hint.
     [](const Beispieleingabe& e) {
         return e.einstellungen.KV ? std::string() : e.einstellungen.KV_Beitrag;
     }},
    {eingabename(Eingabe::Freibetrag), "Betrag", "0",
     "eingetragener Freibetrag (Jahresbetrag in €)",
     [](Beispieleingabe& e, std::string_view w) { return betrag(e.einstellungen.Freibetrag, w); },
     [](const Beispieleingabe& e) { return e.einstellungen.Freibetrag; }},
    {eingabename(Eingabe::Einmal), "Betrag", "0", "aktuelle Einmalzahlung in €",
     [](Beispieleingabe& e, std::string_view w) { return betrag(e.einstellungen.Einmal, w); },
     [](const Beispieleingabe& e) { return e.einstellungen.Einmal; }},
    {eingabename(Eingabe::Summe_Einmal), "Betrag", "0",
     "Summe der in diesem Jahr schon abgerechneten Einmalzahlungen in €",
     [](Beispieleingabe& e, std::string_view w) { return betrag(e.einstellungen.Summe_Einmal, w); },
     [](const Beispieleingabe& e) { return e.einstellungen.Summe_Einmal; }},
    {"ueber-23", "ja, nein", "ja", "über 23 Jahre alt (Pflegezuschlag für Kinderlose)",
     [](Beispieleingabe& e, std::string_view w) { return jaNein(e.einstellungen.Pflegezu, w); },
     [](const Beispieleingabe& e) {
         return std::string(e.einstellungen.Pflegezu ? "ja" : "nein");
     }},
    {"sachsen", "ja, nein", "nein",
     "Sonderregel Pflegebeitrag Sachsen; wählt wie im Fenster das Gebiet ost",
     [](Beispieleingabe& e, std::string_view w) { return jaNein(e.einstellungen.Sachsen, w); },
     [](const Beispieleingabe& e) { return std::string(e.einstellungen.Sachsen ? "ja" : "nein"); }},
    {"name", "Text", "Beispiel", "Name des Beispiels in den Zeilen von KUG.txt und ABGABEN.txt",
     [](Beispieleingabe& e, std::string_view w) { return uebernehmen(e.name, w); },
     [](const Beispieleingabe& e) { return beispielName(e.name); }},
}});

} // namespace

// A 33rd entry would have place 32, outside the bitset, where test() throws and operator[] is
// undefined.
static_assert(felder.size() <= 32, "Beispieleingabe::gegeben holds one bit per input");

namespace {

// The place in `felder` of the input of that name; no constant for a name of none.
constexpr std::size_t platzVon(std::string_view name) {
    for (const Eingabefeld& feld : felder) {
        if (feld.name == name) {
            return feld.platz;
        }
    }
    throw std::logic_error("no such input");
}

// The text an input is held as in `e`, nullptr for an input held as no text.
template <class E> auto* textDes(E& e, std::size_t platz) {
    switch (platz) {
    case platzVon(eingabename(Eingabe::Bruttomonatsentgelt)):
        return &e.rechnung.Bruttomonatsentgelt;
    case platzVon(eingabename(Eingabe::Stundenreduktion)):
        return &e.rechnung.Stundenreduktion;
    case platzVon(eingabename(Eingabe::Steuerklasse)):
        return &e.einstellungen.Steuerklasse;
    case platzVon(eingabename(Eingabe::Kindfrei)):
        return &e.einstellungen.Kindfrei;
    case platzVon(eingabename(Eingabe::Kirche)):
        return &e.einstellungen.Kirche;
    case platzVon(eingabename(Eingabe::KV_Beitrag)):
        return &e.einstellungen.KV_Beitrag;
    case platzVon(eingabename(Eingabe::Freibetrag)):
        return &e.einstellungen.Freibetrag;
    case platzVon(eingabename(Eingabe::Einmal)):
        return &e.einstellungen.Einmal;
    case platzVon(eingabename(Eingabe::Summe_Einmal)):
        return &e.einstellungen.Summe_Einmal;
    case platzVon("name"):
        return &e.name;
    default:
        return static_cast<decltype(&e.name)>(nullptr);
    }
}

} // namespace

void texteZuruecksetzen(Beispieleingabe& eingabe, const Beispieleingabe& basis,
                        std::bitset<32> eingaben) {
    for (std::uint32_t bits = static_cast<std::uint32_t>(eingaben.to_ulong()); bits != 0;
         bits &= bits - 1) {
        const auto platz = static_cast<std::size_t>(std::countr_zero(bits));
        std::string* ziel = textDes(eingabe, platz);
        const std::string* quelle = textDes(basis, platz);
        if (ziel != nullptr && !gleich(*ziel, *quelle)) {
            *ziel = *quelle;
        }
    }
}

void zuruecksetzen(Beispieleingabe& eingabe, const Beispieleingabe& basis, bool texte) {
    // The texts: Stundenreduktion, Bruttomonatsentgelt, Steuerklasse, Kindfrei, Kirche,
    // KV_Beitrag, Freibetrag, Einmal, Summe_Einmal and name (textDes).
    if (texte) {
        texteZuruecksetzen(eingabe, basis, ~std::bitset<32>());
    }
    Rechnung& r = eingabe.rechnung;
    const Rechnung& rb = basis.rechnung;
    r.Stunden35 = rb.Stunden35;
    r.Reststunden = rb.Reststunden;
    r.Regelarbeitszeit = rb.Regelarbeitszeit;
    r.Arbeitszeitanteil = rb.Arbeitszeitanteil;
    r.LSt_Brutto = rb.LSt_Brutto;
    r.LSt_Netto = rb.LSt_Netto;
    r.vollstaendig = rb.vollstaendig;
    Steuereinstellungen& e = eingabe.einstellungen;
    const Steuereinstellungen& eb = basis.einstellungen;
    e.LSTTAB = eb.LSTTAB;
    e.KV = eb.KV;
    e.Pflegezu = eb.Pflegezu;
    e.Sachsen = eb.Sachsen;
    eingabe.BBGZ_Ost = basis.BBGZ_Ost;
    eingabe.gegeben = basis.gegeben;
}

// Members not assigned here keep the initial values of their types. `gegeben` stays empty, so a
// start value does not count as given and the first setzeEingabe for an input is no repetition.
// Reststunden follows in vervollstaendigen.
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

// The name must match exactly. The pointer leads into the static table, so it stays valid for the
// whole run and can be passed on to istGegeben and setzeEingabe, which need the entry itself.
const Eingabefeld* findeEingabefeld(std::string_view name) {
    for (const Eingabefeld& feld : felder) {
        if (feld.name == name) {
            return &feld;
        }
    }
    return nullptr;
}

bool istGegeben(const Beispieleingabe& eingabe, const Eingabefeld& feld) {
    return eingabe.gegeben.test(feld.platz);
}

std::string ablehnungstext(const Ablehnung& ablehnung, std::string_view wert) {
    switch (ablehnung.art) {
    case Ablehnung::Art::nichtErlaubt:
        return zitiert(wert) + " ist nicht erlaubt, erlaubt: " + ablehnung.erlaubt;
    case Ablehnung::Art::keinBetrag:
        return zitiert(wert) + " ist kein Betrag (deutsches Format, z. B. 1500,50)";
    case Ablehnung::Art::keineStundenzahl:
        return zitiert(wert) + " ist keine Stundenzahl von 0 bis 40";
    case Ablehnung::Art::keine:
        break;
    }
    return {};
}

namespace {

// Out of line: built in setzeEingabe, the failure's strings would stand on the stack of every
// cell of a batch, which a hardened build guards on each call.
[[noreturn, gnu::noinline]] void abgelehnt(const Eingabefeld& feld, const std::string& grund) {
    throw Eingabefehler(std::string(feld.name), grund);
}

// The place of "gebiet" in `felder`, which vervollstaendigen tests on every line of a batch.
constexpr std::size_t gebietPlatz = 3;
static_assert(felder[gebietPlatz].name == "gebiet");

} // namespace

void setzeEingabe(Beispieleingabe& eingabe, const Eingabefeld& feld, std::string_view wert,
                  bool ersetzen) {
    const std::size_t p = feld.platz;
    if (eingabe.gegeben[p] && !ersetzen) {
        abgelehnt(feld, "zweimal angegeben");
    }
    if (const Ablehnung ablehnung = feld.setzen(eingabe, wert)) {
        abgelehnt(feld, ablehnungstext(ablehnung, wert));
    }
    eingabe.gegeben[p] = true;
}

Zellensatz zellenSetzen(Beispieleingabe& eingabe, std::span<const Eingabefeld* const> spalten,
                        std::span<const std::string_view> zellen) {
    // A word of bits rather than the bitset's one by one, and pointers rather than places: this
    // runs for every cell of a batch.
    std::uint32_t gesetzt = 0;
    const std::string_view* zelle = zellen.data();
    const std::string_view* const ende = zelle + zellen.size();
    const Eingabefeld* const* spalte = spalten.data();
    Ablehnung ablehnung;
    for (; zelle != ende; ++zelle, ++spalte) {
        if (!zelle->empty()) {
            const Eingabefeld& feld = **spalte;
            ablehnung = feld.setzen(eingabe, *zelle);
            if (ablehnung) {
                break;
            }
            gesetzt |= feld.bit;
        }
    }
    eingabe.gegeben |= gesetzt;
    return {gesetzt, static_cast<std::size_t>(zelle - zellen.data()), ablehnung};
}

std::optional<Eingabefehler> vervollstaendigungsfehler(Beispieleingabe& e) {
    Rechnung& r = e.rechnung;
    const int regel = r.Stunden35 ? 35 : 40;
    const int reduktion = stunden(r.Stundenreduktion);
    if (reduktion > regel) {
        return Eingabefehler(std::string(eingabename(Eingabe::Stundenreduktion)),
                             zitiert(r.Stundenreduktion) +
                                 " ist mehr als die Regelarbeitszeit von " + std::to_string(regel) +
                                 " Stunden");
    }
    r.Reststunden = static_cast<std::int16_t>(regel - reduktion);
    if (e.einstellungen.Sachsen) {
        if (e.gegeben[gebietPlatz] && !e.BBGZ_Ost) {
            return Eingabefehler("sachsen", "die Sonderregel Sachsen gilt nur mit dem Gebiet ost; "
                                            "im Fenster wählt sie Ost, und West schaltet sie ab");
        }
        e.BBGZ_Ost = true;
    }
    return std::nullopt;
}

void vervollstaendigen(Beispieleingabe& e) {
    if (std::optional<Eingabefehler> fehler = vervollstaendigungsfehler(e)) {
        throw *std::move(fehler);
    }
}

std::string geprueftesBetragsfeld(std::string_view feld, std::string_view text) {
    std::string geprueft;
    if (const Ablehnung ablehnung = betrag(geprueft, text)) {
        throw Eingabefehler(std::string(feld), ablehnungstext(ablehnung, text));
    }
    return geprueft;
}

} // namespace brivano
