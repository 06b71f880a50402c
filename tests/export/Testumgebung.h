#pragma once

#include "export/fenster/Speicherumgebung.h"

#include <QStringList>

// Stands in for the prompt and the message boxes: answers with a prepared name and records
// what the export would have shown.
class Testumgebung : public brivano::Speicherumgebung {
public:
    explicit Testumgebung(QString ordnerpfad) : ordner_(std::move(ordnerpfad)) {}

    QString name;
    int gefragt = 0;
    QStringList hinweise;
    QStringList warnungen;

    QString nameErfragen() override {
        ++gefragt;
        return name;
    }
    void informieren(const QString& text) override { hinweise << text; }
    void warnen(const QString& text) override { warnungen << text; }
    QString ordner() const override { return ordner_; }

private:
    QString ordner_;
};
