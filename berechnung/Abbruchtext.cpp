#include "Abbruchtext.h"

namespace brivano {

namespace {

struct Eingabefeld {
    const char* titel;
    const std::string* text; // nullptr while the failure is traced to no input
    bool liste;              // chosen from a list, so an empty one was not chosen yet
    bool mehrzahl = false;   // the caption is a plural
};

Eingabefeld feld(Eingabe eingabe, const Rechnung& r, const Steuereinstellungen& e,
                 const char* bruttoTitel) {
    switch (eingabe) {
    case Eingabe::Stundenreduktion:
        return {"Stundenreduktion", &r.Stundenreduktion, true};
    case Eingabe::Bruttomonatsentgelt:
        return {bruttoTitel, &r.Bruttomonatsentgelt, false};
    case Eingabe::Steuerklasse:
        return {"Steuerklasse", &e.Steuerklasse, true};
    case Eingabe::Kindfrei:
        return {"Kinderfreibetrag", &e.Kindfrei, true};
    case Eingabe::Kirche:
        return {"Kirchensteuer", &e.Kirche, true};
    case Eingabe::KV_Beitrag:
        return {"privater KV-Beitrag", &e.KV_Beitrag, false};
    case Eingabe::Freibetrag:
        return {"Eingetragener Freibetrag", &e.Freibetrag, false};
    case Eingabe::Einmal:
        return {"aktuelle Einmalzahlung", &e.Einmal, false};
    case Eingabe::Summe_Einmal:
        return {"bisherige Einmalzahlungen", &e.Summe_Einmal, false, true};
    case Eingabe::keine:
        break;
    }
    return {"eine Eingabe", nullptr, false};
}

std::string aussage(const Rechenfehler& ursache, const Eingabefeld& f) {
    const std::string ist = f.mehrzahl ? "sind" : "ist";
    switch (ursache.grund()) {
    case Grund::keineZahl:
        // The premium field shows its hint until the user types a premium.
        if (f.text != nullptr && (f.text->empty() || *f.text == KV_Beitrag_Hinweis)) {
            return f.liste ? ist + " nicht gewählt" : (f.mehrzahl ? "fehlen" : "fehlt");
        }
        return ist + " keine Zahl";
    case Grund::ausserhalbBereich:
        return (f.mehrzahl ? "liegen" : "liegt") + std::string(" außerhalb von -32768 bis 32767");
    case Grund::ausserhalbListe:
        return ursache.eingabe() == Eingabe::Steuerklasse ? "liegt außerhalb von 1 bis 6"
                                                          : ist + " kein Eintrag der Liste";
    case Grund::ueberlauf:
        return ist + " zu groß zum Rechnen";
    }
    return ist + " nicht zu verwenden";
}

} // namespace

std::string abbruchtext(const Rechenfehler& ursache, const Rechnung& rechnung,
                        const Steuereinstellungen& einstellungen, const char* bruttoTitel) {
    const Eingabefeld f = feld(ursache.eingabe(), rechnung, einstellungen, bruttoTitel);
    return std::string("Rechnung abgebrochen: ") + f.titel + " " + aussage(ursache, f);
}

} // namespace brivano
