#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct zip;
struct zip_file;

namespace brivano::tabelle {

// A zip package held in memory, its parts read piece by piece (libzip). Every part is checked
// before it is unpacked: one that would unpack to more than 1 GiB or to more than 1000 times its
// packed size is refused, as is one whose data turns out longer than its entry says; so no part
// of a small file can make the reader unpack a great deal. Throws Tabellenfehler (Art::format).
class Paket {
public:
    explicit Paket(std::string_view inhalt);
    ~Paket();
    Paket(const Paket&) = delete;
    Paket& operator=(const Paket&) = delete;

    // Whether the part `name` is there; names are compared without regard to case, as the
    // formats' own part names are.
    bool hat(std::string_view name) const;

    // A part opened for reading, its bytes unpacked as they are asked for.
    class Teil {
    public:
        // Up to `hoechstens` bytes into `ziel`; 0 at the part's end.
        std::size_t lesen(char* ziel, std::size_t hoechstens);

    private:
        friend class Paket;
        struct Schliessen {
            void operator()(zip_file* teil) const;
        };
        std::string name_;
        std::unique_ptr<zip_file, Schliessen> datei_;
        std::size_t erwartet_ = 0; // as the entry gives it
        std::size_t gelesen_ = 0;
    };
    Teil oeffnen(std::string_view name) const;

    // Hands the unpacked bytes of the part `name` to `stueck` in pieces of at most 64 KiB, until
    // the part ends or `stueck` returns false.
    void lesen(std::string_view name, const std::function<bool(std::string_view)>& stueck) const;

    // The unpacked size its entry gives for the part `name`; 0 when it is not there.
    std::size_t groesse(std::string_view name) const;

    // A small part whole (a list of relationships, a MIME type).
    std::string ganz(std::string_view name) const;

    static constexpr std::size_t hoechstensEntpackt = std::size_t{1} << 30;
    static constexpr std::size_t hoechstensFaktor = 1000;

private:
    struct Schliessen {
        void operator()(zip* archiv) const;
    };
    std::unique_ptr<zip, Schliessen> archiv_;
};

} // namespace brivano::tabelle
