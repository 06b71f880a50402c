#pragma once

#include "export/Dateipaar.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

// Stands in for the system calls of the appender. Each of them can be made to fail for one of the
// two files, as a full disk, a file without write permission or a failing device make them fail;
// `vorDemSchreiben` and `vorDemOeffnen` run before every write and open, for another writer or
// a crash at that moment.
class Testzugriffe : public brivano::Dateizugriffe {
public:
    using Datei = std::optional<brivano::Beispieldatei>;

    Datei oeffnenVerweigert; // every open of this file fails with EACCES
    Datei nurSchreibbar;     // an open of this file for reading fails with EACCES (mode 0200)
    Datei voll;              // this file takes `platz` more bytes, then ENOSPC
    std::size_t platz = 0;
    Datei synchronisierenScheitert; // fsync fails with EIO
    bool kuerzenScheitert = false;  // ftruncate fails with EPERM, as on an append-only file
    std::function<void(brivano::Beispieldatei)> vorDemSchreiben;
    std::function<void(brivano::Beispieldatei, int flags)> vorDemOeffnen;
    std::function<void(brivano::Beispieldatei)> nachDemKuerzen; // after a cut that succeeded
    // Before every record written onto a file, for a crash at that moment.
    std::function<void(brivano::Beispieldatei)> vorDemProtokoll;
    bool ohneAttribute = false; // the file system takes no attribute (ENOTSUP)
    bool ohneKopien = false;    // the folder takes no new name (EACCES)
    std::chrono::milliseconds frist{200};

    int oeffnen(brivano::Beispieldatei datei, int ordner, const char* name, int flags,
                mode_t modus) override {
        if (vorDemOeffnen) {
            vorDemOeffnen(datei, flags);
        }
        if (oeffnenVerweigert == datei ||
            (nurSchreibbar == datei && (flags & O_ACCMODE) != O_WRONLY)) {
            errno = EACCES;
            return -1;
        }
        return Dateizugriffe::oeffnen(datei, ordner, name, flags, modus);
    }
    ssize_t schreiben(brivano::Beispieldatei datei, int fd, const char* daten,
                      std::size_t laenge) override {
        if (vorDemSchreiben) {
            vorDemSchreiben(datei);
        }
        if (voll != datei) {
            return Dateizugriffe::schreiben(datei, fd, daten, laenge);
        }
        if (platz == 0) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t n = ::write(fd, daten, std::min(laenge, platz));
        if (n > 0) {
            platz -= static_cast<std::size_t>(n);
        }
        return n;
    }
    int synchronisieren(brivano::Beispieldatei datei, int fd) override {
        if (synchronisierenScheitert == datei) {
            errno = EIO;
            return -1;
        }
        return Dateizugriffe::synchronisieren(datei, fd);
    }
    int kuerzen(brivano::Beispieldatei datei, int fd, off_t laenge) override {
        if (kuerzenScheitert) {
            errno = EPERM;
            return -1;
        }
        const int ergebnis = Dateizugriffe::kuerzen(datei, fd, laenge);
        if (ergebnis == 0 && nachDemKuerzen) {
            nachDemKuerzen(datei);
        }
        return ergebnis;
    }
    // A workbook's calls, in their order ("fsync", "rename"); the fsync fails with EIO when
    // `mappeSynchronisierenScheitert`.
    std::vector<std::string> mappenaufrufe;
    bool mappeSynchronisierenScheitert = false;
    int mappeSynchronisieren(int fd) override {
        mappenaufrufe.push_back("fsync");
        if (mappeSynchronisierenScheitert) {
            errno = EIO;
            return -1;
        }
        return Dateizugriffe::mappeSynchronisieren(fd);
    }
    int mappeUmbenennen(int ordner, const char* von, const char* nach) override {
        mappenaufrufe.push_back("rename");
        return Dateizugriffe::mappeUmbenennen(ordner, von, nach);
    }
    int protokollSetzen(brivano::Beispieldatei datei, int fd, std::string_view text) override {
        if (vorDemProtokoll) {
            vorDemProtokoll(datei);
        }
        if (ohneAttribute) {
            errno = ENOTSUP;
            return -1;
        }
        return Dateizugriffe::protokollSetzen(datei, fd, text);
    }
    int protokollkopieOeffnen(int ordner, const char* name, int flags, mode_t modus) override {
        if (ohneKopien) {
            errno = EACCES;
            return -1;
        }
        return Dateizugriffe::protokollkopieOeffnen(ordner, name, flags, modus);
    }
    std::chrono::milliseconds sperrfrist() const override { return frist; }
};
