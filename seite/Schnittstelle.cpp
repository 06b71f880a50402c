// The functions the page's script calls: plain C, texts in and out as UTF-8 (the answer stays
// valid until the next call), every answer but a file's bytes a JSON text. Nothing here
// computes a figure or writes a text of its own: the state, the calculation, the messages and
// the records come from the core, so the page shows what the window shows.

#include "Json.h"
#include "Liste.h"
#include "Seitenzustand.h"

#include "beispiel/Eingabe.h"
#include "berechnung/Abbruchtext.h"
#include "berechnung/Details.h"
#include "berechnung/Eingaben.h"
#include "berechnung/Klassenvergleich.h"
#include "export/Beispielsaetze.h"
#include "export/Dateiformat.h"
#include "textbasis/Windows1252.h"
#include "zahltext/Anzeigetext.h"

#include <memory>
#include <string>
#include <string_view>

namespace brivano::seite {

namespace {

Seitenzustand& zustand() {
    static Seitenzustand z;
    return z;
}

std::string antwort;  // the text the latest call returned
Listenergebnis liste; // the latest list, whose lines seite_listendatei hands out
Dateiformat listenformat;

const char* geben(std::string text) {
    antwort = std::move(text);
    return antwort.c_str();
}

void felderSchreiben(Json& j, const Ergebnisfelder& f) {
    j.auf()
        .name("BME_OUT_2")
        .wert(f.BME_OUT_2)
        .name("KUG_OUT")
        .wert(f.KUG_OUT)
        .name("VOLL_NETTO")
        .wert(f.VOLL_NETTO)
        .name("ETV_NETTO")
        .wert(f.ETV_NETTO)
        .name("Ueberweisung")
        .wert(f.Ueberweisung)
        .name("NETTOVERLUST")
        .wert(f.NETTOVERLUST)
        .zu();
}

std::string zustandstext(const Seitenzustand& z) {
    const Rechnung& r = z.rechnung();
    const Steuereinstellungen& e = z.einstellungen();
    Json j;
    j.auf();
    j.name("titel").wert("Brivano vor Konjunkturpaket 2 Ver.: " BRIVANO_VERSION);
    j.name("felder");
    felderSchreiben(j, r.felder);
    j.name("bruttoRest").wert(z.bruttoRestTitel());
    j.name("nettoRest").wert(z.nettoRestTitel());
    j.name("nettoVoll").wert(z.nettoVollTitel());
    j.name("regelarbeitszeit").wert(static_cast<int>(r.Regelarbeitszeit));
    j.name("stundenreduktion").wert(r.Stundenreduktion);
    j.name("brutto").wert(r.Bruttomonatsentgelt);
    j.name("ost").wert(z.ost());
    j.name("einstellungen")
        .auf()
        .name("steuerklasse")
        .wert(e.Steuerklasse)
        .name("kinderfreibetrag")
        .wert(e.Kindfrei)
        .name("kirchensteuer")
        .wert(e.Kirche)
        .name("lohnsteuertabelle")
        .wert(e.LSTTAB != 0)
        .name("kv")
        .wert(e.KV)
        .name("kv-beitrag")
        .wert(e.KV_Beitrag)
        .name("freibetrag")
        .wert(e.Freibetrag)
        .name("einmalzahlung")
        .wert(e.Einmal)
        .name("bisherige-einmalzahlungen")
        .wert(e.Summe_Einmal)
        .name("pflegezu")
        .wert(e.Pflegezu)
        .name("sachsen")
        .wert(e.Sachsen)
        .zu();
    j.name("kvBeitragAktiv").wert(z.kvBeitragAktiv());
    j.name("pflegezuAktiv").wert(z.pflegezuAktiv());
    const Rechenstand& stand = z.stand();
    j.name("vollstaendig").wert(stand.vollstaendig());
    if (stand.ursache) {
        j.name("abbruch").wert(abbruchtext(*stand.ursache, r, e));
        j.name("grund").wert(abbruchgrund(*stand.ursache, r, e));
        j.name("fehlerfeld").wert(eingabename(stand.ursache->eingabe()));
    }
    j.zu();
    return j.text();
}

std::string detailtext(const Seitenzustand& z, const Ehegatte& ehegatte) {
    const Details d = detailsErmitteln(z.rechnung(), z.stand(), z.einstellungen(), z.ost());
    Json j;
    j.auf();
    j.name("abbruch").wert(d.abbruch);
    j.name("spalten").listeAuf();
    for (const std::string& spalte : d.spalten) {
        j.wert(spalte);
    }
    j.listeZu();
    j.name("abgaben").listeAuf();
    for (const Abgabenzeile& a : d.abgaben) {
        j.auf()
            .name("titel")
            .wert(a.titel)
            .name("voll")
            .wert(alsBetrag(a.voll))
            .name("reduziert")
            .wert(alsBetrag(a.reduziert))
            .name("differenz")
            .wert(alsBetrag(a.differenz))
            .name("summe")
            .wert(a.summe)
            .zu();
    }
    j.listeZu();
    j.name("leistung").listeAuf();
    for (const Leistungszeile& l : d.leistung) {
        j.auf().name("titel").wert(l.titel).name("wert").wert(alsBetrag(l.wert)).zu();
    }
    j.listeZu();
    j.name("verlauf").listeAuf();
    for (const Verlaufspunkt& p : d.verlauf) {
        j.auf().name("stundenreduktion").wert(static_cast<int>(p.Stundenreduktion));
        j.name("vollstaendig").wert(p.vollstaendig);
        j.name("VOLL_NETTO").zahl(p.werte.VOLL_NETTO);
        j.name("ETV_NETTO").zahl(p.werte.ETV_NETTO);
        j.name("KUG_OUT").zahl(p.werte.KUG_OUT);
        j.name("Ueberweisung").zahl(p.werte.Ueberweisung);
        j.zu();
    }
    j.listeZu();
    const Klassenvergleich v =
        klassenvergleichErmitteln(z.rechnung(), z.einstellungen(), z.ost(), ehegatte);
    j.name("regelarbeitszeit").wert(static_cast<int>(v.Regelarbeitszeit));
    j.name("reststunden").wert(static_cast<int>(v.Reststunden));
    j.name("klassen").listeAuf();
    for (const Klassenzeile& k : v.klassen) {
        const Ergebnisfelder& f = k.felder;
        j.auf().name("titel").wert(k.titel).name("eingestellt").wert(k.eingestellt);
        j.name("abbruch").wert(k.vollstaendig ? std::string() : k.abbruch);
        j.name("werte").listeAuf();
        for (const std::string* w :
             {&f.KUG_OUT, &f.ETV_NETTO, &f.Ueberweisung, &f.VOLL_NETTO, &f.NETTOVERLUST}) {
            j.wert(alsBetrag(*w));
        }
        j.listeZu().zu();
    }
    j.listeZu();
    j.name("paare").listeAuf();
    for (const Paarzeile& p : v.paare) {
        j.auf().name("titel").wert(p.titel);
        j.name("abbruch").wert(p.vollstaendig ? std::string() : p.abbruch);
        j.name("werte").listeAuf();
        for (const std::string* w : {&p.KUG, &p.Lohnsteuer, &p.Ueberweisung, &p.LohnsteuerEhegatte,
                                     &p.NettoEhegatte, &p.Haushalt, &p.Abstand}) {
            j.wert(alsBetrag(*w));
        }
        j.listeZu().zu();
    }
    j.listeZu();
    j.zu();
    return j.text();
}

} // namespace

} // namespace brivano::seite

