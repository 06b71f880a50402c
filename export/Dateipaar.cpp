#include "Dateipaar.h"

#include "textbasis/Windows1252.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>
#include <utility>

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

int Dateizugriffe::mappeSynchronisieren(int fd) {
    return ::fsync(fd);
}

int Dateizugriffe::mappeUmbenennen(int ordner, const char* von, const char* nach) {
    return ::renameat(ordner, von, ordner, nach);
}

Dateizugriffe& systemzugriffe() {
    static Dateizugriffe zugriffe;
    return zugriffe;
}

namespace {

constexpr const char* protokollkopf1 = "brivano-anhang 1\n"; // of version 1.0.4: one folder
constexpr const char* protokollkopf = "brivano-anhang 2\n";
constexpr std::size_t protokollHoechstens = 16384; // two folders and two names of PATH_MAX
constexpr std::size_t kodierungsprobe = 4096;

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
// its size before the append, how many bytes the append puts behind it, and where it lies:
// the folder (an index into the record's folders) and its name there.
struct Protokollzeile : Dateipaar::Zeilenstand {
    std::size_t ordner = 0;
    std::string name;
};

// A folder that holds one of the two files, as the record names it: its identity, and its real
// path, so that a writer reaching only the other file through its links can lock it too.
struct Protokollordner {
    unsigned long long geraet = 0;
    unsigned long long inode = 0;
    std::string pfad;
    bool operator==(const Protokollordner&) const = default;
};

struct Protokolldaten {
    int version = 2; // 1: a record of 1.0.4, whose files are reached by the folder's own names
    std::vector<Protokollordner> ordner;
    std::array<Protokollzeile, 2> zeilen;

