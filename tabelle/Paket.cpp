/*
 * Opens a zip archive lying in memory through libzip and unpacks its parts in pieces. Reading goes
 * through oeffnen, which checks a part's entry before unpacking, and then Teil::lesen, which holds
 * the running length against that entry; lesen and ganz are built on these two. The archive does
 * not copy the bytes it is given, so they must outlive the Paket, and a Teil may be used only
 * while its Paket lives.
 */
#include "Paket.h"

#include "Tabellenleser.h"

#include <zip.h>

#include <array>
#include <new>

namespace brivano::tabelle {

namespace {

[[noreturn]] void paketfehler(const std::string& grund) {
    throw Tabellenfehler(Tabellenfehler::Art::format,
                         "lässt sich nicht als Tabelle lesen (" + grund + ")");
}

} // namespace

// Discards instead of closing, as nothing is ever to be written back.
void Paket::Schliessen::operator()(zip* archiv) const {
    zip_discard(archiv);
}

Paket::Paket(std::string_view inhalt) {
    zip_error_t fehler;
    zip_error_init(&fehler);
    // The 0 leaves the ownership of the bytes with the caller.
    zip_source_t* quelle = zip_source_buffer_create(inhalt.data(), inhalt.size(), 0, &fehler);
    if (quelle == nullptr) {
        zip_error_fini(&fehler);
        throw std::bad_alloc();
    }
    // On success the archive takes over `quelle`; on failure it stays ours and is freed below.
    archiv_.reset(zip_open_from_source(quelle, ZIP_RDONLY, &fehler));
    // Fetched before zip_error_fini, which clears the error.
    const int code = zip_error_code_zip(&fehler);
    zip_error_fini(&fehler);
    if (!archiv_) {
        zip_source_free(quelle);
        // Lack of memory says nothing about the file, so it is not reported as a broken archive.
        if (code == ZIP_ER_MEMORY) {
            throw std::bad_alloc();
        }
        paketfehler("fehlerhaftes Zip-Archiv");
    }
}

Paket::~Paket() = default;

bool Paket::hat(std::string_view name) const {
    return zip_name_locate(archiv_.get(), std::string(name).c_str(), ZIP_FL_NOCASE) >= 0;
}

void Paket::Teil::Schliessen::operator()(zip_file* teil) const {
    zip_fclose(teil);
}

Paket::Teil Paket::oeffnen(std::string_view name) const {
    Teil teil;
    teil.name_ = name;
    const zip_int64_t index = zip_name_locate(archiv_.get(), teil.name_.c_str(), ZIP_FL_NOCASE);
    if (index < 0) {
        paketfehler("der Teil " + teil.name_ + " fehlt");
    }
    zip_stat_t angaben;
    zip_stat_init(&angaben);
    // Both sizes must be known, or the ratio below could not be checked.
    if (zip_stat_index(archiv_.get(), static_cast<zip_uint64_t>(index), 0, &angaben) != 0 ||
        (angaben.valid & (ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE)) !=
            (ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE)) {
        paketfehler("fehlerhaftes Zip-Archiv");
    }
    // Checked before a byte is unpacked, and while reading against what the data really gives.
    const std::size_t erlaubt = std::min<std::size_t>(
        hoechstensEntpackt, std::max<zip_uint64_t>(angaben.comp_size, 1) * hoechstensFaktor);
    // A part packed to 2000 bytes may unpack to 2,000,000; from about 1 MiB packed, the fixed
    // limit of 1 GiB takes over. A packed size of 0 counts as 1, so that an empty part passes.
    if (angaben.size > erlaubt) {
        paketfehler("der Teil " + teil.name_ + " würde entpackt " +
                    std::to_string(angaben.size / (1024 * 1024)) +
                    " MiB groß, mehr als eine Tabelle je braucht; vermutlich eine Zip-Bombe");
    }
    if ((angaben.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 &&
        angaben.encryption_method != ZIP_EM_NONE) {
        paketfehler("der Teil " + teil.name_ + " ist verschlüsselt");
    }
    teil.datei_.reset(zip_fopen_index(archiv_.get(), static_cast<zip_uint64_t>(index), 0));
    if (!teil.datei_) {
        paketfehler("der Teil " + teil.name_ + " lässt sich nicht entpacken");
    }
    teil.erwartet_ = static_cast<std::size_t>(angaben.size);
    return teil;
}

std::size_t Paket::Teil::lesen(char* ziel, std::size_t hoechstens) {
    const zip_int64_t n = zip_fread(datei_.get(), ziel, hoechstens);
    if (n < 0) {
        paketfehler("der Teil " + name_ + " lässt sich nicht entpacken");
    }
    gelesen_ += static_cast<std::size_t>(n);
    // The entry's size is only a claim; this stops data that runs on beyond it before the surplus
    // reaches the caller.
    if (gelesen_ > erwartet_) {
        paketfehler("der Teil " + name_ + " ist länger, als sein Eintrag sagt");
    }
    return static_cast<std::size_t>(n);
}

void Paket::lesen(std::string_view name,
                  const std::function<bool(std::string_view)>& stueck) const {
    Teil teil = oeffnen(name);
    std::array<char, 1 << 16> puffer;
    // An empty part never calls `stueck`; a part that breaks off throws after the earlier pieces
    // were handed over.
    for (std::size_t n; (n = teil.lesen(puffer.data(), puffer.size())) > 0;) {
        if (!stueck(std::string_view(puffer.data(), n))) {
            return;
        }
    }
}

// Gives the entry's claim unchecked and does not throw; the limits apply only when the part is
// opened.
std::size_t Paket::groesse(std::string_view name) const {
    zip_stat_t angaben;
    zip_stat_init(&angaben);
    if (zip_stat(archiv_.get(), std::string(name).c_str(), ZIP_FL_NOCASE, &angaben) != 0 ||
        (angaben.valid & ZIP_STAT_SIZE) == 0) {
        return 0;
    }
    return static_cast<std::size_t>(angaben.size);
}

// Held in memory at once, bounded only by the limits of oeffnen, hence meant for small parts.
std::string Paket::ganz(std::string_view name) const {
    std::string inhalt;
    lesen(name, [&](std::string_view s) {
        inhalt.append(s);
        return true;
    });
    return inhalt;
}

} // namespace brivano::tabelle
