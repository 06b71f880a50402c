/*
 * Puts the questions of the list windows to the user through Qt's file dialogs and message box,
 * each of which returns only once answered. Cancelling a file dialog gives an empty string, which
 * is handed on unchanged.
 */
#include "Listenumgebung.h"

#include <QFileDialog>
#include <QMessageBox>

namespace brivano {

QString Fensterlistenumgebung::belegschaftWaehlen(QWidget* fenster) {
    return QFileDialog::getOpenFileName(
        fenster, QStringLiteral("Belegschaft öffnen"), QString(),
        QStringLiteral("Tabellen (*.xlsx *.ods *.csv *.tsv *.txt);;Alle Dateien (*)"));
}

// The name may come back without .xlsx; the callers append it.
QString Fensterlistenumgebung::mappePfadWaehlen(QWidget* fenster, const QString& vorschlag) {
    return QFileDialog::getSaveFileName(fenster, QStringLiteral("Als Tabelle speichern"), vorschlag,
                                        QStringLiteral("Excel-Arbeitsmappe (*.xlsx)"));
}

void Fensterlistenumgebung::informieren(QWidget* fenster, const QString& text) {
    QMessageBox::information(fenster, QStringLiteral("Belegschaft"), text);
}

} // namespace brivano
