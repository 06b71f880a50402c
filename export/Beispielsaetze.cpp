#include "Beispielsaetze.h"

#include "textbasis/Windows1252.h"
#include "zahltext/Pufferschreiben.h"
#include "zahltext/Zahlschreiben.h"
#include "zahltext/Zahltext.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace brivano {

namespace {

// Where the first TAB, CR or LF of `name` is, else its size. A batch names millions of lines, and
// a name hardly ever holds a control character: eight bytes at a time are tested for one below
// 14 (CR), a word subtracting 14 from each byte borrowing into the high bit of such a byte only,
// and only then are they looked at singly.
std::size_t ersteTrennung(std::string_view name) {
    const std::size_t n = name.size();
    const auto steuerzeichen = [&](std::size_t i) {
        std::uint64_t wort = 0;
        std::memcpy(&wort, name.data() + i, 8);
        return ((wort - 0x0E0E0E0E0E0E0E0Eu) & ~wort & 0x8080808080808080u) != 0;
    };
    std::size_t i = 0;
    if (n >= 8) {
        while (i + 8 <= n && !steuerzeichen(i)) {
            i += 8;
        }
        if (i + 8 > n && !steuerzeichen(n - 8)) {
            return n; // the last eight bytes overlap those already seen
        }
    }
    for (; i < n; ++i) {
        if (name[i] == '\t' || name[i] == '\r' || name[i] == '\n') {
            return i;
        }
    }
    return n;
}

} // namespace

std::string beispielName(std::string_view eingabe) {
    if (eingabe.empty()) {
        return "Beispiel";
    }
    std::string name(eingabe);
    for (std::size_t i = ersteTrennung(name); i < name.size(); ++i) {
        const char c = name[i];
        if (c == '\t' || c == '\r' || c == '\n') {
            name[i] = ' ';
        }
    }
    return name;
}

const std::string& beispielName(const std::string& eingabe, std::string& ersatz) {
    if (!eingabe.empty() && ersteTrennung(eingabe) == eingabe.size()) {
        return eingabe;
    }
    ersatz = beispielName(std::string_view(eingabe));
    return ersatz;
}

