#include "Speicherumgebung.h"

#include "fensterhilfen/Bildschirmtext.h"
#include "fensterhilfen/Fenstergroesse.h"
#include "fensterhilfen/Programmangaben.h"

#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QStandardPaths>

namespace brivano {

QString Fensterumgebung::nameErfragen() {
    QInputDialog frage(hauptfenster_);
    frage.setWindowTitle(QStringLiteral("Datenspeicherung"));
    frage.setLabelText(QStringLiteral("Bitte eine Namen eingeben!"));
    titelPlatz(frage);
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

QString Fensterumgebung::ordner() const {
    if (QFileInfo(programmordner_).isWritable()) {
        return programmordner_;
    }
    const QString ausweich =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QStringLiteral("Brivano"));
    // A folder that cannot be made shows in the warning when the files cannot be written.
    QDir().mkpath(ausweich);
    return ausweich;
}

QString Fensterumgebung::meldungszusatz(const QString& ordner) const {
    if (ordner == programmordner_) {
        return {};
    }
    return QStringLiteral("\r\rDer Ordner des Programms ist schreibgeschützt, daher liegen die "
                          "Dateien in Ihrem Dokumentenordner unter ") +
           ordner;
}

} // namespace brivano
