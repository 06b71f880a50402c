/*
 * Turns the bytes of a table file into rows of typed cells and hands them one by one to a
 * callback. bibliothekLesen has tabellenart judge the kind by content, then calls mappeLesen,
 * csvLesen or tabLesen. For a workbook the library calls back into Mappenleser, whose Blatt and
 * Formelzelle write into one shared Zeilensammler; the rows leave it in finalize, once styles and
 * inline texts are known. CSV rows leave while the parser still runs, so the callback may have had
 * rows before a later one fails. Library errors become Tabellenfehler with a German reason.
 */
#include "Leserkern.h"

#include "Datumsformat.h"
#include "Inlinetexte.h"
#include "Textzeilen.h"
#include "Zellzahl.h"

#include <orcus/csv_parser.hpp>
#include <orcus/format_detection.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/sax_parser_base.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/zip_archive.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>

namespace brivano::tabelle {

namespace iface = orcus::spreadsheet::iface;
using orcus::spreadsheet::col_t;
using orcus::spreadsheet::color_elem_t;
using orcus::spreadsheet::row_t;

namespace {

// Shared by the check in Csvzeilen::cell and the handler in csvLesen, so that both failures read
// alike after "Zeile n: ".
constexpr const char* csvUnlesbar = "lässt sich nicht als CSV lesen";

// Gathers the cells of a sheet row by row. The library hands over the results of formulas and
// the styles only after the last cell, so the rows are handed on once the sheet is complete.
class Zeilensammler {
public:
    // Rows count from 1 and columns from 0. The reference holds only until the next call for the
    // same row, since growing the row may move its cells; callers write through it at once.
    Zelle& zelle(std::size_t zeile, std::size_t spalte) {
        Rohzeile& z = finden(zeile);
        // Fills the gap up to the column with default cells: column 4 in an empty row makes five
        // cells, 0 to 4, and returns the last.
        if (z.zellen.size() <= spalte) {
            z.zellen.resize(spalte + 1);
        }
        return z.zellen[spalte];
    }

    // A cell's format, known to mean a date or not only once the styles are read.
    void formatMerken(std::size_t zeile, std::size_t spalte, std::size_t format) {
        // Just noted here, because the meaning of the format number is looked up in abgeben. The
        // cell itself need not exist yet.
        formate_.push_back({zeile, spalte, format});
    }

    // Ends the collecting: turns numbers with a date format into dates, hands the rows on in
    // ascending order and leaves the collector empty. The dates must come first, as the cells are
    // moved out to the callback afterwards.
    template <class IstDatum>
    void abgeben(IstDatum istDatum, const std::function<void(Tabellenzeile&&)>& ziel) {
        for (const Zellformat& f : formate_) {
            // A format may belong to a cell that never got a value. The row is then created empty
            // here and dropped again below, and the bounds check keeps a short row from being read
            // past its end.
            Rohzeile& z = finden(f.zeile);
            if (f.spalte < z.zellen.size() && z.zellen[f.spalte].art == Zellart::zahl &&
                istDatum(f.format)) {
                Zelle& c = z.zellen[f.spalte];
                c.art = Zellart::datum;
                // The text is replaced and the stored number stays in wert: 39890 becomes
                // "2009-03-18". With art now datum, a second format noted for the same cell does
                // not convert it again.
                c.text = datumAlsText(c.wert);
            }
        }
        formate_.clear();
        for (auto& [nummer, z] : zeilen_) {
            // Cells that came empty at the end of the row are not there.
            while (!z.zellen.empty() && z.zellen.back().art == Zellart::leer) {
                // Stops at the first cell from the end that is not leer, so gaps inside the row
                // keep their place and column numbers stay true. A formula without a result is
                // ohneErgebnis, not leer, and is kept.
                z.zellen.pop_back();
            }
            // Rows left without cells are not handed on, but the numbers of the others are
            // unaffected: the callback sees a jump, say from 3 to 5.
            if (!z.zellen.empty()) {
                ziel(Tabellenzeile{nummer, std::move(z.zellen)});
            }
        }
        zeilen_.clear();
        // Clearing the map destroyed the row this pointed to; finden compares it with end() before
        // looking at it.
        letzte_ = zeilen_.end();
    }

private:
    struct Rohzeile {
        std::vector<Zelle> zellen;
    };
    struct Zellformat {
        std::size_t zeile;
        std::size_t spalte;
        std::size_t format;
    };

