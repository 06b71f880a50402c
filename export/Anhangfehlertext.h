#pragma once

#include "Dateipaar.h"

#include <chrono>
#include <optional>
#include <string>

namespace brivano {

// The words for an append that failed, for the window's warning and for the command line alike.
struct Anhangfehlerworte {
    std::string datei;   // the file at fault ("KUG.txt", ".brivano-anhang"); empty: the folder
    std::string vorgang; // what failed ("lässt sich nicht zum Anhängen öffnen"); may be empty
    std::string grund;   // why ("kein Platz mehr auf dem Datenträger"), never empty
    // The file that kept bytes of the failed append; none: both files are as they were.
    std::optional<Beispieldatei> rest;
};

// `frist`: how long the appender waited for the lock.
Anhangfehlerworte anhangfehlerworte(const Anhangfehler& fehler, std::chrono::milliseconds frist);

} // namespace brivano