using namespace brivano;
using namespace brivano::seite;

extern "C" {

// The page's state as it opens, or after any change: fields, captions, settings, the dialog's
// derived states and, after a failure, the line that names the input at fault.
const char* seite_zustand() {
    return geben(zustandstext(zustand()));
}

// One control changed: "brutto", "stundenreduktion", "regelarbeitszeit" ("35", "40"),
// "grenze" ("ost", "west"), "ueberweisung" or a setting (Seitenzustand::einstellung).
const char* seite_eingabe(const char* was, const char* wert) {
    Seitenzustand& z = zustand();
    const std::string_view name(was);
    const std::string_view text(wert);
    if (name == "brutto") {
        z.brutto(text);
    } else if (name == "stundenreduktion") {
        z.stundenreduktion(text);
    } else if (name == "regelarbeitszeit") {
        z.regelarbeitszeit(text == "40" ? 40 : 35);
    } else if (name == "grenze") {
        z.grenze(text == "ost");
    } else if (name == "ueberweisung") {
        z.ueberweisung(text);
    } else {
        z.einstellung(name, text);
    }
    return geben(zustandstext(z));
}

// "Beispiel speichern": the data lines of KUG.txt and ABGABEN.txt for the example as it
// stands, under `name` ("Beispiel" for none), UTF-8 with CR LF; the page keeps them.
const char* seite_speichern(const char* name) {
    const Seitenzustand& z = zustand();
    const Beispiel b{beispielName(name), z.rechnung(), z.einstellungen(), z.abgaben()};
    Json j;
    j.auf()
        .name("kug")
        .wert(zeile(kugDaten(b), "\r\n"))
        .name("abgaben")
        .wert(zeile(abgabenDaten(b), "\r\n"))
        .zu();
    return geben(j.text());
}

// The bytes of KUG.txt (`datei` 0) or ABGABEN.txt (1) as the window writes them into a folder
// without either file: the header line, then `zeilen` (data lines kept from seite_speichern),
// in Windows-1252. seite_laenge() tells their number.
const char* seite_datei(int datei, const char* zeilen) {
    const Dateiformat format{true};
    return geben(kopfzeile(datei == 0 ? Beispieldatei::kug : Beispieldatei::abgaben, format) +
                 nachWindows1252(zeilen));
}

// A workforce list, the `laenge` bytes of the TAB file at `inhalt`, computed row by row from the
// start values: `dateien` 1 writes the lines as the program's files (Windows-1252, CR LF), 0 as
// the command line's --tsv (UTF-8, LF). The answer holds the number of rows computed, the rows
// that failed with their cause and the sums in cents; seite_listendatei hands out the lines.
const char* seite_liste(const char* inhalt, int laenge, int dateien) {
    listenformat = Dateiformat{dateien != 0};
    liste = listeRechnen(std::string_view(inhalt, static_cast<std::size_t>(laenge)), startzustand(),
                         listenformat);
    Json j;
    j.auf();
    j.name("kopffehler").wert(liste.kopffehler);
    j.name("gerechnet").wert(static_cast<long long>(liste.gerechnet));
    j.name("fehler").listeAuf();
    for (const Listenfehler& f : liste.fehler) {
        j.auf()
            .name("zeile")
            .wert(static_cast<long long>(f.zeile))
            .name("spalte")
            .wert(f.spalte)
            .name("text")
            .wert(f.text)
            .zu();
    }
    j.listeZu();
    j.name("summen")
        .auf()
        .name("BME_OUT_2")
        .wert(liste.BME_OUT_2)
        .name("KUG_OUT")
        .wert(liste.KUG_OUT)
        .name("VOLL_NETTO")
        .wert(liste.VOLL_NETTO)
        .name("ETV_NETTO")
        .wert(liste.ETV_NETTO)
        .name("Ueberweisung")
        .wert(liste.Ueberweisung)
        .name("NETTOVERLUST")
        .wert(liste.NETTOVERLUST)
        .zu();
    j.zu();
    return geben(j.text());
}

// The lines of the latest list for KUG.txt (`datei` 0) or ABGABEN.txt (1), with the file's
// header line first when `kopf` is 1; seite_laenge() tells the number of bytes.
const char* seite_listendatei(int datei, int kopf) {
    const Beispieldatei art = datei == 0 ? Beispieldatei::kug : Beispieldatei::abgaben;
    std::string text = kopf != 0 ? kopfzeile(art, listenformat) : std::string();
    text += datei == 0 ? liste.kug : liste.abgaben;
    return geben(std::move(text));
}

// The details of the latest calculation, as the window "Details" shows them: both wage-tax
// runs side by side with their difference, the allowance step by step, the series over every
// hours cut, and the six tax classes with, given the spouse's gross, the couple's three
// choices. `kirche` "" takes the employee's church tax for the spouse.
const char* seite_details(const char* ehegatteBrutto, const char* kirche) {
    return geben(detailtext(zustand(), Ehegatte{ehegatteBrutto, kirche}));
}

int seite_laenge() {
    return static_cast<int>(antwort.size());
}

// For the measurement of BERECHNEN alone: `mal` calculations of the state as it stands.
void seite_berechnen(int mal) {
    for (int i = 0; i < mal; ++i) {
        zustand().BERECHNEN();
    }
}

} // extern "C"
