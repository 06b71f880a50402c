#include "Mappe.h"

#include "Bibliotheksaufruf.h"
#include "Mappendatei.h"
#include "Zellzahl.h"
#include "textbasis/Fehlergrund.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

namespace brivano::tabelle {

namespace {

// Wider than this a column is not made: a long name is cut at the column's edge.
constexpr double breitesteSpalte = 60;

// The characters of a UTF-8 text, as a column's width counts them.
std::size_t zeichen(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The library's own texts are English; a message of the program is German throughout. What the
// system said, if anything, follows from errno.
std::string bibliotheksgrund(lxw_error fehler) {
    switch (fehler) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return "zu wenig Arbeitsspeicher";
    case LXW_ERROR_CREATING_XLSX_FILE:
        return "die Datei lässt sich nicht anlegen";
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return "eine Zwischendatei lässt sich nicht anlegen oder lesen";
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return "die Mappe lässt sich nicht packen";
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return "ein Text ist länger als eine Zelle fasst";
    default:
        return "Fehler der Bibliothek libxlsxwriter Nr. " +
               std::to_string(static_cast<int>(fehler));
    }
}

// A refusal of the library, with what the system said when `nummer` (errno) tells anything.
// Only a failure of the files themselves has a reason of the system; errno may still hold an
// older one when the library refuses a value.
bool mitSystemgrund(lxw_error fehler) {
    switch (fehler) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return true;
    default:
        return false;
    }
}

std::string schreibfehler(lxw_error fehler, int nummer) {
    std::string text = "Schreiben fehlgeschlagen (" + bibliotheksgrund(fehler);
    if (nummer != 0 && mitSystemgrund(fehler)) {
        text += ": " + fehlergrund(nummer);
    }
    return text + ")";
}

// One sheet being filled.
struct Blattstand {
    lxw_worksheet* blatt = nullptr;
    std::size_t zeilen = 0; // data rows written
    std::vector<std::size_t> breiten;
    std::vector<double> summen;
    std::size_t nummer = 0; // 1 for "KUG", 2 for "KUG (2)"
};

} // namespace

struct Mappe::Zustand {
    std::string ziel;
    std::optional<Mappendatei> datei;
    std::string ordner; // for the library's own temporary files
    std::vector<Blattart> arten;
    std::size_t zeilenJeBlatt;
    lxw_workbook* mappe = nullptr;
    lxw_format* kopf = nullptr;
    lxw_format* betrag = nullptr;
    lxw_format* summe = nullptr;
    std::vector<Blattstand> staende;

    [[noreturn]] void scheitern(const std::string& was) const { throw Mappenfehler(ziel, was); }

    void pruefen(lxw_error fehler) const {
        if (fehler != LXW_NO_ERROR) {
            scheitern(schreibfehler(fehler, errno));
        }
    }

    void blattBeginnen(std::size_t art) {
        Blattstand& stand = staende[art];
        const Blattart& blattart = arten[art];
        ++stand.nummer;
        const std::string name = stand.nummer == 1
                                     ? blattart.name
                                     : blattart.name + " (" + std::to_string(stand.nummer) + ")";
        stand.blatt = workbook_add_worksheet(mappe, name.c_str());
        if (stand.blatt == nullptr) {
            scheitern("das Tabellenblatt \"" + name + "\" lässt sich nicht anlegen");
        }
        stand.zeilen = 0;
        stand.breiten.assign(blattart.spalten.size(), 0);
        stand.summen.assign(blattart.spalten.size(), 0);
        worksheet_freeze_panes(stand.blatt, 1, 0);
        for (std::size_t i = 0; i < blattart.spalten.size(); ++i) {
            const std::string& text = blattart.spalten[i].kopf;
            pruefen(worksheet_write_string(stand.blatt, 0, static_cast<lxw_col_t>(i), text.c_str(),
                                           kopf));
            // Bold needs a little more room, and the filter's button too.
            stand.breiten[i] = zeichen(text) + 3;
        }
    }

    void blattAbschliessen(std::size_t art) {
        Blattstand& stand = staende[art];
        const Blattart& blattart = arten[art];
        if (stand.blatt == nullptr) {
            return;
        }
        const auto letzte = static_cast<lxw_col_t>(blattart.spalten.size() - 1);
        pruefen(
            worksheet_autofilter(stand.blatt, 0, 0, static_cast<lxw_row_t>(stand.zeilen), letzte));
        // A sheet without money columns has no sum row: a "Summe" over nothing would read back
        // as a row of the list.
        const bool summenzeile =
            std::any_of(blattart.spalten.begin(), blattart.spalten.end(),
                        [](const Spalte& s) { return s.art == Spaltenart::betrag; });
        if (stand.zeilen > 0 && summenzeile) {
            const auto zeile = static_cast<lxw_row_t>(stand.zeilen + 1);
            for (std::size_t i = 0; i < blattart.spalten.size(); ++i) {
                const auto spalte = static_cast<lxw_col_t>(i);
                if (blattart.spalten[i].art != Spaltenart::betrag) {
                    continue;
                }
                char name[16] = {};
                lxw_col_to_name(name, spalte, LXW_FALSE);
                const std::string formel = "=SUM(" + std::string(name) + "2:" + name +
                                           std::to_string(stand.zeilen + 1) + ")";
                // The value as a reader without recalculation shows it: the sum of cents.
                const double wert = std::round(stand.summen[i] * 100) / 100;
                pruefen(worksheet_write_formula_num(stand.blatt, zeile, spalte, formel.c_str(),
                                                    summe, wert));
                stand.breiten[i] = std::max(stand.breiten[i], zahlAlsText(wert).size() + 4);
            }
            if (blattart.spalten.front().art == Spaltenart::text) {
                pruefen(worksheet_write_string(stand.blatt, zeile, 0, "Summe", kopf));
            }
        }
        for (std::size_t i = 0; i < blattart.spalten.size(); ++i) {
            const auto spalte = static_cast<lxw_col_t>(i);
            const double breite =
                std::min(breitesteSpalte, static_cast<double>(stand.breiten[i]) + 1);
            pruefen(worksheet_set_column(stand.blatt, spalte, spalte, breite, nullptr));
        }
        stand.blatt = nullptr;
    }

