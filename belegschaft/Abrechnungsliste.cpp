/*
 * Turns a computed workforce into output: the rows and sums of the settlement list as text, a
 * workbook, and blocks of lines appended to the two example files. Both writers walk the list
 * through Belegschaft::beispiele, which passes over open and failed rows and calculates the others
 * again from their cells, so neither may run while rechnen does.
 */
#include "Abrechnungsliste.h"

#include "export/Beispielsaetze.h"
#include "tabelle/Beispielmappe.h"

#include <string_view>
#include <vector>

namespace brivano::belegschaft {

namespace {

// Bytes of KUG.txt gathered before a block is appended, as the batch gathers its pieces.
constexpr std::size_t blockBytes = 256 * 1024;

template <std::size_t N>
void zeileSchreiben(tabelle::Mappe& mappe, std::size_t blatt, const std::array<std::string, N>& f) {
    std::array<std::string_view, N> felder;
    for (std::size_t i = 0; i < N; ++i) {
        felder[i] = f[i];
    }
    mappe.zeile(blatt, felder);
}

void zeileSchreiben(tabelle::Mappe& mappe, std::size_t blatt, const std::vector<std::string>& f) {
    const std::vector<std::string_view> felder(f.begin(), f.end());
    mappe.zeile(blatt, felder);
}

} // namespace

tabelle::Blattart abrechnungsblatt() {
    using enum tabelle::Spaltenart;
    // The order here must match abrechnungszeile and abrechnungssummen, whose values are placed by
    // position alone.
    return {"Abrechnungsliste",
            {{"Name", text},
             {"Soll-Entgelt", betrag},
             {"Ist-Entgelt", betrag},
             {"Steuerklasse", zahl},
             {"Leistungssatz", zahl},
             {"Rechnerischer Leistungssatz Soll", betrag},
             {"Rechnerischer Leistungssatz Ist", betrag},
             {"Kurzarbeitergeld", betrag}}};
}

Abrechnungszeile abrechnungszeile(const Zeilenergebnis& e) {
    return {e.name,
            e.brutto,
            e.felder.BME_OUT_2,
            e.steuerklasse,
            std::to_string(e.leistungssatz),
            e.felder.Pausch_Netto,
            e.KUG_Satz_reduziert,
            e.felder.KUG_OUT};
}

Abrechnungszeile abrechnungssummen(const Summen& s) {
    // Tax class and rate have no sum; their empty texts keep the later amounts under their own
    // headers.
    return {"Summe",
            s.brutto,
            s.felder.BME_OUT_2,
            "",
            "",
            s.felder.Pausch_Netto,
            s.KUG_Satz_reduziert,
            s.felder.KUG_OUT};
}

void alsMappeSpeichern(const Belegschaft& liste, const std::string& ziel) {
    // The order of the sheets fixes the numbers 0 to 3 used below, so beispielblaetter() has to
    // supply exactly two.
    std::vector<tabelle::Blattart> blaetter = tabelle::beispielblaetter();
    blaetter.push_back(abrechnungsblatt());
    blaetter.push_back(tabelle::eingabenblatt(eingabenKopf()));
    tabelle::Mappe mappe(ziel, std::move(blaetter));
    liste.beispiele([&](std::size_t zeile, const Beispieleingabe& e, const Abgaben& a) {
        const Beispiel b{beispielName(e.name), e.rechnung, e.einstellungen, a};
        zeileSchreiben(mappe, 0, kugDaten(b));
        zeileSchreiben(mappe, 1, abgabenDaten(b));
        // `zeile` is the index in the list, not a count of rows written: with row 1 failed, the
        // second row written has index 2.
        zeileSchreiben(mappe, 2, abrechnungszeile(liste[zeile].ergebnis));
        zeileSchreiben(mappe, 3, eingabenDaten(e));
    });
    mappe.abschliessen();
}

Uebernahme inBeispieldateien(const Belegschaft& liste, const std::string& ordner,
                             Dateiformat format,
                             const std::function<void(std::size_t)>& fortschritt) {
    Uebernahme u;
    Dateipaar dateien(ordner, format);
    std::string kug;
    std::string abgaben;
    std::size_t imBlock = 0;
    const auto block = [&] {
        // Without this check the closing call would append an empty block when no row is waiting.
        if (imBlock == 0 || u.fehler) {
            return;
        }
        u.fehler = dateien.anhaengen(kug, abgaben, true);
        if (!u.fehler) {
            // Counted only after the append succeeded, so a failed block never enters the total or
            // the progress.
            u.geschrieben += imBlock;
            if (fortschritt) {
                fortschritt(u.geschrieben);
            }
        }
        kug.clear();
        abgaben.clear();
        imBlock = 0;
    };
    liste.beispiele([&](std::size_t, const Beispieleingabe& e, const Abgaben& a) {
        // beispiele cannot be stopped from here, so after a failure the remaining rows are still
        // calculated but ignored.
        if (u.fehler) {
            return;
        }
        const Beispiel b{beispielName(e.name), e.rechnung, e.einstellungen, a};
        datenzeileAnhaengen(kug, Beispieldatei::kug, b, format);
        datenzeileAnhaengen(abgaben, Beispieldatei::abgaben, b, format);
        ++imBlock;
        // Only the KUG text is measured, after a whole row: at 200 bytes a row, the block goes out
        // with row 1311, at 262200 bytes.
        if (kug.size() >= blockBytes) {
            block();
        }
    });
    // Writes the rows left below the block size.
    block();
    u.hinweise = dateien.hinweise();
    return u;
}

} // namespace brivano::belegschaft
