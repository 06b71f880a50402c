#pragma once

#include <locale.h>

#include <mutex>

namespace brivano::tabelle {

// For the time of a call into libxlsxwriter: this thread formats numbers as the C locale does,
// whatever locale the process runs in. The library prints the cells' values with printf, and
// the window's toolkit sets the process's number locale from the desktop's, which in German
// makes "2652,07" of a value a workbook must hold as "2652.07".
class CZahlformat {
public:
    CZahlformat();
    ~CZahlformat();
    CZahlformat(const CZahlformat&) = delete;
    CZahlformat& operator=(const CZahlformat&) = delete;

private:
    locale_t vorher_;
};

// For the time of a call into libxlsxwriter that touches files: what the library prints to
// standard error ("[ERROR]…", "[WARNING]…", in English) is kept from the user, who reads the
// program's German message of the same failure instead. Standard error (descriptor 2) points
// into a file in memory meanwhile; whatever else the process wrote there in that time, from
// another thread, goes on to the real standard error at the end, only later. One at a time in
// the process.
class Bibliotheksmeldungen {
public:
    Bibliotheksmeldungen();
    ~Bibliotheksmeldungen();
    Bibliotheksmeldungen(const Bibliotheksmeldungen&) = delete;
    Bibliotheksmeldungen& operator=(const Bibliotheksmeldungen&) = delete;

private:
    std::unique_lock<std::mutex> sperre_;
    int fang_ = -1;        // the file in memory, while it stands in for standard error
    int fehlerkanal_ = -1; // the real standard error, kept meanwhile
};

// Both, for a call that formats numbers and touches files.
struct Bibliotheksaufruf {
    CZahlformat zahlen;
    Bibliotheksmeldungen meldungen;
};

} // namespace brivano::tabelle
