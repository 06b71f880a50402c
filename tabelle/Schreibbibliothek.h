#pragma once

#include <xlsxwriter.h>

namespace brivano::tabelle {

// The functions of libxlsxwriter a workbook is written with, looked up when the first workbook
// is written. Linked, the library and what it brings (libcrypto, minizip) would be loaded and
// relocated at every start of both programs, which most runs never need.
struct Schreibbibliothek {
    decltype(&::workbook_new_opt) workbook_new_opt;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_close) workbook_close;
    decltype(&::lxw_workbook_free) lxw_workbook_free;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_formula_num) worksheet_write_formula_num;
    decltype(&::worksheet_autofilter) worksheet_autofilter;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::lxw_col_to_name) lxw_col_to_name;
};

// The library's name as the system loads it.
inline constexpr const char* schreibbibliotheksname = "libxlsxwriter.so." LXW_SOVERSION;

// The functions, loaded once for the whole run (from any thread); nullptr when the library or
// one of its functions is missing.
const Schreibbibliothek* schreibbibliothek();

} // namespace brivano::tabelle