    // Begins or closes the sheet of every kind; a failure leaves nothing behind.
    void jedesBlatt(void (Zustand::*schritt)(std::size_t)) {
        try {
            for (std::size_t art = 0; art < arten.size(); ++art) {
                (this->*schritt)(art);
            }
        } catch (...) {
            verwerfen();
            throw;
        }
    }

    void verwerfen() {
        if (mappe != nullptr) {
            lxw_workbook_free(mappe);
            mappe = nullptr;
        }
        if (datei) {
            datei->verwerfen();
        }
    }
};

Mappe::Mappe(std::string ziel, std::vector<Blattart> blaetter, std::size_t zeilenJeBlatt,
             Dateizugriffe& zugriffe)
    : zustand_(std::make_unique<Zustand>()) {
    Zustand& z = *zustand_;
    z.ziel = std::move(ziel);
    z.arten = std::move(blaetter);
    // Header and sum row take two rows of each sheet.
    z.zeilenJeBlatt = std::max<std::size_t>(zeilenJeBlatt, 3) - 2;
    z.staende.resize(z.arten.size());
    z.datei.emplace(z.ziel, zugriffe);
    z.ordner = z.datei->ordner();

    const Bibliotheksaufruf aufruf;
    lxw_workbook_options optionen{};
    optionen.constant_memory = LXW_TRUE;
    // Beside the target, where the workbook itself must find room.
    optionen.tmpdir = z.ordner.data();
    optionen.use_zip64 = LXW_TRUE;
    z.mappe = workbook_new_opt(z.datei->pfad().c_str(), &optionen);
    if (z.mappe == nullptr) {
        z.verwerfen();
        z.scheitern("lässt sich nicht anlegen (zu wenig Arbeitsspeicher)");
    }
    z.kopf = workbook_add_format(z.mappe);
    format_set_bold(z.kopf);
    z.betrag = workbook_add_format(z.mappe);
    format_set_num_format(z.betrag, "0.00");
    z.summe = workbook_add_format(z.mappe);
    format_set_bold(z.summe);
    format_set_num_format(z.summe, "0.00");
    z.jedesBlatt(&Zustand::blattBeginnen);
}

Mappe::~Mappe() {
    zustand_->verwerfen();
}

void Mappe::zeile(std::size_t blatt, std::span<const std::string_view> felder) {
    Zustand& z = *zustand_;
    Blattstand& stand = z.staende[blatt];
    const std::vector<Spalte>& spalten = z.arten[blatt].spalten;
    const CZahlformat zahlformat;
    if (stand.zeilen == z.zeilenJeBlatt) {
        const Bibliotheksmeldungen meldungen;
        z.blattAbschliessen(blatt);
        z.blattBeginnen(blatt);
    }
    const auto zeile = static_cast<lxw_row_t>(stand.zeilen + 1);
    for (std::size_t i = 0; i < std::min(felder.size(), spalten.size()); ++i) {
        const std::string_view feld = felder[i];
        if (feld.empty()) {
            continue;
        }
        const auto spalte = static_cast<lxw_col_t>(i);
        const Spaltenart art = spalten[i].art;
        const std::optional<double> zahl =
            art == Spaltenart::text ? std::nullopt : textAlsZahl(feld);
        std::size_t breite = zeichen(feld);
        if (zahl) {
            const bool betrag = art == Spaltenart::betrag;
            z.pruefen(worksheet_write_number(stand.blatt, zeile, spalte, *zahl,
                                             betrag ? z.betrag : nullptr));
            if (betrag) {
                stand.summen[i] += *zahl;
                // Two decimals shown: "1354,2" takes the room of "1354,20".
                const std::size_t komma = feld.find(',');
                breite = (komma == std::string_view::npos ? feld.size() : komma) + 3;
            }
        } else {
            // A string as it stands, never a formula, even when it begins with "=".
            const std::string text(feld);
            z.pruefen(worksheet_write_string(stand.blatt, zeile, spalte, text.c_str(), nullptr));
        }
        stand.breiten[i] = std::max(stand.breiten[i], breite);
    }
    ++stand.zeilen;
}

void Mappe::abschliessen() {
    Zustand& z = *zustand_;
    lxw_error fehler = LXW_NO_ERROR;
    int nummer = 0;
    {
        const Bibliotheksaufruf aufruf;
        z.jedesBlatt(&Zustand::blattAbschliessen);
        errno = 0;
        fehler = workbook_close(z.mappe);
        nummer = errno;
    }
    z.mappe = nullptr;
    if (fehler != LXW_NO_ERROR) {
        z.verwerfen();
        z.scheitern(schreibfehler(fehler, nummer));
    }
    try {
        z.datei->einsetzen();
    } catch (...) {
        z.verwerfen();
        throw;
    }
}

} // namespace brivano::tabelle
