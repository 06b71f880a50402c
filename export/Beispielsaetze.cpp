#include "Beispielsaetze.h"

#include "zahltext/Zahltext.h"

#include <cstdint>
#include <utility>

namespace brivano {

std::string beispielName(std::string_view eingabe) {
    if (eingabe.empty()) {
        return "Beispiel";
    }
    std::string name(eingabe);
    for (char& c : name) {
        if (c == '\t' || c == '\r' || c == '\n') {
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

// The fields of each record, in order, handed to `feld` one by one: the one list that both
// the field vectors and the appended lines are built from.
template <class Feld> void kugFelder(const Beispiel& b, Feld&& feld) {
    const Rechnung& r = b.rechnung;
    const Steuereinstellungen& e = b.einstellungen;
    feld(b.name);
    feld(zahlZuText(r.LSt_Brutto));
    feld(e.Steuerklasse);
    feld(e.Kindfrei);
    feld(e.Kirche);
    feld(zahlZuText(b.abgaben.KV_Angabe));
    feld(e.Freibetrag);
    feld(e.Einmal);
    feld(e.Summe_Einmal);
    feld(zahlZuText(b.abgaben.Tabelle));
    feld(e.Sachsen ? "ja" : "nein");
    feld(zahlZuText(r.Regelarbeitszeit));
    feld(r.felder.VOLL_NETTO);
    feld(zahlZuText(r.Reststunden));
    feld(r.felder.BME_OUT_2);
    feld(r.felder.ETV_NETTO);
    feld(r.felder.KUG_OUT);
    feld(r.felder.Ueberweisung);
    feld(r.felder.NETTOVERLUST);
}

template <class Feld> void abgabenFelder(const Beispiel& b, Feld&& feld) {
    const Abgaben& a = b.abgaben;
    feld(b.name);
    feld(zahlZuText(b.rechnung.LSt_Brutto));
    feld(zahlZuText(b.rechnung.LSt_Netto));
    feld(zahlZuText(a.Lohnsteuer));
    feld(zahlZuText(a.Solidaritaetszuschlag));
    feld(zahlZuText(a.Kirchensteuer));
    feld(zahlZuText(a.Rentenversicherung));
    feld(zahlZuText(a.Krankenversicherung));
    feld(zahlZuText(a.Pflegeversicherung));
    feld(zahlZuText(a.Arbeitslosenversicherung));
}

template <class Felder> std::vector<std::string> alsListe(const Beispiel& b, Felder felder) {
    std::vector<std::string> liste;
    liste.reserve(19);
    felder(b, [&](auto&& feld) { liste.emplace_back(std::forward<decltype(feld)>(feld)); });
    return liste;
}

template <class Felder>
void alsZeileAnhaengen(std::string& ziel, const Beispiel& b, std::string_view zeilenende,
                       Felder felder) {
    bool erstes = true;
    felder(b, [&](std::string_view feld) {
        if (!erstes) {
            ziel += '\t';
        }
        erstes = false;
        ziel += feld;
    });
    ziel += zeilenende;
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

void kugZeileAnhaengen(std::string& ziel, const Beispiel& b, std::string_view zeilenende) {
    alsZeileAnhaengen(ziel, b, zeilenende, kug);
}

void abgabenZeileAnhaengen(std::string& ziel, const Beispiel& b, std::string_view zeilenende) {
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

namespace {

// Code points of the bytes 0x80..0x9F of Windows-1252; 0 where the code page has none.
constexpr char32_t obereSteuerzeichen[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char windows1252(char32_t zeichen) {
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF)) {
        return static_cast<char>(zeichen);
    }
    for (std::size_t i = 0; i < 32; ++i) {
        if (obereSteuerzeichen[i] != 0 && obereSteuerzeichen[i] == zeichen) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

} // namespace

std::string nachWindows1252(std::string_view utf8) {
    std::string ergebnis;
    ergebnis.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto erstes = static_cast<unsigned char>(utf8[i]);
        std::size_t laenge = 1;
        char32_t zeichen = erstes;
        if (erstes >= 0xF0 && erstes <= 0xF4) {
            laenge = 4;
            zeichen = erstes & 0x07u;
        } else if (erstes >= 0xE0 && erstes < 0xF0) {
            laenge = 3;
            zeichen = erstes & 0x0Fu;
        } else if (erstes >= 0xC2 && erstes < 0xE0) {
            laenge = 2;
            zeichen = erstes & 0x1Fu;
        } else if (erstes >= 0x80) {
            ergebnis += '?'; // a stray continuation byte or an invalid lead byte
            ++i;
            continue;
        }
        bool gueltig = i + laenge <= utf8.size();
        for (std::size_t k = 1; gueltig && k < laenge; ++k) {
            const auto folge = static_cast<unsigned char>(utf8[i + k]);
            gueltig = (folge & 0xC0u) == 0x80u;
            zeichen = (zeichen << 6) | (folge & 0x3Fu);
        }
        // An overlong form could smuggle a TAB or a line end past beispielName.
        gueltig = gueltig && zeichen >= (laenge == 4 ? 0x10000u : laenge == 3 ? 0x800u : 0u);
        if (!gueltig) {
            ergebnis += '?';
            ++i;
            continue;
        }
        ergebnis += windows1252(zeichen);
        i += laenge;
    }
    return ergebnis;
}

} // namespace brivano
