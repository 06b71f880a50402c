#include "Zeilenausgabe.h"

#include "Fehler.h"

#include <algorithm>
#include <filesystem>

namespace brivano::rechner {

namespace {

void oeffnen(std::ofstream& datei, std::vector<char>& puffer, const std::string& pfad) {
    // A batch writes hundreds of thousands of short lines: a large buffer saves system calls.
    puffer.resize(1 << 20);
    datei.rdbuf()->pubsetbuf(puffer.data(), static_cast<std::streamsize>(puffer.size()));
    datei.open(pfad, std::ios::binary | std::ios::app);
    if (!datei) {
        throw Aufruffehler(pfad + ": lässt sich nicht zum Anhängen öffnen");
    }
}

} // namespace

Zeilenausgabe::Zeilenausgabe(const Zeilenwahl& wahl, std::ostream& aus) : wahl_(wahl), aus_(aus) {
    if (wahl_.standardausgabe && wahl_.kopf) {
        aus_ << kodiert(*wahl_.standardausgabe == Beispieldatei::kug ? kugKopf() : abgabenKopf());
    }
    if (wahl_.ordner.empty()) {
        return;
    }
    const std::filesystem::path ordner(wahl_.ordner);
    kugPfad_ = (ordner / "KUG.txt").string();
    abgabenPfad_ = (ordner / "ABGABEN.txt").string();
    const bool neu = !std::filesystem::exists(kugPfad_);
    oeffnen(kug_, kugPuffer_, kugPfad_);
    oeffnen(abgaben_, abgabenPuffer_, abgabenPfad_);
    if (neu) {
        kug_ << kodiert(kugKopf());
        abgaben_ << kodiert(abgabenKopf());
    }
}

namespace {

// Most lines are plain ASCII, which both code pages write alike.
bool nurAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string_view Zeilenausgabe::zeilenende() const {
    return wahl_.windows1252 ? "\r\n" : "\n";
}

void Zeilenausgabe::ausgeben(std::ostream& ziel, const std::string& zeilen) const {
    if (wahl_.windows1252 && !nurAscii(zeilen)) {
        ziel << nachWindows1252(zeilen);
    } else {
        ziel.write(zeilen.data(), static_cast<std::streamsize>(zeilen.size()));
    }
}

std::string Zeilenausgabe::kodiert(const std::vector<std::string>& felder) const {
    const std::string text = zeile(felder, zeilenende());
    return wahl_.windows1252 && !nurAscii(text) ? nachWindows1252(text) : text;
}

void Zeilenausgabe::schreiben(const Beispiel& beispiel) {
    // One line buffer for every example: no allocation once it has grown.
    const auto schreibe = [&](std::ostream& ziel, auto anhaengen) {
        zeile_.clear();
        anhaengen(zeile_, beispiel, zeilenende());
        ausgeben(ziel, zeile_);
    };
    if (wahl_.standardausgabe) {
        schreibe(aus_, *wahl_.standardausgabe == Beispieldatei::kug ? kugZeileAnhaengen
                                                                    : abgabenZeileAnhaengen);
    }
    if (kug_.is_open()) {
        schreibe(kug_, kugZeileAnhaengen);
        schreibe(abgaben_, abgabenZeileAnhaengen);
    }
}

void Zeilenausgabe::abschliessen() {
    aus_.flush();
    for (auto* datei : {&kug_, &abgaben_}) {
        if (datei->is_open()) {
            datei->flush();
        }
    }
    if (kug_.is_open() && !kug_) {
        throw Aufruffehler(kugPfad_ + ": Schreiben fehlgeschlagen");
    }
    if (abgaben_.is_open() && !abgaben_) {
        throw Aufruffehler(abgabenPfad_ + ": Schreiben fehlgeschlagen");
    }
}

} // namespace brivano::rechner
