#pragma once

#include <QDate>
#include <QString>

class QPrinter;
class QWidget;

namespace brivano {

// What printing and saving the sheet ask of the user and of the system: the save dialog, the
// print dialog, a warning and today's date. Tests replace it, so they never wait on a dialog.
class Blattumgebung {
public:
    virtual ~Blattumgebung() = default;
    // The path chosen in a save dialog that proposes `vorschlag` (a whole path); empty when
    // the user cancels.
    virtual QString pdfPfadWaehlen(QWidget* fenster, const QString& vorschlag) = 0;
    // Lets the user choose and set up `drucker`; false when the user cancels.
    virtual bool druckerWaehlen(QWidget* fenster, QPrinter& drucker) = 0;
    virtual void warnen(QWidget* fenster, const QString& text) = 0;
    virtual QDate heute() const = 0;
};

// The program's own: Qt's file and print dialogs, a message box, the system's date.
class Fensterblattumgebung final : public Blattumgebung {
public:
    QString pdfPfadWaehlen(QWidget* fenster, const QString& vorschlag) override;
    bool druckerWaehlen(QWidget* fenster, QPrinter& drucker) override;
    void warnen(QWidget* fenster, const QString& text) override;
    QDate heute() const override;
};

} // namespace brivano
