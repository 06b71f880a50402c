#include "Beispielmappe.h"

#include "Beispielpaarung.h"
#include "Textzeilen.h"

#include "export/Anhangfehlertext.h"
#include "export/Beispielsaetze.h"
#include "export/Dateipaar.h"
#include "textbasis/Windows1252.h"

namespace brivano::tabelle {

namespace {

// The columns of both files in their order, with how each is written: names and the other
// words as text; counts, rates and the amounts typed in the settings as numbers; the figures
// of the calculation as money columns with two decimals and a sum.
struct Spaltenwahl {
    std::vector<std::string> (*kopf)();
    std::vector<Spaltenart> arten;
};

Blattart blattart(std::string name, const Spaltenwahl& wahl) {
    Blattart art{std::move(name), {}};
    const std::vector<std::string> kopf = wahl.kopf();
    for (std::size_t i = 0; i < kopf.size(); ++i) {
        art.spalten.push_back({kopf[i], wahl.arten[i]});
    }
    return art;
}

// Why the saved examples could not be read, in the words of the appender's failures.
Mappenfehler lesefehler(const Anhangfehler& f, const std::string& ordner) {
    const Anhangfehlerworte worte = anhangfehlerworte(f, systemzugriffe().sperrfrist());
    const std::string vorgang =
        f.art == Anhangfehler::Art::oeffnen ? "lässt sich nicht lesen" : worte.vorgang;
    return Mappenfehler(worte.datei.empty() ? ordner : ordner + "/" + worte.datei,
                        vorgang.empty() ? worte.grund : vorgang + " (" + worte.grund + ")");
}

std::size_t blattnummer(Beispieldatei datei) {
    return datei == Beispieldatei::kug ? 0 : 1;
}

} // namespace

std::vector<Blattart> beispielblaetter() {
    using enum Spaltenart;
    // Name, Brutto, Steuerklasse, Kinderfreibeträge, Kirchensteuer in %, Krankenkassenbeitrag,
    // eingetragener Freibetrag, aktuelle Einmalzahlung, bisherige Einmalzahlungen,
    // Lohnsteuertabelle, Sonderregel Pflegebeitrag Sachsen, Regelarbeitszeit, Reguläres
    // Nettoeinkommen, reduzierte Arbeitszeit, reduziertes Bruttoeinkommen, reduzierten
    // Nettoeinkommen, Kurzarbeitsgeld (KUG), Überweisungsbetrag, Nettoverlust durch Kurzarbeit.
    const Spaltenwahl kug{kugKopf,
                          {text, zahl, zahl, zahl, zahl, zahl, zahl, zahl, zahl, zahl, text, zahl,
                           betrag, zahl, betrag, betrag, betrag, betrag, betrag}};
    // Name, then the whole-euro gross, the net pay and every deduction of the wage-tax run.
    const Spaltenwahl abgaben{
        abgabenKopf,
        {text, betrag, betrag, betrag, betrag, betrag, betrag, betrag, betrag, betrag}};
    return {blattart("KUG", kug), blattart("ABGABEN", abgaben)};
}

Blattart eingabenblatt(const std::vector<std::string>& kopf) {
    Blattart art{std::string(eingabenblattname), {}};
    for (const std::string& name : kopf) {
        art.spalten.push_back({name, Spaltenart::text});
    }
    return art;
}

namespace {

std::vector<Blattart> blaetterMit(const std::vector<std::string>& eingabenkopf) {
    std::vector<Blattart> blaetter = beispielblaetter();
    if (!eingabenkopf.empty()) {
        blaetter.push_back(eingabenblatt(eingabenkopf));
    }
    return blaetter;
}

} // namespace

Beispielmappe::Beispielmappe(std::string ziel, std::size_t zeilenJeBlatt,
                             const std::vector<std::string>& eingabenkopf)
    : mappe_(std::move(ziel), blaetterMit(eingabenkopf), zeilenJeBlatt) {}

void Beispielmappe::eingaben(std::string_view text) {
    std::vector<std::string_view> felder;
    while (!text.empty()) {
        tabTeilen(zeileAbnehmen(text), felder);
        mappe_.zeile(2, felder);
    }
}

Beispielzeilen::Beispielzeilen(Beispieldatei datei, Zeichensatz zeichensatz)
    : kopf_(kopfzeile(datei, Dateiformat{false})), zeichensatz_(zeichensatz) {
    kopf_.pop_back(); // its line end
}

bool Beispielzeilen::satz(std::string_view zeile, std::vector<std::string_view>& felder) {
    if (zeile.empty()) {
        return false;
    }
    const bool umwandeln =
        !nurAscii(zeile) && (zeichensatz_ == Zeichensatz::windows1252 ||
                             (zeichensatz_ == Zeichensatz::jeZeile && !istUtf8(zeile)));
    if (umwandeln) {
        puffer_ = ausWindows1252(zeile);
        zeile = puffer_;
    }
    if (zeile == kopf_) {
        return false;
    }
    tabTeilen(zeile, felder);
    return true;
}

void beispielsaetzeLesen(Beispieldatei datei, std::string_view text, Zeichensatz zeichensatz,
                         const std::function<void(std::span<const std::string_view>)>& satz) {
    Beispielzeilen zeilen(datei, zeichensatz);
    std::vector<std::string_view> felder;
    while (!text.empty()) {
        if (zeilen.satz(zeileAbnehmen(text), felder)) {
            satz(felder);
        }
    }
}

void Beispielmappe::zeilen(Beispieldatei datei, std::string_view text, Zeichensatz zeichensatz) {
    beispielsaetzeLesen(datei, text, zeichensatz, [&](std::span<const std::string_view> felder) {
        mappe_.zeile(blattnummer(datei), felder);
    });
}

void beispieldateienLesen(const std::string& ordner, std::string& kug, std::string& abgaben) {
    if (const auto fehler = Dateipaar(ordner, Dateiformat{}).lesen(kug, abgaben)) {
        throw lesefehler(*fehler, ordner);
    }
}

void beispieleAlsMappe(const std::string& ordner, const std::string& ziel) {
    std::string kug;
    std::string abgaben;
    beispieldateienLesen(ordner, kug, abgaben);
    if (const auto fehler = paarungsfehler(kug, abgaben)) {
        throw Paarungsfehler(ordner, *fehler + "; keine Arbeitsmappe geschrieben");
    }
    Beispielmappe mappe(ziel);
    mappe.zeilen(Beispieldatei::kug, kug, Zeichensatz::jeZeile);
    mappe.zeilen(Beispieldatei::abgaben, abgaben, Zeichensatz::jeZeile);
    mappe.abschliessen();
}

} // namespace brivano::tabelle
