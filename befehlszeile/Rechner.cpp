/*
 * Runs one call of the program from its arguments to its exit code. ausfuehren has the arguments
 * read into an Auftrag, auftragAusfuehren picks the work for its mode, and results go to `aus`,
 * messages to `fehler`. Failures take two ways: a failed calculation is reported on the spot and
 * returned as ausgangRechenfehler, while a bad call or an input/output error is thrown and becomes
 * a message and an exit code in ausfuehren. The modes around a single example calculate it first
 * and go on only if it is complete.
 */
#include "Rechner.h"

#include "Detailausgabe.h"
#include "Einzelrechnung.h"
#include "Fehler.h"
#include "Hilfe.h"
#include "Klassenausgabe.h"
#include "Optionen.h"
#include "Satztabelle.h"
#include "Stapel.h"
#include "Tabellenstapel.h"
#include "Zellenausgabe.h"
#include "beispiel/Echo.h"
#include "belegschaft/Summenzeile.h"
#include "berechnung/Eingaben.h"
#include "tabelle/Beispielmappe.h"
#include "tabelle/Beispielpaarung.h"
#include "textbasis/Fehlergrund.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <new>
#include <sstream>

namespace brivano::befehlszeile {

namespace {

// A failed example prints no result, only the input at fault.
// In the spouse's example (`ehegatte`) the gross is that of --ehegatte-brutto; every other
// input is the employee's, which has been calculated before it.
int gescheitert(const Rechenergebnis& ergebnis, std::ostream& fehler, bool ehegatte = false) {
    fehler << meldungsanfang;
    const Eingabe eingabe = ergebnis.fehler->eingabe();
    // An input without an option of its own gives an empty name, and the message then starts with
    // the error text. A bad gross in the spouse's example is reported as "--ehegatte-brutto: ...".
    const std::string_view option = ehegatte && eingabe == Eingabe::Bruttomonatsentgelt
                                        ? "ehegatte-brutto"
                                        : eingabename(eingabe);
    if (!option.empty()) {
        fehler << "--" << option << ": ";
    }
    fehler << rechenfehlertext(*ergebnis.fehler) << " (Rechnung abgebrochen)\n";
    return ausgangRechenfehler;
}

int beispiel(Beispieleingabe& eingabe, const Zeilenwahl& zeilen, bool details, std::ostream& aus,
             std::ostream& fehler) {
    const Rechenergebnis ergebnis = rechnen(eingabe);
    if (!ergebnis.vollstaendig) {
        return gescheitert(ergebnis, fehler);
    }
    // `details` counts only for the readable result; with records chosen it has no effect.
    if (!tsvGewaehlt(zeilen)) {
        aus << ergebnistext(eingabe, ergebnis.abgaben);
        if (details) {
            aus << detailtext(detailsErmitteln(eingabe.rechnung, Rechenstand{alleSchritte, {}},
                                               eingabe.einstellungen, eingabe.BBGZ_Ost));
        }
        return ausgangOk;
    }
    // Created only after the calculation succeeded, so a failed example has returned before any
    // output of the records is opened.
    Zeilenausgabe ausgabe(zeilen, aus);
    ausgabe.schreiben(Beispiel{beispielName(eingabe.name), eingabe.rechnung, eingabe.einstellungen,
                               ergebnis.abgaben},
                      eingabe);
    ausgabe.abschliessen();
    // Notices are asked for only after abschliessen, as the batch does too; they leave the exit
    // code at ausgangOk.
    for (const std::string& hinweis : ausgabe.hinweise()) {
        fehler << meldungsanfang << hinweis << '\n';
    }
    return ausgangOk;
}

// The example first, so that a failure names its input; then every hours cut.
int verlauf(Beispieleingabe& eingabe, bool kopf, std::ostream& aus, std::ostream& fehler) {
    // Serves as a check only: its figures are not printed, and verlaufErmitteln starts again from
    // the inputs.
    const Rechenergebnis ergebnis = rechnen(eingabe);
    if (!ergebnis.vollstaendig) {
        return gescheitert(ergebnis, fehler);
    }
    aus << verlaufstext(verlaufErmitteln(eingabe.rechnung, eingabe.einstellungen, eingabe.BBGZ_Ost),
                        kopf);
    return ausgangOk;
}

// The example first, and the spouse's on full hours, so that a failure names its option; then
// every class and the couple's choices.
int klassenvergleich(Beispieleingabe& eingabe, const Ehegatte& ehegatte, bool kopf,
                     std::ostream& aus, std::ostream& fehler) {
    const Rechenergebnis ergebnis = rechnen(eingabe);
    if (!ergebnis.vollstaendig) {
        return gescheitert(ergebnis, fehler);
    }
    // An empty gross means that no spouse's gross was given, and the check is left out; `ehegatte`
    // is handed on below either way.
    if (!ehegatte.Bruttomonatsentgelt.empty()) {
        // A copy, because the employee's own inputs are still needed for the comparison after this
        // check.
        Beispieleingabe partner = eingabe;
        partner.rechnung = ehegattenrechnung(eingabe.rechnung, ehegatte);
        partner.einstellungen = ehegatteneinstellungen(eingabe.einstellungen, ehegatte);
        const Rechenergebnis p = rechnen(partner);
        if (!p.vollstaendig) {
            return gescheitert(p, fehler, true);
        }
    }
    aus << klassenvergleichtext(klassenvergleichErmitteln(eingabe.rechnung, eingabe.einstellungen,
                                                          eingabe.BBGZ_Ost, ehegatte),
                                kopf);
    return ausgangOk;
}

// Picks the stream to read: `ein`, the opened file, or a spreadsheet turned into batch text.
// `datei` and `tabelle` are declared out here because `quelle` may point to either until
// stapelRechnen returns.
int stapel(const Auftrag& auftrag, std::istream& ein, std::ostream& aus, std::ostream& fehler) {
    std::ifstream datei;
    std::istringstream tabelle;
    std::istream* quelle = &ein;
    // `name` is for messages only; the file is looked up and opened by the unchanged
    // auftrag.stapeldatei.
    std::string name = auftrag.stapeldatei == "-" ? "Standardeingabe" : echo(auftrag.stapeldatei);
    if (auftrag.stapeldatei != "-") {
        // A folder or a device such as /dev/zero is no batch; a named pipe is read as it comes.
        struct stat info {};
        if (::stat(auftrag.stapeldatei.c_str(), &info) != 0) {
            throw EinAusgabefehler(name + ": lässt sich nicht lesen (" + fehlergrund(errno) + ")");
        }
        if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
            throw EinAusgabefehler(name + ": ist keine gewöhnliche Datei und keine Pipe");
        }
        // The workbook replaces its file once complete: the list itself would be gone.
        struct stat ziel {};
        // Device and inode are compared instead of the paths, so the same file is also found
        // through a link or another spelling. A workbook that does not exist yet fails stat and
        // cannot clash.
        if (!auftrag.zeilen.tabelle.empty() && ::stat(auftrag.zeilen.tabelle.c_str(), &ziel) == 0 &&
            ziel.st_dev == info.st_dev && ziel.st_ino == info.st_ino) {
            throw Aufruffehler(name + ": ist auch die Arbeitsmappe von --tabelle, die Ergebnisse "
                                      "würden die Liste ersetzen");
        }
        datei.open(auftrag.stapeldatei, std::ios::binary);
        if (!datei) {
            throw EinAusgabefehler(name + ": lässt sich nicht lesen (" + fehlergrund(errno) + ")");
        }
        quelle = &datei;
        // A spreadsheet is told by its content, whatever its name; only a file can be one.
        if (S_ISREG(info.st_mode)) {
            // The first 65536 bytes are enough to tell the kind of file. A pipe is left out
            // because bytes read from it could not be put back.
            std::string anfang(1 << 16, '\0');
            datei.read(anfang.data(), static_cast<std::streamsize>(anfang.size()));
            anfang.resize(static_cast<std::size_t>(datei.gcount()));
            // A file shorter than the buffer ends the read with eofbit and failbit set. Without
            // clear the seekg would do nothing, and the batch would not be read from its header
            // line on.
            datei.clear();
            datei.seekg(0);
            keinTextAbweisen(anfang, name);
            if (alsTabelleLesen(anfang)) {
                Tabellenfund fund;
                // The whole sheet becomes text in memory, which stapelRechnen then reads like any
                // other batch; `datei` is not read further.
                tabelle.str(tabelleAlsStapel(auftrag.stapeldatei, auftrag.blatt, name,
                                             auftrag.spalten, &fund));
                quelle = &tabelle;
                // A sheet read by name is named in every message, the sheet "Eingaben" read
                // in place of the first above all.
                if (!fund.blatt.empty()) {
                    name += ", Blatt " + echo(fund.blatt);
                }
                // Only a notice: the batch goes on, and the exit code does not change. It comes
                // after the sheet was added to `name`, so it names the sheet as well.
                if (fund.summenzeile) {
                    fehler << meldungsanfang << name << ": "
                           << belegschaft::summenzeilenhinweis(*fund.summenzeile) << '\n';
                }
            }
        }
    }
    // `quelle` points to `tabelle` only if a spreadsheet was read, so --blatt is refused for
    // standard input, a pipe and a text file alike, before a line is computed.
    if (!auftrag.blatt.empty() && quelle != &tabelle) {
        throw Aufruffehler(name + ": --blatt gilt nur für .xlsx- und .ods-Tabellen");
    }
    // `quelle == &tabelle` tells stapelRechnen that a line beginning with abgelehnteZelle is a
    // refusal from the sheet; in a text batch that character has no such meaning.
    const Stapelbilanz bilanz =
        stapelRechnen(*quelle, name, auftrag.eingabe, auftrag.zeilen, auftrag.threads,
                      auftrag.abZeile, aus, fehler, quelle == &tabelle, auftrag.spalten);
    // One failed line is enough for this exit code, though the others are computed and written.
    // With 2 failed and 98 computed the message says "2 von 100"; empty lines count in neither
    // number.
    if (bilanz.gescheitert > 0) {
        fehler << meldungsanfang << name << ": " << bilanz.gescheitert << " von "
               << bilanz.gescheitert + bilanz.gerechnet << " Beispielen nicht gerechnet\n";
        return ausgangRechenfehler;
    }
    return ausgangOk;
}

int auftragAusfuehren(Auftrag& auftrag, std::istream& ein, std::ostream& aus,
                      std::ostream& fehler) {
    switch (auftrag.modus) {
    case Modus::hilfe:
        aus << hilfetext();
        return ausgangOk;
    case Modus::version:
        aus << "brivano-rechner " BRIVANO_VERSION "\n";
        return ausgangOk;
    case Modus::satztabelle:
        aus << satztabelle(auftrag.eingabe.BBGZ_Ost);
        return ausgangOk;
    case Modus::stapel:
        return stapel(auftrag, ein, aus, fehler);
    case Modus::beispiele:
        // Only these two errors are handled here: one is a result of its own with
        // ausgangRechenfehler, the other is rethrown in the form that ausfuehren reports as an
        // input/output error. Others pass through to ausfuehren.
        try {
            tabelle::beispieleAlsMappe(auftrag.beispielordner, auftrag.zeilen.tabelle);
        } catch (const tabelle::Paarungsfehler& f) {
            // The files were read; what they hold cannot be handed on as it is.
            fehler << meldungsanfang << echo(f.datei()) << ": " << f.what() << '\n';
            return ausgangRechenfehler;
        } catch (const tabelle::Mappenfehler& f) {
            throw EinAusgabefehler(echo(f.datei()) + ": " + f.what());
        }
        return ausgangOk;
    case Modus::zellen:
        return zellenZeigen(auftrag.zellendatei, auftrag.blatt, echo(auftrag.zellendatei), aus,
                            fehler);
    case Modus::verlauf:
        return verlauf(auftrag.eingabe, auftrag.zeilen.kopf, aus, fehler);
    case Modus::klassenvergleich:
        return klassenvergleich(auftrag.eingabe, auftrag.ehegatte, auftrag.zeilen.kopf, aus,
                                fehler);
    // Leaves the switch for the call below it, so that the function ends in a return for every
    // value of `modus`.
    case Modus::beispiel:
        break;
    }
    return beispiel(auftrag.eingabe, auftrag.zeilen, auftrag.details, aus, fehler);
}

} // namespace

