/*
 * Reads one sheet by running a helper program and collecting the rows it writes. abgeschirmtLesen
 * finds that program, puts the workbook into a memory file, starts the child with that file as
 * input and a pipe as output, drains the pipe, reaps the child and only then passes the collected
 * bytes to zeilenEmpfangen.
 */
#include "Abschirmung.h"

#include "textbasis/Fehlergrund.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

extern char** environ;

namespace brivano::tabelle {

namespace {

[[noreturn]] void lesefehler(int fehler) {
    if (fehler == ENOMEM) {
        throw std::bad_alloc();
    }
    throw Tabellenfehler(Tabellenfehler::Art::lesen,
                         "lässt sich nicht lesen (" + fehlergrund(fehler) + ")");
}

[[noreturn]] void programmFehlt() {
    throw Tabellenfehler(Tabellenfehler::Art::lesen,
                         "lässt sich nicht lesen (das Hilfsprogramm brivano-tabellenleser fehlt)");
}

// Closes a descriptor when it goes out of scope.
class Dateideskriptor {
public:
    explicit Dateideskriptor(int fd) : fd_(fd) {}
    Dateideskriptor(const Dateideskriptor&) = delete;
    Dateideskriptor& operator=(const Dateideskriptor&) = delete;
    ~Dateideskriptor() { schliessen(); }
    int get() const { return fd_; }
    // Resetting to -1 allows an early close: the destructor then does nothing, rather than closing
    // a number that may since belong to another file.
    void schliessen() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_;
};

// The package in a file of memory that the program reads as its standard input: it takes all of
// it at once, so neither side waits for the other to drain a pipe.
int paketdatei(std::string_view inhalt) {
    const int fd = ::memfd_create("brivano-tabelle", MFD_CLOEXEC);
    if (fd < 0) {
        lesefehler(errno);
    }
    std::string_view rest = inhalt;
    // write may take only part of the bytes, so each round drops what was written and offers the
    // rest; a result of 0 sets no errno and is reported as a full device.
    while (!rest.empty()) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const int fehler = n < 0 ? errno : ENOSPC;
            ::close(fd);
            lesefehler(fehler);
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    // The child's descriptor shares this offset; left at the end after writing, it would read
    // nothing.
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        const int fehler = errno;
        ::close(fd);
        lesefehler(fehler);
    }
    return fd;
}

bool ausfuehrbar(const std::string& pfad) {
    return !pfad.empty() && ::access(pfad.c_str(), X_OK) == 0;
}

// Empty when the link cannot be read; leseprogramm then tries only the installed path.
std::string eigenesProgramm() {
    std::error_code fehler;
    const std::filesystem::path pfad = std::filesystem::read_symlink("/proc/self/exe", fehler);
    return fehler ? std::string() : pfad.string();
}

} // namespace

std::string leseprogramm(const std::string& programm) {
    if (!programm.empty()) {
        // For example, /opt/x/bin/prog leads to
        // /opt/x/bin/../libexec/brivano/brivano-tabellenleser, returned as
        // /opt/x/libexec/brivano/brivano-tabellenleser.
        const std::filesystem::path neben = std::filesystem::path(programm).parent_path() / ".." /
                                            "libexec" / "brivano" / "brivano-tabellenleser";
        if (ausfuehrbar(neben.string())) {
            return neben.lexically_normal().string();
        }
    }
    if (ausfuehrbar(BRIVANO_LESEPROGRAMM_INSTALLIERT)) {
        return BRIVANO_LESEPROGRAMM_INSTALLIERT;
    }
    // The build tree's own only for a program of that tree (its tests): an installed program
    // never runs what a build folder happens to hold.
    const std::string baum = std::string(BRIVANO_BAUBAUM) + "/";
    // The slash at the end of baum keeps siblings out: /src/build/ is no prefix of
    // /src/build-alt/prog.
    if (programm.starts_with(baum) && ausfuehrbar(BRIVANO_LESEPROGRAMM_BAUBAUM)) {
        return BRIVANO_LESEPROGRAMM_BAUBAUM;
    }
    return {};
}

void abgeschirmtLesen(std::string_view inhalt, std::string_view blatt, const Zeilenziel& ziel) {
    const std::string programm = leseprogramm(eigenesProgramm());
    if (programm.empty()) {
        programmFehlt();
    }
    Dateideskriptor paket(paketdatei(inhalt));
    int rohr[2];
    // Close-on-exec keeps both ends out of programs that other threads start; a stray write end
    // there would hold back the end of file awaited below. The copy made as fd 3 loses the flag.
    if (::pipe2(rohr, O_CLOEXEC) != 0) {
        lesefehler(errno);
    }
    Dateideskriptor lesen(rohr[0]);
    Dateideskriptor schreiben(rohr[1]);

    // The program sees the package as fd 0, writes its rows to fd 3, and the library's own notes
    // on fd 1 and 2 go nowhere.
    posix_spawn_file_actions_t aktionen;
    if (const int fehler = ::posix_spawn_file_actions_init(&aktionen); fehler != 0) {
        lesefehler(fehler);
    }
    int fehler = ::posix_spawn_file_actions_adddup2(&aktionen, paket.get(), 0);
    if (fehler == 0) {
        fehler = ::posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
    }
    if (fehler == 0) {
        fehler = ::posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    }
    if (fehler == 0) {
        fehler = ::posix_spawn_file_actions_adddup2(&aktionen, schreiben.get(), 3);
    }
    std::string blattname(blatt);
    char* argumente[] = {const_cast<char*>(programm.c_str()), blattname.data(), nullptr};
    pid_t kind = -1;
    if (fehler == 0) {
        fehler = ::posix_spawn(&kind, programm.c_str(), &aktionen, nullptr, argumente, environ);
    }
    ::posix_spawn_file_actions_destroy(&aktionen);
    // leseprogramm has checked the path, but the file may have gone or prove unrunnable at the
    // start.
    if (fehler == ENOENT || fehler == EACCES || fehler == ENOEXEC) {
        programmFehlt();
    }
    if (fehler != 0) {
        lesefehler(fehler);
    }
    // A pipe ends only when every write end is closed, so this process must drop its own before
    // reading.
    schreiben.schliessen();
    paket.schliessen();
    // Drained before waiting: a child with more output than the pipe holds would block, and
    // waitpid with it.
    const std::string daten = allesLesen(lesen.get());
    lesen.schliessen();
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
    }
    zeilenEmpfangen(daten, ziel);
}

} // namespace brivano::tabelle
