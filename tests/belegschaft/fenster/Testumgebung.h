#pragma once

#include "belegschaft/fenster/Listenumgebung.h"
#include "export/fenster/Speicherumgebung.h"

#include <QPrinter>
#include <QStringList>

// Answers the window's dialogs and records its messages; the list opened is `datei`.
class Testlistenumgebung : public brivano::Listenumgebung {
public:
    QString datei;      // what "Belegschaft…" opens; empty: Cancel
    QString mappe;      // the path the workbook's save dialog returns; empty: Cancel
    QString pdf;        // the path the PDF's save dialog returns; empty: Cancel
    QString druckdatei; // the printer writes this PDF file; empty: Cancel
    int gefragt = 0;    // how often a list was asked for
    QStringList vorschlaege;
    QStringList meldungen;
    QStringList warnungen;

    QString belegschaftWaehlen(QWidget*) override {
        ++gefragt;
        return datei;
    }
    QString mappePfadWaehlen(QWidget*, const QString& vorschlag) override {
        vorschlaege << vorschlag;
        return mappe;
    }
    void informieren(QWidget*, const QString& text) override { meldungen << text; }
    QString pdfPfadWaehlen(QWidget*, const QString& vorschlag) override {
        vorschlaege << vorschlag;
        return pdf;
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
    QDate heute() const override { return QDate(2009, 3, 31); }
};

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