int ausfuehren(std::span<const std::string_view> argumente, std::istream& ein, std::ostream& aus,
               std::ostream& fehler) {
    try {
        Auftrag auftrag = auftragLesen(argumente);
        const int ausgang = auftragAusfuehren(auftrag, ein, aus, fehler);
        // Standard output that took nothing (a full disk, /dev/full) is a failure, not a result.
        if (!aus.flush()) {
            throw EinAusgabefehler("Standardausgabe: Schreiben fehlgeschlagen");
        }
        return ausgang;
    } catch (const Eingabefehler& f) {
        fehler << meldungsanfang << "--" << f.feld() << ": " << f.what() << '\n'
               << "Hilfe: brivano-rechner --help\n";
    } catch (const Aufruffehler& f) {
        fehler << meldungsanfang << f.what() << '\n' << "Hilfe: brivano-rechner --help\n";
    } catch (const EinAusgabefehler& f) {
        fehler << meldungsanfang << f.what() << '\n';
        return ausgangEinAusgabefehler;
    } catch (const std::bad_alloc&) {
        fehler << meldungsanfang << "zu wenig Arbeitsspeicher\n";
        return ausgangEinAusgabefehler;
    } catch (const std::exception& f) {
        fehler << meldungsanfang << echo(f.what()) << '\n';
        return ausgangEinAusgabefehler;
    }
    // Reached only from the handlers of Eingabefehler and Aufruffehler, which do not return
    // themselves.
    return ausgangAufruffehler;
}

} // namespace brivano::befehlszeile
