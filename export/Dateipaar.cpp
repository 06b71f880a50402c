#include "Dateipaar.h"

#include "textbasis/Windows1252.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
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

int Dateizugriffe::protokollSetzen(Beispieldatei, int fd, std::string_view text) {
    return ::fsetxattr(fd, anhangprotokollattribut, text.data(), text.size(), 0);
}

int Dateizugriffe::protokollkopieOeffnen(int ordner, const char* name, int flags, mode_t modus) {
    return ::openat(ordner, name, flags, modus);
}

Dateizugriffe& systemzugriffe() {
    static Dateizugriffe zugriffe;
    return zugriffe;
}

namespace {

constexpr const char* protokollkopf1 = "brivano-anhang 1\n"; // of version 1.0.4: one folder
constexpr const char* protokollkopf2 = "brivano-anhang 2\n"; // folders, no check values
constexpr const char* protokollkopf = "brivano-anhang 3\n";
constexpr std::size_t protokollHoechstens = 16384; // two folders and two names of PATH_MAX
constexpr std::size_t kodierungsprobe = 4096;
// The pieces a block's check values cover: a write that kill -9 stops ends at a page boundary
// of the file, so the pieces end at them too. At most this many per file, so that the record
// fits into one attribute; a larger block gets pieces of several pages.
constexpr unsigned long long seite = 4096;
constexpr std::size_t hoechstensAbschnitte = 128;
constexpr std::size_t pruefbytes = 64;

void schliessen(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

Beispieldatei dateiNr(std::size_t i) {
    return i == 0 ? Beispieldatei::kug : Beispieldatei::abgaben;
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

// The check value of one piece of a block: its length and its last bytes. Reading every byte
// of a batch's blocks once more would cost the one thread that writes about a third of its
// time; a piece that a crash tore, or a line someone appended in place of the block's, shows
// in the length or in the end.
unsigned long long pruefwert(std::size_t laenge, std::string_view ende) {
    // Eight bytes a step: the one thread that writes computes a hundred of these per block.
    unsigned long long wert = 0xcbf29ce484222325ULL ^ laenge;
    std::size_t i = 0;
    for (; i + 8 <= ende.size(); i += 8) {
        unsigned long long wort = 0;
        std::memcpy(&wort, ende.data() + i, 8);
        wert = (wert ^ wort) * 0x100000001b3ULL;
        wert ^= wert >> 29;
    }
    for (; i < ende.size(); ++i) {
        wert = (wert ^ static_cast<unsigned char>(ende[i])) * 0x100000001b3ULL;
    }
    return wert;
}

unsigned long long pruefwert(std::string_view stueck) {
    return pruefwert(stueck.size(),
                     stueck.substr(stueck.size() - std::min(stueck.size(), pruefbytes)));
}

unsigned long long abschnittFuer(unsigned long long laenge) {
    unsigned long long abschnitt = seite;
    while (laenge / abschnitt + 2 > hoechstensAbschnitte) {
        abschnitt *= 2;
    }
    return abschnitt;
}

// The pieces [von, bis) of the file's offsets that bytes from `anfang` on, `laenge` of them,
// fill: up to each multiple of `abschnitt`.
template <class Je>
void abschnitte(long long anfang, long long laenge, unsigned long long abschnitt, Je je) {
    const auto schritt = static_cast<long long>(abschnitt);
    for (long long von = anfang; von < anfang + laenge;) {
        const long long bis = std::min((von / schritt + 1) * schritt, anfang + laenge);
        je(von, bis);
        von = bis;
    }
}

// How many pieces `abschnitte` gives, without walking them (a record read is not trusted).
std::size_t stueckzahl(long long anfang, long long laenge, unsigned long long abschnitt) {
    if (laenge == 0) {
        return 0;
    }
    const auto erstes = static_cast<unsigned long long>(anfang) / abschnitt;
    const auto letztes = static_cast<unsigned long long>(anfang + laenge - 1) / abschnitt;
    return static_cast<std::size_t>(std::min<unsigned long long>(letztes - erstes + 1, ~0ULL >> 1));
}

// One line per file: whether this append creates it, its inode (0 while not yet created),
// its size before the append, how many bytes the append puts behind it with their check values,
// and where it lies: the folder (an index into the record's folders) and its name there.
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
    // 1: a record of 1.0.4, whose files are reached by the folder's own names; 2: copies in
    // folders only, without check values; 3: this one's.
    int version = 3;
    std::vector<Protokollordner> ordner;
    std::array<Protokollzeile, 2> zeilen;

    // The same append: the inodes aside, which its second version fills in.
    bool gleichesAnhaengen(const Protokolldaten& andere) const {
        for (std::size_t i = 0; i < 2; ++i) {
            const Protokollzeile& a = zeilen[i];
            const Protokollzeile& b = andere.zeilen[i];
            if (a.neu != b.neu || a.groesse != b.groesse || a.geplant != b.geplant ||
                a.ordner != b.ordner || a.name != b.name || a.abschnitt != b.abschnitt ||
                a.pruefwerte != b.pruefwerte) {
                return false;
            }
        }
        return version == andere.version && ordner == andere.ordner;
    }
    std::string pfad(std::size_t datei) const {
        const std::string& o = ordner[zeilen[datei].ordner].pfad;
        return (o == "/" ? "" : o) + "/" + zeilen[datei].name;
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
        std::snprintf(zeile, sizeof zeile, "p %020llu %05zu ", z.abschnitt, z.pruefwerte.size());
        text += zeile;
        // By hand rather than by snprintf: a batch writes a hundred of them for every block.
        for (unsigned long long wert : z.pruefwerte) {
            char hex[17] = "0000000000000000";
            for (int stelle = 15; stelle >= 0; --stelle, wert >>= 4) {
                hex[stelle] = "0123456789abcdef"[wert & 15];
            }
            text.append(hex, 16).push_back(' ');
        }
        text += "\n";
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
    template <class Zahl> bool zahl(Zahl& wert, int basis = 10) {
        const auto [ende, fehler] =
            std::from_chars(rest_.data(), rest_.data() + rest_.size(), wert, basis);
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
    z[0].name = dateiname(Beispieldatei::kug);
    z[1].name = dateiname(Beispieldatei::abgaben);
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
    Protokolldaten daten;
    if (leser.wort(protokollkopf2)) {
        daten.version = 2;
    } else if (!leser.wort(protokollkopf)) {
        return std::nullopt;
    }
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
            !leser.text(z.name) || z.ordner >= daten.ordner.size() || z.groesse < 0 ||
            z.geplant < 0) {
            return std::nullopt;
        }
        z.neu = neu == 1;
        if (daten.version == 3) {
            std::size_t anzahl = 0;
            if (!leser.wort("p ") || !leser.zahl(z.abschnitt) || !leser.zahl(anzahl) ||
                z.abschnitt < seite || z.abschnitt % seite != 0 || anzahl > hoechstensAbschnitte) {
                return std::nullopt;
            }
            z.pruefwerte.resize(anzahl);
            for (unsigned long long& wert : z.pruefwerte) {
                if (!leser.zahl(wert, 16)) {
                    return std::nullopt;
                }
            }
            if (!leser.wort("\n") ||
                z.geplant > std::numeric_limits<long long>::max() - z.groesse ||
                stueckzahl(z.groesse, z.geplant, z.abschnitt) != anzahl) {
                return std::nullopt;
            }
            z.geprueft = true;
        }
    }
    if (!leser.wort("ende\n") || !leser.fertig()) {
        return std::nullopt;
    }
    return daten;
}

// Only a record of the appender's, whole or torn, counts; another file under the name, or
// another program's attribute, is left alone.
bool vomAnhaenger(std::string_view text) {
    for (const std::string_view kopf : {protokollkopf, protokollkopf2, protokollkopf1}) {
        if (kopf.starts_with(text.substr(0, kopf.size()))) {
            return true;
        }
    }
    return false;
}

// The text of the record's copy in a folder; nothing when there is no regular file.
std::optional<std::string> protokollkopie(int ordner) {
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
    return vomAnhaenger(text) ? std::optional(text) : std::nullopt;
}

// The record on an open file; nothing when it carries none (or the file system no attributes).
std::optional<std::string> protokollattribut(int fd) {
    std::string text(protokollHoechstens, '\0');
    const ssize_t n = ::fgetxattr(fd, anhangprotokollattribut, text.data(), text.size());
    if (n < 0) {
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(n));
    return vomAnhaenger(text) ? std::optional(text) : std::nullopt;
}

// Where one append's record goes: the attribute of each file that exists, which every path to
// the file finds, and, where a file is created (its attribute cannot be there before it is) or
// a file takes no attribute, copies in the folders that hold the files. Both versions of a
// record (before and after the files are created) have the same length, so the second
// overwrites the first in place and a crash leaves one of the two.
class Protokoll {
public:
    explicit Protokoll(Dateizugriffe& zugriffe) : zugriffe_(zugriffe) {}
    ~Protokoll() { kopienEntfernen(); }
    Protokoll(const Protokoll&) = delete;
    Protokoll& operator=(const Protokoll&) = delete;

    void datei(Beispieldatei datei, int fd) {
        if (std::find(dateien_.begin(), dateien_.end(), std::pair(datei, fd)) == dateien_.end()) {
            dateien_.emplace_back(datei, fd);
        }
    }
    void ordner(int fd) { ordner_.push_back(fd); }
    void mitKopien() { mitKopien_ = true; }

    // False when no whole record could be left anywhere: the append goes on unprotected.
    bool schreiben(const std::string& text) {
        bool anDateien = true;
        for (const auto& [datei, fd] : dateien_) {
            if (zugriffe_.protokollSetzen(datei, fd, text) != 0) {
                anDateien = false;
            }
        }
        attributFehlte_ |= !anDateien;
        if (!mitKopien_ && anDateien) {
            return true;
        }
        return kopienSchreiben(text);
    }
    bool attributFehlte() const { return attributFehlte_; }

    void attributeEntfernen() {
        for (const auto& [datei, fd] : dateien_) {
            ::fremovexattr(fd, anhangprotokollattribut);
        }
    }
    void kopienEntfernen() {
        for (std::size_t i = 0; i < kopien_.size(); ++i) {
            schliessen(kopien_[i]);
            ::unlinkat(ordner_[i], anhangprotokollname, 0);
        }
        kopien_.clear();
    }

private:
    bool kopienSchreiben(const std::string& text) {
        if (!kopienVersucht_) {
            kopienVersucht_ = true;
            for (const int ordner : ordner_) {
                // O_EXCL: a copy of an earlier append is gone by now, so whatever stands
                // under the name is not the appender's and stays as it is.
                const int fd = zugriffe_.protokollkopieOeffnen(
                    ordner, anhangprotokollname,
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
                if (fd < 0) {
                    kopienEntfernen();
                    return false;
                }
                kopien_.push_back(fd);
            }
        }
        for (const int fd : kopien_) {
            // A short record reads as torn, which is true: no row is written yet.
            if (::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
                kopienEntfernen();
                return false;
            }
        }
        return !kopien_.empty();
    }

    Dateizugriffe& zugriffe_;
    std::vector<std::pair<Beispieldatei, int>> dateien_;
    std::vector<int> ordner_;
    std::vector<int> kopien_;
    bool mitKopien_ = false;
    bool kopienVersucht_ = false;
    bool attributFehlte_ = false;
};

// Where a file really lies: the folder that holds it, after following a symlink, and its name
// there.
struct Ort {
    std::string ordner;
    std::string name;
    std::string pfad() const { return (ordner == "/" ? "" : ordner) + "/" + name; }
    bool operator==(const Ort&) const = default;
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

// What a name leads to: a regular file, by identity and size, or nothing to lock.
struct Kennung {
    bool regulaer = false;
    unsigned long long geraet = 0;
    unsigned long long inode = 0;
    off_t groesse = 0;
    bool gleich(const Kennung& andere) const {
        return regulaer == andere.regulaer && geraet == andere.geraet && inode == andere.inode;
    }
};

Kennung kennung(int ordner, const char* name) {
    struct stat info {};
    if (::fstatat(ordner, name, &info, 0) != 0 || !S_ISREG(info.st_mode)) {
        return {};
    }
    return {true, info.st_dev, info.st_ino, info.st_size};
}

} // namespace

// A lock: flock on a folder that holds one of the files (it always exists, needs no write
// permission and leaves nothing behind, and covers the question whether a file exists) or on
// one of the files themselves (which every path to it shares: symlinks, hard links and bind
// mounts alike).
class Dateipaar::Sperre {
public:
    Sperre(int fd, const struct stat& info, std::string pfad, bool datei)
        : fd_(fd), geraet_(info.st_dev), inode_(info.st_ino), pfad_(std::move(pfad)),
          datei_(datei) {}
    ~Sperre() {
        entsperren();
        schliessen(fd_);
    }
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

    // Waits until `ende` for the lock. A file system that cannot lock at all (some network
    // file systems) is written unlocked, as it was before there was a lock.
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
    void entsperren() {
        if (gesperrt_) {
            ::flock(fd_, LOCK_UN);
            gesperrt_ = false;
        }
    }

    int fd() const { return fd_; }
    bool ist(unsigned long long geraet, unsigned long long inode) const {
        return geraet_ == geraet && inode_ == inode;
    }
    bool vor(const Sperre& andere) const {
        return std::pair(geraet_, inode_) < std::pair(andere.geraet_, andere.inode_);
    }
    Protokollordner imProtokoll() const { return {geraet_, inode_, pfad_}; }
    const std::string& pfad() const { return pfad_; }
    bool datei() const { return datei_; }

private:
    int fd_;
    unsigned long long geraet_;
    unsigned long long inode_;
    std::string pfad_;
    bool datei_;
    bool gesperrt_ = false;
};

// The locks for the looks at the files, kept from block to block: on every folder that really
// holds one of the two files (after following symlinks) and on each file, so that writers
// reaching a pair, or one of its files, through links from several folders share them. They
// are taken in one order (by device and inode), so that two writers never wait for each other.
struct Dateipaar::Sitzung {
    std::vector<std::unique_ptr<Sperre>> sperren;
    std::array<Ort, 2> orte;          // where KUG.txt and ABGABEN.txt really lie
    std::array<Kennung, 2> gebaut;    // what the two names led to when the locks were chosen
    std::array<Kennung, 2> kennungen; // and under the locks now
    std::array<const Sperre*, 2> ordnerDerDateien{}; // the locks of the orte's folders

    Sperre* finden(unsigned long long geraet, unsigned long long inode) const {
        for (const auto& s : sperren) {
            if (s->ist(geraet, inode)) {
                return s.get();
            }
        }
        return nullptr;
    }

    // Releases what is held and locks the folders `ordner` and the regular files `dateien`;
    // false when the time ran out. What cannot be opened is not locked.
    bool sperrenNeu(const std::vector<std::string>& ordner, const std::vector<std::string>& dateien,
                    std::chrono::steady_clock::time_point ende) {
        sperren.clear();
        const auto hinzu = [&](const std::string& pfad, int fd, bool datei) {
            struct stat info {};
            if (fd < 0) {
                return;
            }
            if (::fstat(fd, &info) != 0 || (datei && !S_ISREG(info.st_mode)) ||
                finden(info.st_dev, info.st_ino) != nullptr) {
                ::close(fd);
                return;
            }
            sperren.push_back(std::make_unique<Sperre>(fd, info, pfad, datei));
        };
        for (const std::string& pfad : ordner) {
            hinzu(pfad, ::open(pfad.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), false);
        }
        for (const std::string& pfad : dateien) {
            // A FIFO must not hold the program, a terminal not become its own.
            constexpr int art = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
            int fd = ::open(pfad.c_str(), O_RDONLY | art);
            if (fd < 0 && errno == EACCES) {
                fd = ::open(pfad.c_str(), O_WRONLY | art); // write-only: refused later
            }
            hinzu(pfad, fd, true);
        }
        std::sort(sperren.begin(), sperren.end(),
                  [](const auto& a, const auto& b) { return a->vor(*b); });
        for (std::size_t i = 0; i < 2; ++i) {
            ordnerDerDateien[i] = nullptr;
            for (const auto& s : sperren) {
                if (!s->datei() && s->pfad() == orte[i].ordner) {
                    ordnerDerDateien[i] = s.get();
                }
            }
        }
        return wiedersperren(ende);
    }

    bool wiedersperren(std::chrono::steady_clock::time_point ende) {
        for (const auto& s : sperren) {
            if (!s->sperren(ende)) {
                entsperren();
                return false;
            }
        }
        return true;
    }
    void entsperren() {
        for (const auto& s : sperren) {
            s->entsperren();
        }
    }

    std::vector<std::string> pfade(bool dateien) const {
        std::vector<std::string> p;
        for (const auto& s : sperren) {
            if (s->datei() == dateien) {
                p.push_back(s->pfad());
            }
        }
        return p;
    }
};

// One of the two files, open from block to block, and what one append does with it.
struct Dateipaar::Offen {
    Beispieldatei datei;
    int fd = -1;
    bool vorhanden = false; // it existed when the append looked (under the lock)
    bool lesbar = false;    // opened for reading too: its last byte and its start can be read
    unsigned long long geraet = 0;
    unsigned long long inode = 0;
    off_t bekannt = -1; // where this one's last block left its end, which is a line end

    // Of one append.
    std::string_view zeilen;
    bool neu = false;      // this append created it
    off_t groesse = 0;     // size when the append looked
    std::string vorspann;  // a missing line end and the header line, before the rows
    std::string verbunden; // the vorspann and the rows, when there is a vorspann
    // What this append wrote: the bytes [anfang, ende); `luecke` when another writer's bytes
    // came between two of its writes.
    off_t anfang = -1;
    off_t ende = -1;
    bool luecke = false;

    explicit Offen(Beispieldatei d) : datei(d) {}
    ~Offen() { schliessen(fd); }
    Offen(const Offen&) = delete;
    Offen& operator=(const Offen&) = delete;

    void naechstesAnhaengen(std::string_view z) {
        zeilen = z;
        neu = false;
        groesse = 0;
        vorspann.clear();
        verbunden.clear();
        anfang = ende = -1;
        luecke = false;
    }
    void zu() {
        schliessen(fd);
        vorhanden = lesbar = false;
        geraet = inode = 0;
        bekannt = -1;
    }
    const char* name() const { return dateiname(datei); }
    std::size_t geplant() const { return vorspann.size() + zeilen.size(); }
    std::string_view bytes() const { return vorspann.empty() ? zeilen : verbunden; }
    bool geschrieben() const { return ende >= 0; }
};

Dateipaar::Dateipaar(std::string ordner, Dateiformat format, Dateizugriffe& zugriffe)
    : ordner_(std::move(ordner)), format_(format), zugriffe_(zugriffe) {}

Dateipaar::~Dateipaar() {
    // The record of the last block stays on the files until here; it goes only where it is
    // still this one's, under the locks (another writer may have put its own there since). A
    // lock held elsewhere is not waited for: the record is of a whole block, which the next
    // writer recognises as such and removes.
    if (!eigenesProtokoll_.empty() && sitzung_ &&
        sitzung_->wiedersperren(std::chrono::steady_clock::now())) {
        for (const auto& d : offen_) {
            if (d && d->fd >= 0 && protokollattribut(d->fd) == eigenesProtokoll_) {
                ::fremovexattr(d->fd, anhangprotokollattribut);
            }
        }
    }
    offen_[0].reset();
    offen_[1].reset();
    sitzung_.reset();
    schliessen(ordnerFd_);
}

void Dateipaar::entsperren() {
    if (sitzung_) {
        sitzung_->entsperren();
    }
}

// What every look at the files begins with: the folder opened, the locks held (a batch's from
// its last block, once the names still lead where they led), and the block of an aborted append
// cut off.
std::optional<Anhangfehler> Dateipaar::beginnen() {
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
    const auto ende = std::chrono::steady_clock::now() + zugriffe_.sperrfrist();
    for (int versuch = 0; versuch < 8; ++versuch) {
        if (!sitzung_) {
            auto sitzung = std::make_unique<Sitzung>();
            for (std::size_t i = 0; i < 2; ++i) {
                sitzung->orte[i] = echterOrt(ordnerFd_, echterOrdner_, dateiname(dateiNr(i)));
                sitzung->gebaut[i] = kennung(ordnerFd_, dateiname(dateiNr(i)));
            }
            if (!sitzung->sperrenNeu({sitzung->orte[0].ordner, sitzung->orte[1].ordner},
                                     {sitzung->orte[0].pfad(), sitzung->orte[1].pfad()}, ende)) {
                return Anhangfehler{Art::gesperrt, Beispieldatei::kug, 0, std::nullopt};
            }
            sitzung_ = std::move(sitzung);
        } else if (!sitzung_->wiedersperren(ende)) {
            return Anhangfehler{Art::gesperrt, Beispieldatei::kug, 0, std::nullopt};
        }
        // Under the locks: each name still leads to the file it led to when the locks were
        // chosen (locked, where it could be opened), or to none in the same folder.
        bool passt = true;
        for (std::size_t i = 0; i < 2; ++i) {
            const Kennung jetzt = kennung(ordnerFd_, dateiname(dateiNr(i)));
            if (!jetzt.gleich(sitzung_->gebaut[i]) ||
                (!jetzt.regulaer && !(echterOrt(ordnerFd_, echterOrdner_, dateiname(dateiNr(i))) ==
                                      sitzung_->orte[i]))) {
                passt = false;
            }
            sitzung_->kennungen[i] = jetzt;
        }
        bool repariert = false;
        if (passt) {
            if (auto fehler = aufraeumen(ende, repariert)) {
                entsperren();
                return fehler;
            }
            if (!repariert) {
                return std::nullopt;
            }
        }
        // Something changed under the names, or the repair cut or removed files: look again.
        sitzung_.reset();
    }
    return Anhangfehler{Art::gesperrt, Beispieldatei::kug, 0, std::nullopt};
}

std::optional<Anhangfehler> Dateipaar::anhaengen(std::string_view kugZeilen,
                                                 std::string_view abgabenZeilen, bool synchron) {
    if (auto fehler = beginnen()) {
        return fehler;
    }
    const std::string_view zeilen[2] = {kugZeilen, abgabenZeilen};
    for (std::size_t i = 0; i < 2; ++i) {
        if (!offen_[i]) {
            offen_[i] = std::make_unique<Offen>(dateiNr(i));
        }
        Offen& d = *offen_[i];
        d.naechstesAnhaengen(zeilen[i]);
        const Kennung& k = sitzung_->kennungen[i];
        if (d.fd >= 0 && k.regulaer && d.geraet == k.geraet && d.inode == k.inode) {
            d.groesse = k.groesse; // open from the last block, still the file under the name
            continue;
        }
        d.zu();
        if (auto fehler = vorhandeneOeffnen(d)) {
            d.zu();
            entsperren();
            return fehler;
        }
    }
    const Offen& kug = *offen_[0];
    const Offen& abgaben = *offen_[1];
    if (kug.vorhanden && abgaben.vorhanden && kug.geraet == abgaben.geraet &&
        kug.inode == abgaben.inode) {
        entsperren();
        return Anhangfehler{Anhangfehler::Art::dieselbeDatei, Beispieldatei::abgaben, 0,
                            std::nullopt};
    }
    auto fehler = ausfuehren(synchron);
    entsperren();
    return fehler;
}

std::optional<Anhangfehler> Dateipaar::lesen(std::string& kug, std::string& abgaben) {
    if (auto fehler = beginnen()) {
        return fehler;
    }
    auto fehler = dateiLesen(Beispieldatei::kug, kug);
    if (!fehler) {
        fehler = dateiLesen(Beispieldatei::abgaben, abgaben);
    }
    entsperren();
    return fehler;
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

std::optional<Anhangfehler> Dateipaar::ausfuehren(bool synchron) {
    using Art = Anhangfehler::Art;
    Offen* const dateien[2] = {offen_[0].get(), offen_[1].get()};
    Offen& kug = *dateien[0];
    const bool kopf = !kug.vorhanden;
    if (kug.vorhanden && kug.lesbar && !kodierungGeprueft_) {
        kodierungPruefen(kug);
    }
    for (Offen* d : dateien) {
        if (d->zeilen.empty() && !kopf) {
            continue; // nothing to add, so no line end either
        }
        // Where this one's last block ended, the file ends with a line end; otherwise its last
        // byte is looked at.
        if (d->vorhanden && d->lesbar && d->groesse > 0 && d->groesse != d->bekannt) {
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

    if (kug.geplant() == 0 && dateien[1]->geplant() == 0) {
        // Nothing to add; a batch's last block may still have to bring the earlier ones to disk.
        for (Offen* d : dateien) {
            if (synchron && d->fd >= 0 && zugriffe_.synchronisieren(d->datei, d->fd) != 0) {
                return Anhangfehler{Art::synchronisieren, d->datei, errno, std::nullopt};
            }
        }
        return std::nullopt;
    }
    // The record names the folders that hold the two files and where each file ends; whatever
    // needs memory comes before the first byte, as a failed allocation between the two files
    // would leave a block in one of them.
    Protokolldaten daten;
    Protokoll protokoll(zugriffe_);
    std::string text;
    bool geschuetzt = true;
    for (std::size_t i = 0; i < 2; ++i) {
        const Sperre* ordner = sitzung_->ordnerDerDateien[i];
        if (ordner == nullptr) {
            geschuetzt = false; // no lock, no record: unprotected, as before the record
            continue;
        }
        const Protokollordner eintrag = ordner->imProtokoll();
        const auto gleich = std::find(daten.ordner.begin(), daten.ordner.end(), eintrag);
        daten.zeilen[i].ordner = static_cast<std::size_t>(gleich - daten.ordner.begin());
        daten.zeilen[i].name = sitzung_->orte[i].name;
        if (gleich == daten.ordner.end()) {
            daten.ordner.push_back(eintrag);
            protokoll.ordner(ordner->fd());
        }
    }
    for (std::size_t i = 0; i < 2; ++i) {
        Offen& d = *dateien[i];
        if (!d.vorspann.empty()) {
            d.verbunden = d.vorspann;
            d.verbunden += d.zeilen;
        }
        Protokollzeile& z = daten.zeilen[i];
        z.groesse = static_cast<long long>(d.vorhanden ? d.groesse : 0);
        z.geplant = static_cast<long long>(d.geplant());
        z.abschnitt = abschnittFuer(static_cast<unsigned long long>(z.geplant));
        z.geprueft = true;
        const std::string_view bytes = d.bytes();
        abschnitte(z.groesse, z.geplant, z.abschnitt, [&](long long von, long long bis) {
            z.pruefwerte.push_back(pruefwert(bytes.substr(static_cast<std::size_t>(von - z.groesse),
                                                          static_cast<std::size_t>(bis - von))));
        });
        if (d.vorhanden && !ohneAttribut_) {
            protokoll.datei(d.datei, d.fd);
        } else if (!d.vorhanden && d.geplant() > 0) {
            protokoll.mitKopien(); // its attribute cannot be there before the file is
        }
    }
    if (ohneAttribut_) {
        protokoll.mitKopien(); // the files took none before: not tried again block by block
    }
    const auto festhalten = [&] {
        for (std::size_t i = 0; i < 2; ++i) {
            daten.zeilen[i].neu = !dateien[i]->vorhanden;
            daten.zeilen[i].inode = dateien[i]->inode;
        }
        try {
            text = protokolltext(daten);
        } catch (const std::bad_alloc&) {
            // As a record that cannot be written: the one before stays (a file created since
            // it is then left alone by a repair), and the append goes on.
            geschuetzt = false;
            return;
        }
        if (geschuetzt && !protokoll.schreiben(text)) {
            geschuetzt = false;
        }
    };
    festhalten();

    Anhangfehler fehler{Art::oeffnen, Beispieldatei::kug, 0, std::nullopt};
    const auto gescheitert = [&](Art art, const Offen& d, int nummer) {
        fehler = {art, d.datei, nummer, std::nullopt};
        zuruecknehmen(fehler);
        protokoll.attributeEntfernen();
        eigenesProtokoll_.clear();
        for (Offen* e : dateien) {
            if (e->neu) {
                e->zu(); // removed again, or left to the next append's look
            }
        }
        return fehler;
    };
    bool angelegt = false;
    for (Offen* d : dateien) {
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
            d->geraet = info.st_dev;
            d->inode = info.st_ino;
        }
        if (!ohneAttribut_) {
            protokoll.datei(d->datei, d->fd);
        }
        angelegt = true;
    }
    if (angelegt) {
        festhalten();
    }
    ohneAttribut_ |= protokoll.attributFehlte();
    hinweise_.ohneProtokoll |= !geschuetzt;

    for (Offen* d : dateien) {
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
        for (Offen* d : dateien) {
            if (d->fd >= 0 && zugriffe_.synchronisieren(d->datei, d->fd) != 0) {
                return gescheitert(Art::synchronisieren, *d, errno);
            }
        }
        if (angelegt) {
            ::fsync(ordnerFd_); // the new names, too
        }
    }
    for (Offen* d : dateien) {
        d->vorhanden = d->vorhanden || d->neu;
        if (d->geschrieben()) {
            d->bekannt = d->luecke ? -1 : d->ende;
        }
    }
    // The block is whole. Its copies in folders go; its attributes stay for the next block to
    // overwrite (a record of a whole block is recognised as such), unless this is the last.
    protokoll.kopienEntfernen();
    if (synchron) {
        protokoll.attributeEntfernen();
        eigenesProtokoll_.clear();
    } else {
        // Moved, not copied: no allocation may fail once the block stands.
        eigenesProtokoll_ = geschuetzt ? std::move(text) : std::string();
    }
    return std::nullopt;
}

// Cuts off exactly what this append wrote, where that is still the end of the file; a file
// it created goes again. Bytes of others are never removed.
void Dateipaar::zuruecknehmen(Anhangfehler& fehler) {
    for (const auto& datei : offen_) {
        Offen* const d = datei.get();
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
            d->bekannt = -1;
        }
        if (!zurueck && !fehler.rest) {
            fehler.rest = d->datei;
        }
    }
}

namespace {

// One file of an aborted append, as it stands now behind the end the record names.
enum class Befund {
    unberuehrt,  // nothing behind the old end (or it is not the file named)
    teil,        // the start of the block, up to a page boundary, and nothing more
    ganz,        // the whole block, and nothing more
    ganzUndMehr, // the whole block, and bytes of someone else's behind it
    unbeweisbar, // bytes that cannot be shown to be the block's
};

// `fd` open for reading, `groesse` its size now.
Befund befinden(int fd, off_t groesse, const Protokollzeile& z) {
    const long long n = groesse;
    if (n <= z.groesse && z.geplant > 0) {
        return Befund::unberuehrt;
    }
    if (!z.geprueft) {
        // A record of an earlier version knows only the block's length.
        return n <= z.groesse + z.geplant ? Befund::teil : Befund::unbeweisbar;
    }
    // The end of the block's bytes that the check values prove, piece by piece: each piece's
    // length and last bytes, read from the file.
    const long long bis = std::min(n, z.groesse + z.geplant);
    long long bewiesen = z.groesse;
    std::size_t stueck = 0;
    bool weiter = true;
    abschnitte(z.groesse, z.geplant, z.abschnitt, [&](long long von, long long bisStueck) {
        const auto laenge = static_cast<std::size_t>(bisStueck - von);
        char ende[pruefbytes];
        const std::size_t k = std::min(laenge, pruefbytes);
        weiter = weiter && bisStueck <= bis &&
                 ::pread(fd, ende, k, static_cast<off_t>(bisStueck - static_cast<long long>(k))) ==
                     static_cast<ssize_t>(k) &&
                 pruefwert(laenge, std::string_view(ende, k)) == z.pruefwerte[stueck];
        if (weiter) {
            bewiesen = bisStueck;
        }
        ++stueck;
    });
    if (bewiesen == z.groesse + z.geplant) {
        return n == bewiesen ? Befund::ganz : Befund::ganzUndMehr;
    }
    return n == bewiesen ? Befund::teil : Befund::unbeweisbar;
}

// A record as found: where (the copy in a folder, or the attribute of a file) and what.
struct Fund {
    int ordner = -1; // the folder of a copy
    int datei = -1;  // the file of an attribute
    std::string text;
    std::optional<Protokolldaten> daten; // nothing: torn while written, before any row
};

} // namespace

namespace {

// The files of one aborted append, each in the folder `ordner` gives for it (-1: not held):
// judged both, then cut back where both together allow it.
std::optional<Anhangfehler> abschneiden(const Protokolldaten& daten,
                                        const std::array<int, 2>& ordner,
                                        const std::array<std::string, 2>& namen,
                                        Dateizugriffe& zugriffe, Anhanghinweise& hinweise) {
    using Art = Anhangfehler::Art;
    std::array<std::unique_ptr<Offenhalter>, 2> offen;
    std::array<Befund, 2> befund = {Befund::unberuehrt, Befund::unberuehrt};
    std::array<off_t, 2> groesse = {0, 0};
    for (std::size_t i = 0; i < 2; ++i) {
        const Protokollzeile& z = daten.zeilen[i];
        const Beispieldatei datei = dateiNr(i);
        struct stat eintrag {};
        // A file the append created is never a symlink; an existing one may be reached by one.
        if (ordner[i] < 0 ||
            ::fstatat(ordner[i], namen[i].c_str(), &eintrag, z.neu ? AT_SYMLINK_NOFOLLOW : 0) !=
                0 ||
            !S_ISREG(eintrag.st_mode)) {
            continue;
        }
        if (z.inode == 0) {
            // Created, and the record not yet told which file: nothing was written into it.
            if (z.neu && eintrag.st_size == 0) {
                befund[i] = Befund::teil;
            }
            continue;
        }
        if (eintrag.st_ino != z.inode) {
            continue; // not the file named: nothing of the append's
        }
        offen[i] = std::make_unique<Offenhalter>(zugriffe.oeffnen(
            datei, ordner[i], namen[i].c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
        if (offen[i]->fd() < 0 || ::fstat(offen[i]->fd(), &eintrag) != 0) {
            return Anhangfehler{Art::unfertig, datei, errno, std::nullopt};
        }
        groesse[i] = eintrag.st_size;
        befund[i] = befinden(offen[i]->fd(), eintrag.st_size, z);
    }
    const auto ganz = [&](std::size_t i) {
        return befund[i] == Befund::ganz || befund[i] == Befund::ganzUndMehr ||
               daten.zeilen[i].geplant == 0;
    };
    if (daten.version == 3 && ganz(0) && ganz(1)) {
        return std::nullopt; // the block is whole in both files; the crash came after it
    }
    for (std::size_t i = 0; i < 2; ++i) {
        if (befund[i] == Befund::unbeweisbar ||
            (befund[i] == Befund::ganzUndMehr && daten.zeilen[i].geplant > 0)) {
            return Anhangfehler{Art::unbeweisbar, dateiNr(i), 0, std::nullopt};
        }
    }
    for (std::size_t i = 0; i < 2; ++i) {
        const Protokollzeile& z = daten.zeilen[i];
        const Beispieldatei datei = dateiNr(i);
        if (befund[i] != Befund::teil && befund[i] != Befund::ganz) {
            continue;
        }
        if (z.neu) {
            if (::unlinkat(ordner[i], namen[i].c_str(), 0) != 0 && errno != ENOENT) {
                return Anhangfehler{Art::unfertig, datei, errno, std::nullopt};
            }
            hinweise.unfertigesEntfernt |= groesse[i] > 0;
            continue;
        }
        struct stat eintrag {};
        int fehler = 0;
        if (zugriffe.kuerzen(datei, offen[i]->fd(), static_cast<off_t>(z.groesse)) != 0 ||
            ::fstat(offen[i]->fd(), &eintrag) != 0) {
            fehler = errno;
        } else if (eintrag.st_size != z.groesse) {
            fehler = EIO; // the system said yes and did not cut
        }
        if (fehler != 0) {
            return Anhangfehler{Art::unfertig, datei, fehler, std::nullopt};
        }
        hinweise.unfertigesEntfernt = true;
    }
    return std::nullopt;
}

} // namespace

// After a crash: the record of the unfinished append names where both files ended before it,
// how long its block was and the check values of its pieces. A block whole in both files is
// left; otherwise each file is cut back to its old end (or removed when the append had created
// it), but only where everything behind that end is proven to be the start of the block or the
// whole of it. Anything else there (a line appended by hand after the crash) stays, the record
// stays and the files are refused until someone puts them right. The record goes last, once
// both cuts are made and checked: removed before, a failed cut or a crash in between would
// leave the unpaired rows for good, and later appends would succeed on top of them.
//
// A record names the folders and files of the append that left it. Those that this writer does
// not hold yet (it reaches the pair through other links) are locked too, all in the one order,
// before anything is cut; so each file is cut under its own locks, whichever writer finds the
// record first.
std::optional<Anhangfehler> Dateipaar::aufraeumen(std::chrono::steady_clock::time_point ende,
                                                  bool& repariert) {
    using Art = Anhangfehler::Art;
    std::vector<Fund> funde;
    const auto sammeln = [&] {
        funde.clear();
        for (const auto& s : sitzung_->sperren) {
            auto text = s->datei() ? protokollattribut(s->fd()) : protokollkopie(s->fd());
            // This one's own record of its last block, which it overwrites now: whole.
            if (text && (*text != eigenesProtokoll_ || !s->datei())) {
                Fund& f = funde.emplace_back();
                (s->datei() ? f.datei : f.ordner) = s->fd();
                f.text = std::move(*text);
                f.daten = protokollLesen(f.text);
            }
        }
    };
    // A record names at most two folders and two files; a few rounds reach every one.
    for (int runde = 0;; ++runde) {
        sammeln();
        if (funde.empty()) {
            // Locked anew in an earlier round: what was seen of the names before is old.
            repariert = runde > 0;
            return std::nullopt;
        }
        std::vector<std::string> ordner = sitzung_->pfade(false);
        std::vector<std::string> dateien = sitzung_->pfade(true);
        bool fehlt = false;
        for (const Fund& f : funde) {
            for (const Protokollordner& p :
                 f.daten ? f.daten->ordner : std::vector<Protokollordner>{}) {
                if (sitzung_->finden(p.geraet, p.inode) == nullptr) {
                    ordner.push_back(p.pfad);
                    fehlt = true;
                }
            }
            for (std::size_t i = 0; f.daten && f.daten->version > 1 && i < 2; ++i) {
                struct stat info {};
                const std::string pfad = f.daten->pfad(i);
                if (::stat(pfad.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                    sitzung_->finden(info.st_dev, info.st_ino) == nullptr) {
                    dateien.push_back(pfad);
                    fehlt = true;
                }
            }
        }
        if (!fehlt || runde == 4) {
            break;
        }
        if (!sitzung_->sperrenNeu(ordner, dateien, ende)) {
            return Anhangfehler{Art::gesperrt, Beispieldatei::kug, 0, std::nullopt};
        }
    }

    std::vector<bool> erledigt(funde.size(), false);
    for (std::size_t f = 0; f < funde.size(); ++f) {
        if (erledigt[f]) {
            continue;
        }
        // All copies of one append; the inodes from the one written after the files were made.
        std::vector<std::size_t> kopien = {f};
        std::optional<Protokolldaten> daten = funde[f].daten;
        for (std::size_t g = f + 1; daten && g < funde.size(); ++g) {
            if (funde[g].daten && funde[g].daten->gleichesAnhaengen(*daten)) {
                kopien.push_back(g);
                for (std::size_t i = 0; i < 2; ++i) {
                    daten->zeilen[i].inode =
                        std::max(daten->zeilen[i].inode, funde[g].daten->zeilen[i].inode);
                }
            }
        }
        for (const std::size_t k : kopien) {
            erledigt[k] = true;
        }
        // A copy of version 2 gone from one of its folders: the block was whole, and the
        // copies were being removed.
        bool ganzerBlock = false;
        if (daten && daten->version == 2) {
            for (const Protokollordner& p : daten->ordner) {
                const Sperre* o = sitzung_->finden(p.geraet, p.inode);
                const auto kopie = o ? protokollkopie(o->fd()) : std::nullopt;
                const auto andere = kopie ? protokollLesen(*kopie) : std::nullopt;
                ganzerBlock |= !andere || !andere->gleichesAnhaengen(*daten);
            }
        }
        if (daten && !ganzerBlock) {
            // Version 1 named no folders: its files are this folder's own.
            std::array<int, 2> ordner = {ordnerFd_, ordnerFd_};
            std::array<std::string, 2> namen = {daten->zeilen[0].name, daten->zeilen[1].name};
            for (std::size_t i = 0; daten->version > 1 && i < 2; ++i) {
                const Protokollzeile& z = daten->zeilen[i];
                const Protokollordner& p = daten->ordner[z.ordner];
                if (const Sperre* o = sitzung_->finden(p.geraet, p.inode)) {
                    ordner[i] = o->fd();
                    continue;
                }
                // The folder named is not held here (gone, or not to be entered by this user):
                // the file may still be one of this writer's own, through a hard link.
                ordner[i] = -1;
                for (std::size_t j = 0; j < 2; ++j) {
                    const Kennung& k = sitzung_->kennungen[j];
                    if (k.regulaer && k.geraet == p.geraet && k.inode == z.inode) {
                        ordner[i] = ordnerFd_;
                        namen[i] = dateiname(dateiNr(j));
                    }
                }
                // A file that cannot be judged keeps the record: nothing is cut, nothing
                // written on top.
                if (ordner[i] < 0 && z.geplant > 0 &&
                    (::access(p.pfad.c_str(), F_OK) == 0 ||
                     (errno != ENOENT && errno != ENOTDIR))) {
                    return Anhangfehler{Art::unfertig, dateiNr(i), EACCES, std::nullopt};
                }
            }
            if (auto fehler = abschneiden(*daten, ordner, namen, zugriffe_, hinweise_)) {
                return fehler;
            }
        }
        for (const std::size_t k : kopien) {
            const Fund& kopie = funde[k];
            if (kopie.ordner >= 0 && ::unlinkat(kopie.ordner, anhangprotokollname, 0) != 0 &&
                errno != ENOENT) {
                return Anhangfehler{Art::aufraeumen, Beispieldatei::kug, errno, std::nullopt};
            }
            if (kopie.datei >= 0) {
                ::fremovexattr(kopie.datei, anhangprotokollattribut);
            }
        }
        repariert = true;
    }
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
    if (hinweise.ohneProtokoll) {
        texte.emplace_back("Für KUG.txt und ABGABEN.txt ließ sich hier kein Absturzprotokoll "
                           "anlegen (der Ordner nimmt keine neue Datei an, das Dateisystem keine "
                           "Dateiattribute): ein Absturz während des Speicherns kann die Zeilen "
                           "der beiden Dateien ungepaart zurücklassen.");
    }
    return texte;
}

} // namespace brivano
