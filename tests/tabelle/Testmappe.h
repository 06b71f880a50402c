/*
 * Builds xlsx files for tests from plain nested lists: a sheet is a list of rows, a row a list of
 * variant cells, and the kind of each cell decides which libxlsxwriter call writes it. A cell's
 * place in the lists is its place in the sheet, counted from zero.
 */
#pragma once

#include <xlsxwriter.h>

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// Cells for the workbooks the tests read, written with libxlsxwriter as a spreadsheet program
// would save them.
struct Text {
    std::string text;
};
struct Zahl {
    double wert;
};
// The result is given by hand because libxlsxwriter does not calculate; it is stored beside the
// formula for readers that do not either.
struct Formel {
    std::string formel;
    double ergebnis;
};
struct Datum {
    int jahr, monat, tag;
};
// Writes no cell at all and so leaves a gap in the row. As the first alternative it is also what a
// default Testzelle holds.
struct Leer {};
using Testzelle = std::variant<Leer, Text, Zahl, Formel, Datum>;
using Testblatt = std::vector<std::vector<Testzelle>>;

struct Benanntesblatt {
    std::string name;
    Testblatt zeilen;
};

// How the texts go into the package: in the shared strings, as spreadsheet programs save them,
// or inline in the sheet, as libxlsxwriter writes them in constant-memory mode.
enum class Textablage { geteilt, inline_ };

inline void testmappeSchreiben(const std::string& pfad, const std::vector<Benanntesblatt>& blaetter,
                               Textablage ablage = Textablage::geteilt) {
    lxw_workbook_options optionen{};
    optionen.constant_memory = ablage == Textablage::inline_ ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* mappe = workbook_new_opt(pfad.c_str(), &optionen);
    lxw_format* datum = workbook_add_format(mappe);
    format_set_num_format(datum, "dd.mm.yyyy");
    for (const Benanntesblatt& b : blaetter) {
        lxw_worksheet* blatt = workbook_add_worksheet(mappe, b.name.c_str());
        // Row by row, as constant-memory mode demands: it flushes a row once a later one begins.
        for (std::size_t z = 0; z < b.zeilen.size(); ++z) {
            for (std::size_t s = 0; s < b.zeilen[z].size(); ++s) {
                const auto zeile = static_cast<lxw_row_t>(z);
                const auto spalte = static_cast<lxw_col_t>(s);
                const Testzelle& zelle = b.zeilen[z][s];
                if (const auto* t = std::get_if<Text>(&zelle)) {
                    worksheet_write_string(blatt, zeile, spalte, t->text.c_str(), nullptr);
                } else if (const auto* n = std::get_if<Zahl>(&zelle)) {
                    worksheet_write_number(blatt, zeile, spalte, n->wert, nullptr);
                } else if (const auto* f = std::get_if<Formel>(&zelle)) {
                    worksheet_write_formula_num(blatt, zeile, spalte, f->formel.c_str(), nullptr,
                                                f->ergebnis);
                } else if (const auto* d = std::get_if<Datum>(&zelle)) {
                    lxw_datetime wann{d->jahr, d->monat, d->tag, 0, 0, 0};
                    // A date is stored as a number; only this format marks it as a date.
                    worksheet_write_datetime(blatt, zeile, spalte, &wann, datum);
                }
            }
        }
    }
    // The package is put together only on closing, so a path that cannot be written shows up here.
    if (workbook_close(mappe) != LXW_NO_ERROR) {
        throw std::runtime_error("Testmappe nicht geschrieben: " + pfad);
    }
}
