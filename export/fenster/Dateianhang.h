#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace brivano {

// How files are opened for appending; tests hand out a device that fails.
class Dateizugang {
public:
    virtual ~Dateizugang() = default;
    // The file opened for appending (created when missing), or nullptr when that fails.
    virtual std::unique_ptr<QFile> zumAnhaengen(const QString& pfad);
};

struct Anhang {
    QString pfad;
    QByteArray bytes;
};

// Appends every Anhang to its file, all or none: every file is opened before any is written,
// and when an open, a write or a flush fails, each file is put back as it was (shrunk to its
// old size, or removed when this call created it). Returns the index of the Anhang that
// failed, or nothing when all were written.
std::optional<std::size_t> allesAnhaengen(const std::vector<Anhang>& anhaenge,
                                          Dateizugang& dateien);

} // namespace brivano
