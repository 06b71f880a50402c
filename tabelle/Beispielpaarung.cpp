#include "Beispielpaarung.h"

#include "Beispielmappe.h"
#include "Textzeilen.h"

#include "export/Beispielsaetze.h"

#include <vector>

namespace brivano::tabelle {

namespace {

// What pairs a row with the same row of the other file: both are written from one example.
struct Satzkopf {
    std::size_t zeile = 0; // of the file, from 1
    std::string name;
    std::string brutto;
};

// The records of one file; the text of its first fault, if any.
std::optional<std::string> saetzeSammeln(Beispieldatei datei, std::string_view text,
                                         std::vector<Satzkopf>& saetze) {
    const std::string name = dateiname(datei);
    const std::size_t spalten = (datei == Beispieldatei::kug ? kugKopf() : abgabenKopf()).size();
    Beispielzeilen zeilen(datei, Zeichensatz::jeZeile);
    std::vector<std::string_view> felder;
    for (std::size_t nummer = 1; !text.empty(); ++nummer) {
        const bool mitEnde = text.find('\n') != std::string_view::npos;
        const std::string_view zeile = zeileAbnehmen(text);
        if (!mitEnde) {
            return name + ", Zeile " + std::to_string(nummer) +
                   ": ohne Zeilenende (nur zum Teil geschrieben)";
        }
        if (!zeilen.satz(zeile, felder)) {
            continue;
        }
        if (felder.size() != spalten) {
            return name + ", Zeile " + std::to_string(nummer) + ": " +
                   std::to_string(felder.size()) + " statt " + std::to_string(spalten) +
                   " Felder (abgerissene Zeile)";
        }
        saetze.push_back({nummer, std::string(felder[0]), std::string(felder[1])});
    }
    return std::nullopt;
}

std::string beschreibung(const Satzkopf& satz) {
    return "\"" + satz.name + "\", Brutto " + satz.brutto;
}

} // namespace

std::optional<std::string> paarungsfehler(std::string_view kug, std::string_view abgaben) {
    std::vector<Satzkopf> kugSaetze;
    std::vector<Satzkopf> abgabenSaetze;
    if (auto fehler = saetzeSammeln(Beispieldatei::kug, kug, kugSaetze)) {
        return fehler;
    }
    if (auto fehler = saetzeSammeln(Beispieldatei::abgaben, abgaben, abgabenSaetze)) {
        return fehler;
    }
    if (kugSaetze.size() != abgabenSaetze.size()) {
        return "KUG.txt hat " + std::to_string(kugSaetze.size()) + " Beispiele, ABGABEN.txt " +
               std::to_string(abgabenSaetze.size());
    }
    for (std::size_t i = 0; i < kugSaetze.size(); ++i) {
        const Satzkopf& k = kugSaetze[i];
        const Satzkopf& a = abgabenSaetze[i];
        if (k.name != a.name || k.brutto != a.brutto) {
            return "KUG.txt, Zeile " + std::to_string(k.zeile) + ", und ABGABEN.txt, Zeile " +
                   std::to_string(a.zeile) + ", sind nicht dasselbe Beispiel (" + beschreibung(k) +
                   " gegen " + beschreibung(a) + ")";
        }
    }
    return std::nullopt;
}

} // namespace brivano::tabelle
