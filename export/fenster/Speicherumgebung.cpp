/*
 * Implements the save dialogs on Qt and decides where the files go. The folder is the program's
 * own only if that is writable and not an installed location; otherwise it is one under the user's
 * documents. The sentence added to the success message derives its reason from the same
 * installation test, so the two must change together.
 */
#include "Speicherumgebung.h"

#include "export/fenster/Installation.h"
#include "fensterhilfen/Bildschirmtext.h"
#include "fensterhilfen/Fenstergroesse.h"
#include "fensterhilfen/Programmangaben.h"

#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QStandardPaths>

#include <algorithm>

namespace brivano {

QString Fensterumgebung::nameErfragen() {
    QInputDialog frage(hauptfenster_);
    frage.setWindowTitle(QStringLiteral("Datenspeicherung"));
    frage.setLabelText(QStringLiteral("Bitte eine Namen eingeben!"));
    // Measures the title and the layout's size hint, so it has to follow the two texts above.
    titelPlatz(frage);
    // Cancel and OK on an empty field give the caller the same empty text.
    return frage.exec() == QDialog::Accepted ? frage.textValue() : QString();
}

void Fensterumgebung::informieren(const QString& text) {
    QMessageBox::information(hauptfenster_, programmtitel(), bildschirmtext(text));
}

void Fensterumgebung::warnen(const QString& text) {
    QMessageBox::warning(hauptfenster_, programmtitel(), bildschirmtext(text));
}

QString Speicherumgebung::meldungszusatz(const QString&) const {
    return {};
}

QStringList installierteProgrammordner() {
    QStringList ordner;
    for (const char* pfad : installation::programmordner) {
        ordner << QString::fromUtf8(pfad);
    }
    return ordner;
}

// Compared as the file system resolves them, so that /bin/brivano on a system whose /bin
// links to /usr/bin counts as installed too.
bool Fensterumgebung::installiert() const {
    // canonicalFilePath is empty for a path that does not exist. Without the isEmpty test below, a
    // missing program folder would equal any missing entry of the list and count as installed.
    const QString hier = QFileInfo(programmordner_).canonicalFilePath();
    return !hier.isEmpty() &&
           std::any_of(installiert_.begin(), installiert_.end(), [&hier](const QString& ordner) {
               return QFileInfo(ordner).canonicalFilePath() == hier;
           });
}

QString Fensterumgebung::ordner() const {
    // Being installed outweighs being writable: root running from /usr/bin still gets the
    // documents folder.
    if (!installiert() && QFileInfo(programmordner_).isWritable()) {
        return programmordner_;
    }
    const QString ausweich =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QStringLiteral("Brivano"));
    // A folder that cannot be made shows in the warning when the files cannot be written.
    QDir().mkpath(ausweich);
    // Returned whether or not mkpath succeeded, so callers cannot take the folder's existence for
    // granted.
    return ausweich;
}

// Expects the value ordner() returned, since a plain string comparison tells whether the files
// went elsewhere.
QString Fensterumgebung::meldungszusatz(const QString& ordner) const {
    if (ordner == programmordner_) {
        return {};
    }
    // ordner() leaves the program's folder for two reasons only, so when it is not installed, it
    // was not writable.
    const QString grund = installiert() ? QStringLiteral("Das Programm ist installiert")
                                        : QStringLiteral("Der Ordner des Programms ist "
                                                         "schreibgeschützt");
    return QStringLiteral("\r\r") + grund +
           QStringLiteral(", daher liegen die Dateien in Ihrem Dokumentenordner unter ") + ordner;
}

} // namespace brivano
