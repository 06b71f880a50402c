#include "Mappendatei.h"

#include "Mappe.h"
#include "textbasis/Fehlergrund.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <string_view>

namespace brivano::tabelle {

namespace {

constexpr std::string_view kennung = ".brivano-";
constexpr std::size_t zufallszeichen = 8;
// How many symlinks in a row are followed, as the system itself follows them.
constexpr int verweiseHoechstens = 40;

std::string ordnerVon(const std::string& pfad) {
    const std::size_t strich = pfad.rfind('/');
    if (strich == std::string::npos) {
        return ".";
    }
    return strich == 0 ? "/" : pfad.substr(0, strich);
}

std::string nameVon(const std::string& pfad) {
    const std::size_t strich = pfad.rfind('/');
    return strich == std::string::npos ? pfad : pfad.substr(strich + 1);
}

// The file a target leads to: each symlink of its last part followed, a relative one from the
// link's folder. 0 when it is found (it may not exist), else errno.
int aufloesen(std::string& pfad) {
    for (int i = 0; i < verweiseHoechstens; ++i) {
        std::string verweis(PATH_MAX, '\0');
        const ssize_t n = ::readlink(pfad.c_str(), verweis.data(), verweis.size());
        if (n < 0) {
            // Not a symlink, or nothing there yet: this is the file.
            return errno == EINVAL || errno == ENOENT || errno == ENOTDIR ? 0 : errno;
        }
        verweis.resize(static_cast<std::size_t>(n));
        pfad = verweis.starts_with('/') ? verweis : ordnerVon(pfad) + "/" + verweis;
    }
    return ELOOP;
}

std::string zufall() {
    static constexpr std::string_view zeichen =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char roh[zufallszeichen] = {};
    if (::getrandom(roh, sizeof roh, 0) != static_cast<ssize_t>(sizeof roh)) {
        // Never without a name: the exclusive create tries again on a clash.
        static std::atomic<unsigned long> zaehler{0};
        const unsigned long samen =
            static_cast<unsigned long>(::getpid()) * 2654435761UL + zaehler.fetch_add(1);
        for (std::size_t i = 0; i < sizeof roh; ++i) {
            roh[i] = static_cast<unsigned char>(samen >> (i * 5));
        }
    }
    std::string text;
    for (const unsigned char b : roh) {
        text += zeichen[b % zeichen.size()];
    }
    return text;
}

// A name cut to at most `laenge` bytes, not inside a UTF-8 character.
std::string_view gekuerzt(std::string_view name, std::size_t laenge) {
    if (name.size() <= laenge) {
        return name;
    }
    while (laenge > 0 && (static_cast<unsigned char>(name[laenge]) & 0xC0) == 0x80) {
        --laenge;
    }
    return name.substr(0, laenge);
}

// Owner and group of `vorbild` where the system lets this process give them, and its
// permission bits, to the open file `fd` (the owner first: a change of it clears set-id bits).
void rechteUebernehmen(int fd, const struct stat& vorbild) {
    if (::fchown(fd, vorbild.st_uid, vorbild.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), vorbild.st_gid) != 0) {
        // Not even the group may be given: the workbook keeps the caller's, as a new one does.
    }
    ::fchmod(fd, vorbild.st_mode & 07777);
}

} // namespace

