/*
 * Turns the command line into an Auftrag or throws an Aufruffehler with a German message.
 * auftragLesen goes through the arguments once with a Leser and stores what each option says; only
 * then does zusammenpruefen look at the combinations, so the order of the options does not matter
 * to it. The mode and the defaults come last. An empty text, a 0 or an absent optional means "not
 * given" throughout, which is why the helpers that read values refuse empty texts and zeros
 * instead of storing them.
 */
#include "Optionen.h"

#include "Fehler.h"
#include "beispiel/Echo.h"

#include <algorithm>
#include <optional>
#include <thread>

namespace brivano::befehlszeile {

namespace {

// wert is absent for "--name" but present and empty for "--name=", so a switch refuses even the
// empty one.
struct Option {
    std::string_view name;
    std::optional<std::string_view> wert; // from "--name=WERT"
};

std::optional<Option> alsOption(std::string_view argument) {
    if (!argument.starts_with("--") || argument.size() == 2) {
        return std::nullopt;
    }
    argument.remove_prefix(2);
    // Cut at the first "=" only, as a value may hold one: "--spalte=Lohn=brutto" gives the name
    // "spalte" and the value "Lohn=brutto".
    const std::size_t gleich = argument.find('=');
    if (gleich == std::string_view::npos) {
        return Option{argument, std::nullopt};
    }
    return Option{argument.substr(0, gleich), argument.substr(gleich + 1)};
}

std::string strich(std::string_view name) {
    return "--" + echo(name);
}

// The position in the argument list, shared by the main loop and the options that fetch a value.
// naechstes does not check for the end, so fertig has to be asked first.
class Leser {
public:
    explicit Leser(std::span<const std::string_view> argumente) : argumente_(argumente) {}

    bool fertig() const { return platz_ >= argumente_.size(); }
    std::string_view naechstes() { return argumente_[platz_++]; }

