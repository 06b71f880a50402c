/*
 * Turns a calculation failure into one German sentence: the failure's input selects caption,
 * grammar flags and current text, and its reason selects the predicate. The longer message is the
 * shorter one behind a fixed prefix, so both always agree in wording.
 */
#include "Abbruchtext.h"

namespace brivano {

namespace {

// The input at fault: its caption, its text (nullptr while the failure is traced to no input)
// and its kind.
struct Eingabefeld {
    // Borrowed, like the other two members, so the caller's strings must outlive this object; the
    // result copies the caption.
    std::string_view titel;
    const std::string* text;
    const Eingabeangabe& angabe;
};

std::string aussage(const Rechenfehler& ursache, const Eingabefeld& f) {
    const std::string ist = f.angabe.mehrzahl ? "sind" : "ist";
    switch (ursache.grund()) {
    case Grund::keineZahl:
        // The premium field shows its hint until the user types a premium.
        if (f.text != nullptr && (f.text->empty() || *f.text == KV_Beitrag_Hinweis)) {
            // An empty list entry gives "ist nicht gewählt", an empty singular text field "fehlt".
            return f.angabe.liste ? ist + " nicht gewählt"
                                  : (f.angabe.mehrzahl ? "fehlen" : "fehlt");
        }
        // A null text also ends here, since emptiness cannot then be established.
        return ist + " keine Zahl";
    case Grund::ausserhalbBereich:
        return (f.angabe.mehrzahl ? "liegen" : "liegt") +
               std::string(" außerhalb von -32768 bis 32767");
    case Grund::ausserhalbListe:
        return ursache.eingabe() == Eingabe::Steuerklasse ? "liegt außerhalb von 1 bis 6"
                                                          : ist + " kein Eintrag der Liste";
    case Grund::ueberlauf:
        return ist + " zu groß zum Rechnen";
    }
    // Fallback for a reason that no case above handles.
    return ist + " nicht zu verwenden";
}

} // namespace

std::string abbruchgrund(const Rechenfehler& ursache, const Rechnung& rechnung,
                         const Steuereinstellungen& einstellungen, std::string_view bruttoTitel) {
    const Eingabeangabe& a = angabe(ursache.eingabe());
    // Only the gross takes the caller's caption; every other input keeps its own.
    const Eingabefeld f{a.eingabe == Eingabe::Bruttomonatsentgelt ? bruttoTitel : a.titel,
                        a.text(rechnung, einstellungen), a};
    return std::string(f.titel) + " " + aussage(ursache, f);
}

std::string abbruchtext(const Rechenfehler& ursache, const Rechnung& rechnung,
                        const Steuereinstellungen& einstellungen, std::string_view bruttoTitel) {
    return "Rechnung abgebrochen: " + abbruchgrund(ursache, rechnung, einstellungen, bruttoTitel);
}

} // namespace brivano
