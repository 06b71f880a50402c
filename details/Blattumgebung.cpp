/*
 * Answers what printing and saving need to ask with Qt's modal dialogs, which block until the user
 * closes them, and with the system clock.
 */
#include "Blattumgebung.h"

#include "fensterhilfen/Programmangaben.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace brivano {

QString Fensterblattumgebung::pdfPfadWaehlen(QWidget* fenster, const QString& vorschlag) {
    // Cancelling returns an empty string; Qt itself asks before an existing file is overwritten.
    return QFileDialog::getSaveFileName(fenster, QStringLiteral("Als PDF speichern"), vorschlag,
                                        QStringLiteral("PDF-Dateien (*.pdf)"));
}

bool Fensterblattumgebung::druckerWaehlen(QWidget* fenster, QPrinter& drucker) {
    QPrintDialog dialog(&drucker, fenster);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    return dialog.exec() == QDialog::Accepted;
}

void Fensterblattumgebung::warnen(QWidget* fenster, const QString& text) {
    QMessageBox::warning(fenster, programmtitel(), text);
}

QDate Fensterblattumgebung::heute() const {
    return QDate::currentDate();
}

} // namespace brivano
