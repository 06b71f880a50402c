#pragma once

#include "details/Blattumgebung.h"

#include <QString>

namespace brivano {

// What the window "Belegschaft" asks of the user and of the system besides printing: the file
// to open, where the workbook goes, and a message. Tests replace it, so they never wait on a
// dialog.
class Listenumgebung : public Blattumgebung {
public:
    // The chosen list, empty when the user cancels.
    virtual QString belegschaftWaehlen(QWidget* fenster) = 0;
    // The path chosen for the workbook, proposing `vorschlag`; empty when the user cancels.
    virtual QString mappePfadWaehlen(QWidget* fenster, const QString& vorschlag) = 0;
    virtual void informieren(QWidget* fenster, const QString& text) = 0;
};

// The program's own: Qt's file dialogs and message boxes, the sheet's print dialog and date.
class Fensterlistenumgebung final : public Listenumgebung {
public:
    QString belegschaftWaehlen(QWidget* fenster) override;
    QString mappePfadWaehlen(QWidget* fenster, const QString& vorschlag) override;
    void informieren(QWidget* fenster, const QString& text) override;
    QString pdfPfadWaehlen(QWidget* fenster, const QString& vorschlag) override {
        return blatt_.pdfPfadWaehlen(fenster, vorschlag);
    }
    bool druckerWaehlen(QWidget* fenster, QPrinter& drucker) override {
        return blatt_.druckerWaehlen(fenster, drucker);
    }
    void warnen(QWidget* fenster, const QString& text) override { blatt_.warnen(fenster, text); }
    QDate heute() const override { return blatt_.heute(); }

private:
    Fensterblattumgebung blatt_;
};

} // namespace brivano
