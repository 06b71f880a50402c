#include "Beispielspeichern.h"

#include "export/Beispieldateien.h"

#include <QFileInfo>

namespace brivano {

namespace {

QByteArray bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void beispielSpeichern(const Rechnung& rechnung, const Steuereinstellungen& einstellungen,
                       const Abgaben& abgaben, Speicherumgebung& umgebung) {
    if (!rechnung.vollstaendig) {
        umgebung.informieren(
            QStringLiteral("Die Berechnung ist unvollständig, es wurde nichts gespeichert."));
        return;
    }
    const std::string name = beispielName(umgebung.nameErfragen().toStdString());
    const Beispiel beispiel{name, rechnung, einstellungen, abgaben};

    const QString ordner = umgebung.ordner();
    const QString kugPfad = ordner + QStringLiteral("/KUG.txt");
    const QString abgabenPfad = ordner + QStringLiteral("/ABGABEN.txt");
    const Beispielanhang anhang = beispielAnhang(beispiel, QFileInfo::exists(kugPfad));

    const std::vector<Anhang> anhaenge{{kugPfad, bytes(anhang.kug)},
                                       {abgabenPfad, bytes(anhang.abgaben)}};
    if (const auto fehler = allesAnhaengen(anhaenge, umgebung)) {
        const QString datei = QFileInfo(anhaenge[*fehler].pfad).fileName();
        umgebung.warnen(QStringLiteral("Die Datei ") + datei + QStringLiteral(" konnte unter ") +
                        ordner + QStringLiteral(" nicht geschrieben werden.\r\r") +
                        QStringLiteral("Es wurde nichts gespeichert."));
        return;
    }
    umgebung.informieren(QStringLiteral("Die Dateien Abgaben.txt und KUG.txt wurden unter ") +
                         ordner + QStringLiteral(" abgespeichert\r\r") +
                         QStringLiteral("Zur weiteren Verarbeitung können sie in Excel "
                                        "importiert werden.") +
                         umgebung.meldungszusatz(ordner));
}

} // namespace brivano
