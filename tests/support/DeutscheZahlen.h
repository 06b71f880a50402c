#pragma once

// The process's locale German (decimal comma) for the time of a test, as the window's toolkit
// sets it at start from LANG=de_DE.UTF-8. Where the system has no such locale installed, it is
// compiled from the system's locale sources (Debian package "locales", in scripts/deps.sh) into
// a folder of the test's own, which LOCPATH names meanwhile.

#include "Testordner.h"

#include <clocale>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

class DeutscheZahlen {
public:
    DeutscheZahlen() : vorher_(std::setlocale(LC_ALL, nullptr)) {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
            ordner_.emplace();
            const std::string befehl = "localedef -i de_DE -f UTF-8 '" +
                                       (ordner_->pfad() / "de_DE.UTF-8").string() +
                                       "' > /dev/null 2>&1";
            if (std::system(befehl.c_str()) == 0) {
                ::setenv("LOCPATH", ordner_->pfad().c_str(), 1);
                std::setlocale(LC_ALL, "de_DE.UTF-8");
            }
        }
    }
    ~DeutscheZahlen() {
        std::setlocale(LC_ALL, vorher_.c_str());
        if (ordner_) {
            ::unsetenv("LOCPATH");
        }
    }
    DeutscheZahlen(const DeutscheZahlen&) = delete;
    DeutscheZahlen& operator=(const DeutscheZahlen&) = delete;

    // The decimal comma is in effect; else the test skips.
    bool aktiv() const { return std::localeconv()->decimal_point == std::string(","); }

private:
    std::string vorher_;
    std::optional<Testordner> ordner_;
};
