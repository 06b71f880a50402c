#pragma once

#include "belegschaft/fenster/Listenumgebung.h"
#include "tests/support/Testblatt.h"

#include <QStringList>

// Answers the window's dialogs and records its messages; the list opened is `datei`. The PDF's
// save dialog returns `antwort`.
class Testlistenumgebung : public Testblattart<brivano::Listenumgebung> {
public:
    QString datei;   // what "Belegschaft…" opens; empty: Cancel
    QString mappe;   // the path the workbook's save dialog returns; empty: Cancel
    int gefragt = 0; // how often a list was asked for
    QStringList meldungen;

    Testlistenumgebung() { datum = QDate(2009, 3, 31); }

    QString belegschaftWaehlen(QWidget*) override {
        ++gefragt;
        return datei;
    }
    QString mappePfadWaehlen(QWidget*, const QString& vorschlag) override {
        vorschlaege << vorschlag;
        return mappe;
    }
    void informieren(QWidget*, const QString& text) override { meldungen << text; }
};
