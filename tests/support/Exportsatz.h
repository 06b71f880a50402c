#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The TAB-separated fields of one line of KUG.txt or ABGABEN.txt; a line end (LF or CR LF) is
// not part of the last field, and a TAB at the end leaves an empty last field.
inline std::vector<std::string> felderDer(std::string_view zeile) {
    if (!zeile.empty() && zeile.back() == '\n') {
        zeile.remove_suffix(1);
    }
    if (!zeile.empty() && zeile.back() == '\r') {
        zeile.remove_suffix(1);
    }
    std::vector<std::string> felder;
    for (std::size_t anfang = 0;;) {
        const std::size_t tab = zeile.find('\t', anfang);
        felder.emplace_back(zeile.substr(anfang, tab - anfang));
        if (tab == std::string_view::npos) {
            return felder;
        }
        anfang = tab + 1;
    }
}

// One data line read by the column names of its header line, so that a test names the column
// it means ("reduzierte Arbeitszeit") instead of counting to it. The names are bytes in the
// encoding of the lines given (Windows-1252 for the program's own files).
class Exportsatz {
public:
    Exportsatz(std::string_view kopfzeile, std::string_view datenzeile)
        : kopf_(felderDer(kopfzeile)), daten_(felderDer(datenzeile)) {}
    Exportsatz(std::vector<std::string> kopf, std::vector<std::string> daten)
        : kopf_(std::move(kopf)), daten_(std::move(daten)) {}

    // The field under the header `spalte`. A name the header does not hold exactly once, or a
    // data line shorter than the header, is a fault of the record or of the test: it throws,
    // which fails the running test.
    const std::string& operator[](std::string_view spalte) const {
        std::size_t gefunden = kopf_.size();
        for (std::size_t i = 0; i < kopf_.size(); ++i) {
            if (kopf_[i] == spalte) {
                if (gefunden != kopf_.size()) {
                    throw std::invalid_argument("column twice in the header: " +
                                                std::string(spalte));
                }
                gefunden = i;
            }
        }
        if (gefunden == kopf_.size()) {
            throw std::invalid_argument("no column in the header: " + std::string(spalte));
        }
        if (gefunden >= daten_.size()) {
            throw std::invalid_argument("data line ends before column: " + std::string(spalte));
        }
        return daten_[gefunden];
    }

    const std::vector<std::string>& kopf() const { return kopf_; }
    const std::vector<std::string>& daten() const { return daten_; }

private:
    std::vector<std::string> kopf_;
    std::vector<std::string> daten_;
};