namespace {

// A field that is a number: the field vectors hold its text, a line gets it written in place.
struct Zahl {
    double wert;
};

// A whole number (hours, whole euros, the table) written without a detour through a double.
struct Ganz {
    std::int16_t wert;
};

// The name, the first field of both records: the one text of a record that is not ASCII as a
// rule, which a line in Windows-1252 gets converted as it is copied.
struct Name {
    const std::string& text;
    std::string_view windows1252; // Beispiel::nameWindows1252
};

template <class Feld, class Art> constexpr bool istFeld = std::is_same_v<std::decay_t<Feld>, Art>;

// Whether a field handed on by kugFelder or abgabenFelder is one of the two kinds of number.
template <class Feld> constexpr bool istZahlfeld = istFeld<Feld, Zahl> || istFeld<Feld, Ganz>;

Zahl zahl(double wert) {
    return {wert};
}

Ganz zahl(std::int16_t wert) {
    return {wert};
}

// The fields of each record, in order, each handed to `feld` with its header: the one
// description that the header line, the field vectors and the appended lines are all built
// from, so that no header can drift from its field.
//
// "Brutto" in both files is the whole-euro gross of the last wage-tax run, the one for the
// reduced hours (Rechnung::LSt_Brutto), not the gross typed into the window.
//
// Both records begin alike: the line of ABGABEN.txt written after that of KUG.txt copies these
// fields from it.
template <class Feld> void anfangsfelder(const Beispiel& b, Feld&& feld) {
    feld("Name", Name{b.name, b.nameWindows1252});
    feld("Brutto", zahl(b.rechnung.LSt_Brutto));
}

template <class Feld> void kugRestfelder(const Beispiel& b, Feld&& feld) {
    const Rechnung& r = b.rechnung;
    const Steuereinstellungen& e = b.einstellungen;
    feld("Steuerklasse", e.Steuerklasse);
    feld("Kinderfreibeträge", e.Kindfrei);
    feld("Kirchensteuer in %", e.Kirche);
    feld("Krankenkassenbeitrag", zahl(b.abgaben.KV_Angabe));
    feld("eingetragener Freibetrag", e.Freibetrag);
    feld("aktuelle Einmalzahlung", e.Einmal);
    feld("bisherige Einmalzahlungen", e.Summe_Einmal);
    feld("Lohnsteuertabelle", zahl(b.abgaben.Tabelle));
    feld("Sonderregel Pflegebeitrag Sachsen", std::string_view(e.Sachsen ? "ja" : "nein"));
    feld("Regelarbeitszeit", zahl(r.Regelarbeitszeit));
    feld("Reguläres Nettoeinkommen", r.felder.VOLL_NETTO);
    feld("reduzierte Arbeitszeit", zahl(r.Reststunden));
    feld("reduziertes Bruttoeinkommen", r.felder.BME_OUT_2);
    feld("reduzierten Nettoeinkommen", r.felder.ETV_NETTO);
    feld("Kurzarbeitsgeld (KUG)", r.felder.KUG_OUT);
    feld("Überweisungsbetrag", r.felder.Ueberweisung);
    feld("Nettoverlust durch Kurzarbeit", r.felder.NETTOVERLUST);
}

template <class Feld> void kugFelder(const Beispiel& b, Feld&& feld) {
    anfangsfelder(b, feld);
    kugRestfelder(b, feld);
}

// The deductions of the last wage-tax run, the fields of ABGABEN.txt after name, gross and net.
template <class Feld> void abzugsfelder(const Abgaben& a, Feld&& feld) {
    feld("Lohnsteuer", zahl(a.Lohnsteuer));
    feld("Solidaritätszuschlag", zahl(a.Solidaritaetszuschlag));
    feld("Kirchensteuer", zahl(a.Kirchensteuer));
    feld("Rentenversicherung", zahl(a.Rentenversicherung));
    feld("KV-Beitrag (incl. 0,9%) bzw. Eigenanteil an privatKV", zahl(a.Krankenversicherung));
    feld("Pflegeversicherung", zahl(a.Pflegeversicherung));
    feld("Arbeitslosenversicherung", zahl(a.Arbeitslosenversicherung));
}

template <class Feld> void abgabenRestfelder(const Beispiel& b, Feld&& feld) {
    feld("Netto", zahl(b.rechnung.LSt_Netto));
    abzugsfelder(b.abgaben, feld);
}

template <class Feld> void abgabenFelder(const Beispiel& b, Feld&& feld) {
    anfangsfelder(b, feld);
    abgabenRestfelder(b, feld);
}

// The text of a field as the field vectors hold it.
template <class Wert> std::string text(Wert&& wert) {
    if constexpr (istZahlfeld<Wert>) {
        return zahlZuText(wert.wert);
    } else if constexpr (istFeld<Wert, Name>) {
        return wert.text;
    } else {
        return std::string(std::forward<Wert>(wert));
    }
}

template <class Felder> std::vector<std::string> kopf(Felder felder) {
    // The values of an empty example, which the headers do not need.
    static const Rechnung rechnung;
    static const Steuereinstellungen einstellungen;
    static const Abgaben abgaben;
    std::vector<std::string> liste;
    felder(Beispiel{"", rechnung, einstellungen, abgaben},
           [&](std::string_view titel, const auto&) { liste.emplace_back(titel); });
    return liste;
}

template <class Felder> std::vector<std::string> alsListe(const Beispiel& b, Felder felder) {
    std::vector<std::string> liste;
    liste.reserve(19);
    felder(b, [&](std::string_view, auto&& wert) {
        liste.push_back(text(std::forward<decltype(wert)>(wert)));
    });
    return liste;
}

// Copies a text of a few characters, as most fields and names are, with moves of fixed size (two
// that overlap in the middle) instead of a library call.
inline char* kurzKopieren(char* ziel, std::string_view text) {
    const std::size_t n = text.size();
    const char* quelle = text.data();
    if (n >= 8) {
        if (n > 32) {
            std::memcpy(ziel, quelle, n);
            return ziel + n;
        }
        if (n > 16) {
            char vorn[16];
            char hinten[16];
            std::memcpy(vorn, quelle, 16);
            std::memcpy(hinten, quelle + n - 16, 16);
            std::memcpy(ziel, vorn, 16);
            std::memcpy(ziel + n - 16, hinten, 16);
            return ziel + n;
        }
        std::uint64_t vorn = 0;
        std::uint64_t hinten = 0;
        std::memcpy(&vorn, quelle, 8);
        std::memcpy(&hinten, quelle + n - 8, 8);
        std::memcpy(ziel, &vorn, 8);
        std::memcpy(ziel + n - 8, &hinten, 8);
        return ziel + n;
    }
    if (n >= 4) {
        std::uint32_t vorn = 0;
        std::uint32_t hinten = 0;
        std::memcpy(&vorn, quelle, 4);
        std::memcpy(&hinten, quelle + n - 4, 4);
        std::memcpy(ziel, &vorn, 4);
        std::memcpy(ziel + n - 4, &hinten, 4);
        return ziel + n;
    }
    if (n > 0) {
        // One to three characters in three moves that overlap, without a loop.
        ziel[0] = quelle[0];
        ziel[n / 2] = quelle[n / 2];
        ziel[n - 1] = quelle[n - 1];
    }
    return ziel + n;
}

// Whether a string's storage holds 16 bytes. libstdc++ keeps up to 15 characters in the string
// itself and allocates only for more, so that every string there has a capacity of 15 or more:
// the test costs a line about 25 instructions where it is left out.
inline bool sechzehnBytes(const std::string& text) {
#if defined(__GLIBCXX__)
    static_cast<void>(text);
    return true;
#else
    return text.capacity() >= 15;
#endif
}

// Copies a field's text. Nearly every one is a short number text held in the string itself,
// whose storage holds capacity() + 1 characters: with a capacity of 15 or more, 16 bytes are
// moved at once without a look at the length, those after the text to be overwritten by what
// follows. The record keeps room for them.
inline char* textKopieren(char* ziel, const std::string& text) {
    const std::size_t n = text.size();
    if (n <= 16 && sechzehnBytes(text)) {
        std::memcpy(ziel, text.data(), 16);
        return ziel + n;
    }
    return kurzKopieren(ziel, text);
}

inline char* textKopieren(char* ziel, std::string_view text) {
    return kurzKopieren(ziel, text);
}

// Appends the line of the fields of anfangsfelder and `restfelder` and returns the length of
// the first ones with their TABs as written. `fertigerAnfang`: those as they go into the line,
// written already (and converted) for the other file's line.
template <bool windows1252, class Restfelder>
std::size_t alsZeileAnhaengen(Zeilenpuffer& ziel, const Beispiel& b, std::string_view zeilenende,
                              Restfelder restfelder,
                              const std::string_view* fertigerAnfang = nullptr) {
    // Room for the longest line first, then every piece is written without a check: each field
    // with a TAB after it, the last TAB then overwritten by the line end.
    std::size_t laenge = zeilenende.size() + 16;
    const auto platz = [&](std::string_view, const auto& feld) {
        if constexpr (istZahlfeld<decltype(feld)>) {
            laenge += zahltextPlatz + 1;
        } else if constexpr (istFeld<decltype(feld), Name>) {
            laenge += feld.text.size() + 1;
        } else {
            laenge += std::string_view(feld).size() + 1;
        }
    };
    anfangsfelder(b, platz);
    restfelder(b, platz);
    char* const anfang = ziel.platz(laenge);
    char* ende = anfang;
    char* texte = nullptr; // where the first text after the name begins
    const auto schreiben = [&](std::string_view, const auto& feld) {
        if constexpr (istFeld<decltype(feld), Zahl>) {
            ende = zahlSchreiben(feld.wert, ende);
        } else if constexpr (istFeld<decltype(feld), Ganz>) {
            ende = ganzzahlSchreiben(feld.wert, ende);
        } else if constexpr (istFeld<decltype(feld), Name>) {
            if constexpr (windows1252) {
                ende = feld.windows1252.data() != nullptr ? kurzKopieren(ende, feld.windows1252)
                                                          : windows1252Schreiben(feld.text, ende);
            } else {
                ende = textKopieren(ende, feld.text);
            }
        } else {
            texte = texte == nullptr ? ende : texte;
            ende = textKopieren(ende, feld);
        }
        *ende++ = '\t';
    };
    if (fertigerAnfang != nullptr) {
        ende = kurzKopieren(ende, *fertigerAnfang);
    } else {
        anfangsfelder(b, schreiben);
    }
    const auto anfangLaenge = static_cast<std::size_t>(ende - anfang);
    restfelder(b, schreiben);
    ende = kurzKopieren(ende - 1, zeilenende);
    if (windows1252 && texte != nullptr) {
        // The other texts, the settings and result fields as shown, are ASCII as a rule but need
        // not be: tested at once, with the numbers between them, which always are.
        const std::string_view rest(texte, static_cast<std::size_t>(ende - texte));
        if (!nurAscii(rest)) {
            ende = windows1252Schreiben(std::string(rest), texte);
        }
    }
    ziel.bis(ende);
    return anfangLaenge;
}

template <class Restfelder>
void alsZeileAnhaengen(Zeilenpuffer& ziel, const Beispiel& b, std::string_view zeilenende,
                       bool windows1252, Restfelder restfelder) {
    if (windows1252) {
        alsZeileAnhaengen<true>(ziel, b, zeilenende, restfelder);
    } else {
        alsZeileAnhaengen<false>(ziel, b, zeilenende, restfelder);
    }
}

const auto kugRest = [](const Beispiel& b, auto&& feld) { kugRestfelder(b, feld); };
const auto abgabenRest = [](const Beispiel& b, auto&& feld) { abgabenRestfelder(b, feld); };

const auto kug = [](const Beispiel& b, auto&& feld) { kugFelder(b, feld); };
const auto abgaben = [](const Beispiel& b, auto&& feld) { abgabenFelder(b, feld); };

} // namespace

