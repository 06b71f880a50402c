#include "Belegschaft.h"

#include "Listenblatt.h"
#include "Summenzeile.h"
#include "Zellregeln.h"

#include "beispiel/Beispielrechnung.h"
#include "beispiel/Spaltenkopf.h"
#include "berechnung/Abbruchtext.h"
#include "engines/kug/KUG_Satz.h"
#include "export/Beispielsaetze.h"
#include "tabelle/Tabellenleser.h"
#include "zahltext/Rechenfehler.h"
#include "zahltext/Zahltext.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace brivano::belegschaft {

namespace {

// Rows handed to the threads at a time: enough that claiming them costs nothing, few enough
// that the rows appear in the window as they are done.
constexpr std::size_t zeilenJeGriff = 256;

// A sum of amounts in ten-thousandths, exact for every amount with at most four decimals, as
// the figures of the list are: adding the doubles would leave their binary rests in the text.
class Betragssumme {
public:
    // An empty text adds nothing, so a figure a row does not have leaves the sum as it is.
    void add(std::string_view text) {
        if (text.empty()) {
            return;
        }
        try {
            add(textZuZahl(text));
        } catch (const Rechenfehler&) {
            // a gross that is no number belongs to a failed row, which is not summed
        }
    }
    // Rounding each amount to a whole number first drops its binary rest: 0.1 and 0.2 become 1000
    // and 2000, and text() turns 3000 into 0.3. Digits beyond the fourth decimal are rounded away
    // here.
    void add(double wert) { summe_ += std::llround(wert * 10000); }
    std::string text() const { return zahlZuText(static_cast<double>(summe_) / 10000); }

private:
    long long summe_ = 0;
};

} // namespace

// What one thread keeps from row to row: the batch's line computation with its caches.
class Belegschaft::Rechner {
public:
    // One per thread, as its caches and cells are changed without a lock. The views in `zellen`
    // point into the row computed last and are replaced with the next one.
    explicit Rechner(const Beispieleingabe& basis) : zeilen(basis) {}
    Zeilenrechnung zeilen;
    std::vector<std::string_view> zellen;
};

Belegschaftsdatei belegschaftLesen(std::string_view inhalt, const std::atomic<bool>* abbrechen) {
    Belegschaftsdatei datei;
    const bool text = tabelle::dateiart(inhalt) == tabelle::Dateiart::tab;
    datei.tabelle = !text;
    bool kopf = true;
    listenzeilenLesen(inhalt, "", [&](tabelle::Tabellenzeile&& zeile) {
        if (abbrechen != nullptr && abbrechen->load(std::memory_order_relaxed)) {
            throw Leseabbruch{};
        }
        if (text) {
            // The batch reads a line without the CR of a CR LF end.
            std::string& letzte = zeile.zellen.back().text;
            if (!letzte.empty() && letzte.back() == '\r') {
                letzte.pop_back();
            }
        } else {
            // Each cell as the command line's batch takes it.
            for (tabelle::Zelle& zelle : zeile.zellen) {
                tabelle::steuerzeichenAlsLeerzeichen(zelle.text);
            }
        }
        if (kopf) {
            kopf = false;
            for (tabelle::Zelle& zelle : zeile.zellen) {
                datei.kopf.push_back(std::move(zelle.text));
            }
            constexpr std::string_view bom = "\xEF\xBB\xBF";
            if (!datei.kopf.empty() && datei.kopf.front().starts_with(bom)) {
                datei.kopf.front().erase(0, bom.size());
            }
            return;
        }
        datei.zeilen.push_back({zeile.nummer, std::move(zeile.zellen)});
    });
    return datei;
}

Spaltenzuordnung spaltenZuordnen(const std::vector<std::string>& kopf) {
    Spaltenzuordnung spalten;
    for (const std::string& name : kopf) {
        const Eingabefeld* feld = spaltenfeld(name);
        if (std::find(spalten.begin(), spalten.end(), feld) != spalten.end()) {
            feld = nullptr;
        }
        spalten.push_back(feld);
    }
    return spalten;
}

