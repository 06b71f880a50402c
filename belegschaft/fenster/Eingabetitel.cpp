#include "Eingabetitel.h"

#include "berechnung/Eingaben.h"

#include <array>
#include <utility>

namespace brivano {

QString eingabetitel(std::string_view name) {
    const auto text = [](std::string_view t) {
        return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    };
    // The inputs of the calculation have their captions in its table of inputs; the others
    // are captioned here as the main window and the settings dialog caption them.
    for (const Eingabeangabe& a : eingabeangaben) {
        if (a.eingabe != Eingabe::keine && a.name == name) {
            return text(a.titel);
        }
    }
    constexpr std::array<std::pair<std::string_view, std::string_view>, 7> weitere = {{
        {"regelarbeitszeit", "Regelarbeitszeit"},
        {"gebiet", "Beitragsbemessungsgrenze"},
        {"lohnsteuertabelle", "Lohnsteuertabelle"},
        {"krankenversicherung", "Gesetzlich versichert"},
        {"ueber-23", "über 23 Jahre alt"},
        {"sachsen", "Sonderregel Pflegebeitrag Sachsen"},
        {"name", "Name"},
    }};
    for (const auto& [n, titel] : weitere) {
        if (n == name) {
            return text(titel);
        }
    }
    return text(name);
}

} // namespace brivano
