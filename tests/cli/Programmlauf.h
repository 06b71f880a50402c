#pragma once

#include "tests/support/Exportsatz.h"
#include "tests/support/Rechnerlauf.h"
#include "tests/support/Testordner.h"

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

inline std::string imShell(const std::string& text) {
    std::string zitiert = "'";
    for (const char c : text) {
        zitiert += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return zitiert + "'";
}

// Runs the command-line program inside the test (imProzess). Most tests call the program this
// way.
inline Programmlauf aufrufen(const std::vector<std::string>& argumente,
                             const std::string& eingabe = "") {
    const std::vector<std::string_view> ansichten(argumente.begin(), argumente.end());
    return imProzess(ansichten, eingabe);
}

// Starts the real executable brivano-rechner with the arguments and `eingabe` on stdin, as a
// script would: for the few checks of exit codes, pipes and files from end to end. `umleitung`
// is shell text that redirects stdout ("> /dev/full"), `vorsatz` a command that starts the
// program ("setpriv ...").
inline Programmlauf starten(const std::vector<std::string>& argumente,
                            const std::string& eingabe = "", const std::string& umleitung = "",
                            const std::string& vorsatz = "") {
    Testordner ordner;
    const auto ein = ordner.schreiben("stdin", eingabe);
    const auto fehler = ordner.pfad() / "stderr";
    std::string befehl = vorsatz + imShell(BRIVANO_RECHNER);
    for (const std::string& a : argumente) {
        befehl += " " + imShell(a);
    }
    befehl += " <" + imShell(ein.string()) + " 2>" + imShell(fehler.string()) + " " + umleitung;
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