namespace {

// The rows of the file as employees, each cell as the text its column's input reads
// (zelleingabe), the first cell refused its row's failure. The last row of a spreadsheet that is
// a totals row is none: its number goes to `summenzeile`.
std::vector<Beschaeftigter> beschaeftigte(Belegschaftsdatei datei, std::size_t kopfbreite,
                                          const Spaltenzuordnung& spalten,
                                          std::optional<std::size_t>& summenzeile) {
    if (datei.tabelle && !datei.zeilen.empty() &&
        istSummenzeile(summenspalten(spalten), datei.zeilen.back().zellen)) {
        summenzeile = datei.zeilen.back().nummer;
        datei.zeilen.pop_back();
    }
    std::vector<Beschaeftigter> zeilen(datei.zeilen.size());
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
        Beschaeftigter& b = zeilen[z];
        Dateizeile& gelesen = datei.zeilen[z];
        b.nummer = gelesen.nummer;
        for (std::size_t i = 0; i < gelesen.zellen.size(); ++i) {
            tabelle::Zelle& zelle = gelesen.zellen[i];
            const Eingabefeld* feld = i < spalten.size() ? spalten[i] : nullptr;
            if (feld == nullptr || !datei.tabelle) {
                // A column left out, or right of the header, shows what it holds; a TAB line's
                // fields are texts the input checks itself.
                b.zellen.push_back(std::move(zelle.text));
                continue;
            }
            Zelleingabe e = zelleingabe(zelle, feld);
            if (!e.grund.empty() && !b.zellfehler) {
                b.zellfehler.emplace(i, std::move(e.grund));
            }
            b.zellen.push_back(std::move(e.text));
        }
        if (datei.tabelle) {
            // Cells left empty at the end of a row are empty cells of the header's columns.
            b.zellen.resize(std::max(b.zellen.size(), kopfbreite));
        }
    }
    return zeilen;
}

} // namespace

Belegschaft::Belegschaft(Belegschaftsdatei datei, Spaltenzuordnung spalten, Beispieleingabe basis)
    : kopf_(std::move(datei.kopf)), spalten_(std::move(spalten)), basis_(std::move(basis)),
      tabelle_(datei.tabelle),
      zeilen_(beschaeftigte(std::move(datei), kopf_.size(), spalten_, summenzeile_)),
      stand_(std::make_unique<std::atomic<Zeilenstand>[]>(zeilen_.size())) {
    spalten_.resize(kopf_.size());
    for (std::size_t i = 0; i < spalten_.size(); ++i) {
        if (spalten_[i] != nullptr) {
            genutzt_.push_back(i);
            felder_.push_back(spalten_[i]);
        }
    }
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        stand_[i].store(Zeilenstand::offen, std::memory_order_relaxed);
    }
}

std::string Belegschaft::hinweis() const {
    return summenzeile_ ? summenzeilenhinweis(*summenzeile_) : std::string();
}

// The names come from abzuege itself, run once on empty deductions, so they keep the order of the
// values in Zeilenergebnis::abzuege. at() throws if there are fewer pairs than abzugszahl.
const std::array<std::string, abzugszahl>& Belegschaft::abzugskopf() {
    static const std::array<std::string, abzugszahl> kopf = [] {
        std::array<std::string, abzugszahl> k;
        const auto paare = abzuege(Abgaben{});
        for (std::size_t i = 0; i < abzugszahl; ++i) {
            k[i] = paare.at(i).first;
        }
        return k;
    }();
    return kopf;
}

// Passes views of the used cells, without copying them, to the line calculation. Since genutzt_
// ascends, cells missing from a short row are missing at the end, and the others still stand
// beside their inputs: with columns 0, 2 and 4 in use, a row of 3 cells gives two cells for three
// inputs.
Zeilenausgang Belegschaft::zellenRechnen(std::size_t zeile, Rechner& rechner) const {
    const Beschaeftigter& b = zeilen_[zeile];
    rechner.zellen.clear();
    for (const std::size_t spalte : genutzt_) {
        if (spalte < b.zellen.size()) {
            rechner.zellen.emplace_back(b.zellen[spalte]);
        }
    }
    return rechner.zeilen.rechnen(felder_, rechner.zellen);
}

