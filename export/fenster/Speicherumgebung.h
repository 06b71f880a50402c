#pragma once

#include "Dateianhang.h"

#include <QString>

class QWidget;

namespace brivano {

// What the export asks of the user and of the system: the name prompt, the closing
// messages and the program's folder. Tests replace it, so they never wait on a dialog.
class Speicherumgebung : public Dateizugang {
public:
    // The name typed into the prompt; Cancel answers with an empty text.
    virtual QString nameErfragen() = 0;
    // A message box with the information icon, or with the warning icon.
    virtual void informieren(const QString& text) = 0;
    virtual void warnen(const QString& text) = 0;
    // The folder the two files are written to, without a trailing "/".
    virtual QString ordner() const = 0;
};

// The program's own: Qt's prompt and message boxes over the main window, and the folder of
// the executable.
class Fensterumgebung final : public Speicherumgebung {
public:
    explicit Fensterumgebung(QWidget* hauptfenster) : hauptfenster_(hauptfenster) {}
    QString nameErfragen() override;
    void informieren(const QString& text) override;
    void warnen(const QString& text) override;
    QString ordner() const override;

private:
    QWidget* hauptfenster_;
};

} // namespace brivano
