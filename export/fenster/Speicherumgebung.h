#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QWidget;

namespace brivano {

// What the export asks of the user and of the system: the name prompt, the closing
// messages and the program's folder. Tests replace it, so they never wait on a dialog.
class Speicherumgebung {
public:
    virtual ~Speicherumgebung() = default;
    // The name typed into the prompt; Cancel answers with an empty text.
    virtual QString nameErfragen() = 0;
    // A message box with the information icon, or with the warning icon.
    virtual void informieren(const QString& text) = 0;
    virtual void warnen(const QString& text) = 0;
    // The folder the two files are written to, without a trailing "/".
    virtual QString ordner() const = 0;
    // Appended to the success message: nothing, or when `ordner` is not the program's folder,
    // a line of its own that names where the files went.
    virtual QString meldungszusatz(const QString& ordner) const;
};

// The folders an installed program runs from: the bin folder of the prefix the build was
// configured for, and the package's.
QStringList installierteProgrammordner();

// The program's own: Qt's prompt and message boxes over the main window, and the folder of
// the executable when the program is not installed and the user may write there (a copy of the
// program in a folder of its own keeps adding to the files it has there). An installed program
// never writes beside itself, even where it may (root may write into /usr/bin, and removing
// the package would leave the files behind); it runs from one of `installiert`. The files then
// go to the folder "Brivano" in the user's documents folder, created on the first save, as
// they do when the program's folder is read-only.
class Fensterumgebung final : public Speicherumgebung {
public:
    explicit Fensterumgebung(QWidget* hauptfenster,
                             QString programmordner = QCoreApplication::applicationDirPath(),
                             QStringList installiert = installierteProgrammordner())
        : hauptfenster_(hauptfenster), programmordner_(std::move(programmordner)),
          installiert_(std::move(installiert)) {}
    QString nameErfragen() override;
    void informieren(const QString& text) override;
    void warnen(const QString& text) override;
    QString ordner() const override;
    QString meldungszusatz(const QString& ordner) const override;

private:
    bool installiert() const;

    QWidget* hauptfenster_;
    QString programmordner_;
    QStringList installiert_;
};

} // namespace brivano
