/*
 * Resolves the functions of libxlsxwriter at run time with dlopen and dlsym and keeps them in one
 * table of pointers. The first call of schreibbibliothek() runs laden(), which fills the table
 * through a Lader; later calls get the same table. A failure is kept as well: after a nullptr the
 * library is not looked for again in this run.
 */
#include "Schreibbibliothek.h"

#include <dlfcn.h>

#include <optional>

namespace brivano::tabelle {

namespace {

// Each function by its name; false when one is missing.
class Lader {
public:
    explicit Lader(void* bibliothek) : bibliothek_(bibliothek) {}

    // The cast takes its type from the field, but nothing ties `name` to that field: a wrong name
    // here would put a function of another signature behind the pointer.
    template <class Funktion> void operator()(Funktion& ziel, const char* name) {
        ziel = reinterpret_cast<Funktion>(::dlsym(bibliothek_, name));
        vollstaendig_ = vollstaendig_ && ziel != nullptr;
    }
    bool vollstaendig() const { return vollstaendig_; }

private:
    void* bibliothek_;
    bool vollstaendig_ = true;
};

std::optional<Schreibbibliothek> laden() {
    // Never closed: the functions serve every workbook of the run.
    void* bibliothek = ::dlopen(schreibbibliotheksname, RTLD_NOW | RTLD_LOCAL);
    if (bibliothek == nullptr) {
        return std::nullopt;
    }
    Schreibbibliothek b{};
    Lader lade(bibliothek);
    lade(b.workbook_new_opt, "workbook_new_opt");
    lade(b.workbook_add_worksheet, "workbook_add_worksheet");
    lade(b.workbook_add_format, "workbook_add_format");
    lade(b.workbook_close, "workbook_close");
    lade(b.lxw_workbook_free, "lxw_workbook_free");
    lade(b.format_set_bold, "format_set_bold");
    lade(b.format_set_num_format, "format_set_num_format");
    lade(b.worksheet_freeze_panes, "worksheet_freeze_panes");
    lade(b.worksheet_write_string, "worksheet_write_string");
    lade(b.worksheet_write_number, "worksheet_write_number");
    lade(b.worksheet_write_formula_num, "worksheet_write_formula_num");
    lade(b.worksheet_autofilter, "worksheet_autofilter");
    lade(b.worksheet_set_column, "worksheet_set_column");
    lade(b.lxw_col_to_name, "lxw_col_to_name");
    // All or nothing, so that a caller tests the one returned pointer and not each function.
    if (!lade.vollstaendig()) {
        return std::nullopt;
    }
    return b;
}

} // namespace

const Schreibbibliothek* schreibbibliothek() {
    static const std::optional<Schreibbibliothek> geladen = laden();
    return geladen ? &*geladen : nullptr;
}

} // namespace brivano::tabelle
