#include "Dateipaar.h"

#include "Windows1252.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace brivano {

int Dateizugriffe::oeffnen(Beispieldatei, int ordner, const char* name, int flags, mode_t modus) {
    return ::openat(ordner, name, flags, modus);
}

ssize_t Dateizugriffe::schreiben(Beispieldatei, int fd, const char* daten, std::size_t laenge) {
    return ::write(fd, daten, laenge);
}

int Dateizugriffe::synchronisieren(Beispieldatei, int fd) {
    return ::fsync(fd);
}

int Dateizugriffe::kuerzen(Beispieldatei, int fd, off_t laenge) {
    return ::ftruncate(fd, laenge);
}

Dateizugriffe& systemzugriffe() {
    static Dateizugriffe zugriffe;
    return zugriffe;
}

namespace {

constexpr const char* protokollname = ".brivano-anhang";
constexpr const char* protokollkopf = "brivano-anhang 1\n";
constexpr std::size_t kodierungsprobe = 4096;

class Sperre {
public:
    // Waits up to `frist` for the lock on the folder. A file system that cannot lock a folder
    // at all (some network file systems) is written unlocked, as it was before there was a lock.
    Sperre(int ordner, std::chrono::milliseconds frist) : ordner_(ordner) {
        const auto ende = std::chrono::steady_clock::now() + frist;
        auto pause = std::chrono::milliseconds(1);
        while (::flock(ordner_, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno != EWOULDBLOCK) {
                return;
            }
            const auto jetzt = std::chrono::steady_clock::now();
            if (jetzt >= ende) {
                gehalten_ = false;
                return;
            }
            std::this_thread::sleep_for(
                std::min<std::chrono::steady_clock::duration>(pause, ende - jetzt));
            pause = std::min(pause * 2, std::chrono::milliseconds(50));
        }
    }
    ~Sperre() {
        if (gehalten_) {
            ::flock(ordner_, LOCK_UN);
        }
    }
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;
    bool gehalten() const { return gehalten_; }

private:
    int ordner_;
    bool gehalten_ = true;
};

void schliessen(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// An open file or folder, closed at the end of its scope.
class Offenhalter {
public:
    explicit Offenhalter(int fd) : fd_(fd) {}
    ~Offenhalter() { schliessen(fd_); }
    Offenhalter(const Offenhalter&) = delete;
    Offenhalter& operator=(const Offenhalter&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// One line per file: whether this append creates it, its inode (0 while not yet created),
// its size before the append and how many bytes the append puts behind it.
struct Protokollzeile {
    bool neu = false;
    unsigned long long inode = 0;
    long long groesse = 0;
    long long geplant = 0;
};

std::string protokolltext(const std::array<Protokollzeile, 2>& zeilen) {
    std::string text = protokollkopf;
    for (const Protokollzeile& z : zeilen) {
        char zeile[128];
        std::snprintf(zeile, sizeof zeile, "%d %020llu %020lld %020lld\n", z.neu ? 1 : 0, z.inode,
                      z.groesse, z.geplant);
        text += zeile;
    }
    return text + "ende\n";
}

// Nothing when the text is not a whole record: the append was stopped while it wrote the
// record, before any row, so the files are whole.
std::optional<std::array<Protokollzeile, 2>> protokollLesen(std::string_view text) {
    if (!text.starts_with(protokollkopf) || !text.ends_with("\nende\n")) {
        return std::nullopt;
    }
    std::array<Protokollzeile, 2> zeilen;
    const std::string inhalt(text);
    int neu[2] = {0, 0};
    if (std::sscanf(inhalt.c_str(), "brivano-anhang 1\n%d %llu %lld %lld\n%d %llu %lld %lld\nende",
                    &neu[0], &zeilen[0].inode, &zeilen[0].groesse, &zeilen[0].geplant, &neu[1],
                    &zeilen[1].inode, &zeilen[1].groesse, &zeilen[1].geplant) != 8) {
        return std::nullopt;
    }
    zeilen[0].neu = neu[0] == 1;
    zeilen[1].neu = neu[1] == 1;
    return zeilen;
}

// The record of one append, written before the first byte of a row and removed once both files
// are whole again. Both of its versions (before and after the files are created) have the same
// length, so the second overwrites the first in place and a crash leaves one of the two. Without
// the right to create it (a folder that lets its files be written but takes no new names) the
// append goes on without it; only the protection against a crash is lost.
class Protokoll {
public:
    explicit Protokoll(int ordner) : ordner_(ordner) {}
    ~Protokoll() { entfernen(); }
    Protokoll(const Protokoll&) = delete;
    Protokoll& operator=(const Protokoll&) = delete;

    void schreiben(const std::array<Protokollzeile, 2>& zeilen) {
        if (!versucht_) {
            versucht_ = true;
            // O_EXCL: a record of an earlier append is gone by now, so whatever stands under
            // the name is not the appender's and stays as it is.
            fd_ = ::openat(ordner_, protokollname,
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        }
        const std::string text = protokolltext(zeilen);
        // A short record reads as torn, which is true: no row is written yet.
        if (fd_ >= 0 &&
            ::pwrite(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
            entfernen();
        }
    }

    void entfernen() {
        if (fd_ >= 0) {
            schliessen(fd_);
            ::unlinkat(ordner_, protokollname, 0);
        }
    }

private:
    int ordner_;
    int fd_ = -1;
    bool versucht_ = false;
};

} // namespace

// One of the two files during one append.
struct Dateipaar::Offen {
    Beispieldatei datei;
    std::string_view zeilen;
    int fd = -1;
    bool vorhanden = false; // it existed when the append looked (under the lock)
    bool neu = false;       // this append created it
    bool lesbar = false;    // opened for reading too: its last byte and its start can be read
    dev_t geraet = 0;
    unsigned long long inode = 0;
    off_t groesse = 0;    // size when the append looked
    std::string vorspann; // a missing line end and the header line, before the rows
    // What this append wrote: the bytes [anfang, ende); `luecke` when another writer's bytes
    // came between two of its writes.
    off_t anfang = -1;
    off_t ende = -1;
    bool luecke = false;

    explicit Offen(Beispieldatei d, std::string_view z) : datei(d), zeilen(z) {}
    ~Offen() { schliessen(fd); }
    Offen(const Offen&) = delete;
    Offen& operator=(const Offen&) = delete;

    const char* name() const { return dateiname(datei); }
    std::size_t geplant() const { return vorspann.size() + zeilen.size(); }
    bool geschrieben() const { return ende >= 0; }
};

Dateipaar::Dateipaar(std::string ordner, Dateiformat format, Dateizugriffe& zugriffe)
    : ordner_(std::move(ordner)), format_(format), zugriffe_(zugriffe) {}

Dateipaar::~Dateipaar() {
    schliessen(ordnerFd_);
}

// The lock for one look at the files: on the folder that really holds KUG.txt.
struct Dateipaar::Sitzung {
    Offenhalter sperrordner;
    Sperre sperre;
    Sitzung(int echterOrdner, int ordner, std::chrono::milliseconds frist)
        : sperrordner(echterOrdner),
          sperre(sperrordner.fd() >= 0 ? sperrordner.fd() : ordner, frist) {}
};

// What every look at the files begins with: the folder opened, its lock held in `sitzung`, and
// the block of an aborted append cut off.
std::optional<Anhangfehler> Dateipaar::beginnen(std::optional<Sitzung>& sitzung) {
    using Art = Anhangfehler::Art;
    if (ordnerFd_ < 0) {
        ordnerFd_ = ::open(ordner_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (ordnerFd_ < 0) {
            return Anhangfehler{Art::ordner, Beispieldatei::kug, errno, std::nullopt};
        }
    }
    sitzung.emplace(sperrordnerOeffnen(), ordnerFd_, zugriffe_.sperrfrist());
    // The crash record lies beside the lock, so that a writer through another folder's links
    // finds it too.
    protokollordner_ = sitzung->sperrordner.fd() >= 0 ? sitzung->sperrordner.fd() : ordnerFd_;
    if (!sitzung->sperre.gehalten()) {
        return Anhangfehler{Art::gesperrt, Beispieldatei::kug, 0, std::nullopt};
    }
    return aufraeumen();
}

std::optional<Anhangfehler> Dateipaar::anhaengen(std::string_view kugZeilen,
                                                 std::string_view abgabenZeilen, bool synchron) {
    std::optional<Sitzung> sitzung;
    if (auto fehler = beginnen(sitzung)) {
        return fehler;
    }
    Offen dateien[2] = {Offen(Beispieldatei::kug, kugZeilen),
                        Offen(Beispieldatei::abgaben, abgabenZeilen)};
    for (Offen& datei : dateien) {
        if (auto fehler = vorhandeneOeffnen(datei)) {
            return fehler;
        }
    }
    if (dateien[0].vorhanden && dateien[1].vorhanden && dateien[0].geraet == dateien[1].geraet &&
        dateien[0].inode == dateien[1].inode) {
        return Anhangfehler{Anhangfehler::Art::dieselbeDatei, Beispieldatei::abgaben, 0,
                            std::nullopt};
    }
    return ausfuehren(dateien, synchron);
}

std::optional<Anhangfehler> Dateipaar::lesen(std::string& kug, std::string& abgaben) {
    std::optional<Sitzung> sitzung;
    if (auto fehler = beginnen(sitzung)) {
        return fehler;
    }
    if (auto fehler = dateiLesen(Beispieldatei::kug, kug)) {
        return fehler;
    }
    return dateiLesen(Beispieldatei::abgaben, abgaben);
}

std::optional<Anhangfehler> Dateipaar::dateiLesen(Beispieldatei datei, std::string& inhalt) {
    using Art = Anhangfehler::Art;
    inhalt.clear();
    const int fd = zugriffe_.oeffnen(datei, ordnerFd_, dateiname(datei),
                                     O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) {
        const int fehler = errno;
        if (fehler == ENOENT) {
            return std::nullopt;
        }
        return Anhangfehler{fehler == ENXIO || fehler == ELOOP ? Art::keineDatei : Art::oeffnen,
                            datei, fehler, std::nullopt};
    }
    const Offenhalter offen(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return Anhangfehler{Art::oeffnen, datei, errno, std::nullopt};
    }
    if (!S_ISREG(info.st_mode)) {
        return Anhangfehler{Art::keineDatei, datei, 0, std::nullopt};
    }
    char puffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return Anhangfehler{Art::oeffnen, datei, errno, std::nullopt};
        }
        if (n == 0) {
            return std::nullopt;
        }
        inhalt.append(puffer, static_cast<std::size_t>(n));
    }
}

// Writers that reach one KUG.txt through symlinks from several folders must share one lock:
// the folder that really holds the file. -1 when KUG.txt is no symlink (or a dangling one,
// which is refused anyway): then the folder itself is locked.
int Dateipaar::sperrordnerOeffnen() const {
    struct stat eintrag {};
    if (::fstatat(ordnerFd_, dateiname(Beispieldatei::kug), &eintrag, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(eintrag.st_mode)) {
        return -1;
    }
    const std::string verweis = ordner_ + "/" + dateiname(Beispieldatei::kug);
    char* const ziel = ::realpath(verweis.c_str(), nullptr);
    if (ziel == nullptr) {
        return -1;
    }
    std::string echt(ziel);
    std::free(ziel);
    echt.resize(std::max<std::size_t>(echt.rfind('/'), 1));
    return ::open(echt.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

std::optional<Anhangfehler> Dateipaar::vorhandeneOeffnen(Offen& d) {
    using Art = Anhangfehler::Art;
    // O_NONBLOCK: a FIFO without a reader must not hold the program; fstat then refuses it.
    constexpr int art = O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    d.fd = zugriffe_.oeffnen(d.datei, ordnerFd_, d.name(), O_RDWR | art, 0);
    d.lesbar = d.fd >= 0;
    if (d.fd < 0 && errno == EACCES) {
        d.fd = zugriffe_.oeffnen(d.datei, ordnerFd_, d.name(), O_WRONLY | art, 0);
    }
    if (d.fd < 0) {
        const int fehler = errno;
        struct stat eintrag {};
        if (fehler == ENOENT) {
            if (::fstatat(ordnerFd_, d.name(), &eintrag, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(eintrag.st_mode)) {
                return Anhangfehler{Art::keineDatei, d.datei, 0, std::nullopt}; // dangling
            }
            return std::nullopt; // missing: created once it is decided what goes in
        }
        if (fehler == EISDIR || fehler == ENXIO || fehler == ELOOP) {
            return Anhangfehler{Art::keineDatei, d.datei, fehler, std::nullopt};
        }
        return Anhangfehler{Art::oeffnen, d.datei, fehler, std::nullopt};
    }
    struct stat info {};
    if (::fstat(d.fd, &info) != 0) {
        return Anhangfehler{Art::oeffnen, d.datei, errno, std::nullopt};
    }
    if (!S_ISREG(info.st_mode)) {
        return Anhangfehler{Art::keineDatei, d.datei, 0, std::nullopt};
    }
    if (!d.lesbar && info.st_size > 0) {
        // Write-only: whether it ends with a line end cannot be seen, and a guess either glues
        // the new row onto its last line or puts an empty line into it.
        return Anhangfehler{Art::oeffnen, d.datei, EACCES, std::nullopt};
    }
    d.vorhanden = true;
    d.geraet = info.st_dev;
    d.inode = info.st_ino;
    d.groesse = info.st_size;
    return std::nullopt;
}

void Dateipaar::kodierungPruefen(const Offen& kug) {
    kodierungGeprueft_ = true;
    std::string probe(kodierungsprobe, '\0');
    const ssize_t n = ::pread(kug.fd, probe.data(), probe.size(), 0);
    if (n <= 0) {
        return;
    }
    probe.resize(static_cast<std::size_t>(n));
    if (nurAscii(probe)) {
        return;
    }
    const bool utf8 = istUtf8(probe, kug.groesse > n);
    hinweise_.andereKodierung = format_.windows1252 == utf8;
}

std::optional<Anhangfehler> Dateipaar::ausfuehren(Offen* dateien, bool synchron) {
    using Art = Anhangfehler::Art;
    Offen& kug = dateien[0];
    const bool kopf = !kug.vorhanden;
    if (kug.vorhanden && kug.lesbar && !kodierungGeprueft_) {
        kodierungPruefen(kug);
    }
    for (Offen* d = dateien; d != dateien + 2; ++d) {
        if (d->zeilen.empty() && !kopf) {
            continue; // nothing to add, so no line end either
        }
        if (d->vorhanden && d->lesbar && d->groesse > 0) {
            char letztes = '\n';
            if (::pread(d->fd, &letztes, 1, d->groesse - 1) == 1 && letztes != '\n') {
                // A torn CR LF needs only its LF.
                d->vorspann = letztes == '\r' ? "\n" : std::string(format_.zeilenende());
            }
        }
        if (kopf) {
            d->vorspann += kopfzeile(d->datei, format_);
        }
    }

    if (kug.geplant() == 0 && dateien[1].geplant() == 0) {
        // Nothing to add; a batch's last block may still have to bring the earlier ones to disk.
        for (Offen* d = dateien; synchron && d != dateien + 2; ++d) {
            if (d->fd >= 0 && zugriffe_.synchronisieren(d->datei, d->fd) != 0) {
                return Anhangfehler{Art::synchronisieren, d->datei, errno, std::nullopt};
            }
        }
        return std::nullopt;
    }
    std::array<Protokollzeile, 2> zeilen;
    const auto festhalten = [&] {
        for (std::size_t i = 0; i < 2; ++i) {
            zeilen[i] = {!dateien[i].vorhanden, dateien[i].inode,
                         static_cast<long long>(dateien[i].groesse),
                         static_cast<long long>(dateien[i].geplant())};
        }
    };
    Protokoll protokoll(protokollordner_);
    festhalten();
    protokoll.schreiben(zeilen);

    Anhangfehler fehler{Art::oeffnen, Beispieldatei::kug, 0, std::nullopt};
    const auto gescheitert = [&](Art art, const Offen& d, int nummer) {
        fehler = {art, d.datei, nummer, std::nullopt};
        zuruecknehmen(dateien, fehler);
        return fehler;
    };
    bool angelegt = false;
    for (Offen* d = dateien; d != dateien + 2; ++d) {
        if (d->vorhanden || d->geplant() == 0) {
            continue;
        }
        d->fd = zugriffe_.oeffnen(
            d->datei, ordnerFd_, d->name(),
            O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (d->fd < 0) {
            return gescheitert(Art::oeffnen, *d, errno);
        }
        d->neu = true;
        d->lesbar = true;
        struct stat info {};
        if (::fstat(d->fd, &info) == 0) {
            d->inode = info.st_ino;
        }
        angelegt = true;
    }
    if (angelegt) {
        festhalten();
        protokoll.schreiben(zeilen);
    }

    for (Offen* d = dateien; d != dateien + 2; ++d) {
        std::string verbunden;
        std::string_view bytes = d->zeilen;
        if (!d->vorspann.empty()) {
            verbunden = d->vorspann;
            verbunden += d->zeilen;
            bytes = verbunden;
        }
        // One write per file and block as far as the system takes it.
        while (!bytes.empty()) {
            const ssize_t n = zugriffe_.schreiben(d->datei, d->fd, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return gescheitert(Art::schreiben, *d, n < 0 ? errno : ENOSPC);
            }
            const off_t nach = ::lseek(d->fd, 0, SEEK_CUR);
            const off_t von = nach - static_cast<off_t>(n);
            if (!d->geschrieben()) {
                d->anfang = von;
            } else if (von != d->ende) {
                d->luecke = true;
            }
            d->ende = nach;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    if (synchron) {
        for (Offen* d = dateien; d != dateien + 2; ++d) {
            if (d->fd >= 0 && zugriffe_.synchronisieren(d->datei, d->fd) != 0) {
                return gescheitert(Art::synchronisieren, *d, errno);
            }
        }
        if (angelegt) {
            ::fsync(ordnerFd_); // the new names, too
        }
    }
    protokoll.entfernen();
    return std::nullopt;
}

// Cuts off exactly what this append wrote, where that is still the end of the file; a file
// it created goes again. Bytes of others are never removed.
void Dateipaar::zuruecknehmen(Offen* dateien, Anhangfehler& fehler) {
    for (Offen* d = dateien; d != dateien + 2; ++d) {
        if (d->fd < 0) {
            continue;
        }
        struct stat info {};
        const bool nurEigenes = ::fstat(d->fd, &info) == 0 && !d->luecke &&
                                info.st_size == (d->geschrieben() ? d->ende : d->groesse);
        bool zurueck = false;
        if (d->neu) {
            struct stat eintrag {};
            zurueck = nurEigenes && d->anfang <= 0 &&
                      ::fstatat(ordnerFd_, d->name(), &eintrag, AT_SYMLINK_NOFOLLOW) == 0 &&
                      eintrag.st_ino == info.st_ino && ::unlinkat(ordnerFd_, d->name(), 0) == 0;
        } else if (!d->geschrieben()) {
            zurueck = true;
        } else {
            zurueck = nurEigenes && zugriffe_.kuerzen(d->datei, d->fd, d->anfang) == 0;
        }
        if (!zurueck && !fehler.rest) {
            fehler.rest = d->datei;
        }
    }
}

// After a crash: the record of the unfinished append names where both files ended before it.
// Each file that is still the one named, and no longer than the append would have made it,
// is cut back to that end (or removed when the append had created it). The record goes last,
// once both cuts are made and checked: removed before, a failed cut or a crash in between would
// leave the unpaired rows for good, and later appends would succeed on top of them.
std::optional<Anhangfehler> Dateipaar::aufraeumen() {
    int fd =
        ::openat(protokollordner_, protokollname, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::string text(512, '\0');
    ssize_t n = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        n = ::read(fd, text.data(), text.size());
    }
    schliessen(fd);
    if (n < 0) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(n));
    // Only a record of the appender's, whole or torn, is removed; another file under the name is
    // left alone.
    const std::string_view kopf = protokollkopf;
    if (!kopf.starts_with(std::string_view(text).substr(0, kopf.size()))) {
        return std::nullopt;
    }
    // A torn record was being written before any row: the files are whole.
    if (const auto zeilen = protokollLesen(text)) {
        std::optional<Anhangfehler> fehler;
        for (std::size_t i = 0; i < 2; ++i) {
            const Protokollzeile& z = (*zeilen)[i];
            auto f = zurueckschneiden(i == 0 ? Beispieldatei::kug : Beispieldatei::abgaben, z.neu,
                                      z.inode, z.groesse, z.geplant);
            if (f && !fehler) {
                fehler = f;
            }
        }
        if (fehler) {
            return fehler;
        }
    }
    if (::unlinkat(protokollordner_, protokollname, 0) != 0 && errno != ENOENT) {
        return Anhangfehler{Anhangfehler::Art::aufraeumen, Beispieldatei::kug, errno, std::nullopt};
    }
    return std::nullopt;
}

// One file after a crash, as the record names it. A file that is not the one named, or holds
// other bytes than the append's behind the old end, is not the appender's to cut.
std::optional<Anhangfehler> Dateipaar::zurueckschneiden(Beispieldatei datei, bool neu,
                                                        unsigned long long inode, long long groesse,
                                                        long long geplant) {
    using Art = Anhangfehler::Art;
    const char* name = dateiname(datei);
    struct stat eintrag {};
    if (neu) {
        // Created by the append: only while it is still empty or holds no more than the
        // append's own bytes, and is the very file (an inode of 0: not yet known, so it must be
        // empty).
        if (::fstatat(ordnerFd_, name, &eintrag, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(eintrag.st_mode) && eintrag.st_size <= geplant &&
            (inode == 0 ? eintrag.st_size == 0 : eintrag.st_ino == inode)) {
            if (::unlinkat(ordnerFd_, name, 0) != 0 && errno != ENOENT) {
                return Anhangfehler{Art::unfertig, datei, errno, std::nullopt};
            }
            hinweise_.unfertigesEntfernt |= eintrag.st_size > 0;
        }
        return std::nullopt;
    }
    if (::fstatat(ordnerFd_, name, &eintrag, 0) != 0 || !S_ISREG(eintrag.st_mode) ||
        eintrag.st_ino != inode || eintrag.st_size <= groesse ||
        eintrag.st_size > groesse + geplant) {
        return std::nullopt; // nothing of the append's, or cut already
    }
    const Offenhalter offen(
        zugriffe_.oeffnen(datei, ordnerFd_, name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
    if (offen.fd() < 0) {
        return Anhangfehler{Art::unfertig, datei, errno, std::nullopt};
    }
    int fehler = 0;
    if (zugriffe_.kuerzen(datei, offen.fd(), static_cast<off_t>(groesse)) != 0 ||
        ::fstat(offen.fd(), &eintrag) != 0) {
        fehler = errno;
    } else if (eintrag.st_size != groesse) {
        fehler = EIO; // the system said yes and did not cut
    }
    if (fehler != 0) {
        return Anhangfehler{Art::unfertig, datei, fehler, std::nullopt};
    }
    hinweise_.unfertigesEntfernt = true;
    return std::nullopt;
}

std::vector<std::string> hinweistexte(const Anhanghinweise& hinweise, Dateiformat format) {
    std::vector<std::string> texte;
    if (hinweise.andereKodierung) {
        const std::string kodierung = format.windows1252 ? "Windows-1252" : "UTF-8";
        texte.push_back("KUG.txt ist nicht in " + kodierung +
                        " geschrieben; die neuen Zeilen sind trotzdem in " + kodierung +
                        " angehängt.");
    }
    if (hinweise.unfertigesEntfernt) {
        texte.emplace_back("Der unfertige Teil eines abgebrochenen Speicherns wurde aus KUG.txt "
                           "und ABGABEN.txt entfernt.");
    }
    return texte;
}

} // namespace brivano