    // The same append: the inodes aside, which its second version fills in.
    bool gleichesAnhaengen(const Protokolldaten& andere) const {
        for (std::size_t i = 0; i < 2; ++i) {
            const Protokollzeile& a = zeilen[i];
            const Protokollzeile& b = andere.zeilen[i];
            if (a.neu != b.neu || a.groesse != b.groesse || a.geplant != b.geplant ||
                a.ordner != b.ordner || a.name != b.name) {
                return false;
            }
        }
        return version == andere.version && ordner == andere.ordner;
    }
};

std::string mitLaenge(const std::string& text) {
    char laenge[16];
    std::snprintf(laenge, sizeof laenge, "%05zu ", text.size());
    return laenge + text;
}

// Every number in a fixed width, so that both versions of one record have the same length.
std::string protokolltext(const Protokolldaten& daten) {
    std::string text = protokollkopf;
    char zeile[160];
    for (const Protokollordner& o : daten.ordner) {
        std::snprintf(zeile, sizeof zeile, "o %020llu %020llu ", o.geraet, o.inode);
        text += zeile + mitLaenge(o.pfad) + "\n";
    }
    for (const Protokollzeile& z : daten.zeilen) {
        std::snprintf(zeile, sizeof zeile, "d %d %020llu %020lld %020lld %zu ", z.neu ? 1 : 0,
                      z.inode, z.groesse, z.geplant, z.ordner);
        text += zeile + mitLaenge(z.name) + "\n";
    }
    return text + "ende\n";
}

class Protokollleser {
public:
    explicit Protokollleser(std::string_view text) : rest_(text) {}
    bool wort(std::string_view wort) {
        if (!rest_.starts_with(wort)) {
            return false;
        }
        rest_.remove_prefix(wort.size());
        return true;
    }
    template <class Zahl> bool zahl(Zahl& wert) {
        const auto [ende, fehler] =
            std::from_chars(rest_.data(), rest_.data() + rest_.size(), wert);
        if (fehler != std::errc{}) {
            return false;
        }
        rest_.remove_prefix(static_cast<std::size_t>(ende - rest_.data()));
        return wort(" ");
    }
    bool text(std::string& wert) {
        std::size_t laenge = 0;
        if (!zahl(laenge) || rest_.size() < laenge) {
            return false;
        }
        wert.assign(rest_.substr(0, laenge));
        rest_.remove_prefix(laenge);
        return wort("\n");
    }
    bool fertig() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

std::optional<Protokolldaten> protokoll1Lesen(const std::string& inhalt) {
    Protokolldaten daten;
    daten.version = 1;
    auto& z = daten.zeilen;
    int neu[2] = {0, 0};
    if (std::sscanf(inhalt.c_str(), "brivano-anhang 1\n%d %llu %lld %lld\n%d %llu %lld %lld\nende",
                    &neu[0], &z[0].inode, &z[0].groesse, &z[0].geplant, &neu[1], &z[1].inode,
                    &z[1].groesse, &z[1].geplant) != 8) {
        return std::nullopt;
    }
    z[0].neu = neu[0] == 1;
    z[1].neu = neu[1] == 1;
    return daten;
}

// Nothing when the text is not a whole record: the append was stopped while it wrote the
// record, before any row, so the files are whole.
std::optional<Protokolldaten> protokollLesen(std::string_view text) {
    if (!text.ends_with("\nende\n")) {
        return std::nullopt;
    }
    if (text.starts_with(protokollkopf1)) {
        return protokoll1Lesen(std::string(text));
    }
    Protokollleser leser(text);
    if (!leser.wort(protokollkopf)) {
        return std::nullopt;
    }
    Protokolldaten daten;
    while (leser.wort("o ")) {
        Protokollordner& o = daten.ordner.emplace_back();
        if (!leser.zahl(o.geraet) || !leser.zahl(o.inode) || !leser.text(o.pfad)) {
            return std::nullopt;
        }
    }
    for (Protokollzeile& z : daten.zeilen) {
        int neu = 0;
        if (!leser.wort("d ") || !leser.zahl(neu) || !leser.zahl(z.inode) ||
            !leser.zahl(z.groesse) || !leser.zahl(z.geplant) || !leser.zahl(z.ordner) ||
            !leser.text(z.name) || z.ordner >= daten.ordner.size()) {
            return std::nullopt;
        }
        z.neu = neu == 1;
    }
    if (!leser.wort("ende\n") || !leser.fertig()) {
        return std::nullopt;
    }
    return daten;
}

// The text under the record's name in a folder; nothing when there is no regular file.
std::optional<std::string> protokollInhalt(int ordner) {
    const Offenhalter offen(
        ::openat(ordner, anhangprotokollname, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (offen.fd() < 0 || ::fstat(offen.fd(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    std::string text(protokollHoechstens, '\0');
    const ssize_t n = ::read(offen.fd(), text.data(), text.size());
    if (n < 0) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(n));
    // Only a record of the appender's, whole or torn, counts; another file under the name is
    // left alone.
    for (const std::string_view kopf : {protokollkopf, protokollkopf1}) {
        if (kopf.starts_with(std::string_view(text).substr(0, kopf.size()))) {
            return text;
        }
    }
    return std::nullopt;
}

// The record of one append, written before the first byte of a row and removed once both files
// are whole again; a copy lies in each folder that holds one of the two files, so that every
// writer reaching either file finds it. Both of its versions (before and after the files are
// created) have the same length, so the second overwrites the first in place and a crash leaves
// one of the two. The copies go one by one once the block is complete, so a record with a copy
// missing belongs to a complete block (or to one that had not begun). Without the right to
// create a copy (a folder that lets its files be written but takes no new names) the append goes
// on without any; only the protection against a crash is lost.
class Protokoll {
public:
    explicit Protokoll(std::vector<int> ordner) : ordner_(std::move(ordner)) {}
    ~Protokoll() { entfernen(); }
    Protokoll(const Protokoll&) = delete;
    Protokoll& operator=(const Protokoll&) = delete;

    void schreiben(const Protokolldaten& daten) {
        if (!versucht_) {
            versucht_ = true;
            for (const int ordner : ordner_) {
                // O_EXCL: a record of an earlier append is gone by now, so whatever stands
                // under the name is not the appender's and stays as it is.
                const int fd = ::openat(
                    ordner, anhangprotokollname,
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
                if (fd < 0) {
                    entfernen();
                    return;
                }
                fds_.push_back(fd);
            }
        }
        std::string text;
        try {
            text = protokolltext(daten);
        } catch (const std::bad_alloc&) {
            entfernen(); // as a record that cannot be written: no protection, the append goes on
            return;
        }
        for (const int fd : fds_) {
            // A short record reads as torn, which is true: no row is written yet.
            if (::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
                entfernen();
                return;
            }
        }
    }

    void entfernen() {
        for (std::size_t i = 0; i < fds_.size(); ++i) {
            schliessen(fds_[i]);
            ::unlinkat(ordner_[i], anhangprotokollname, 0);
        }
        fds_.clear();
    }

private:
    std::vector<int> ordner_;
    std::vector<int> fds_;
    bool versucht_ = false;
};

// Where a file really lies: the folder that holds it, after following a symlink, and its name
// there.
struct Ort {
    std::string ordner;
    std::string name;
};

Ort echterOrt(int ordnerFd, const std::string& echterOrdner, const char* name) {
    struct stat eintrag {};
    if (::fstatat(ordnerFd, name, &eintrag, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(eintrag.st_mode)) {
        const std::string verweis = echterOrdner + "/" + name;
        if (char* const ziel = ::realpath(verweis.c_str(), nullptr)) {
            const std::string echt(ziel);
            std::free(ziel);
            const std::size_t schnitt = echt.rfind('/');
            return {schnitt == 0 ? "/" : echt.substr(0, schnitt), echt.substr(schnitt + 1)};
        }
    }
    return {echterOrdner, name}; // a dangling symlink is refused when it is opened
}

} // namespace

// A locked folder: flock on the folder itself, which always exists, needs no write permission
// and leaves nothing behind.
class Dateipaar::Ordnersperre {
public:
    Ordnersperre(int fd, const struct stat& info, std::string pfad)
        : fd_(fd), geraet_(info.st_dev), inode_(info.st_ino), pfad_(std::move(pfad)) {}
    ~Ordnersperre() {
        if (gesperrt_) {
            ::flock(fd_, LOCK_UN);
        }
        schliessen(fd_);
    }
    Ordnersperre(const Ordnersperre&) = delete;
    Ordnersperre& operator=(const Ordnersperre&) = delete;

    // Waits until `ende` for the lock. A file system that cannot lock a folder at all (some
    // network file systems) is written unlocked, as it was before there was a lock.
    bool sperren(std::chrono::steady_clock::time_point ende) {
        auto pause = std::chrono::milliseconds(1);
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno != EWOULDBLOCK) {
                return true;
            }
            const auto jetzt = std::chrono::steady_clock::now();
            if (jetzt >= ende) {
                return false;
            }
            std::this_thread::sleep_for(
                std::min<std::chrono::steady_clock::duration>(pause, ende - jetzt));
            pause = std::min(pause * 2, std::chrono::milliseconds(50));
        }
        gesperrt_ = true;
        return true;
    }

    int fd() const { return fd_; }
    bool ist(unsigned long long geraet, unsigned long long inode) const {
        return geraet_ == geraet && inode_ == inode;
    }
    bool vor(const Ordnersperre& andere) const {
        return std::pair(geraet_, inode_) < std::pair(andere.geraet_, andere.inode_);
    }
    Protokollordner imProtokoll() const { return {geraet_, inode_, pfad_}; }
    const std::string& pfad() const { return pfad_; }

private:
    int fd_;
    unsigned long long geraet_;
    unsigned long long inode_;
    std::string pfad_;
    bool gesperrt_ = false;
};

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
    off_t groesse = 0;     // size when the append looked
    std::string vorspann;  // a missing line end and the header line, before the rows
    std::string verbunden; // the vorspann and the rows, when there is a vorspann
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
    std::string_view bytes() const { return vorspann.empty() ? zeilen : verbunden; }
    bool geschrieben() const { return ende >= 0; }
};

Dateipaar::Dateipaar(std::string ordner, Dateiformat format, Dateizugriffe& zugriffe)
    : ordner_(std::move(ordner)), format_(format), zugriffe_(zugriffe) {}

Dateipaar::~Dateipaar() {
    schliessen(ordnerFd_);
}

// The locks for one look at the files: on every folder that really holds one of the two files
// (after following symlinks), so that writers reaching a pair, or one of its files, through
// links from several folders share them. They are taken in one order (by device and inode),
// so that two writers never wait for each other.
struct Dateipaar::Sitzung {
    std::vector<std::unique_ptr<Ordnersperre>> ordner;
    std::array<Ort, 2> orte; // where KUG.txt and ABGABEN.txt really lie

    Ordnersperre* finden(unsigned long long geraet, unsigned long long inode) const {
        for (const auto& o : ordner) {
            if (o->ist(geraet, inode)) {
                return o.get();
            }
        }
        return nullptr;
    }
    Ordnersperre* finden(const std::string& pfad) const {
        struct stat info {};
        return ::stat(pfad.c_str(), &info) == 0 ? finden(info.st_dev, info.st_ino) : nullptr;
    }

    // Releases what is held and locks the folders of `pfade`; false when the time ran out.
    // A folder that cannot be opened is not locked.
    bool sperren(const std::vector<std::string>& pfade,
                 std::chrono::steady_clock::time_point ende) {
        ordner.clear();
        for (const std::string& pfad : pfade) {
            const int fd = ::open(pfad.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            struct stat info {};
            if (fd >= 0 && (::fstat(fd, &info) != 0 || finden(info.st_dev, info.st_ino))) {
                ::close(fd);
            } else if (fd >= 0) {
                ordner.push_back(std::make_unique<Ordnersperre>(fd, info, pfad));
            }
        }
        std::sort(ordner.begin(), ordner.end(),
                  [](const auto& a, const auto& b) { return a->vor(*b); });
        return std::all_of(ordner.begin(), ordner.end(),
                           [&](const auto& o) { return o->sperren(ende); });
    }
};

// What every look at the files begins with: the folder opened, the locks held in `sitzung`, and
// the block of an aborted append cut off.
std::optional<Anhangfehler> Dateipaar::beginnen(std::optional<Sitzung>& sitzung) {
    using Art = Anhangfehler::Art;
    if (ordnerFd_ < 0) {
        ordnerFd_ = ::open(ordner_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (ordnerFd_ < 0) {
            return Anhangfehler{Art::ordner, Beispieldatei::kug, errno, std::nullopt};
        }
        char* const echt = ::realpath(ordner_.c_str(), nullptr);
        echterOrdner_ = echt != nullptr ? echt : ordner_;
        std::free(echt);
    }
    sitzung.emplace();
    sitzung->orte = {echterOrt(ordnerFd_, echterOrdner_, dateiname(Beispieldatei::kug)),
                     echterOrt(ordnerFd_, echterOrdner_, dateiname(Beispieldatei::abgaben))};
    const auto ende = std::chrono::steady_clock::now() + zugriffe_.sperrfrist();
    if (!sitzung->sperren({sitzung->orte[0].ordner, sitzung->orte[1].ordner}, ende)) {
        return Anhangfehler{Art::gesperrt, Beispieldatei::kug, 0, std::nullopt};
    }
    return aufraeumen(*sitzung, ende);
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
    return ausfuehren(*sitzung, dateien, synchron);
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

std::optional<Anhangfehler> Dateipaar::ausfuehren(const Sitzung& sitzung, Offen* dateien,
                                                  bool synchron) {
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
    // The record names the folders that hold the two files; a copy lies in each.
    Protokolldaten daten;
    std::vector<int> protokollordner;
    for (std::size_t i = 0; i < 2; ++i) {
        const Ordnersperre* ordner = sitzung.finden(sitzung.orte[i].ordner);
        if (ordner == nullptr) {
            protokollordner.clear(); // no lock, no record: unprotected, as before the record
            break;
        }
        const Protokollordner eintrag = ordner->imProtokoll();
        const auto gleich = std::find(daten.ordner.begin(), daten.ordner.end(), eintrag);
        daten.zeilen[i].ordner = static_cast<std::size_t>(gleich - daten.ordner.begin());
        daten.zeilen[i].name = sitzung.orte[i].name;
        if (gleich == daten.ordner.end()) {
            daten.ordner.push_back(eintrag);
            protokollordner.push_back(ordner->fd());
        }
    }
    const auto festhalten = [&] {
        for (std::size_t i = 0; i < 2; ++i) {
            Protokollzeile& z = daten.zeilen[i];
            z.neu = !dateien[i].vorhanden;
            z.inode = dateien[i].inode;
            z.groesse = static_cast<long long>(dateien[i].groesse);
            z.geplant = static_cast<long long>(dateien[i].geplant());
        }
    };
    // Whatever needs memory comes before the first byte: a failed allocation between the two
    // files would leave a block in one of them.
    for (Offen* d = dateien; d != dateien + 2; ++d) {
        if (!d->vorspann.empty()) {
            d->verbunden = d->vorspann;
            d->verbunden += d->zeilen;
        }
    }
    Protokoll protokoll(std::move(protokollordner));
    festhalten();
    protokoll.schreiben(daten);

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
        protokoll.schreiben(daten);
    }

    for (Offen* d = dateien; d != dateien + 2; ++d) {
        std::string_view bytes = d->bytes();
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
//
// A record names the folders of both files of the append that left it. Those that this writer
// does not hold yet (the other file lies elsewhere for it, as with links from two folders to
// different ABGABEN.txt) are locked too, all in the one order, before anything is cut; so each
// file is cut by the folder that holds it, whichever writer finds the record first.
std::optional<Anhangfehler> Dateipaar::aufraeumen(Sitzung& sitzung,
                                                  std::chrono::steady_clock::time_point ende) {
    using Art = Anhangfehler::Art;
    // A record can name at most two folders; a few rounds reach every one that still exists.
    for (int runde = 0; runde < 4; ++runde) {
        std::vector<std::string> pfade;
        bool fehlt = false;
        for (const auto& o : sitzung.ordner) {
            pfade.push_back(o->pfad());
            const auto text = protokollInhalt(o->fd());
            const auto daten = text ? protokollLesen(*text) : std::nullopt;
            for (const Protokollordner& p :
                 daten ? daten->ordner : std::vector<Protokollordner>{}) {
                if (sitzung.finden(p.geraet, p.inode) == nullptr) {
                    pfade.push_back(p.pfad);
                    fehlt = true;
                }
            }
        }
        if (!fehlt) {
            break;
        }
        if (!sitzung.sperren(pfade, ende)) {
            return Anhangfehler{Art::gesperrt, Beispieldatei::kug, 0, std::nullopt};
        }
    }

    for (const auto& o : sitzung.ordner) {
        const auto text = protokollInhalt(o->fd());
        if (!text) {
            continue;
        }
        // A torn record was being written before any row: the files are whole.
        const auto daten = protokollLesen(*text);
        std::vector<const Ordnersperre*> kopien = {o.get()};
        if (daten && daten->version == 1) {
            for (std::size_t i = 0; i < 2; ++i) {
                const auto datei = i == 0 ? Beispieldatei::kug : Beispieldatei::abgaben;
                if (auto f =
                        zurueckschneiden(datei, ordnerFd_, dateiname(datei), daten->zeilen[i])) {
                    return f;
                }
            }
        } else if (daten) {
            // Every copy still there: the block was not complete. One gone: it was, and the
            // copies were being removed.
            Protokolldaten ganz = *daten;
            bool vollzaehlig = true;
            kopien.clear();
            for (const Protokollordner& p : daten->ordner) {
                const Ordnersperre* ordner = sitzung.finden(p.geraet, p.inode);
                const auto kopie = ordner ? protokollInhalt(ordner->fd()) : std::nullopt;
                const auto andere = kopie ? protokollLesen(*kopie) : std::nullopt;
                if (!andere || !andere->gleichesAnhaengen(*daten)) {
                    vollzaehlig = false;
                    continue;
                }
                kopien.push_back(ordner);
                for (std::size_t i = 0; i < 2; ++i) {
                    ganz.zeilen[i].inode = std::max(ganz.zeilen[i].inode, andere->zeilen[i].inode);
                }
            }
            for (std::size_t i = 0; vollzaehlig && i < 2; ++i) {
                const Protokollzeile& z = ganz.zeilen[i];
                const Protokollordner& p = ganz.ordner[z.ordner];
                if (auto f = zurueckschneiden(i == 0 ? Beispieldatei::kug : Beispieldatei::abgaben,
                                              sitzung.finden(p.geraet, p.inode)->fd(),
                                              z.name.c_str(), z)) {
                    return f;
                }
            }
            if (std::find(kopien.begin(), kopien.end(), o.get()) == kopien.end()) {
                kopien.push_back(o.get());
            }
        }
        for (const Ordnersperre* kopie : kopien) {
            if (::unlinkat(kopie->fd(), anhangprotokollname, 0) != 0 && errno != ENOENT) {
                return Anhangfehler{Art::aufraeumen, Beispieldatei::kug, errno, std::nullopt};
            }
        }
    }
    return std::nullopt;
}

// One file after a crash, as the record names it, under `name` in the open folder `ordner`. A
// file that is not the one named, or holds other bytes than the append's behind the old end, is
// not the appender's to cut.
std::optional<Anhangfehler> Dateipaar::zurueckschneiden(Beispieldatei datei, int ordner,
                                                        const char* name, const Zeilenstand& z) {
    using Art = Anhangfehler::Art;
    struct stat eintrag {};
    if (z.neu) {
        // Created by the append: only while it is still empty or holds no more than the
        // append's own bytes, and is the very file (an inode of 0: not yet known, so it must be
        // empty).
        if (::fstatat(ordner, name, &eintrag, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(eintrag.st_mode) && eintrag.st_size <= z.geplant &&
            (z.inode == 0 ? eintrag.st_size == 0 : eintrag.st_ino == z.inode)) {
            if (::unlinkat(ordner, name, 0) != 0 && errno != ENOENT) {
                return Anhangfehler{Art::unfertig, datei, errno, std::nullopt};
            }
            hinweise_.unfertigesEntfernt |= eintrag.st_size > 0;
        }
        return std::nullopt;
    }
    if (::fstatat(ordner, name, &eintrag, 0) != 0 || !S_ISREG(eintrag.st_mode) ||
        eintrag.st_ino != z.inode || eintrag.st_size <= z.groesse ||
        eintrag.st_size > z.groesse + z.geplant) {
        return std::nullopt; // nothing of the append's, or cut already
    }
    const Offenhalter offen(
        zugriffe_.oeffnen(datei, ordner, name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
    if (offen.fd() < 0) {
        return Anhangfehler{Art::unfertig, datei, errno, std::nullopt};
    }
    int fehler = 0;
    if (zugriffe_.kuerzen(datei, offen.fd(), static_cast<off_t>(z.groesse)) != 0 ||
        ::fstat(offen.fd(), &eintrag) != 0) {
        fehler = errno;
    } else if (eintrag.st_size != z.groesse) {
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