    // The rows come in their order; formula results and inline texts go back to earlier ones.
    Rohzeile& finden(std::size_t zeile) {
        // Remembers the row of the last call, so that the cells of one row need no search each
        // time.
        if (letzte_ == zeilen_.end() || letzte_->first != zeile) {
            // The hint at the end makes appending a higher row cheap. For an earlier row the map
            // searches as usual, and try_emplace returns an existing row untouched, so no cells
            // are lost.
            letzte_ = zeilen_.try_emplace(zeilen_.end(), zeile);
        }
        return letzte_->second;
    }

    // Ordered by row number, which gives abgeben its order even when a text is added late to an
    // earlier row or to a row of its own.
    std::map<std::size_t, Rohzeile> zeilen_;
    // Must be declared after zeilen_, whose end() it starts from. Inserting into a map leaves its
    // iterators valid, but a copy of this object would point into the map of the original.
    std::map<std::size_t, Rohzeile>::iterator letzte_ = zeilen_.end();
    std::vector<Zellformat> formate_;
};

// Replaces the whole cell, flags included. An empty text becomes leer, so it can be trimmed at the
// end of a row like a cell that was never there.
void textSetzen(Zelle& z, std::string_view text) {
    z = Zelle{text.empty() ? Zellart::leer : Zellart::text, std::string(text), 0, false, false};
}

// Keeps the number beside its text, because abgeben needs the value itself if the cell turns out
// to be a date.
void zahlSetzen(Zelle& z, double wert) {
    z = Zelle{Zellart::zahl, zahlAlsText(wert), wert, false, false};
}

void wahrheitSetzen(Zelle& z, bool wert) {
    z = Zelle{Zellart::wahrheit, wert ? "WAHR" : "FALSCH", wert ? 1.0 : 0.0, false, false};
}

// Whether a formula is a sum ("SUM(B2:B9)", "of:=SUM([.B2:.B9])", "=summe(...)").
bool istSumme(std::string_view formel) {
    std::string gross;
    for (const char c : formel) {
        if (c != ' ') {
            // toupper is undefined for negative values, which a plain char of a UTF-8 text can
            // have, hence the cast to unsigned char.
            gross += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    std::string_view f = gross;
    if (f.starts_with("OF:")) {
        f.remove_prefix(3);
    }
    if (f.starts_with('=')) {
        f.remove_prefix(1);
    }
    return f.starts_with("SUM(") || f.starts_with("SUMME(");
}

// The shared strings of a workbook, kept as the sheets refer to them by number.
class Zeichenketten final : public iface::import_shared_strings {
public:
    // An unknown number gives an empty text rather than an error, and textSetzen makes an empty
    // cell of it. The reference may end with the next string added, so it is for immediate use.
    const std::string& text(orcus::spreadsheet::string_id_t nummer) const {
        static const std::string leer;
        return nummer < texte_.size() ? texte_[nummer] : leer;
    }

    // Adds without looking for duplicates: the number is the position in the table, and dropping a
    // repeated text would shift all numbers after it.
    size_t append(std::string_view s) override {
        texte_.emplace_back(s);
        return texte_.size() - 1;
    }
    size_t add(std::string_view s) override {
        // Returns the old number for a text that add has seen before. Texts from append are not
        // entered in nummern_, so an equal one from there gets a second number here.
        const auto [platz, neu] = nummern_.try_emplace(std::string(s), texte_.size());
        if (neu) {
            texte_.emplace_back(s);
        }
        return platz->second;
    }
    void set_segment_font(size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
    void append_segment(std::string_view s) override { segmente_.append(s); }
    // A text in several formatted runs becomes one string: "Sum" and "me" are stored as "Summe"
    // under one number. The buffer is cleared so that the next string does not begin with this
    // one.
    size_t commit_segments() override {
        const size_t nummer = append(segmente_);
        segmente_.clear();
        return nummer;
    }

private:
    std::vector<std::string> texte_;
    std::unordered_map<std::string, std::size_t> nummern_;
    std::string segmente_;
};

// Of the styles only what tells a date from a number: the number format of each cell format.
class Zellformate final : public iface::import_styles {
public:
    // A format number beyond those committed means no date, so the cell stays a number.
    bool istDatum(std::size_t format) const {
        return format < datumJeFormat_.size() && datumJeFormat_[format];
    }

    void set_number_format_identifier(size_t id) override { formatNummer_ = id; }
    void set_number_format_code(std::string_view s) override { formatCode_ = s; }
    size_t commit_number_format() override {
        // Decides once per number format and stores the answer under its id, where commit_cell_xf
        // looks it up. The number formats therefore have to be committed before the cell formats
        // that use them.
        datumscodes_[formatNummer_] = istDatumsformat(formatCode_);
        formatNummer_ = 0;
        formatCode_.clear();
        return datumscodes_.size() - 1;
    }
    void set_xf_number_format(size_t index) override { xfFormat_ = index; }
    size_t commit_cell_xf() override {
        // A code given by the file wins; an id without one is judged by its number. With 164
        // committed as "dd.mm.yyyy", a cell format with 164 is a date by the first way and one
        // with 14 by the second.
        const auto code = datumscodes_.find(xfFormat_);
        datumJeFormat_.push_back(code != datumscodes_.end() ? code->second
                                                            : istDatumsformat(xfFormat_));
        xfFormat_ = 0;
        // The position in datumJeFormat_ is the number istDatum is later asked for, so each cell
        // format has to add exactly one entry, date or not.
        return datumJeFormat_.size() - 1;
    }

    void set_font_count(size_t) override {}
    void set_font_bold(bool) override {}
    void set_font_italic(bool) override {}
    void set_font_name(std::string_view) override {}
    void set_font_size(double) override {}
    void set_font_underline(orcus::spreadsheet::underline_t) override {}
    void set_font_underline_width(orcus::spreadsheet::underline_width_t) override {}
    void set_font_underline_mode(orcus::spreadsheet::underline_mode_t) override {}
    void set_font_underline_type(orcus::spreadsheet::underline_type_t) override {}
    void set_font_underline_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {
    }
    void set_font_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
    void set_strikethrough_style(orcus::spreadsheet::strikethrough_style_t) override {}
    void set_strikethrough_type(orcus::spreadsheet::strikethrough_type_t) override {}
    void set_strikethrough_width(orcus::spreadsheet::strikethrough_width_t) override {}
    void set_strikethrough_text(orcus::spreadsheet::strikethrough_text_t) override {}
    // Fonts, fills, borders and protections are not kept. Their number can be 0 throughout,
    // because the set_xf_ methods that would receive it ignore it.
    size_t commit_font() override { return 0; }
    void set_fill_count(size_t) override {}
    void set_fill_pattern_type(orcus::spreadsheet::fill_pattern_t) override {}
    void set_fill_fg_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
    void set_fill_bg_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
    size_t commit_fill() override { return 0; }
    void set_border_count(size_t) override {}
    void set_border_style(orcus::spreadsheet::border_direction_t,
                          orcus::spreadsheet::border_style_t) override {}
    void set_border_color(orcus::spreadsheet::border_direction_t, color_elem_t, color_elem_t,
                          color_elem_t, color_elem_t) override {}
    void set_border_width(orcus::spreadsheet::border_direction_t, double,
                          orcus::length_unit_t) override {}
    size_t commit_border() override { return 0; }
    void set_cell_hidden(bool) override {}
    void set_cell_locked(bool) override {}
    void set_cell_print_content(bool) override {}
    void set_cell_formula_hidden(bool) override {}
    size_t commit_cell_protection() override { return 0; }
    void set_number_format_count(size_t) override {}
    void set_cell_xf_count(size_t) override {}
    void set_cell_style_xf_count(size_t) override {}
    void set_dxf_count(size_t) override {}
    void set_xf_font(size_t) override {}
    void set_xf_fill(size_t) override {}
    void set_xf_border(size_t) override {}
    void set_xf_protection(size_t) override {}
    void set_xf_style_xf(size_t) override {}
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(orcus::spreadsheet::hor_alignment_t) override {}
    void set_xf_vertical_alignment(orcus::spreadsheet::ver_alignment_t) override {}
    size_t commit_cell_style_xf() override { return 0; }
    size_t commit_dxf() override { return 0; }
    void set_cell_style_count(size_t) override {}
    void set_cell_style_name(std::string_view) override {}
    void set_cell_style_xf(size_t) override {}
    void set_cell_style_builtin(size_t) override {}
    void set_cell_style_parent_name(std::string_view) override {}
    size_t commit_cell_style() override { return 0; }

private:
    std::unordered_map<std::size_t, bool> datumscodes_; // by number format id
    std::vector<bool> datumJeFormat_;                   // by cell format
    std::size_t formatNummer_ = 0;
    std::string formatCode_;
    std::size_t xfFormat_ = 0;
};

// A formula cell: only its cached result counts, the value the clerk saw.
class Formelzelle final : public iface::import_formula {
public:
    explicit Formelzelle(Zeilensammler& zeilen) : zeilen_(zeilen) {}

    // One object serves all formula cells of the sheet, so each new position clears the kind of
    // result and the sum mark. text_ and wert_ may keep old contents, as commit reads them only
    // when art_ says they were set.
    void set_position(row_t row, col_t col) override {
        zeile_ = row;
        spalte_ = col;
        art_ = Art::leer;
        summe_ = false;
    }
    void set_formula(orcus::spreadsheet::formula_grammar_t, std::string_view formel) override {
        summe_ = istSumme(formel);
    }
    void set_shared_formula_index(size_t) override {}
    void set_result_string(std::string_view value) override {
        art_ = Art::text;
        text_ = value;
    }
    void set_result_value(double value) override {
        art_ = Art::zahl;
        wert_ = value;
    }
    void set_result_bool(bool value) override {
        art_ = Art::wahrheitswert;
        wert_ = value ? 1 : 0;
    }
    void set_result_empty() override { art_ = Art::leer; }
    void commit() override;

private:
    enum class Art { leer, text, zahl, wahrheitswert };
    Zeilensammler& zeilen_;
    row_t zeile_ = 0;
    col_t spalte_ = 0;
    Art art_ = Art::leer;
    std::string text_;
    double wert_ = 0;
    bool summe_ = false;
};

// Writes the gathered result to the collector, shifting the row from the library's count from 0 to
// the sheet's from 1. A sum at row 9, column 1 with the result 12.5 becomes a number in row 10,
// column 1, with summe set.
void Formelzelle::commit() {
    Zelle& z =
        zeilen_.zelle(static_cast<std::size_t>(zeile_) + 1, static_cast<std::size_t>(spalte_));
    switch (art_) {
    case Art::leer:
        // Kept apart from leer, so that a formula without a cached result stays visible to the
        // receiver and is not trimmed from the end of the row.
        z = Zelle{Zellart::ohneErgebnis, "", 0, false, false};
        break;
    case Art::text:
        textSetzen(z, text_);
        break;
    case Art::zahl:
        zahlSetzen(z, wert_);
        break;
    case Art::wahrheitswert:
        wahrheitSetzen(z, wert_ != 0);
        break;
    }
    // Has to follow the switch: every branch assigns a whole new cell with summe false.
    z.summe = summe_;
}

// The sheet that is read: each cell goes to the row it belongs to. A numeric cell with a date
// format is known as a date only once its format is set, which comes after its value.
class Blatt final : public iface::import_sheet {
public:
    // Keeps references to the collector and the strings, which Mappenleser owns and declares
    // before its Blatt so that they exist by then.
    Blatt(Zeilensammler& zeilen, const Zeichenketten& texte)
        : zeilen_(zeilen), texte_(texte), formel_(zeilen) {}

    iface::import_formula* get_formula() override { return &formel_; }

    void set_auto(row_t row, col_t col, std::string_view s) override {
        textSetzen(zelle(row, col), s);
    }
    void set_string(row_t row, col_t col, orcus::spreadsheet::string_id_t sindex) override {
        // The text is copied into the cell here, so a shared string must be in the table before a
        // cell refers to it.
        textSetzen(zelle(row, col), texte_.text(sindex));
    }
    void set_value(row_t row, col_t col, double value) override {
        zahlSetzen(zelle(row, col), value);
    }
    void set_bool(row_t row, col_t col, bool value) override {
        wahrheitSetzen(zelle(row, col), value);
    }
    void set_date_time(row_t row, col_t col, int jahr, int monat, int tag, int stunde, int minute,
                       double sekunde) override {
        // The time of day in whole seconds: 12:30:15.6 gives 43200 + 1800 + 16 = 45016.
        const long sekunden = stunde * 3600L + minute * 60L + std::lround(sekunde);
        // Already a date, so a date format noted for this cell changes nothing: abgeben converts
        // cells of the kind zahl alone, and the value 0 stored here is never read as a day.
        zelle(row, col) =
            Zelle{Zellart::datum, datumAlsText(jahr, monat, tag, sekunden, true), 0, false, false};
    }
    void set_format(row_t row, col_t col, size_t xf_index) override {
        zeilen_.formatMerken(nummer(row), spalte(col), xf_index);
    }
    void set_format(row_t, col_t, row_t, col_t, size_t) override {}
    void fill_down_cells(row_t, col_t, row_t) override {}
    orcus::spreadsheet::range_size_t get_sheet_size() const override {
        // The most rows and columns of the largest workbook, so that no cell is cut off.
        return {1048576, 16384};
    }

private:
    // The one place in this class where a row changes from counting from 0 to counting from 1.
    // Values and formats both go through it and so meet in the same cell.
    static std::size_t nummer(row_t row) { return static_cast<std::size_t>(row) + 1; }
    static std::size_t spalte(col_t col) { return static_cast<std::size_t>(col); }
    Zelle& zelle(row_t row, col_t col) { return zeilen_.zelle(nummer(row), spalte(col)); }

    Zeilensammler& zeilen_;
    const Zeichenketten& texte_;
    Formelzelle formel_;
};

// Every other sheet of the workbook: read past, since the library reads them all.
class Uebergangenes final : public iface::import_sheet {
public:
    void set_auto(row_t, col_t, std::string_view) override {}
    void set_string(row_t, col_t, orcus::spreadsheet::string_id_t) override {}
    void set_value(row_t, col_t, double) override {}
    void set_bool(row_t, col_t, bool) override {}
    void set_date_time(row_t, col_t, int, int, int, int, int, double) override {}
    void set_format(row_t, col_t, size_t) override {}
    void set_format(row_t, col_t, row_t, col_t, size_t) override {}
    void fill_down_cells(row_t, col_t, row_t) override {}
    orcus::spreadsheet::range_size_t get_sheet_size() const override { return {1048576, 16384}; }
};

// Cell addresses in A1 notation ("B7", "$C$2", "A1:C5"), which the library hands over to be
// resolved; the row numbers of the file come with the cells themselves, so this only decodes.
class Adressen final : public iface::import_reference_resolver {
public:
    // Gives both parts from 0, as the library counts: "$C$2" becomes row 1, column 2. The sheet is
    // always 0, since the address text names none. An unreadable address ends the whole reading,
    // and mappeLesen lets this error through with its own wording.
    orcus::spreadsheet::src_address_t resolve_address(std::string_view adresse) override {
        const auto a = a1Adresse(adresse);
        if (!a) {
            throw Tabellenfehler(Tabellenfehler::Art::format,
                                 "enthält eine unlesbare Zelladresse \"" + std::string(adresse) +
                                     "\"");
        }
        return {0, static_cast<row_t>(a->zeile), static_cast<col_t>(a->spalte)};
    }
    orcus::spreadsheet::src_range_t resolve_range(std::string_view bereich) override {
        const std::size_t doppelpunkt = bereich.find(':');
        // Without a colon, find returns npos and substr takes the whole text, so "B7" becomes a
        // range from B7 to B7.
        const auto erste = resolve_address(bereich.substr(0, doppelpunkt));
        if (doppelpunkt == std::string_view::npos) {
            return {erste, erste};
        }
        return {erste, resolve_address(bereich.substr(doppelpunkt + 1))};
    }
};

// What the library asks for while it reads a workbook: only the chosen sheet is taken in. The
// library reads past the inline texts of an .xlsx sheet; those read from the package beforehand
// join the rows before they are handed on.
class Mappenleser final : public iface::import_factory {
public:
    // Copies the sheet name but keeps only a reference to the callback, which has to outlive this
    // object. An empty name stands for the first sheet.
    Mappenleser(std::string_view blatt, const std::function<void(Tabellenzeile&&)>& ziel)
        : gesucht_(blatt), ziel_(ziel), blatt_(zeilen_, texte_) {}

    void inlinetexteSetzen(std::vector<Inlinetext> texte) { inlinetexte_ = std::move(texte); }

    iface::import_shared_strings* get_shared_strings() override { return &texte_; }
    iface::import_styles* get_styles() override { return &formate_; }
    iface::import_reference_resolver*
    get_reference_resolver(orcus::spreadsheet::formula_ref_context_t) override {
        return &adressen_;
    }

    iface::import_sheet* append_sheet(orcus::spreadsheet::sheet_t, std::string_view name) override {
        namen_.emplace_back(name);
        // At most one sheet is chosen: the first of all when no name is wanted, otherwise the
        // first whose name matches exactly. inlinetexteLesen chooses by the same rule, so its
        // texts belong to this sheet.
        const bool gewaehlt =
            !gefunden_ && (gesucht_.empty() ? namen_.size() == 1 : name == gesucht_);
        if (gewaehlt) {
            gefunden_ = true;
            // Relies on the sheets being asked for later by the order in which they were appended;
            // get_sheet compares its index with this position.
            nummer_ = namen_.size() - 1;
        }
        return gewaehlt ? static_cast<iface::import_sheet*>(&blatt_) : &uebergangen_;
    }
    iface::import_sheet* get_sheet(std::string_view name) override {
        for (std::size_t i = 0; i < namen_.size(); ++i) {
            if (namen_[i] == name) {
                return get_sheet(static_cast<orcus::spreadsheet::sheet_t>(i));
            }
        }
        return nullptr;
    }
    iface::import_sheet* get_sheet(orcus::spreadsheet::sheet_t index) override {
        if (index < 0 || static_cast<std::size_t>(index) >= namen_.size()) {
            return nullptr;
        }
        // Must give the same answer as append_sheet did, or cells of other sheets would land among
        // the chosen rows.
        return gefunden_ && static_cast<std::size_t>(index) == nummer_
                   ? static_cast<iface::import_sheet*>(&blatt_)
                   : &uebergangen_;
    }
    // The point where rows are handed on, so the callback runs inside the library's read_stream.
    // Inline texts go in first, because abgeben empties the collector. They carry rows from 1 and
    // columns from 0, as the collector does, and need no shift.
    void finalize() override {
        for (Inlinetext& t : inlinetexte_) {
            textSetzen(zeilen_.zelle(t.zeile, t.spalte), t.text);
        }
        inlinetexte_.clear();
        zeilen_.abgeben([this](std::size_t format) { return formate_.istDatum(format); }, ziel_);
    }

    bool gefunden() const { return gefunden_; }
    const std::vector<std::string>& namen() const { return namen_; }

private:
    std::string gesucht_;
    const std::function<void(Tabellenzeile&&)>& ziel_;
    std::vector<Inlinetext> inlinetexte_;
    Zeilensammler zeilen_;
    Zeichenketten texte_;
    Zellformate formate_;
    Adressen adressen_;
    Blatt blatt_;
    Uebergangenes uebergangen_;
    std::vector<std::string> namen_;
    bool gefunden_ = false;
    std::size_t nummer_ = 0;
};

} // namespace

void mappeLesen(std::string_view inhalt, Tabellenart art, std::string_view blatt,
                const std::function<void(Tabellenzeile&&)>& zeile) {
    Mappenleser leser(blatt, zeile);
    try {
        // The inline texts have to be set before read_stream, which runs finalize and uses them up
        // there. The package is therefore opened twice for .xlsx.
        if (art == Tabellenart::xlsx) {
            // Before the library's own pass, so that the sheet is not held unpacked twice.
            leser.inlinetexteSetzen(inlinetexteLesen(inhalt, blatt));
            orcus::orcus_xlsx(&leser).read_stream(inhalt);
        } else {
            orcus::orcus_ods(&leser).read_stream(inhalt);
        }
    } catch (const Tabellenfehler&) {
        // An error with its own message, such as an unreadable cell address, passes unchanged
        // instead of getting the general wording below.
        throw;
    } catch (const std::bad_alloc&) {
        // Running out of memory says nothing about the file, so it must not be reported as a
        // format error. As bad_alloc is itself a std::exception, this handler has to stand before
        // the general one.
        throw;
    } catch (const std::exception& f) {
        throw Tabellenfehler(Tabellenfehler::Art::format,
                             "lässt sich nicht als Tabelle lesen (" + bibliotheksgrund(f) + ")");
    }
    // The library does not mind a missing sheet, so it is noticed only afterwards. With an empty
    // name the first sheet is always taken, and not finding one means that there is none.
    if (!leser.gefunden()) {
        std::string namen;
        for (const std::string& name : leser.namen()) {
            // Builds the list for the message: the sheets Mai and Juni give "Mai", "Juni", each in
            // quotes, with a comma only from the second on.
            namen += (namen.empty() ? "\"" : ", \"") + name + "\"";
        }
        throw Tabellenfehler(Tabellenfehler::Art::blatt,
                             blatt.empty() ? std::string("enthält kein Tabellenblatt")
                                           : "kein Tabellenblatt \"" + std::string(blatt) +
                                                 "\" (die Blätter heißen " + namen + ")");
    }
}

namespace {

// The rows of a CSV text as the library splits them.
class Csvzeilen {
public:
    Csvzeilen(std::string_view text, const std::function<void(Tabellenzeile&&)>& ziel)
        : text_(text), ziel_(ziel) {}

    void begin_parse() {}
    void end_parse() {}
    void begin_row() {
        // Counted before any cell arrives, so that an error in the row names the right one. These
        // are rows as the library splits them: a quoted field with a line break in it spans two
        // lines of the file but counts once.
        ++nummer_;
        zeile_ = {};
        zeile_.nummer = nummer_;
    }
    void end_row() {
        while (!zeile_.zellen.empty() && zeile_.zellen.back().art == Zellart::leer) {
            zeile_.zellen.pop_back();
        }
        if (!zeile_.zellen.empty()) {
            // Moved out to the callback; begin_row gives zeile_ a fresh value before it is used
            // again.
            ziel_(std::move(zeile_));
        }
    }
    // `kopiert` says that p points to a buffer of the library and not into the text, and comparing
    // it with the text would mean nothing then. In the four characters a,"b the cell b starts at 3
    // after a quote and ends at 4, the end of the text: refused. With a closing quote the text has
    // five characters and the cell is accepted.
    void cell(const char* p, size_t n, bool kopiert) {
        // A quote that is never closed: the library hands the rest of the text as this one
        // cell, which would swallow every row after it unseen. A cell closed by its quote
        // ends before the text does, and an unquoted one does not follow a quote.
        if (!kopiert && p != nullptr && p > text_.data() && p[-1] == '"' &&
            p + n >= text_.data() + text_.size()) {
            throw Tabellenfehler(Tabellenfehler::Art::format,
                                 "Zeile " + std::to_string(nummer_) + ": " + csvUnlesbar +
                                     " (ein Anführungszeichen wird nicht geschlossen)");
        }
        zeile_.zellen.push_back(
            textzelle(p == nullptr ? std::string_view{} : std::string_view(p, n)));
    }

    std::size_t nummer() const { return nummer_; }

private:
    std::string_view text_;
    const std::function<void(Tabellenzeile&&)>& ziel_;
    Tabellenzeile zeile_;
    std::size_t nummer_ = 0;
};

// The library's two refusals of quotes in German.
std::string csvGrund(const orcus::csv::parse_error& f) {
    // Tells the two cases apart by how the library's English message begins, so this depends on
    // its wording; anything else counts as the missing separator.
    return std::string_view(f.what()).starts_with("stream ended")
               ? "ein Anführungszeichen wird nicht geschlossen"
               : "nach einem Feld in Anführungszeichen fehlt der Trenner";
}

} // namespace

void csvLesen(std::string_view inhalt, const std::function<void(Tabellenzeile&&)>& zeile) {
    // Must live until parsing ends: the parser and Csvzeilen both work on this buffer, and the
    // check for an open quote compares pointers into it.
    const std::string text = alsUtf8(inhalt);
    const std::string_view kopf = ersteZeile(text);
    orcus::csv::parser_config einstellung;
    // One semicolon in the first line decides for the whole text. Under the heading "Name;Betrag"
    // an amount such as 1,50 stays in one cell, whereas the comma as separator would cut it in
    // two.
    einstellung.delimiters = kopf.find(';') != std::string_view::npos ? ";" : ",";
    einstellung.text_qualifier = '"';
    einstellung.trim_cell_value = false;
    Csvzeilen zeilen(text, zeile);
    orcus::csv_parser<Csvzeilen> parser(text.data(), text.size(), zeilen, einstellung);
    try {
        parser.parse();
    } catch (const orcus::csv::parse_error& f) {
        // The row number comes from the handler, which still stands at the row the parser gave up
        // in.
        throw Tabellenfehler(Tabellenfehler::Art::format,
                             "Zeile " + std::to_string(zeilen.nummer()) + ": " + csvUnlesbar +
                                 " (" + csvGrund(f) + ")");
    }
}

std::string bibliotheksgrund(const std::exception& f) {
    // Reports the kind of failure in German instead of the library's own message. Anything that is
    // neither an XML nor a zip error gets the general reason.
    if (dynamic_cast<const orcus::sax::malformed_xml_error*>(&f) != nullptr) {
        return "fehlerhaftes XML im Paket";
    }
    if (dynamic_cast<const orcus::zip_error*>(&f) != nullptr) {
        return "fehlerhaftes Zip-Archiv";
    }
    return unerwarteterAufbau;
}

Tabellenart tabellenart(std::string_view inhalt) {
    // CSV and tab-separated texts are settled here; only a zip package goes on to the library's
    // detection, which has to tell the workbook formats apart.
    switch (dateiart(inhalt)) {
    case Dateiart::csv:
        return Tabellenart::csv;
    case Dateiart::tab:
        return Tabellenart::tab;
    case Dateiart::paket:
        break;
    }
    orcus::format_t art = orcus::format_t::unknown;
    try {
        art = orcus::detect(reinterpret_cast<const unsigned char*>(inhalt.data()), inhalt.size());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        // A package whose parts the library cannot even look into is no workbook either.
    }
    if (art == orcus::format_t::xlsx) {
        return Tabellenart::xlsx;
    }
    if (art == orcus::format_t::ods) {
        return Tabellenart::ods;
    }
    // Reached by a zip of another kind and also when the detection threw, as art then still has
    // its initial value unknown.
    throw Tabellenfehler(Tabellenfehler::Art::format,
                         "ist ein Zip-Archiv, aber weder eine .xlsx- noch eine .ods-Tabelle");
}

void bibliothekLesen(std::string_view inhalt, std::string_view blatt,
                     const std::function<void(Tabellenzeile&&)>& zeile) {
    const Tabellenart art = tabellenart(inhalt);
    // No default branch, so that a compiler can warn when Tabellenart gains a value not handled
    // here. The sheet name matters for workbooks alone and is ignored for the text formats.
    switch (art) {
    case Tabellenart::xlsx:
    case Tabellenart::ods:
        mappeLesen(inhalt, art, blatt, zeile);
        return;
    case Tabellenart::csv:
        csvLesen(inhalt, zeile);
        return;
    case Tabellenart::tab:
        tabLesen(inhalt, zeile);
        return;
    }
}

} // namespace brivano::tabelle