void Belegschaft::zeileRechnen(std::size_t nummer, Rechner& rechner) {
    Beschaeftigter& b = zeilen_[nummer];
    Zeilenergebnis& e = b.ergebnis;
    e = {};
    const auto scheitern = [&](std::string grund, int spalte) {
        e.grund = std::move(grund);
        e.spalte = spalte;
        stand_[nummer].store(Zeilenstand::gescheitert, std::memory_order_release);
    };
    if (b.zellfehler) {
        scheitern(b.zellfehler->second, static_cast<int>(b.zellfehler->first));
        return;
    }
    // A row longer than the header fails as the batch's line does: a TAB line by its number of
    // fields, a spreadsheet's row by a cell right of the header that is not empty. The columns
    // not used are left out, as if the file had not had them.
    if (b.zellen.size() > kopf_.size() && !tabelle_) {
        scheitern(std::to_string(b.zellen.size()) + " Felder, die Kopfzeile nennt nur " +
                      std::to_string(kopf_.size()) + " Spalten",
                  -1);
        return;
    }
    if (b.zellen.size() > kopf_.size()) {
        const auto letzte = std::find_if(b.zellen.rbegin(), b.zellen.rend(),
                                         [](const std::string& z) { return !z.empty(); });
        const auto spalte = static_cast<std::size_t>(b.zellen.rend() - letzte) - 1;
        if (spalte >= kopf_.size()) {
            scheitern(zelleOhneKopf(spalte, kopf_.size()), -1);
            return;
        }
    }
    for (std::size_t i = 0; i < std::min(b.zellen.size(), kopf_.size()); ++i) {
        if (!b.zellen[i].empty() && ohneKopf(kopf_, i)) {
            scheitern(zelleOhneKopf(i, kopf_.size()), static_cast<int>(i));
            return;
        }
    }
    const Zeilenausgang ausgang = zellenRechnen(nummer, rechner);
    const Beispieleingabe& eingabe = rechner.zeilen.eingabe();
    if (!ausgang.ergebnis.vollstaendig) {
        int spalte = -1;
        for (std::size_t i = 0; i < spalten_.size(); ++i) {
            if (spalten_[i] != nullptr && spalten_[i]->name == ausgang.spalte) {
                spalte = static_cast<int>(i);
            }
        }
        std::string grund = ausgang.text;
        if (ausgang.ergebnis.fehler) {
            grund = abbruchgrund(*ausgang.ergebnis.fehler, eingabe.rechnung, eingabe.einstellungen);
        } else if (!ausgang.spalte.empty()) {
            grund = std::string(ausgang.spalte) + ": " + grund;
        }
        scheitern(std::move(grund), spalte);
        return;
    }
    e.felder = eingabe.rechnung.felder;
    e.KUG_Satz_reduziert = eingabe.rechnung.zwischen.KUG_Satz_reduziert;
    e.abgaben = ausgang.ergebnis.abgaben;
    const auto paare = abzuege(e.abgaben);
    for (std::size_t i = 0; i < abzugszahl; ++i) {
        e.abzuege[i] = paare[i].second;
    }
    e.name = beispielName(eingabe.name);
    e.brutto = eingabe.rechnung.Bruttomonatsentgelt;
    e.steuerklasse = eingabe.einstellungen.Steuerklasse;
    e.leistungssatz = kugMerkmaleLesen(eingabe.einstellungen).Kindfrei > 0 ? 1 : 2;
    stand_[nummer].store(Zeilenstand::gerechnet, std::memory_order_release);
}

// Threads claim blocks from a shared counter instead of getting fixed shares, so a slow block does
// not hold up the rest. With 600 rows the claims start at 0, 256 and 512, the last one ending at
// 600; a claim of 768 ends its thread.
void Belegschaft::rechnen(std::size_t threads, const std::atomic<bool>& abbrechen,
                          std::atomic<std::size_t>& fertig) {
    std::atomic<std::size_t> naechste{0};
    const auto arbeiten = [&] {
        Rechner rechner(basis_);
        while (!abbrechen.load(std::memory_order_relaxed)) {
            const std::size_t anfang = naechste.fetch_add(zeilenJeGriff);
            if (anfang >= zeilen_.size()) {
                return;
            }
            const std::size_t ende = std::min(anfang + zeilenJeGriff, zeilen_.size());
            for (std::size_t i = anfang; i < ende; ++i) {
                // Rows finished in an earlier run are not computed again but still counted below,
                // so a full run raises `fertig` by the number of all rows.
                if (stand(i) == Zeilenstand::offen) {
                    zeileRechnen(i, rechner);
                }
                fertig.fetch_add(1, std::memory_order_release);
                // Asked after each row as well, so a cancelled run waits for the row in hand and
                // not for the rest of a block.
                if (abbrechen.load(std::memory_order_relaxed)) {
                    return;
                }
            }
        }
    };
    // Declared after the counter and the lambda, which the threads use by reference: the jthreads
    // are destroyed first and joined there, so rechnen returns only when all helpers have ended.
    std::vector<std::jthread> helfer;
    // Starts at 1 because the calling thread works too; 0 and 1 both mean no helper.
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            helfer.emplace_back(arbeiten);
        } catch (const std::system_error&) {
            break; // a thread the system does not start leaves its work to those that run
        }
    }
    arbeiten();
}

