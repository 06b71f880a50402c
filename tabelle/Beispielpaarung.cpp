#include "Beispielpaarung.h"

#include "Beispielmappe.h"
#include "Textzeilen.h"

#include "export/Beispielsaetze.h"

#include <vector>

namespace brivano::tabelle {

namespace {

// The records of one file one by one, with the numbers of their lines (from 1), without
// keeping any: the files may hold a million examples.
class Satzfolge {
public:
    Satzfolge(Beispieldatei datei, std::string_view text)
        : datei_(datei), zeilen_(datei, Zeichensatz::jeZeile), rest_(text),
          spalten_((datei == Beispieldatei::kug ? kugKopf() : abgabenKopf()).size()) {}

    // The next record into felder(); false at the end or at a fault, which fehler() then names.
    bool naechster() {
        while (!rest_.empty()) {
            ++nummer_;
            const bool mitEnde = rest_.find('\n') != std::string_view::npos;
            const std::string_view zeile = zeileAbnehmen(rest_);
            if (!mitEnde) {
                fehler_ = ort() + ": ohne Zeilenende (nur zum Teil geschrieben)";
                return false;
            }
            if (!zeilen_.satz(zeile, felder_)) {
                continue;
            }
            if (felder_.size() != spalten_) {
                fehler_ = ort() + ": " + std::to_string(felder_.size()) + " statt " +
                          std::to_string(spalten_) + " Felder (abgerissene Zeile)";
                return false;
            }
            ++saetze_;
            return true;
        }
        return false;
    }

    const std::vector<std::string_view>& felder() const { return felder_; }
    const std::optional<std::string>& fehler() const { return fehler_; }
    std::size_t saetze() const { return saetze_; }
    std::string ort() const {
        return std::string(dateiname(datei_)) + ", Zeile " + std::to_string(nummer_);
    }
    // What pairs a row with the same row of the other file: both are written from one example.
    std::string beschreibung() const {
        return "\"" + std::string(felder_[0]) + "\", Brutto " + std::string(felder_[1]);
    }

private:
    Beispieldatei datei_;
    Beispielzeilen zeilen_;
    std::string_view rest_;
    std::size_t spalten_;
    std::size_t nummer_ = 0;
    std::size_t saetze_ = 0;
    std::vector<std::string_view> felder_;
    std::optional<std::string> fehler_;
};

// The whole file read through: its first fault, and how many records it holds.
std::optional<std::string> durchlesen(Satzfolge& folge) {
    while (folge.naechster()) {
    }
    return folge.fehler();
}

} // namespace

std::optional<std::string> paarungsfehler(std::string_view kug, std::string_view abgaben) {
    Satzfolge kugGanz(Beispieldatei::kug, kug);
    Satzfolge abgabenGanz(Beispieldatei::abgaben, abgaben);
    if (auto fehler = durchlesen(kugGanz)) {
        return fehler;
    }
    if (auto fehler = durchlesen(abgabenGanz)) {
        return fehler;
    }
    if (kugGanz.saetze() != abgabenGanz.saetze()) {
        return "KUG.txt hat " + std::to_string(kugGanz.saetze()) + " Beispiele, ABGABEN.txt " +
               std::to_string(abgabenGanz.saetze());
    }
    // Row by row: both files are whole now, and of one length.
    Satzfolge k(Beispieldatei::kug, kug);
    Satzfolge a(Beispieldatei::abgaben, abgaben);
    while (k.naechster() && a.naechster()) {
        if (k.felder()[0] != a.felder()[0] || k.felder()[1] != a.felder()[1]) {
            return k.ort() + ", und " + a.ort() + ", sind nicht dasselbe Beispiel (" +
                   k.beschreibung() + " gegen " + a.beschreibung() + ")";
        }
    }
    return std::nullopt;
}

} // namespace brivano::tabelle
