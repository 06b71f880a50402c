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

std::string Zeilenausgabe::kodiert(const std::vector<std::string>& felder) const {
    if (wahl_.windows1252) {
        std::string text = zeile(felder, "\r\n");
        // Most lines are plain ASCII, which both code pages write alike.
        const bool ascii = std::all_of(text.begin(), text.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        return ascii ? text : nachWindows1252(text);
    }
    return zeile(felder, "\n");
}

void Zeilenausgabe::schreiben(const Beispiel& beispiel) {
    if (wahl_.standardausgabe) {
        aus_ << kodiert(*wahl_.standardausgabe == Beispieldatei::kug ? kugDaten(beispiel)
                                                                     : abgabenDaten(beispiel));
    }
    if (kug_.is_open()) {
        kug_ << kodiert(kugDaten(beispiel));
        abgaben_ << kodiert(abgabenDaten(beispiel));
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
