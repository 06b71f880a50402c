#include "Mappenleser.h"
#include "Paket.h"
#include "Tabellenleser.h"
#include "Textzeilen.h"

#include <algorithm>
#include <cctype>

namespace brivano::tabelle {

bool istSumme(std::string_view formel) {
    std::string gross;
    for (const char c : formel.substr(0, 64)) {
        if (c != ' ') {
            gross += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    std::string_view f = gross;
    if (f.starts_with("OF:")) {
        f.remove_prefix(3);
    }
    if (f.starts_with('=')) {
        f.remove_prefix(1);
    }
    return f.starts_with("SUM(") || f.starts_with("SUMME(");
}

void blattFehlt(std::string_view blatt, const std::vector<std::string>& namen) {
    if (blatt.empty()) {
        throw Tabellenfehler(Tabellenfehler::Art::blatt, "enthält kein Tabellenblatt");
    }
    std::string liste;
    for (const std::string& name : namen) {
        liste += (liste.empty() ? "\"" : ", \"") + name + "\"";
    }
    throw Tabellenfehler(Tabellenfehler::Art::blatt, "kein Tabellenblatt \"" + std::string(blatt) +
                                                         "\" (die Blätter heißen " + liste + ")");
}

Mappenart mappenart(const Paket& paket) {
    if (paket.hat("mimetype")) {
        std::string art;
        paket.lesen("mimetype", [&](std::string_view s) {
            art.append(s.substr(0, 100));
            return art.size() < 100;
        });
        if (art.starts_with("application/vnd.oasis.opendocument.spreadsheet")) {
            return Mappenart::ods;
        }
    }
    if (paket.hat("[Content_Types].xml") || paket.hat("_rels/.rels")) {
        return Mappenart::xlsx;
    }
    throw Tabellenfehler(Tabellenfehler::Art::format,
                         "ist ein Zip-Archiv, aber weder eine .xlsx- noch eine .ods-Tabelle");
}

void zeilenLesen(std::string_view inhalt, std::string_view blatt,
                 const std::function<void(Tabellenzeile&&)>& zeile) {
    const Dateiart art = dateiart(inhalt);
    if (art != Dateiart::paket && !blatt.empty()) {
        throw Tabellenfehler(Tabellenfehler::Art::blatt,
                             "ist eine Textdatei ohne Tabellenblätter; --blatt gilt nur für "
                             ".xlsx und .ods");
    }
    switch (art) {
    case Dateiart::tab:
        tabLesen(inhalt, zeile);
        return;
    case Dateiart::csv:
        csvLesen(inhalt, zeile);
        return;
    case Dateiart::paket:
        break;
    }
    if (inhalt.starts_with(verbunddatei)) {
        throw Tabellenfehler(Tabellenfehler::Art::format,
                             "ist eine Excel-Mappe im alten Format (.xls) oder mit einem Kennwort "
                             "gespeichert; gelesen werden .xlsx, .ods und CSV (die Mappe ohne "
                             "Kennwort als .xlsx speichern)");
    }
    const Paket paket(inhalt);
    if (mappenart(paket) == Mappenart::ods) {
        odsLesen(paket, blatt, zeile);
    } else {
        xlsxLesen(paket, blatt, zeile);
    }
}

std::vector<std::string> blattnamen(std::string_view inhalt) {
    if (dateiart(inhalt) != Dateiart::paket || inhalt.starts_with(verbunddatei)) {
        return {};
    }
    const Paket paket(inhalt);
    return mappenart(paket) == Mappenart::ods ? odsBlaetter(paket) : xlsxBlaetter(paket);
}

} // namespace brivano::tabelle
