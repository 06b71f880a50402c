/*
 * Turns the error value of a failed append or read into German wording for display. The system
 * error number gives a provisional reason first; the switch on the kind of failure then keeps,
 * replaces or wraps it and says what failed. A fallback at the end fills a reason still empty, and
 * the file left with extra bytes is passed through unchanged.
 */
#include "Anhangfehlertext.h"

#include "textbasis/Fehlergrund.h"

namespace brivano {

namespace {

// "5", or "0,2" for a wait shorter than whole seconds.
std::string sekunden(std::chrono::milliseconds frist) {
    // Tenths are cut off, not rounded: 1500 ms gives 15 and so "1,5", 250 ms gives "0,2".
    const auto zehntel = frist.count() / 100;
    std::string text = std::to_string(zehntel / 10);
    if (zehntel % 10 != 0) {
        text += "," + std::to_string(zehntel % 10);
    }
    return text;
}

} // namespace

Anhangfehlerworte anhangfehlerworte(const Anhangfehler& fehler, std::chrono::milliseconds frist) {
    using Art = Anhangfehler::Art;
    Anhangfehlerworte worte{dateiname(fehler.datei), "", "", fehler.rest};
    // Has to come before the switch, since the unfertig case puts this text in its parentheses.
    if (fehler.fehlernummer != 0) {
        worte.grund = fehlergrund(fehler.fehlernummer);
    }
    switch (fehler.art) {
    case Art::ordner:
        worte.datei.clear();
        worte.vorgang = "der Ordner lässt sich nicht öffnen";
        break;
    case Art::gesperrt:
        worte.grund = "seit " + sekunden(frist) +
                      " Sekunden von einem anderen Programm gesperrt, das gerade anhängt";
        break;
    case Art::keineDatei:
        worte.vorgang = "ist keine gewöhnliche Datei";
        worte.grund = "ein Ordner, eine FIFO, ein Gerät oder ein Verweis ins Leere";
        break;
    case Art::oeffnen:
        worte.vorgang = "lässt sich nicht zum Anhängen öffnen";
        break;
    case Art::schreiben:
    case Art::synchronisieren:
        worte.vorgang = "Schreiben fehlgeschlagen";
        break;
    case Art::aufraeumen:
        // Dateipaar fills in KUG.txt for this kind, but what could not be removed is the record's
        // copy in a folder.
        worte.datei = anhangprotokollname;
        worte.vorgang = "lässt sich nicht entfernen";
        break;
    case Art::unfertig:
        worte.grund = "unfertiger Block eines abgebrochenen Speicherns, der sich nicht "
                      "abschneiden lässt (" +
                      worte.grund + ")";
        break;
    case Art::dieselbeDatei:
        worte.grund = "KUG.txt und ABGABEN.txt sind dieselbe Datei";
        break;
    case Art::unbeweisbar:
        worte.grund = "hinter dem Ende eines abgebrochenen Speicherns stehen Zeilen, die nicht "
                      "von ihm stammen; KUG.txt und ABGABEN.txt bleiben unverändert und werden "
                      "erst wieder beschrieben, wenn beide von Hand bis dorthin bereinigt sind "
                      "oder " +
                      std::string(anhangprotokollname) + " und das Dateiattribut " +
                      anhangprotokollattribut + " entfernt sind";
        break;
    }
    // Catches an error number of 0 in a kind that sets no reason of its own, such as oeffnen.
    if (worte.grund.empty()) {
        worte.grund = "Ursache unbekannt";
    }
    return worte;
}

} // namespace brivano
