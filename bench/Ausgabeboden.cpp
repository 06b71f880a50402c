// The I/O floor of a batch into a folder: reads the batch's input in the pieces the batch reads
// (128 KiB of whole lines) and appends the bytes a batch wrote to KUG.txt and ABGABEN.txt, given
// as two files, to two files in a folder, one write per file for every 256 KiB of KUG.txt, as
// the batch's blocks are. Nothing is computed, nothing locked, no record kept: what is left is
// what reading and writing those bytes costs.
//
//   ausgabeboden EINGABE KUG-VORLAGE ABGABEN-VORLAGE ORDNER
//
// Prints the seconds from the first byte of input read to the files closed; reading the two
// files' bytes beforehand is not counted, since the batch makes them instead of reading them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<char> ganz(const char* pfad) {
    std::vector<char> inhalt;
    const int fd = ::open(pfad, O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        std::perror(pfad);
        std::exit(1);
    }
    inhalt.resize(static_cast<std::size_t>(info.st_size));
    std::size_t gelesen = 0;
    while (gelesen < inhalt.size()) {
        const ssize_t n = ::read(fd, inhalt.data() + gelesen, inhalt.size() - gelesen);
        if (n <= 0) {
            std::perror(pfad);
            std::exit(1);
        }
        gelesen += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return inhalt;
}

void schreiben(int fd, const char* daten, std::size_t laenge) {
    while (laenge > 0) {
        const ssize_t n = ::write(fd, daten, laenge);
        if (n <= 0) {
            std::perror("write");
            std::exit(1);
        }
        daten += n;
        laenge -= static_cast<std::size_t>(n);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s EINGABE KUG-VORLAGE ABGABEN-VORLAGE ORDNER\n", argv[0]);
        return 2;
    }
    // The bytes to write are read first, outside the time measured: the batch computes them.
    const std::vector<char> kug = ganz(argv[2]);
    const std::vector<char> abgaben = ganz(argv[3]);
    const auto anfang = std::chrono::steady_clock::now();
    const std::string ordner = argv[4];
    const int kugFd =
        ::open((ordner + "/KUG.txt").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    const int abgabenFd =
        ::open((ordner + "/ABGABEN.txt").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    const int eingabe = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    if (kugFd < 0 || abgabenFd < 0 || eingabe < 0) {
        std::perror(ordner.c_str());
        return 1;
    }
    // The input read as the batch reads it, its lines counted so that the reading is not
    // optimised away; after each piece, the two files' bytes of as many examples as have been
    // read, cut at line ends into blocks of 256 KiB of KUG.txt with the ABGABEN.txt lines of the
    // same examples.
    struct stat info {};
    ::fstat(eingabe, &info);
    const double anteil =
        static_cast<double>(kug.size()) / static_cast<double>(std::max<off_t>(info.st_size, 1));
    constexpr std::size_t stueck = 1 << 17;
    constexpr std::size_t block = 1 << 18;
    std::vector<char> puffer(stueck);
    std::size_t zeilen = 0;
    std::size_t gelesen = 0;
    std::size_t kugAb = 0;
    std::size_t abgabenAb = 0;
    const auto naechsteZeile = [](const std::vector<char>& text, std::size_t ab) {
        const void* ende = std::memchr(text.data() + ab, '\n', text.size() - ab);
        return ende == nullptr
                   ? text.size()
                   : static_cast<std::size_t>(static_cast<const char*>(ende) - text.data()) + 1;
    };
    for (;;) {
        const ssize_t n = ::read(eingabe, puffer.data(), puffer.size());
        if (n < 0) {
            std::perror(argv[1]);
            return 1;
        }
        if (n == 0) {
            break;
        }
        gelesen += static_cast<std::size_t>(n);
        zeilen += static_cast<std::size_t>(std::count(puffer.data(), puffer.data() + n, '\n'));
        while (kugAb < kug.size() &&
               static_cast<double>(kugAb + block) <= anteil * static_cast<double>(gelesen)) {
            std::size_t kugBis = kugAb;
            std::size_t abgabenBis = abgabenAb;
            while (kugBis < kug.size() && kugBis - kugAb < block) {
                kugBis = naechsteZeile(kug, kugBis);
                abgabenBis = naechsteZeile(abgaben, abgabenBis);
            }
            schreiben(kugFd, kug.data() + kugAb, kugBis - kugAb);
            schreiben(abgabenFd, abgaben.data() + abgabenAb, abgabenBis - abgabenAb);
            kugAb = kugBis;
            abgabenAb = abgabenBis;
        }
    }
    schreiben(kugFd, kug.data() + kugAb, kug.size() - kugAb);
    schreiben(abgabenFd, abgaben.data() + abgabenAb, abgaben.size() - abgabenAb);
    ::close(kugFd);
    ::close(abgabenFd);
    const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - anfang;
    std::printf("%.6f s, %zu lines\n", dauer.count(), zeilen);
    return 0;
}
