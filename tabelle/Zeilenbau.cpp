#include "Zeilenbau.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brivano::tabelle {

std::string spaltenname(std::size_t spalte) {
    std::string name;
    for (std::size_t n = spalte + 1; n > 0; n = (n - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return name;
}

std::string zellort(std::string_view blatt, std::size_t zeile, std::size_t spalte) {
    return "Blatt \"" + std::string(blatt) + "\", Zeile " + std::to_string(zeile) + ", Spalte " +
           spaltenname(spalte);
}

void zellfehler(std::string_view blatt, std::size_t zeile, std::size_t spalte,
                const std::string& grund) {
    throw Tabellenfehler(Tabellenfehler::Art::format, zellort(blatt, zeile, spalte) + ": " + grund);
}

bool a1Lesen(std::string_view adresse, std::string_view blatt, std::size_t& zeile,
             std::size_t& spalte) {
    std::size_t i = 0;
    std::size_t s = 0;
    for (; i < adresse.size() && adresse[i] >= 'A' && adresse[i] <= 'Z'; ++i) {
        // Counted no further than one past XFD, so that no column can overflow.
        s = std::min(s * 26 + static_cast<std::size_t>(adresse[i] - 'A' + 1),
                     hoechstensSpalten + 1);
    }
    std::size_t z = 0;
    const std::size_t ziffern = i;
    for (; i < adresse.size() && adresse[i] >= '0' && adresse[i] <= '9'; ++i) {
        z = std::min(z * 10 + static_cast<std::size_t>(adresse[i] - '0'), hoechstensZeilen + 1);
    }
    if (ziffern == 0 || i == ziffern || i != adresse.size() || z == 0) {
        return false;
    }
    if (s > hoechstensSpalten) {
        throw Tabellenfehler(
            Tabellenfehler::Art::format,
            "Blatt \"" + std::string(blatt) + "\", Zelle " + std::string(adresse.substr(0, 16)) +
                ": liegt rechts der letzten Spalte XFD, die eine Tabelle haben kann");
    }
    if (z > hoechstensZeilen) {
        throw Tabellenfehler(
            Tabellenfehler::Art::format,
            "Blatt \"" + std::string(blatt) + "\", Zelle " + std::string(adresse.substr(0, 16)) +
                ": liegt unter der letzten Zeile 1048576, die eine Tabelle haben kann");
    }
    zeile = z;
    spalte = s - 1;
    return true;
}

std::string_view ohneLeerraum(std::string_view text) {
    const auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && leer(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && leer(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool zahlLesen(std::string_view text, double& wert) {
    text = ohneLeerraum(text);
    if (text.empty()) {
        return false;
    }
    const auto [ende, fehler] =
        std::from_chars(text.data(), text.data() + text.size(), wert, std::chars_format::general);
    return fehler == std::errc{} && ende == text.data() + text.size() && std::isfinite(wert);
}

bool Zeilenbau::leer() const {
    return std::all_of(zellen_.begin(), zellen_.end(),
                       [](const Zelle& z) { return z.art == Zellart::leer; });
}

std::size_t Zeilenbau::gefuellt() const {
    return static_cast<std::size_t>(std::count_if(
        zellen_.begin(), zellen_.end(), [](const Zelle& z) { return z.art != Zellart::leer; }));
}

bool Zeilenbau::abgeben(std::size_t nummer, std::size_t mal) {
    while (!zellen_.empty() && zellen_.back().art == Zellart::leer) {
        zellen_.pop_back();
    }
    // Empty cells far right (an empty <c r="XFD7"/>) made room that the row does not keep: a
    // reader that holds the rows would hold that room for each of them, beyond what the rows'
    // cells are counted at.
    if (zellen_.capacity() > 2 * zellen_.size() + 64) {
        zellen_.shrink_to_fit();
    }
    const std::size_t breite = zellen_.size();
    if (!zellen_.empty()) {
        gesamt_ += zellen_.size() * mal;
        if (gesamt_ > hoechstensZellen_) {
            zellen_.clear();
            return false;
        }
        for (std::size_t i = 0; i < mal; ++i) {
            if (i + 1 == mal) {
                ziel_(Tabellenzeile{nummer + i, std::move(zellen_)});
            } else {
                ziel_(Tabellenzeile{nummer + i, zellen_});
            }
        }
    }
    zellen_.clear();
    // The row handed on took the cells' memory along; the next row is most likely as wide, and
    // is given room at once rather than growing cell by cell.
    zellen_.reserve(breite);
    return true;
}

} // namespace brivano::tabelle
