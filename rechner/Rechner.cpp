/*
 * Turns the argument list into one action and an exit code. ausfuehren has the arguments read into
 * an order and passes the streams on to the branch for its mode. A single example and a batch
 * share the same calculation and line output, but a batch goes on after a failed example. Messages
 * go to the error stream with the program's name in front, so that the output stream carries
 * results only.
 */
#include "Rechner.h"

#include "Einzelrechnung.h"
#include "Hilfe.h"
#include "Optionen.h"
#include "Satztabelle.h"
#include "Stapel.h"

#include <fstream>

namespace brivano::rechner {

namespace {

constexpr const char* programm = "brivano-rechner: ";

int beispiel(Beispieleingabe& eingabe, const Zeilenwahl& zeilen, std::ostream& aus,
             std::ostream& fehler) {
    // Must come first: the calculation stores its results in eingabe.rechnung, which both output
    // forms below read.
    const Rechenergebnis ergebnis = rechnen(eingabe);
    if (!ergebnis.vollstaendig) {
        fehler << programm;
        // An empty field name means that no single option is to blame, so the message then goes
        // without an option in front.
        if (!ergebnis.fehlerfeld.empty()) {
            fehler << "--" << ergebnis.fehlerfeld << ": ";
        }
        fehler << ergebnis.fehlertext << " (Rechnung abgebrochen)\n";
        return ausgangRechenfehler;
    }
    if (!tsvGewaehlt(zeilen)) {
        aus << ergebnistext(eingabe, ergebnis.abgaben);
        return ausgangOk;
    }
    Zeilenausgabe ausgabe(zeilen, aus);
    ausgabe.schreiben(Beispiel{beispielName(eingabe.name), eingabe.rechnung, eingabe.einstellungen,
                               ergebnis.abgaben});
    // The notes are asked for only after this call, because the last block, often the only one,
    // reaches the folder here.
    ausgabe.abschliessen();
    for (const std::string& hinweis : ausgabe.hinweise()) {
        fehler << programm << hinweis << '\n';
    }
    return ausgangOk;
}

int stapel(const Auftrag& auftrag, std::istream& ein, std::ostream& aus, std::ostream& fehler) {
    // Declared outside the branch because quelle may point to it until the batch is done.
    std::ifstream datei;
    std::istream* quelle = &ein;
    if (auftrag.stapeldatei != "-") {
        datei.open(auftrag.stapeldatei, std::ios::binary);
        if (!datei) {
            throw Aufruffehler(auftrag.stapeldatei + ": lässt sich nicht lesen");
        }
        quelle = &datei;
    }
    const std::string name = auftrag.stapeldatei == "-" ? "Standardeingabe" : auftrag.stapeldatei;
    const Stapelbilanz bilanz =
        stapelRechnen(*quelle, name, auftrag.eingabe, auftrag.zeilen, aus, fehler);
    // One failed example is enough for the error code, though the good ones are written: 2 failed
    // and 98 calculated report "2 von 100".
    if (bilanz.gescheitert > 0) {
        fehler << programm << name << ": " << bilanz.gescheitert << " von "
               << bilanz.gescheitert + bilanz.gerechnet << " Beispielen nicht gerechnet\n";
        return ausgangRechenfehler;
    }
    return ausgangOk;
}

} // namespace

int ausfuehren(std::span<const std::string_view> argumente, std::istream& ein, std::ostream& aus,
               std::ostream& fehler) {
    try {
        Auftrag auftrag = auftragLesen(argumente);
        switch (auftrag.modus) {
        case Modus::hilfe:
            aus << hilfetext();
            return ausgangOk;
        case Modus::satztabelle:
            aus << satztabelle(auftrag.eingabe.BBGZ_Ost);
            return ausgangOk;
        case Modus::stapel:
            return stapel(auftrag, ein, aus, fehler);
        case Modus::beispiel:
            return beispiel(auftrag.eingabe, auftrag.zeilen, aus, fehler);
        }
    } catch (const Eingabefehler& f) {
        fehler << programm << "--" << f.feld() << ": " << f.what() << '\n'
               << "Hilfe: brivano-rechner --help\n";
    } catch (const Aufruffehler& f) {
        fehler << programm << f.what() << '\n' << "Hilfe: brivano-rechner --help\n";
    }
    return ausgangAufruffehler;
}

} // namespace brivano::rechner
