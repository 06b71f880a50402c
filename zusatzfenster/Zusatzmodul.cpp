/*
 * Locates the module on disk and wraps a module path in a Zusatzfabrik. Making the factory loads
 * nothing; the module is loaded and its function called when the factory runs, so a bad or empty
 * path shows up only then, as a std::runtime_error.
 */
#include "Zusatzmodul.h"

#include "Modulfunktion.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <memory>
#include <stdexcept>

namespace brivano {

namespace {

bool vorhanden(const QString& pfad) {
    return !pfad.isEmpty() && QFileInfo(pfad).isFile();
}

[[noreturn]] void nichtLadbar(const QString& pfad) {
    const QString modul =
        pfad.isEmpty() ? QStringLiteral(BRIVANO_MODULNAME) : QDir::toNativeSeparators(pfad);
    throw std::runtime_error(
        QStringLiteral("Die Fenster \"Details\" und \"Belegschaft\" lassen sich nicht laden: %1 "
                       "fehlt oder ist unbrauchbar.")
            .arg(modul)
            .toStdString());
}

} // namespace

// The first existing file wins: beside the program, then installed, then build tree. A program
// /x/bin/p looks from /x/bin/.. first. Empty when none exists.
QString zusatzmodul(const QString& programm) {
    const QString neben = QFileInfo(programm).absolutePath() +
                          QStringLiteral("/../" BRIVANO_MODULORDNER_RELATIV "/" BRIVANO_MODULNAME);
    if (!programm.isEmpty() && vorhanden(neben)) {
        return QDir::cleanPath(neben);
    }
    if (vorhanden(QStringLiteral(BRIVANO_MODUL_INSTALLIERT))) {
        return QStringLiteral(BRIVANO_MODUL_INSTALLIERT);
    }
    // The build tree's own only for a program of that tree: an installed program never loads
    // what a build folder happens to hold.
    if (programm.startsWith(QStringLiteral(BRIVANO_BAUBAUM "/")) &&
        vorhanden(QStringLiteral(BRIVANO_MODUL_BAUBAUM))) {
        return QStringLiteral(BRIVANO_MODUL_BAUBAUM);
    }
    return {};
}

Zusatzfabrik modulfabrik(QString pfad) {
    return [pfad = std::move(pfad)](const Zusatzumgebung& umgebung) {
        QLibrary modul(pfad);
        const auto funktion = reinterpret_cast<Modulfunktion>(modul.resolve(modulfunktionsname));
        // A module that does not load, a missing function and a failed construction all end as
        // nullptr, hence in the same error.
        Zusatzfenster* fenster = funktion != nullptr ? funktion(&umgebung) : nullptr;
        if (fenster == nullptr) {
            nichtLadbar(pfad);
        }
        // The QLibrary going out of scope does not unload the module, so the window's code stays
        // mapped.
        return std::unique_ptr<Zusatzfenster>(fenster);
    };
}

} // namespace brivano
