/*
 * Appends to several files in two passes: the first opens each one and notes whether it existed
 * and how long it was, the second writes and flushes. A failure in either pass hands the files
 * opened so far to one rollback that works from those notes.
 */
#include "Dateianhang.h"

#include <QFileInfo>

namespace brivano {

std::unique_ptr<QFile> Dateizugang::zumAnhaengen(const QString& pfad) {
    auto datei = std::make_unique<QFile>(pfad);
    // Append keeps the existing content; WriteOnly alone would truncate the file.
    if (!datei->open(QIODevice::WriteOnly | QIODevice::Append)) {
        return nullptr;
    }
    return datei;
}

namespace {

struct OffeneDatei {
    std::unique_ptr<QFile> datei;
    bool neu;           // created by this call
    qint64 alteGroesse; // size before this call
};

// Closing first lets a buffered remainder reach the disk before the file is shrunk.
void zuruecksetzen(std::vector<OffeneDatei>& offen) {
    for (OffeneDatei& o : offen) {
        const QString name = o.datei->fileName();
        o.datei->close();
        if (o.neu) {
            QFile::remove(name);
        } else {
            QFile::resize(name, o.alteGroesse);
        }
    }
}

} // namespace

std::optional<std::size_t> allesAnhaengen(const std::vector<Anhang>& anhaenge,
                                          Dateizugang& dateien) {
    std::vector<OffeneDatei> offen;
    for (std::size_t i = 0; i < anhaenge.size(); ++i) {
        // Must come before the open, which creates a missing file and would make it look old.
        const bool neu = !QFileInfo::exists(anhaenge[i].pfad);
        std::unique_ptr<QFile> datei = dateien.zumAnhaengen(anhaenge[i].pfad);
        if (!datei) {
            zuruecksetzen(offen);
            return i;
        }
        const qint64 groesse = datei->size();
        offen.push_back({std::move(datei), neu, groesse});
    }
    for (std::size_t i = 0; i < anhaenge.size(); ++i) {
        QFile& datei = *offen[i].datei;
        // QFile buffers, so a full disk may show only at the flush. If 25 of 40 bytes reach a file
        // of 100, the rollback cuts it from 125 to 100.
        if (datei.write(anhaenge[i].bytes) != anhaenge[i].bytes.size() || !datei.flush()) {
            zuruecksetzen(offen);
            return i;
        }
    }
    for (OffeneDatei& o : offen) {
        o.datei->close();
    }
    return std::nullopt;
}

} // namespace brivano
