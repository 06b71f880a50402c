/*
 * Two scope guards for calls into a library: one switches the calling thread to the C locale, the
 * other diverts descriptor 2 into a memory file and afterwards passes on the lines that do not
 * carry the library's prefixes. Both put the former state back in their destructors.
 */
#include "Bibliotheksaufruf.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

namespace brivano::tabelle {

namespace {

locale_t cLocale() {
    // Never freed: every workbook of the run uses it.
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// One lock for the process, since descriptor 2 is shared by all its threads. The mutex is not
// recursive, so a thread must not create a second Bibliotheksmeldungen while its first one lives.
std::mutex& fehlerkanalSperre() {
    static std::mutex sperre;
    return sperre;
}

// The library begins each of its lines so, wherever it prints from.
bool vonDerBibliothek(std::string_view zeile) {
    return zeile.starts_with("[ERROR]") || zeile.starts_with("[WARNING]");
}

void ganzSchreiben(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// pread is given its own position, so the offset left at the end by the writers does not matter:
// 5000 bytes can arrive as 4096, then 904, and the 0 after them ends the loop.
std::string ganzLesen(int fd) {
    std::string text;
    char puffer[4096];
    for (off_t stelle = 0;;) {
        const ssize_t n = ::pread(fd, puffer, sizeof puffer, stelle);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return text;
        }
        text.append(puffer, static_cast<std::size_t>(n));
        stelle += n;
    }
}

} // namespace

CZahlformat::CZahlformat() : vorher_(::uselocale(cLocale())) {}

CZahlformat::~CZahlformat() {
    ::uselocale(vorher_);
}

Bibliotheksmeldungen::Bibliotheksmeldungen() : sperre_(fehlerkanalSperre()) {
    const int errnoVorher = errno;
    // Text buffered before the switch must still reach the real standard error.
    std::fflush(stderr);
    // Without a standard error there is nothing to keep the library's lines from.
    fehlerkanal_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (fehlerkanal_ >= 0) {
        fang_ = ::memfd_create("brivano-bibliotheksmeldungen", MFD_CLOEXEC);
        // If either step fails, both fields return to -1 and descriptor 2 stays as it was, so the
        // destructor has nothing to undo.
        if (fang_ < 0 || ::dup2(fang_, STDERR_FILENO) < 0) {
            if (fang_ >= 0) {
                ::close(fang_);
                fang_ = -1;
            }
            ::close(fehlerkanal_);
            fehlerkanal_ = -1;
        }
    }
    errno = errnoVorher;
}

Bibliotheksmeldungen::~Bibliotheksmeldungen() {
    if (fang_ < 0) {
        return;
    }
    // The library's errno is the caller's to read after this.
    const int errnoVorher = errno;
    // Flushed before descriptor 2 is switched back, so that lines still buffered land in the
    // memory file and are filtered.
    std::fflush(stderr);
    ::dup2(fehlerkanal_, STDERR_FILENO);
    ::close(fehlerkanal_);
    const std::string gefangen = ganzLesen(fang_);
    ::close(fang_);
    std::string_view rest = gefangen;
    while (!rest.empty()) {
        const std::size_t ende = rest.find('\n');
        const std::string_view zeile =
            rest.substr(0, ende == std::string_view::npos ? rest.size() : ende + 1);
        rest.remove_prefix(zeile.size());
        if (!vonDerBibliothek(zeile)) {
            ganzSchreiben(STDERR_FILENO, zeile);
        }
    }
    errno = errnoVorher;
}

} // namespace brivano::tabelle