Mappendatei::Mappendatei(std::string ziel, Dateizugriffe& zugriffe)
    : ziel_(std::move(ziel)), zugriffe_(zugriffe) {
    std::string datei = ziel_;
    if (const int fehler = aufloesen(datei); fehler != 0) {
        scheitern("lässt sich nicht anlegen (" + fehlergrund(fehler) + ")");
    }
    ordner_ = ordnerVon(datei);
    name_ = nameVon(datei);
    ordnerFd_ = ::open(ordner_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (ordnerFd_ < 0) {
        scheitern("lässt sich nicht anlegen (" + fehlergrund(errno) + ")");
    }
    const long grenze = ::fpathconf(ordnerFd_, _PC_NAME_MAX);
    const std::size_t nameMax = grenze > 0 ? static_cast<std::size_t>(grenze) : NAME_MAX;
    // Said before the workbook is written, not at its rename.
    if (name_.size() > nameMax) {
        scheitern("lässt sich nicht anlegen (" + fehlergrund(ENAMETOOLONG) + ")");
    }
    const std::size_t zusatz = 1 + kennung.size() + zufallszeichen;
    stamm_ = "." + std::string(gekuerzt(name_, nameMax > zusatz ? nameMax - zusatz : 0)) +
             std::string(kennung);
    anlegen();
}

Mappendatei::~Mappendatei() {
    verwerfen();
    if (ordnerFd_ >= 0) {
        ::close(ordnerFd_);
    }
}

void Mappendatei::scheitern(const std::string& grund) {
    verwerfen();
    throw Mappenfehler(ziel_, grund);
}

void Mappendatei::anlegen() {
    struct stat vorher {};
    const bool vorhanden = ::fstatat(ordnerFd_, name_.c_str(), &vorher, AT_SYMLINK_NOFOLLOW) == 0;
    if (vorhanden && !S_ISREG(vorher.st_mode)) {
        scheitern("ist keine gewöhnliche Datei");
    }
    // Write permission as the system grants it, and for a user who may write anything, the
    // marks of the file: a file made read-only stays as it is.
    if (vorhanden && ((vorher.st_mode & 0222) == 0 ||
                      ::faccessat(ordnerFd_, name_.c_str(), W_OK, AT_EACCESS) != 0)) {
        scheitern("ist schreibgeschützt");
    }
    uebrigeEntfernen();
    fd_ = ::openat(ordnerFd_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
        // The library opens the file by a name; this one reaches the unnamed file.
        pfad_ = "/proc/self/fd/" + std::to_string(fd_);
        unbenannt_ = ::access(pfad_.c_str(), W_OK) == 0;
        if (!unbenannt_) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    if (!unbenannt_) {
        verborgenAnlegen();
    }
    // Held while it is written and while it stands under a hidden name: the next workbook of
    // the target leaves it alone meanwhile.
    ::flock(fd_, LOCK_EX);
    if (vorhanden) {
        rechteUebernehmen(fd_, vorher);
    }
}

void Mappendatei::verborgenAnlegen() {
    for (int versuch = 0; versuch < 100 && fd_ < 0; ++versuch) {
        verborgen_ = verborgenerName();
        // The mode of a new file under the user's umask, as the target gets it.
        fd_ = ::openat(ordnerFd_, verborgen_.c_str(),
                       O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            const int fehler = errno;
            verborgen_.clear();
            scheitern("lässt sich nicht anlegen (" + fehlergrund(fehler) + ")");
        }
    }
    if (fd_ < 0) {
        verborgen_.clear();
        scheitern("lässt sich nicht anlegen (" + fehlergrund(EEXIST) + ")");
    }
    pfad_ = ordner_ + "/" + verborgen_;
}

std::string Mappendatei::verborgenerName() const {
    return stamm_ + zufall();
}

// What runs of this target that were killed left under a hidden name: every such file that no
// writer holds locked any more.
void Mappendatei::uebrigeEntfernen() const {
    const int lesbar = ::openat(ordnerFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lesbar < 0) {
        return;
    }
    DIR* ordner = ::fdopendir(lesbar);
    if (ordner == nullptr) {
        ::close(lesbar);
        return;
    }
    while (const dirent* eintrag = ::readdir(ordner)) {
        const std::string_view name = eintrag->d_name;
        if (!name.starts_with(stamm_) || name.size() != stamm_.size() + zufallszeichen) {
            continue;
        }
        const int fd =
            ::openat(ordnerFd_, eintrag->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(ordnerFd_, eintrag->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(ordner);
}

void Mappendatei::einsetzen() {
    // On disk before it takes the name: a crash leaves the old file or the whole new one.
    if (zugriffe_.mappeSynchronisieren(fd_) != 0) {
        scheitern("Schreiben fehlgeschlagen (" + fehlergrund(errno) + ")");
    }
    if (unbenannt_) {
        // A name in the folder first: a link cannot replace the target, a rename can.
        for (int versuch = 0; versuch < 100 && verborgen_.empty(); ++versuch) {
            const std::string name = verborgenerName();
            if (::linkat(AT_FDCWD, pfad_.c_str(), ordnerFd_, name.c_str(), AT_SYMLINK_FOLLOW) ==
                0) {
                verborgen_ = name;
            } else if (errno != EEXIST) {
                scheitern("lässt sich nicht an seinen Platz bringen (" + fehlergrund(errno) + ")");
            }
        }
        if (verborgen_.empty()) {
            scheitern("lässt sich nicht an seinen Platz bringen (" + fehlergrund(EEXIST) + ")");
        }
    } else {
        // The library wrote by the hidden name: it must still be this file.
        struct stat offen {};
        struct stat benannt {};
        if (::fstat(fd_, &offen) != 0 ||
            ::fstatat(ordnerFd_, verborgen_.c_str(), &benannt, AT_SYMLINK_NOFOLLOW) != 0 ||
            offen.st_dev != benannt.st_dev || offen.st_ino != benannt.st_ino) {
            scheitern("Schreiben fehlgeschlagen (die Zwischendatei wurde entfernt)");
        }
    }
    if (zugriffe_.mappeUmbenennen(ordnerFd_, verborgen_.c_str(), name_.c_str()) != 0) {
        scheitern("lässt sich nicht an seinen Platz bringen (" + fehlergrund(errno) + ")");
    }
    verborgen_.clear();
    ::close(fd_);
    fd_ = -1;
}

void Mappendatei::verwerfen() {
    if (!verborgen_.empty()) {
        ::unlinkat(ordnerFd_, verborgen_.c_str(), 0);
        verborgen_.clear();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace brivano::tabelle
