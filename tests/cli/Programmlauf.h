#pragma once

#include "rechner/Rechner.h"
#include "tests/support/Exportsatz.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

// One run of the program: its exit code, stdout and stderr.
struct Programmlauf {
    int rc = -1;
    std::string aus;
    std::string fehler;
};

inline std::string ganzeDatei(const std::filesystem::path& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    std::stringstream inhalt;
    inhalt << datei.rdbuf();
    return inhalt.str();
}

// A folder of its own for every test, removed afterwards.
class Testordner {
public:
    Testordner() {
        pfad_ = std::filesystem::temp_directory_path() /
                ("brivano-rechner-test-" + std::to_string(::getpid()) + "-" +
                 std::to_string(zaehler()++));
        std::filesystem::remove_all(pfad_);
        std::filesystem::create_directories(pfad_);
    }
    ~Testordner() { std::filesystem::remove_all(pfad_); }
    Testordner(const Testordner&) = delete;
    Testordner& operator=(const Testordner&) = delete;

    const std::filesystem::path& pfad() const { return pfad_; }
    std::filesystem::path schreiben(const std::string& name, const std::string& inhalt) const {
        std::ofstream(pfad_ / name, std::ios::binary) << inhalt;
        return pfad_ / name;
    }

private:
    static int& zaehler() {
        static int n = 0;
        return n;
    }
    std::filesystem::path pfad_;
};

inline std::string imShell(const std::string& text) {
    std::string zitiert = "'";
    for (const char c : text) {
        zitiert += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return zitiert + "'";
}

// Runs the command-line program inside the test, through the library's entry point over string
// streams: the arguments and `eingabe` as stdin. Most tests call the program this way.
inline Programmlauf aufrufen(const std::vector<std::string>& argumente,
                             const std::string& eingabe = "") {
    const std::vector<std::string_view> ansichten(argumente.begin(), argumente.end());
    std::istringstream ein(eingabe);
    std::ostringstream aus;
    std::ostringstream fehler;
    Programmlauf lauf;
    lauf.rc = brivano::rechner::ausfuehren(ansichten, ein, aus, fehler);
    lauf.aus = aus.str();
    lauf.fehler = fehler.str();
    return lauf;
}

// Starts the real executable brivano-rechner with the arguments and `eingabe` on stdin, as a
// script would: for the few checks of exit codes, pipes and files from end to end.
inline Programmlauf starten(const std::vector<std::string>& argumente,
                            const std::string& eingabe = "") {
    Testordner ordner;
    const auto ein = ordner.schreiben("stdin", eingabe);
    const auto fehler = ordner.pfad() / "stderr";
    std::string befehl = imShell(BRIVANO_RECHNER);
    for (const std::string& a : argumente) {
        befehl += " " + imShell(a);
    }
    befehl += " <" + imShell(ein.string()) + " 2>" + imShell(fehler.string());
    Programmlauf lauf;
    FILE* rohr = ::popen(befehl.c_str(), "r");
    if (rohr == nullptr) {
        return lauf;
    }
    char puffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(puffer, 1, sizeof puffer, rohr)) > 0) {
        lauf.aus.append(puffer, n);
    }
    const int status = ::pclose(rohr);
    lauf.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    lauf.fehler = ganzeDatei(fehler);
    return lauf;
}

inline std::vector<std::string> zeilenDer(const std::string& text) {
    std::vector<std::string> zeilen;
    std::string zeile;
    std::istringstream strom(text);
    while (std::getline(strom, zeile)) {
        zeilen.push_back(zeile);
    }
    return zeilen;
}
