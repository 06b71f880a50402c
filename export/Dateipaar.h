#pragma once

#include "Dateiformat.h"

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brivano {

// The system calls with which the appender changes KUG.txt and ABGABEN.txt, and how long it
// waits for the lock; and those that put a workbook in place. Tests replace them to fail as a
// full disk, a device error or a crash.
class Dateizugriffe {
public:
    virtual ~Dateizugriffe() = default;
    // openat(2) of the file `datei` in the open folder `ordner`.
    virtual int oeffnen(Beispieldatei datei, int ordner, const char* name, int flags, mode_t modus);
    // write(2), fsync(2) and ftruncate(2) on the open file of `datei`.
    virtual ssize_t schreiben(Beispieldatei datei, int fd, const char* daten, std::size_t laenge);
    virtual int synchronisieren(Beispieldatei datei, int fd);
    virtual int kuerzen(Beispieldatei datei, int fd, off_t laenge);
    // fsync(2) of a finished workbook and renameat(2) of it into its target's place, in the
    // folder `ordner`.
    virtual int mappeSynchronisieren(int fd);
    virtual int mappeUmbenennen(int ordner, const char* von, const char* nach);
    // fsetxattr(2) of the crash record on the open file of `datei`, and openat(2) of its copy in
    // the open folder `ordner`.
    virtual int protokollSetzen(Beispieldatei datei, int fd, std::string_view text);
    virtual int protokollkopieOeffnen(int ordner, const char* name, int flags, mode_t modus);
    virtual std::chrono::milliseconds sperrfrist() const { return std::chrono::seconds(5); }
};

Dateizugriffe& systemzugriffe();

// The record an append leaves on both files (an extended attribute of each, so that every path
// to them finds it) and, where it creates a file or a file takes no attribute, as a file in the
// folders that hold them, until both files are whole again.
inline constexpr const char* anhangprotokollname = ".brivano-anhang";
inline constexpr const char* anhangprotokollattribut = "user.brivano-anhang";

// Why an append wrote nothing.
struct Anhangfehler {
    enum class Art {
        ordner,          // the folder cannot be opened (missing, not to be entered, name too long)
        gesperrt,        // another writer held the lock for the whole of sperrfrist()
        keineDatei,      // a folder, FIFO, device or dangling symlink stands under the name
        oeffnen,         // the file cannot be opened or created
        schreiben,       // a write failed: disk full, no permission, a device error
        synchronisieren, // the data did not reach the disk (fsync failed)
        aufraeumen,      // the record of an aborted append cannot be removed
        // The unfinished block of an aborted append cannot be cut off `datei` (it cannot be
        // opened for it, or the cut fails, as on an append-only file): the record stays, and
        // nothing is written on top of the unpaired rows until the cut succeeds.
        unfertig,
        dieselbeDatei, // KUG.txt and ABGABEN.txt are one file (a hard link or a symlink)
        // After the end the record of an aborted append names, `datei` holds bytes that cannot
        // be proven to be that append's unfinished block (another program appended by hand):
        // nothing is cut, nothing written, and the record stays until the files are put right.
        unbeweisbar,
    };
    Art art;
    Beispieldatei datei = Beispieldatei::kug; // the file at fault; KUG.txt for the folder
    int fehlernummer = 0;                     // errno; 0 for a timeout or a file of the wrong type
    // A file that still holds bytes of this append, because they could not be cut off again
    // (the cut failed, or another program appended behind them without the lock). None: both
    // files are byte for byte as before.
    std::optional<Beispieldatei> rest;
};

// What the appender found that the user should hear of, once per Dateipaar.
struct Anhanghinweise {
    bool andereKodierung = false;    // KUG.txt holds text in another encoding than is written
    bool unfertigesEntfernt = false; // the unfinished part of an aborted append was removed
    // No crash record could be made (the file system takes no attribute on the files and the
    // folder no new name): a crash during this save could leave the two files unpaired.
    bool ohneProtokoll = false;
};

// KUG.txt and ABGABEN.txt of one folder, appended to together. Each append is one block: the
// rows of both files, one per example in each, in the same order.
//
// - Locks (flock on each folder that really holds KUG.txt or ABGABEN.txt, after following
//   symlinks, and on each of the two files themselves, all in one order by device and inode)
//   are held from the look at the files to the last write, so parallel writers never write a
//   header line twice nor mix the rows of two blocks, also when they reach the pair, or one of
//   its files, through symlinks, hard links or bind mounts from different folders.
// - Only the presence of KUG.txt decides about header lines: when it is missing, both files get
//   their header line first, ABGABEN.txt whether it exists or not.
// - An existing file that does not end with a line end gets one before the new rows; a file
//   that is not empty and cannot be read (write-only) is refused, as its last byte is unknown.
// - Only regular files (or symlinks to them) are written; nothing else is ever created over or
//   removed.
// - Both files or neither: after a failure each file is cut back to where this append began (or
//   removed when this append created it). Before it writes, an append leaves a small record on
//   both files (the attribute "user.brivano-anhang"; a copy ".brivano-anhang" in the folders
//   that hold them where a file is created or takes no attribute) of where both files ended,
//   how long the block is and a check value of every page it fills. The next append that finds
//   it (after a crash), through whichever path, takes the locks of the folders and files it
//   names and cuts both files back to those ends, but only what the check values prove to be
//   the unfinished block: anything else behind the old end is left and the files are refused
//   (Art::unbeweisbar). Each cut is checked before the record goes, so a block is in both
//   files or in neither, no line is torn, and a crash during that repair leaves it to the next.
// - One Dateipaar appending many blocks (a batch) keeps both files, the locks' files and
//   folders open and overwrites its record block by block, so a block costs its locks, a look
//   at both names, the record and its two writes; the record of its last block goes when the
//   Dateipaar does.
class Dateipaar {
public:
    Dateipaar(std::string ordner, Dateiformat format, Dateizugriffe& zugriffe = systemzugriffe());
    // Removes the record of the last block, under the locks, where it is still this one's.
    ~Dateipaar();
    Dateipaar(const Dateipaar&) = delete;
    Dateipaar& operator=(const Dateipaar&) = delete;

    // Appends one block, encoded in the format given; `synchron`: on disk (fsync) before it
    // returns. Nothing when it succeeded.
    std::optional<Anhangfehler> anhaengen(std::string_view kugZeilen,
                                          std::string_view abgabenZeilen, bool synchron);

    // Reads both files whole, under the same lock, after the remains of an aborted append are
    // cut off, so that they are read as no other writer has them half-written. A missing file
    // reads as empty. Nothing when it succeeded; Art::oeffnen also for a failed read.
    std::optional<Anhangfehler> lesen(std::string& kug, std::string& abgaben);

    const Anhanghinweise& hinweise() const { return hinweise_; }

    // One file in the record of an append: whether the append creates it, its inode (0 while
    // not yet created), its size before the append, how many bytes the append puts behind it,
    // and the check values of those bytes: one per piece between the page boundaries of the
    // file (`abschnitt` bytes apart) that the block crosses, since a write stopped by kill -9
    // ends at one of them. Records of earlier versions carry none (`geprueft` false).
    struct Zeilenstand {
        bool neu = false;
        unsigned long long inode = 0;
        long long groesse = 0;
        long long geplant = 0;
        bool geprueft = false;
        unsigned long long abschnitt = 0;
        std::vector<unsigned long long> pruefwerte;
    };

private:
    struct Offen;
    class Sperre;
    struct Sitzung;
    std::optional<Anhangfehler> beginnen();
    std::optional<Anhangfehler> aufraeumen(std::chrono::steady_clock::time_point ende,
                                           bool& repariert);
    std::optional<Anhangfehler> dateiLesen(Beispieldatei datei, std::string& inhalt);
    std::optional<Anhangfehler> vorhandeneOeffnen(Offen& datei);
    void kodierungPruefen(const Offen& kug);
    std::optional<Anhangfehler> ausfuehren(bool synchron);
    void zuruecknehmen(Anhangfehler& fehler);
    void entsperren();

    std::string ordner_;
    Dateiformat format_;
    Dateizugriffe& zugriffe_;
    int ordnerFd_ = -1;
    std::string echterOrdner_; // the folder's real path, after following symlinks
    bool kodierungGeprueft_ = false;
    Anhanghinweise hinweise_;
    std::unique_ptr<Sitzung> sitzung_; // kept from block to block, unlocked in between
    std::unique_ptr<Offen> offen_[2];  // KUG.txt and ABGABEN.txt, kept open likewise
    bool ohneAttribut_ = false;        // the files took no record: copies in the folders
    std::string eigenesProtokoll_;     // the record of this one's last block, left on the files
};

// The notes as the user reads them, one sentence each.
std::vector<std::string> hinweistexte(const Anhanghinweise& hinweise, Dateiformat format);

} // namespace brivano
