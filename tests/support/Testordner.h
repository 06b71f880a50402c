/*
 * Gives a test a scratch folder under the system's temporary directory, with helpers to write and
 * read back whole files. The constructor clears and creates the folder, the destructor deletes it.
 * Copying is barred, so no second object deletes the same folder.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

inline std::string ganzeDatei(const std::filesystem::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    std::stringstream inhalt;
    // A missing file gives an empty string, just as an empty one does.
    inhalt << datei.rdbuf();
    return inhalt.str();
}

// A folder of its own for every test, removed afterwards.
class Testordner {
public:
    Testordner() {
        pfad_ = std::filesystem::temp_directory_path() /
                ("brivano-test-" + std::to_string(::getpid()) + "-" + std::to_string(zaehler()++));
        // Process ids come round again, so a killed run may have left a folder of this name.
        std::filesystem::remove_all(pfad_);
        std::filesystem::create_directories(pfad_);
    }
    ~Testordner() {
        freigeben(pfad_);
        // With an error code a failed removal is ignored; an exception leaving a destructor would
        // end the program.
        std::error_code fehler;
        std::filesystem::remove_all(pfad_, fehler);
    }
    Testordner(const Testordner&) = delete;
    Testordner& operator=(const Testordner&) = delete;

    const std::filesystem::path& pfad() const { return pfad_; }
    std::filesystem::path schreiben(const std::string& name, const std::string& inhalt) const {
        std::ofstream(pfad_ / name, std::ios::binary) << inhalt;
        return pfad_ / name;
    }

private:
    // Folders a test closed to their owner are opened again, so that they can be removed.
    static void freigeben(const std::filesystem::path& ordner) {
        std::error_code fehler;
        std::filesystem::permissions(ordner, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, fehler);
        for (const auto& eintrag : std::filesystem::directory_iterator(ordner, fehler)) {
            // A link to a folder also counts as a directory, so it is skipped to leave folders
            // outside untouched.
            if (eintrag.is_directory(fehler) && !eintrag.is_symlink(fehler)) {
                freigeben(eintrag.path());
            }
        }
    }
    static int& zaehler() {
        static int n = 0;
        return n;
    }
    std::filesystem::path pfad_;
};
