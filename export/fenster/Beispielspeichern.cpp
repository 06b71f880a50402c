/*
 * Turns one completed calculation into a data line for each of two files, appends both through one
 * Dateipaar and reports the outcome in a message box. Both lines stand in memory before the folder
 * is even asked for. The messages break lines with "\r", which Fensterumgebung turns into "\n" for
 * Qt.
 */
#include "Beispielspeichern.h"

#include "export/Anhangfehlertext.h"
#include "export/Dateiformat.h"

#include <QFile>

namespace brivano {

namespace {

QString warnung(const Anhangfehler& fehler, const QString& ordner,
                std::chrono::milliseconds frist) {
    QString text = QStringLiteral("Die Datei ") + QString::fromUtf8(dateiname(fehler.datei)) +
                   QStringLiteral(" konnte unter ") + ordner +
                   QStringLiteral(" nicht geschrieben werden.\rGrund: ") +
                   QString::fromStdString(anhangfehlerworte(fehler, frist).grund) +
                   QStringLiteral("\r\r");
    // A set `rest` names a file that still holds part of the record, so this text must not go on
    // to claim that nothing was saved.
    if (fehler.rest) {
        return text + QStringLiteral("In ") + QString::fromUtf8(dateiname(*fehler.rest)) +
               QStringLiteral(" blieb ein Teil des Beispiels stehen, der sich nicht wieder "
                              "entfernen ließ.");
    }
    return text + QStringLiteral("Es wurde nichts gespeichert.");
}

} // namespace

void beispielSpeichern(const Rechnung& rechnung, const Steuereinstellungen& einstellungen,
                       const Abgaben& abgaben, Speicherumgebung& umgebung,
                       Dateizugriffe& zugriffe) {
    // Tested before the prompt, so nobody types a name for a record that is not going to be
    // written.
    if (!rechnung.vollstaendig) {
        umgebung.informieren(
            QStringLiteral("Die Berechnung ist unvollständig, es wurde nichts gespeichert."));
        return;
    }
    // Cancel arrives here as an empty text and does not end the save; beispielName gets it like
    // any typed name.
    const std::string name = beispielName(umgebung.nameErfragen().toStdString());
    const Beispiel beispiel{name, rechnung, einstellungen, abgaben};
    const Dateiformat format; // the program's own: Windows-1252, CR LF
    std::string kug;
    std::string abgabenZeile;
    datenzeileAnhaengen(kug, Beispieldatei::kug, beispiel, format);
    datenzeileAnhaengen(abgabenZeile, Beispieldatei::abgaben, beispiel, format);

    // Asked once and kept: the call may create the folder, and the messages must name the one the
    // files went to.
    const QString ordner = umgebung.ordner();
    Dateipaar dateien(QFile::encodeName(ordner).toStdString(), format, zugriffe);
    // A value here means failure; an empty optional is success.
    if (const auto fehler = dateien.anhaengen(kug, abgabenZeile, true)) {
        umgebung.warnen(warnung(*fehler, ordner, zugriffe.sperrfrist()));
        return;
    }
    QString text = QStringLiteral("Die Dateien Abgaben.txt und KUG.txt wurden unter ") + ordner +
                   QStringLiteral(" abgespeichert\r\r") +
                   QStringLiteral("Zur weiteren Verarbeitung können sie in Excel "
                                  "importiert werden.") +
                   umgebung.meldungszusatz(ordner);
    for (const std::string& hinweis : hinweistexte(dateien.hinweise(), format)) {
        text += QStringLiteral("\r\r") + QString::fromStdString(hinweis);
    }
    umgebung.informieren(text);
}

} // namespace brivano
