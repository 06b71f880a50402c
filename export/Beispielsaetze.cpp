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

} // namespace brivano
