#include "Beispielsaetze.h"

#include "zahltext/Zahltext.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace brivano {

std::string beispielName(std::string_view eingabe) {
    if (eingabe.empty()) {
        return "Beispiel";
    }
    std::string name(eingabe);
    for (char& c : name) {
        if (static_cast<unsigned char>(c) <= '\r' && (c == '\t' || c == '\r' || c == '\n')) {
            c = ' ';
        }
    }
    return name;
}

std::vector<std::string> kugKopf() {
    return {"Name",
            "Brutto",
            "Steuerklasse",
            "Kinderfreibeträge",
            "Kirchensteuer in %",
            "Krankenkassenbeitrag",
            "eingetragener Freibetrag",
            "aktuelle Einmalzahlung",
            "bisherige Einmalzahlungen",
            "Lohnsteuertabelle",
            "Sonderregel Pflegebeitrag Sachsen",
            "Regelarbeitszeit",
            "Reguläres Nettoeinkommen",
            "reduzierte Arbeitszeit",
            "reduziertes Bruttoeinkommen",
            "reduzierten Nettoeinkommen",
            "Kurzarbeitsgeld (KUG)",
            "Überweisungsbetrag",
            "Nettoverlust durch Kurzarbeit"};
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

// Whether a field handed on by kugFelder or abgabenFelder is one of the two kinds of number.
template <class Feld>
constexpr bool istZahlfeld =
    std::is_same_v<std::decay_t<Feld>, Zahl> || std::is_same_v<std::decay_t<Feld>, Ganz>;

Zahl zahl(double wert) {
    return {wert};
}

Ganz zahl(std::int16_t wert) {
    return {wert};
}

// The fields of each record, in order, handed to `feld` one by one: the one list that both
// the field vectors and the appended lines are built from.
template <class Feld> void kugFelder(const Beispiel& b, Feld&& feld) {
    const Rechnung& r = b.rechnung;
    const Steuereinstellungen& e = b.einstellungen;
    feld(b.name);
    feld(zahl(r.LSt_Brutto));
    feld(e.Steuerklasse);
    feld(e.Kindfrei);
    feld(e.Kirche);
    feld(zahl(b.abgaben.KV_Angabe));
    feld(e.Freibetrag);
    feld(e.Einmal);
    feld(e.Summe_Einmal);
    feld(zahl(b.abgaben.Tabelle));
    feld(e.Sachsen ? "ja" : "nein");
    feld(zahl(r.Regelarbeitszeit));
    feld(r.felder.VOLL_NETTO);
    feld(zahl(r.Reststunden));
    feld(r.felder.BME_OUT_2);
    feld(r.felder.ETV_NETTO);
    feld(r.felder.KUG_OUT);
    feld(r.felder.Ueberweisung);
    feld(r.felder.NETTOVERLUST);
}

template <class Feld> void abgabenFelder(const Beispiel& b, Feld&& feld) {
    const Abgaben& a = b.abgaben;
    feld(b.name);
    feld(zahl(b.rechnung.LSt_Brutto));
    feld(zahl(b.rechnung.LSt_Netto));
    feld(zahl(a.Lohnsteuer));
    feld(zahl(a.Solidaritaetszuschlag));
    feld(zahl(a.Kirchensteuer));
    feld(zahl(a.Rentenversicherung));
    feld(zahl(a.Krankenversicherung));
    feld(zahl(a.Pflegeversicherung));
    feld(zahl(a.Arbeitslosenversicherung));
}

template <class Felder> std::vector<std::string> alsListe(const Beispiel& b, Felder felder) {
    std::vector<std::string> liste;
    liste.reserve(19);
    felder(b, [&](auto&& feld) {
        if constexpr (istZahlfeld<decltype(feld)>) {
            liste.push_back(zahlZuText(feld.wert));
        } else {
            liste.emplace_back(std::forward<decltype(feld)>(feld));
        }
    });
    return liste;
}

// Copies a text of a few characters, as most fields are, with moves of fixed size (two that
// overlap in the middle) instead of a library call.
inline char* kurzKopieren(char* ziel, std::string_view text) {
    const std::size_t n = text.size();
    const char* quelle = text.data();
    if (n >= 8) {
        if (n > 16) {
            std::memcpy(ziel, quelle, n);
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

template <class Felder>
void alsZeileAnhaengen(Zeilenpuffer& ziel, const Beispiel& b, std::string_view zeilenende,
                       Felder felder) {
    // Room for the longest line first, then every piece is copied without a check.
    std::size_t laenge = zeilenende.size();
    felder(b, [&](const auto& feld) {
        if constexpr (istZahlfeld<decltype(feld)>) {
            laenge += zahltextPlatz + 1;
        } else {
            laenge += std::string_view(feld).size() + 1;
        }
    });
    char* ende = ziel.platz(laenge);
    const auto kopieren = [&](std::string_view text) { ende = kurzKopieren(ende, text); };
    bool erstes = true;
    felder(b, [&](const auto& feld) {
        if (!erstes) {
            *ende++ = '\t';
        }
        erstes = false;
        if constexpr (std::is_same_v<std::decay_t<decltype(feld)>, Zahl>) {
            ende = zahlSchreiben(feld.wert, ende);
        } else if constexpr (std::is_same_v<std::decay_t<decltype(feld)>, Ganz>) {
            ende = ganzzahlSchreiben(feld.wert, ende);
        } else {
            kopieren(feld);
        }
    });
    kopieren(zeilenende);
    ziel.bis(ende);
}

const auto kug = [](const Beispiel& b, auto&& feld) { kugFelder(b, feld); };
const auto abgaben = [](const Beispiel& b, auto&& feld) { abgabenFelder(b, feld); };

} // namespace

std::vector<std::string> kugDaten(const Beispiel& b) {
    return alsListe(b, kug);
}

std::vector<std::string> abgabenDaten(const Beispiel& b) {
    return alsListe(b, abgaben);
}

void kugZeileAnhaengen(Zeilenpuffer& ziel, const Beispiel& b, std::string_view zeilenende) {
    alsZeileAnhaengen(ziel, b, zeilenende, kug);
}

void abgabenZeileAnhaengen(Zeilenpuffer& ziel, const Beispiel& b, std::string_view zeilenende) {
    alsZeileAnhaengen(ziel, b, zeilenende, abgaben);
}

std::vector<std::string> abgabenKopf() {
    return {"Name",
            "Brutto",
            "Netto",
            "Lohnsteuer",
            "Solidaritätszuschlag",
            "Kirchensteuer",
            "Rentenversicherung",
            "KV-Beitrag (incl. 0,9%) bzw. Eigenanteil an privatKV",
            "Pflegeversicherung",
            "Arbeitslosenversicherung"};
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