    // Without "=" the next argument is used up as the value, whatever it looks like: "--dateien
    // --kopf" names a folder "--kopf". Call it once per option, since a second call would take
    // another argument.
    std::string_view wert(const Option& option) {
        if (option.wert) {
            return *option.wert;
        }
        if (fertig()) {
            throw Aufruffehler(strich(option.name) + ": es fehlt der Wert");
        }
        return naechstes();
    }

private:
    std::span<const std::string_view> argumente_;
    std::size_t platz_ = 0;
};

// ziel doubles as the note that the switch was seen, so a repeat is an error. "-h --help" counts
// as one too, as both set the same flag.
void schalter(const Option& option, bool& ziel) {
    if (option.wert) {
        throw Aufruffehler(strich(option.name) + ": nimmt keinen Wert");
    }
    if (ziel) {
        throw Aufruffehler(strich(option.name) + ": zweimal angegeben");
    }
    ziel = true;
}

// An empty ziel stands for "not given", here and in zusammenpruefen. An empty value is refused
// because it would pass for a missing option, and a second one would go unnoticed.
void einmal(const Option& option, std::string& ziel, std::string_view wert) {
    if (!ziel.empty()) {
        throw Aufruffehler(strich(option.name) + ": zweimal angegeben");
    }
    if (wert.empty()) {
        throw Aufruffehler(strich(option.name) + ": der Wert ist leer");
    }
    ziel = wert;
}

// Digits without a leading zero, at most `stellen` of them; 0 for anything else.
std::size_t positiveZahl(std::string_view wert, std::size_t stellen) {
    std::size_t zahl = 0;
    bool gueltig = !wert.empty() && wert.size() <= stellen && wert.front() != '0';
    for (const char c : wert) {
        // After a wrong character zahl is meaningless, but its unsigned arithmetic may wrap and
        // the result is dropped, as gueltig stays false. For valid digits stellen sets the range:
        // 18 of them stay below 2^64. "007" and "12a" both give 0.
        gueltig = gueltig && c >= '0' && c <= '9';
        zahl = zahl * 10 + static_cast<std::size_t>(c - '0');
    }
    return gueltig ? zahl : 0;
}

// A count of threads, 1 up to 1024.
std::size_t threadzahl(std::string_view wert) {
    // Four digits let 1024 through but also 2048, so the upper limit needs its own test.
    const std::size_t zahl = positiveZahl(wert, 4);
    if (zahl == 0 || zahl > 1024) {
        throw Aufruffehler("--threads: \"" + echo(wert) + "\" ist keine Zahl von 1 bis 1024");
    }
    return zahl;
}

// A line number of a batch to continue from: 2 (the first after the header) or later.
std::size_t zeilennummer(std::string_view wert) {
    const std::size_t zahl = positiveZahl(wert, 18);
    if (zahl < 2) {
        throw Aufruffehler("--ab-zeile: \"" + echo(wert) +
                           "\" ist keine Zeilennummer ab 2 (Zeile 1 ist die Kopfzeile)");
    }
    return zahl;
}

// The workbook is .xlsx, and spreadsheet programs go by a name's ending: a name that ends
// otherwise would promise another kind of file (Excel refuses to open it), or would replace a
// file the user keeps, such as KUG.txt or the batch's own list.
void mappennamePruefen(std::string_view name) {
    constexpr std::string_view endung = ".xlsx";
    // The length comes first, as name.end() - 5 would lie before the start of a shorter name. Only
    // A to Z are lowered, whatever the locale, so "Liste.XLSX" passes and "liste.xls" does not.
    const bool passt =
        name.size() >= endung.size() &&
        std::equal(endung.begin(), endung.end(), name.end() - endung.size(),
                   [](char e, char n) { return e == (n >= 'A' && n <= 'Z' ? n - 'A' + 'a' : n); });
    if (!passt) {
        throw Aufruffehler("--tabelle: \"" + echo(name) +
                           "\" endet nicht auf .xlsx (geschrieben wird eine .xlsx-Arbeitsmappe)");
    }
}

// One --spalte more; a column named twice would leave the user to guess which one counts.
void spalteLesen(std::vector<Spaltenvorgabe>& spalten, std::string_view wert) {
    Spaltenvorgabe vorgabe;
    try {
        vorgabe = spaltenvorgabeLesen(wert);
    } catch (const std::invalid_argument& f) {
        throw Aufruffehler(std::string("--spalte: ") + f.what());
    }
    for (const Spaltenvorgabe& frueher : spalten) {
        // gleicherKopf decides what counts as the same header. The new entry joins the list only
        // after the loop, or it would be compared with itself.
        if (gleicherKopf(frueher.kopf, vorgabe.kopf)) {
            throw Aufruffehler("--spalte: die Spalte \"" + echo(vorgabe.kopf) +
                               "\" ist zweimal angegeben");
        }
    }
    spalten.push_back(std::move(vorgabe));
}

// Options that exclude each other, or that mean nothing without another.
void zusammenpruefen(const Auftrag& a, bool hilfe, bool satztabelle, bool stapel, bool verlauf,
                     bool klassen) {
    // tsv stands for lines written anywhere: standard output, folder or workbook. With --beispiele
    // it stays false, because --tabelle is required there and would otherwise set anderes, and the
    // check of --beispiele further down would refuse every call.
    const bool tsv = tsvGewaehlt(a.zeilen) && a.beispielordner.empty();
    const bool ehegatte = !a.ehegatte.Bruttomonatsentgelt.empty() || !a.ehegatte.Kirche.empty();
    const bool version = a.modus == Modus::version;
    // --kopf, --windows-1252 and --blatt are left out; beside --help or --version they are caught
    // by their own checks further down.
    const bool anderes = satztabelle || stapel || tsv || verlauf || klassen || ehegatte ||
                         a.details || a.threads != 0 || a.abZeile != 0 || a.eingabe.gegeben.any() ||
                         !a.spalten.empty();
    // The checks run from the modes that stand alone to the single options, and the first that
    // fails gives the message. A pair refused above is not tested again: the check of --details
    // leaves out --klassenvergleich, which has already turned it down.
    if (!a.zellendatei.empty() && (anderes || hilfe || version || !a.beispielordner.empty())) {
        throw Aufruffehler("--zellen DATEI steht allein, nur mit --blatt NAME");
    }
    if (hilfe && (anderes || version || !a.beispielordner.empty())) {
        throw Aufruffehler("--help steht allein");
    }
    if (version && (anderes || !a.beispielordner.empty())) {
        throw Aufruffehler("--version steht allein");
    }
    if (klassen && (verlauf || satztabelle || stapel || tsv || a.details)) {
        throw Aufruffehler("--klassenvergleich schreibt nur den Vergleich eines Beispiels; es "
                           "verträgt sich nicht mit --verlauf, --details, --satztabelle, "
                           "--stapel, --tsv oder --dateien");
    }
    if (ehegatte && !klassen) {
        throw Aufruffehler("--ehegatte-brutto und --ehegatte-kirchensteuer gelten nur mit "
                           "--klassenvergleich");
    }
    if (!a.ehegatte.Kirche.empty() && a.ehegatte.Bruttomonatsentgelt.empty()) {
        throw Aufruffehler("--ehegatte-kirchensteuer braucht --ehegatte-brutto");
    }
    if (a.details && (verlauf || satztabelle || stapel || tsv)) {
        throw Aufruffehler("--details gilt nur für die lesbare Ausgabe eines Beispiels; es "
                           "verträgt sich nicht mit --verlauf, --satztabelle, --stapel, --tsv "
                           "oder --dateien");
    }
    if (verlauf && (satztabelle || stapel || tsv)) {
        throw Aufruffehler("--verlauf schreibt nur den Verlauf eines Beispiels; es verträgt sich "
                           "nicht mit --satztabelle, --stapel, --tsv oder --dateien");
    }
    if (satztabelle) {
        if (stapel || tsv || a.zeilen.windows1252 || a.zeilen.kopf) {
            throw Aufruffehler("--satztabelle schreibt nur die Tabelle; es verträgt sich nicht "
                               "mit --stapel, --tsv, --dateien, --kopf oder --windows-1252");
        }
        // The comparison below is by address, so findeEingabefeld and eingabefelder have to hand
        // out the same objects. The pointer is not tested, hence a field "gebiet" has to stay in
        // the table.
        const Eingabefeld& gebiet = *findeEingabefeld("gebiet");
        for (const Eingabefeld& feld : eingabefelder()) {
            if (&feld != &gebiet && istGegeben(a.eingabe, feld)) {
                throw Aufruffehler(strich(feld.name) +
                                   ": gilt nicht für --satztabelle (sie nimmt nur --gebiet)");
            }
        }
    }
    if (!a.blatt.empty() && !stapel && a.zellendatei.empty()) {
        throw Aufruffehler("--blatt gilt nur mit --stapel oder --zellen");
    }
    if (!a.beispielordner.empty() &&
        (a.zeilen.tabelle.empty() || anderes || a.zeilen.standardausgabe ||
         !a.zeilen.ordner.empty() || a.zeilen.kopf || a.zeilen.windows1252)) {
        throw Aufruffehler("--beispiele ORDNER steht allein mit --tabelle DATEI.xlsx");
    }
    if (!a.spalten.empty() && !stapel) {
        throw Aufruffehler("--spalte gilt nur mit --stapel");
    }
    if (a.threads != 0 && !stapel) {
        throw Aufruffehler("--threads gilt nur mit --stapel");
    }
    if (a.abZeile != 0 && !stapel) {
        throw Aufruffehler("--ab-zeile gilt nur mit --stapel");
    }
    if (stapel && !tsv) {
        throw Aufruffehler(
            "--stapel braucht --tsv kug|abgaben, --dateien ORDNER oder --tabelle DATEI.xlsx");
    }
    // A folder or a workbook alone is not enough for --kopf; --tsv beside them is.
    if (a.zeilen.kopf && !a.zeilen.standardausgabe && !verlauf && !klassen) {
        throw Aufruffehler("--kopf gilt nur mit --tsv kug|abgaben, --verlauf oder "
                           "--klassenvergleich");
    }
    // The workbook holds its texts as text; the encoding is that of the lines only.
    if (a.zeilen.windows1252 && !a.zeilen.standardausgabe && a.zeilen.ordner.empty()) {
        throw Aufruffehler("--windows-1252 gilt nur mit --tsv oder --dateien");
    }
}

} // namespace

// Wider than its name: the folder and the workbook count as well, and no check here keeps the
// three from being combined.
bool tsvGewaehlt(const Zeilenwahl& zeilen) {
    return zeilen.standardausgabe.has_value() || !zeilen.ordner.empty() || !zeilen.tabelle.empty();
}

Auftrag auftragLesen(std::span<const std::string_view> argumente) {
    Auftrag a;
    bool hilfe = false;
    bool version = false;
    bool satztabelle = false;
    bool verlauf = false;
    bool klassen = false;
    Leser leser(argumente);
    while (!leser.fertig()) {
        const std::string_view argument = leser.naechstes();
        if (argument == "-h") {
            schalter(Option{"help", std::nullopt}, hilfe);
            continue;
        }
        // There are no positional arguments, so "--" can only come last. The end is tested before
        // naechstes is called.
        if (argument == "--") {
            if (!leser.fertig()) {
                throw Aufruffehler("\"" + echo(leser.naechstes()) +
                                   "\": unerwartetes Argument nach \"--\" (alle Angaben sind "
                                   "Optionen)");
            }
            break;
        }
        const std::optional<Option> option = alsOption(argument);
        if (!option) {
            throw Aufruffehler("\"" + echo(argument) +
                               "\": unerwartetes Argument (alle Angaben sind Optionen)");
        }
        if (option->name == "help" || option->name == "hilfe") {
            schalter(*option, hilfe);
        } else if (option->name == "version") {
            schalter(*option, version);
        } else if (option->name == "satztabelle") {
            schalter(*option, satztabelle);
        } else if (option->name == "details") {
            schalter(*option, a.details);
        } else if (option->name == "verlauf") {
            schalter(*option, verlauf);
        } else if (option->name == "klassenvergleich") {
            schalter(*option, klassen);
        } else if (option->name == "ehegatte-brutto") {
            einmal(*option, a.ehegatte.Bruttomonatsentgelt, leser.wert(*option));
        } else if (option->name == "ehegatte-kirchensteuer") {
            // Checked before einmal, so a forbidden value is reported even where the option is
            // also given twice.
            const std::string_view satz = leser.wert(*option);
            if (satz != "0" && satz != "8" && satz != "9") {
                throw Aufruffehler("--ehegatte-kirchensteuer: \"" + echo(satz) +
                                   "\" ist nicht erlaubt, erlaubt: 0, 8, 9");
            }
            einmal(*option, a.ehegatte.Kirche, satz);
        } else if (option->name == "kopf") {
            schalter(*option, a.zeilen.kopf);
        } else if (option->name == "windows-1252") {
            schalter(*option, a.zeilen.windows1252);
        } else if (option->name == "tsv") {
            const std::string_view datei = leser.wert(*option);
            if (a.zeilen.standardausgabe) {
                throw Aufruffehler("--tsv: zweimal angegeben");
            }
            if (datei != "kug" && datei != "abgaben") {
                throw Aufruffehler("--tsv: \"" + echo(datei) +
                                   "\" ist nicht erlaubt, erlaubt: kug, abgaben");
            }
            a.zeilen.standardausgabe = datei == "kug" ? Beispieldatei::kug : Beispieldatei::abgaben;
        } else if (option->name == "dateien") {
            einmal(*option, a.zeilen.ordner, leser.wert(*option));
        } else if (option->name == "ab-zeile") {
            const std::string_view wert = leser.wert(*option);
            // 0 means not given; zeilennummer never returns less than 2, so the two cannot be
            // confused.
            if (a.abZeile != 0) {
                throw Aufruffehler("--ab-zeile: zweimal angegeben");
            }
            a.abZeile = zeilennummer(wert);
        } else if (option->name == "threads") {
            const std::string_view wert = leser.wert(*option);
            if (a.threads != 0) {
                throw Aufruffehler("--threads: zweimal angegeben");
            }
            a.threads = threadzahl(wert);
        } else if (option->name == "stapel") {
            einmal(*option, a.stapeldatei, leser.wert(*option));
        } else if (option->name == "spalte") {
            // May be repeated, so einmal is not used; spalteLesen looks for repeated headers
            // instead.
            spalteLesen(a.spalten, leser.wert(*option));
        } else if (option->name == "zellen") {
            einmal(*option, a.zellendatei, leser.wert(*option));
        } else if (option->name == "blatt") {
            einmal(*option, a.blatt, leser.wert(*option));
        } else if (option->name == "tabelle") {
            einmal(*option, a.zeilen.tabelle, leser.wert(*option));
            mappennamePruefen(a.zeilen.tabelle);
        } else if (option->name == "beispiele") {
            einmal(*option, a.beispielordner, leser.wert(*option));
        } else if (const Eingabefeld* feld = findeEingabefeld(option->name)) {
            setzeEingabe(a.eingabe, *feld, leser.wert(*option));
        } else {
            throw Aufruffehler(strich(option->name) + ": unbekannte Option");
        }
    }
    const bool stapel = !a.stapeldatei.empty();
    // Set before the checks, since zusammenpruefen learns of --version from a.modus and not from a
    // parameter.
    if (version) {
        a.modus = Modus::version;
    }
    zusammenpruefen(a, hilfe, satztabelle, stapel, verlauf, klassen);
    // The checks have left at most one of the modes tested below, so the order of these branches
    // settles no conflict.
    if (hilfe) {
        a.modus = Modus::hilfe;
    } else if (!a.beispielordner.empty()) {
        a.modus = Modus::beispiele;
    } else if (!a.zellendatei.empty()) {
        a.modus = Modus::zellen;
    } else if (version) {
        // stands alone: nothing to complete
    } else if (satztabelle) {
        a.modus = Modus::satztabelle;
        vervollstaendigen(a.eingabe);
    } else if (stapel) {
        a.modus = Modus::stapel; // every line is completed with its own values
        // The default is filled in only after the checks, which take a nonzero count for a given
        // --threads. hardware_concurrency may return 0 where the number is unknown, hence the
        // lower bound of 1.
        if (a.threads == 0) {
            a.threads = std::max(1u, std::thread::hardware_concurrency());
        }
    } else {
        // A single example written as lines or as a workbook keeps the mode beispiel; where it
        // goes is told by a.zeilen.
        a.modus = verlauf ? Modus::verlauf : klassen ? Modus::klassenvergleich : Modus::beispiel;
        vervollstaendigen(a.eingabe);
    }
    return a;
}

} // namespace brivano::befehlszeile
