#pragma once

#include "export/Dateipaar.h"

#include <string>

namespace brivano::tabelle {

// The file a workbook is written into, and how it takes its target's place once complete.
//
// - It is made without a name (O_TMPFILE) in the target's folder, so that a run killed before
//   the end leaves nothing behind; where the file system cannot, under a hidden name
//   (".NAME.brivano-XXXXXXXX"), locked while it is written, which the next workbook of the same
//   target removes when no writer holds it any more. Either name fits wherever the target's
//   name fits.
// - Complete, it is put on disk (fsync) and renamed over the target in one step: a crash leaves
//   the old file or the whole new one.
// - A target that is a symlink is written through: the file it leads to is replaced, the link
//   stays. An existing target's permission bits and, where the system allows it, its owner and
//   group go to the new file; a new one gets the mode the user's umask gives. A target without
//   write permission, or one that is no regular file, is refused.
class Mappendatei {
public:
    // Throws Mappenfehler naming `ziel` as given.
    Mappendatei(std::string ziel, Dateizugriffe& zugriffe);
    ~Mappendatei();
    Mappendatei(const Mappendatei&) = delete;
    Mappendatei& operator=(const Mappendatei&) = delete;

    // Where the library writes the workbook, and the folder for its own temporary files.
    const std::string& pfad() const { return pfad_; }
    const std::string& ordner() const { return ordner_; }

    // On disk and in the target's place. Throws Mappenfehler; the file is gone then.
    void einsetzen();

    // Removes the file, once; a file put in place stays.
    void verwerfen();

private:
    [[noreturn]] void scheitern(const std::string& grund);
    void anlegen();
    void verborgenAnlegen();
    void uebrigeEntfernen() const;
    std::string verborgenerName() const;

    std::string ziel_;   // as given, for messages
    std::string ordner_; // of the file the target leads to
    std::string name_;   // its name there
    Dateizugriffe& zugriffe_;
    int ordnerFd_ = -1;
    int fd_ = -1;
    bool unbenannt_ = false; // made without a name; linked to `verborgen_` only when complete
    std::string verborgen_;  // the hidden name the file stands under, if any
    std::string stamm_;      // what every hidden name of this target begins with
    std::string pfad_;
};

} // namespace brivano::tabelle
