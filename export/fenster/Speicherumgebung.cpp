#include "Speicherumgebung.h"

#include "fensterhilfen/Bildschirmtext.h"
#include "fensterhilfen/Programmangaben.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace brivano {

QString Fensterumgebung::nameErfragen() {
    return QInputDialog::getText(hauptfenster_, QStringLiteral("Datenspeicherung"),
                                 QStringLiteral("Bitte eine Namen eingeben!"));
}

void Fensterumgebung::informieren(const QString& text) {
    QMessageBox::information(hauptfenster_, programmtitel(), bildschirmtext(text));
}

void Fensterumgebung::warnen(const QString& text) {
    QMessageBox::warning(hauptfenster_, programmtitel(), bildschirmtext(text));
}

QString Fensterumgebung::ordner() const {
    return QCoreApplication::applicationDirPath();
}

} // namespace brivano
