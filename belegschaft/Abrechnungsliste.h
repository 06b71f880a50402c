#pragma once

#include "Belegschaft.h"
#include "export/Dateipaar.h"
#include "tabelle/Mappe.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace brivano::belegschaft {

// The settlement list: per employee the columns of the Agency's monthly list, Name,
// Soll-Entgelt (the gross), Ist-Entgelt (the reduced gross), Steuerklasse, Leistungssatz
// (1 = 67 %, 2 = 60 %), the rechnerische Leistungssätze of both grosses (the allowance engine's
// shares the details show) and Kurzarbeitergeld.
inline constexpr std::size_t abrechnungsspalten = 8;
using Abrechnungszeile = std::array<std::string, abrechnungsspalten>;

// The sheet "Abrechnungsliste": its headers, the money columns summed.
tabelle::Blattart abrechnungsblatt();

// The row of a computed employee.
Abrechnungszeile abrechnungszeile(const Zeilenergebnis& e);

// The sums' row: "Summe", then the sums of the money columns.
Abrechnungszeile abrechnungssummen(const Summen& s);

// The workbook of the list: the sheets "KUG" and "ABGABEN" with every computed row as
// KUG.txt and ABGABEN.txt record it, the sheet "Abrechnungsliste", and the sheet "Eingaben" with
// each row's inputs, which the window and the batch read first when the workbook is opened again.
// Throws tabelle::Mappenfehler; nothing is left on disk then.
void alsMappeSpeichern(const Belegschaft& liste, const std::string& ziel);

// What appending the list to the examples' files gave.
struct Uebernahme {
    std::size_t geschrieben = 0; // rows in both files
    std::optional<Anhangfehler> fehler;
    Anhanghinweise hinweise;
};

// Appends every computed row to KUG.txt and ABGABEN.txt of `ordner` through the appender, in
// blocks of whole rows as the batch does, each under the lock and in both files or neither;
// `fortschritt` hears the rows written after each block. A failure stops it: the blocks before
// stay, as the batch's do.
Uebernahme inBeispieldateien(const Belegschaft& liste, const std::string& ordner,
                             Dateiformat format,
                             const std::function<void(std::size_t)>& fortschritt = {});

} // namespace brivano::belegschaft