void Belegschaft::zelleSetzen(std::size_t zeile, std::size_t spalte, std::string text) {
    Beschaeftigter& b = zeilen_[zeile];
    // The file may have given this row fewer cells; the gap up to the column is filled with empty
    // ones.
    if (b.zellen.size() <= spalte) {
        b.zellen.resize(spalte + 1);
    }
    b.zellen[spalte] = std::move(text);
    // Only a new text for the faulty cell itself lifts its error. After a change in another column
    // the row fails again with the same cause.
    if (b.zellfehler && b.zellfehler->first == spalte) {
        b.zellfehler.reset();
    }
    Rechner rechner(basis_);
    zeileRechnen(zeile, rechner);
}

Beispieleingabe Belegschaft::beispiel(std::size_t zeile) const {
    Rechner rechner(basis_);
    zellenRechnen(zeile, rechner);
    return rechner.zeilen.eingabe();
}

// The example handed to `jede` belongs to the one Rechner that serves all rows, and the deductions
// to the current pass, so a callback that needs them later has to copy them.
void Belegschaft::beispiele(
    const std::function<void(std::size_t, const Beispieleingabe&, const Abgaben&)>& jede) const {
    Rechner rechner(basis_);
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        if (stand(i) != Zeilenstand::gerechnet) {
            continue;
        }
        const Zeilenausgang ausgang = zellenRechnen(i, rechner);
        jede(i, rechner.zeilen.eingabe(), ausgang.ergebnis.abgaben);
    }
}

// Open rows enter neither count nor sum, failed ones only their count. The positions 0 to 6 in
// `felder` are assigned by hand, so the adding and the writing of the texts must name the fields
// in the same order.
Summen Belegschaft::summen() const {
    Summen s;
    Betragssumme brutto;
    std::array<Betragssumme, 7> felder;
    Betragssumme satz;
    std::array<Betragssumme, abzugszahl> abzug;
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        const Zeilenstand st = stand(i);
        if (st == Zeilenstand::gescheitert) {
            ++s.gescheitert;
        }
        if (st != Zeilenstand::gerechnet) {
            continue;
        }
        ++s.gerechnet;
        const Zeilenergebnis& e = zeilen_[i].ergebnis;
        brutto.add(e.brutto);
        felder[0].add(e.felder.BME_OUT_2);
        felder[1].add(e.felder.KUG_OUT);
        felder[2].add(e.felder.VOLL_NETTO);
        felder[3].add(e.felder.ETV_NETTO);
        felder[4].add(e.felder.Ueberweisung);
        felder[5].add(e.felder.NETTOVERLUST);
        felder[6].add(e.felder.Pausch_Netto);
        satz.add(e.KUG_Satz_reduziert);
        for (std::size_t k = 0; k < abzugszahl; ++k) {
            abzug[k].add(e.abzuege[k]);
        }
    }
    s.brutto = brutto.text();
    s.felder.BME_OUT_2 = felder[0].text();
    s.felder.KUG_OUT = felder[1].text();
    s.felder.VOLL_NETTO = felder[2].text();
    s.felder.ETV_NETTO = felder[3].text();
    s.felder.Ueberweisung = felder[4].text();
    s.felder.NETTOVERLUST = felder[5].text();
    s.felder.Pausch_Netto = felder[6].text();
    s.KUG_Satz_reduziert = satz.text();
    for (std::size_t k = 0; k < abzugszahl; ++k) {
        s.abzuege[k] = abzug[k].text();
    }
    return s;
}

} // namespace brivano::belegschaft
