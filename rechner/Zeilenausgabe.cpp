/*
 * Collects the encoded lines of the examples in memory and writes them out in blocks, to stdout,
 * to the two files of a folder, or to both. schreiben adds to the blocks and empties them when one
 * is full; abschliessen must follow the last example, because the destructor writes nothing.
 * Failures of the file appender come back as values and are turned into German messages here, then
 * thrown.
 */
#include "Zeilenausgabe.h"

#include "Echo.h"
#include "Fehler.h"

namespace brivano::rechner {

namespace {

// About 3,000 examples of KUG.txt: few system calls and locks, and after a crash little to cut.
constexpr std::size_t blockgroesse = 1 << 18;

std::string pfad(const std::string& ordner, Beispieldatei datei) {
    return echo(ordner) + "/" + dateiname(datei);
}

std::string fehlertext(const Anhangfehler& f, const std::string& ordner,
                       std::chrono::milliseconds frist) {
    using Art = Anhangfehler::Art;
    const std::string datei = pfad(ordner, f.datei);
    // Error number 0 means there is no system reason to add.
    const std::string grund = f.fehlernummer != 0 ? " (" + fehlergrund(f.fehlernummer) + ")" : "";
    std::string text;
    switch (f.art) {
    case Art::ordner:
        text = echo(ordner) + ": der Ordner lässt sich nicht öffnen" + grund;
        break;
    case Art::gesperrt:
        // Whole seconds, rounded down: 2500 ms are shown as 2.
        text = datei + ": seit " + std::to_string(frist.count() / 1000) +
               " Sekunden von einem anderen Programm gesperrt, das gerade anhängt";
        break;
    case Art::keineDatei:
        text = datei + ": ist keine gewöhnliche Datei (ein Ordner, eine FIFO, ein Gerät oder ein "
                       "Verweis ins Leere)";
        break;
    case Art::oeffnen:
        text = datei + ": lässt sich nicht zum Anhängen öffnen" + grund;
        break;
    case Art::schreiben:
    case Art::synchronisieren:
        text = datei + ": Schreiben fehlgeschlagen" + grund;
        break;
    case Art::aufraeumen:
        text = echo(ordner) + "/.brivano-anhang: lässt sich nicht entfernen" + grund;
        break;
    }
    // Tells the user whether the files are as before or one of them still holds part of the block.
    if (f.rest) {
        return text + "; in " + pfad(ordner, *f.rest) +
               " blieb ein Teil davon stehen, der sich nicht wieder entfernen ließ";
    }
    return text + "; nichts davon geschrieben";
}

} // namespace

Zeilenausgabe::Zeilenausgabe(const Zeilenwahl& wahl, std::ostream& aus, bool aufPlatte)
    : wahl_(wahl), format_{wahl.windows1252}, aufPlatte_(aufPlatte), aus_(aus) {
    // The header waits in the block like any line, so it comes out once and ahead of the first
    // example. The files' headers are left to Dateipaar.
    if (wahl_.standardausgabe && wahl_.kopf) {
        standard_ = kopfzeile(*wahl_.standardausgabe, format_);
    }
    if (!wahl_.ordner.empty()) {
        dateien_.emplace(wahl_.ordner, format_);
    }
}

void Zeilenausgabe::schreiben(const Beispiel& beispiel) {
    if (wahl_.standardausgabe) {
        datenzeileAnhaengen(standard_, *wahl_.standardausgabe, beispiel, format_);
    }
    if (dateien_) {
        datenzeileAnhaengen(kug_, Beispieldatei::kug, beispiel, format_);
        datenzeileAnhaengen(abgaben_, Beispieldatei::abgaben, beispiel, format_);
    }
    // One full block is enough to write out both targets.
    if (standard_.size() >= blockgroesse || kug_.size() >= blockgroesse) {
        bloeckeSchreiben(false);
    }
}

void Zeilenausgabe::bloeckeSchreiben(bool letzter) {
    if (!standard_.empty() || letzter) {
        aus_.write(standard_.data(), static_cast<std::streamsize>(standard_.size()));
        // Flushed here so that a failed write shows up in the stream state tested below, not after
        // the run has been reported as good.
        aus_.flush();
        standard_.clear();
        if (!aus_) {
            throw EinAusgabefehler("Standardausgabe: Schreiben fehlgeschlagen");
        }
    }
    // The last block also when it is empty: a batch without a single good line still leaves the
    // header lines, as the program's first export does.
    if (dateien_ && (!kug_.empty() || letzter)) {
        // Testing kug_ alone is enough, since both blocks gain a line together. Only the last call
        // may ask for the sync to disk.
        if (const auto fehler = dateien_->anhaengen(kug_, abgaben_, letzter && aufPlatte_)) {
            throw EinAusgabefehler(
                fehlertext(*fehler, wahl_.ordner, systemzugriffe().sperrfrist()));
        }
        // Emptied only after success, and together, so that the two files keep matching lines.
        kug_.clear();
        abgaben_.clear();
    }
}

void Zeilenausgabe::abschliessen() {
    bloeckeSchreiben(true);
}

std::vector<std::string> Zeilenausgabe::hinweise() const {
    std::vector<std::string> zeilen;
    if (dateien_) {
        for (const std::string& text : hinweistexte(dateien_->hinweise(), format_)) {
            zeilen.push_back(echo(wahl_.ordner) + ": " + text);
        }
    }
    return zeilen;
}

} // namespace brivano::rechner
