#pragma once

#include "export/fenster/Speicherumgebung.h"

#include <QDate>
#include <QPrinter>
#include <QString>
#include <QStringList>

// The folder of "Beispiel speichern"; nothing else of the export is asked here.
class Testspeicher : public brivano::Speicherumgebung {
public:
    explicit Testspeicher(QString ordner) : ordner_(std::move(ordner)) {}
    QString nameErfragen() override { return {}; }
    void informieren(const QString&) override {}
    void warnen(const QString&) override {}
    QString ordner() const override { return ordner_; }

private:
    QString ordner_;
};

// Answers the save and print dialogs of a printable sheet (a Blattumgebung, or a seam built on
// one), records the proposals and warnings; a fixed date.
template <class Umgebung> class Testblattart : public Umgebung {
public:
    QString antwort;    // the path the PDF's save dialog returns; empty: Cancel
    QString druckdatei; // the printer writes this PDF file; empty: Cancel
    QDate datum{2009, 3, 2};
    QStringList vorschlaege;
    QStringList warnungen;

    QString pdfPfadWaehlen(QWidget*, const QString& vorschlag) override {
        vorschlaege << vorschlag;
        return antwort;
    }
    bool druckerWaehlen(QWidget*, QPrinter& drucker) override {
        if (druckdatei.isEmpty()) {
            return false;
        }
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(druckdatei);
        return true;
    }
    void warnen(QWidget*, const QString& text) override { warnungen << text; }
    QDate heute() const override { return datum; }
};