std::vector<std::string> kugKopf() {
    return kopf(kug);
}

std::vector<std::string> abgabenKopf() {
    return kopf(abgaben);
}

std::vector<std::pair<std::string, std::string>> abzuege(const Abgaben& a) {
    std::vector<std::pair<std::string, std::string>> paare;
    abzugsfelder(a, [&](std::string_view titel, auto&& wert) {
        paare.emplace_back(titel, text(std::forward<decltype(wert)>(wert)));
    });
    return paare;
}

std::vector<std::string> kugDaten(const Beispiel& b) {
    return alsListe(b, kug);
}

std::vector<std::string> abgabenDaten(const Beispiel& b) {
    return alsListe(b, abgaben);
}

void kugZeileAnhaengen(Zeilenpuffer& ziel, const Beispiel& b, std::string_view zeilenende,
                       bool windows1252) {
    alsZeileAnhaengen(ziel, b, zeilenende, windows1252, kugRest);
}

void abgabenZeileAnhaengen(Zeilenpuffer& ziel, const Beispiel& b, std::string_view zeilenende,
                           bool windows1252) {
    alsZeileAnhaengen(ziel, b, zeilenende, windows1252, abgabenRest);
}

void beideZeilenAnhaengen(Zeilenpuffer& kugZeilen, Zeilenpuffer& abgabenZeilen, const Beispiel& b,
                          std::string_view zeilenende, bool windows1252) {
    // The fields both lines begin with written once (the name converted once): the line of
    // ABGABEN.txt copies them from that of KUG.txt.
    const std::size_t anfang = kugZeilen.groesse();
    const std::size_t laenge = windows1252
                                   ? alsZeileAnhaengen<true>(kugZeilen, b, zeilenende, kugRest)
                                   : alsZeileAnhaengen<false>(kugZeilen, b, zeilenende, kugRest);
    const std::string_view fertig = kugZeilen.text().substr(anfang, laenge);
    if (windows1252) {
        alsZeileAnhaengen<true>(abgabenZeilen, b, zeilenende, abgabenRest, &fertig);
    } else {
        alsZeileAnhaengen<false>(abgabenZeilen, b, zeilenende, abgabenRest, &fertig);
    }
}

std::string zeile(const std::vector<std::string>& felder, std::string_view zeilenende) {
    std::size_t laenge = felder.size() + zeilenende.size();
    for (const auto& feld : felder) {
        laenge += feld.size();
    }
    std::string text;
    text.reserve(laenge);
    for (std::size_t i = 0; i < felder.size(); ++i) {
        if (i > 0) {
            text += '\t';
        }
        text += felder[i];
    }
    text += zeilenende;
    return text;
}

} // namespace brivano
