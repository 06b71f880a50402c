/*
 * Turns computed examples into text lines and sends them on in large blocks, to two files in a
 * folder, to standard output and to a workbook, whichever the Zeilenwahl asks for. Lines gather in
 * block_ until it is full, then go through bloeckeSchreiben, which serves the files first,
 * standard output next and the workbook last. abschliessen has to follow the last line, since it
 * alone writes what is still gathered and finishes the workbook. A failure leaves as
 * EinAusgabefehler, and verbleib then tells a batch which lines reached the files.
 */
#include "Zeilenausgabe.h"

#include "Fehler.h"
#include "beispiel/Echo.h"
#include "export/Anhangfehlertext.h"

namespace brivano::befehlszeile {

namespace {

// About 3,000 examples of KUG.txt: few system calls and locks, and after a crash little to cut.
constexpr std::size_t blockgroesse = 1 << 18;

// One of the two texts reaching the size is enough: 1 << 18 is 262,144 bytes. The texts of abgaben
// and eingaben do not count towards it.
bool voll(const Zeilenblock& zeilen, std::size_t groesse = blockgroesse) {
    return zeilen.standard.groesse() >= groesse || zeilen.kug.groesse() >= groesse;
}

bool leer(const Zeilenblock& zeilen) {
    return zeilen.standard.groesse() == 0 && zeilen.kug.groesse() == 0 &&
           zeilen.abgaben.groesse() == 0;
}

std::string pfad(const std::string& ordner, Beispieldatei datei) {
    return echo(ordner) + "/" + dateiname(datei);
}

// With a file, a step and a reason the text reads "folder/file: step (reason)"; without a file it
// names the folder, without a step the reason stands bare. A leftover part is reported for a batch
// too, because it has to be removed by hand.
std::string fehlertext(const Anhangfehler& f, const std::string& ordner,
                       std::chrono::milliseconds frist, bool stapel) {
    const Anhangfehlerworte worte = anhangfehlerworte(f, frist);
    std::string text = worte.datei.empty() ? echo(ordner) : echo(ordner) + "/" + worte.datei;
    text += ": ";
    text += worte.vorgang.empty() ? worte.grund : worte.vorgang + " (" + worte.grund + ")";
    if (worte.rest) {
        return text + "; in " + pfad(ordner, *worte.rest) +
               " blieb ein Teil davon stehen, der sich nicht wieder entfernen ließ";
    }
    // What of a batch stands is the batch's to say: it may have written blocks before.
    return stapel ? text : text + "; nichts davon geschrieben";
}

} // namespace

void zeilenAnhaengen(Zeilenblock& block, const Zeilenwahl& wahl, const Beispiel& beispiel) {
    const Dateiformat format{wahl.windows1252};
    if (wahl.standardausgabe) {
        datenzeileAnhaengen(block.standard, *wahl.standardausgabe, beispiel, format);
    }
    // The workbook is fed from these same two texts, so they are built even when no folder is
    // asked for.
    if (!wahl.ordner.empty() || !wahl.tabelle.empty()) {
        datenzeilenAnhaengen(block.kug, block.abgaben, beispiel, format);
    }
}

void eingabenAnhaengen(Zeilenblock& block, const Zeilenwahl& wahl, const Beispieleingabe& eingabe) {
    if (wahl.tabelle.empty()) {
        return;
    }
    bool erstes = true;
    for (const std::string& feld : eingabenDaten(eingabe)) {
        block.eingaben.anhaengen(erstes ? "" : "\t");
        block.eingaben.anhaengen(feld);
        erstes = false;
    }
    block.eingaben.anhaengen("\n");
}

// The header line is only put into block_ here; it goes out with the first block, or with
// abschliessen when no line follows.
Zeilenausgabe::Zeilenausgabe(const Zeilenwahl& wahl, std::ostream& aus, bool aufPlatte)
    : wahl_(wahl), format_{wahl.windows1252}, aufPlatte_(aufPlatte), aus_(aus) {
    if (wahl_.standardausgabe && wahl_.kopf) {
        block_.standard.anhaengen(kopfzeile(*wahl_.standardausgabe, format_));
    }
    if (!wahl_.ordner.empty()) {
        dateien_.emplace(wahl_.ordner, format_);
    }
    if (!wahl_.tabelle.empty()) {
        try {
            mappe_ = std::make_unique<tabelle::Beispielmappe>(
                wahl_.tabelle, tabelle::zeilenEinesBlatts, eingabenKopf());
        } catch (const tabelle::Mappenfehler& f) {
            throw EinAusgabefehler(echo(f.datei()) + ": " + f.what());
        }
    }
}

void Zeilenausgabe::schreiben(const Beispiel& beispiel, const Beispieleingabe& eingabe) {
    zeilenAnhaengen(block_, wahl_, beispiel);
    eingabenAnhaengen(block_, wahl_, eingabe);
    if (voll(block_)) {
        bloeckeSchreiben(block_, false);
        block_.leeren();
    }
}

// Lines may bypass block_ only while it is empty, otherwise they would overtake those gathered
// earlier or the header line. The bypass starts at a quarter block, 65,536 bytes; smaller pieces
// are copied and gathered.
void Zeilenausgabe::schreiben(const Zeilenblock& zeilen, std::size_t bisZeile) {
    // The lines of a piece of a batch come near a block by themselves; they go out as they are,
    // without a copy.
    if (leer(block_) && voll(zeilen, blockgroesse / 4)) {
        bloeckeSchreiben(zeilen, false, bisZeile);
        return;
    }
    block_.standard.anhaengen(zeilen.standard.text());
    block_.kug.anhaengen(zeilen.kug.text());
    block_.abgaben.anhaengen(zeilen.abgaben.text());
    block_.eingaben.anhaengen(zeilen.eingaben.text());
    gesammeltBis_ = bisZeile;
    if (voll(block_)) {
        bloeckeSchreiben(block_, false, gesammeltBis_);
        block_.leeren();
    }
}

void Zeilenausgabe::bloeckeSchreiben(const Zeilenblock& zeilen, bool letzter,
                                     std::size_t bisZeile) {
    // The last block also when it is empty: a batch without a single good line still leaves the
    // header lines, as the program's first export does.
    if (dateien_ && (zeilen.kug.groesse() > 0 || letzter)) {
        // The wish for aufPlatte_ is passed on with the last block only, not with those before it.
        if (const auto fehler = dateien_->anhaengen(zeilen.kug.text(), zeilen.abgaben.text(),
                                                    letzter && aufPlatte_)) {
            // Kept before the throw, because verbleib is asked after the failure and words its
            // answer by it.
            restGeblieben_ = fehler->rest.has_value();
            throw EinAusgabefehler(
                fehlertext(*fehler, wahl_.ordner, systemzugriffe().sperrfrist(), ersteZeile_ != 0));
        }
        // Set before standard output and the workbook get their turn: if one of them fails, these
        // lines stand in the files all the same and verbleib counts them. A bisZeile of 0 leaves
        // the mark as it was.
        if (bisZeile != 0) {
            stehtBis_ = bisZeile;
        }
    }
    // Standard output after the files: what it shows stands in both of them.
    if (zeilen.standard.groesse() > 0 || letzter) {
        const std::string_view standard = zeilen.standard.text();
        aus_.write(standard.data(), static_cast<std::streamsize>(standard.size()));
        // Flushed per block so that a failed write shows in the check below, while the block at
        // fault is still at hand.
        aus_.flush();
        if (!aus_) {
            throw EinAusgabefehler("Standardausgabe: Schreiben fehlgeschlagen");
        }
    }
    if (mappe_) {
        // The lines as encoded for the files: the workbook reads them back in that encoding.
        const auto zeichensatz =
            format_.windows1252 ? tabelle::Zeichensatz::windows1252 : tabelle::Zeichensatz::utf8;
        try {
            mappe_->zeilen(Beispieldatei::kug, zeilen.kug.text(), zeichensatz);
            mappe_->zeilen(Beispieldatei::abgaben, zeilen.abgaben.text(), zeichensatz);
            mappe_->eingaben(zeilen.eingaben.text());
            if (letzter) {
                mappe_->abschliessen();
            }
        } catch (const tabelle::Mappenfehler& f) {
            // The workbook is given up after a failure; a later call finds mappe_ empty and passes
            // over it.
            mappe_.reset();
            throw EinAusgabefehler(echo(f.datei()) + ": " + f.what());
        }
    }
}

void Zeilenausgabe::abschliessen() {
    bloeckeSchreiben(block_, true, gesammeltBis_);
    block_.leeren();
}

std::string Zeilenausgabe::verbleib() const {
    if (!dateien_) {
        return "";
    }
    if (stehtBis_ < ersteZeile_) {
        return restGeblieben_ ? "" : "; nichts davon geschrieben";
    }
    std::string text = "; Zeilen " + std::to_string(ersteZeile_) + " bis " +
                       std::to_string(stehtBis_) + " stehen in beiden Dateien";
    // With a leftover part in a file, "nichts" would be untrue, and fehlertext has already named
    // that file.
    if (!restGeblieben_) {
        text += "; ab Zeile " + std::to_string(stehtBis_ + 1) + " nichts";
    }
    return text;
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

} // namespace brivano::befehlszeile
