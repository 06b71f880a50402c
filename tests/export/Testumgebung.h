#pragma once

#include "export/fenster/Speicherumgebung.h"

#include <QFile>
#include <QStringList>

#include <functional>

// Stands in for the prompt and the message boxes: answers with a prepared name and records
// what the export would have shown. Files are real unless `geraet` hands out another device.
class Testumgebung : public brivano::Speicherumgebung {
public:
    explicit Testumgebung(QString ordnerpfad) : ordner_(std::move(ordnerpfad)) {}

    QString name;
    int gefragt = 0;
    QStringList hinweise;
    QStringList warnungen;
    // Replaces the opening of one file: gets the path, returns the device or nullptr.
    std::function<std::unique_ptr<QFile>(const QString&)> geraet;

    QString nameErfragen() override {
        ++gefragt;
        return name;
    }
    void informieren(const QString& text) override { hinweise << text; }
    void warnen(const QString& text) override { warnungen << text; }
    QString ordner() const override { return ordner_; }
    std::unique_ptr<QFile> zumAnhaengen(const QString& pfad) override {
        return geraet ? geraet(pfad) : Speicherumgebung::zumAnhaengen(pfad);
    }

private:
    QString ordner_;
};

// A real file whose writes stop short after `rest` bytes, as on a full disk; -1 when nothing
// at all can be written.
class VolleDatei : public QFile {
public:
    VolleDatei(const QString& pfad, qint64 rest) : QFile(pfad), rest_(rest) {}

protected:
    qint64 writeData(const char* daten, qint64 laenge) override {
        if (rest_ <= 0) {
            return -1;
        }
        const qint64 teil = std::min(laenge, rest_);
        rest_ -= teil;
        return QFile::writeData(daten, teil);
    }

private:
    qint64 rest_;
};
