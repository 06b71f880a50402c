#include "Anhangfehlertext.h"

#include <cerrno>

namespace brivano {

namespace {

// "5", or "0,2" for a wait shorter than whole seconds.
std::string sekunden(std::chrono::milliseconds frist) {
    const auto zehntel = frist.count() / 100;
    std::string text = std::to_string(zehntel / 10);
    if (zehntel % 10 != 0) {
        text += "," + std::to_string(zehntel % 10);
    }
    return text;
}

} // namespace

std::string fehlergrund(int fehlernummer) {
    switch (fehlernummer) {
    case ENOENT:
        return "gibt es nicht";
    case EACCES:
    case EPERM:
        return "keine Berechtigung";
    case ENOTDIR:
        return "ein Teil des Pfades ist kein Ordner";
    case ENAMETOOLONG:
        return "Name zu lang";
    case ELOOP:
        return "zu viele symbolische Verweise";
    case ENOSPC:
        return "kein Platz mehr auf dem Datenträger";
    case EDQUOT:
        return "Speicherkontingent erschöpft";
    case EROFS:
        return "Dateisystem nur lesbar";
    case EISDIR:
        return "ist ein Ordner";
    case EIO:
        return "Ein-/Ausgabefehler des Geräts";
    case EBADF:
        return "ungültiger Dateideskriptor";
    case EFBIG:
        return "Datei zu groß";
    case EOVERFLOW:
        return "Datei zu groß für dieses Programm";
    case ENXIO:
        return "kein Gerät und kein Leser dazu";
    case ENODEV:
        return "kein passendes Gerät";
    case ETXTBSY:
        return "Programmdatei in Benutzung";
    case EBUSY:
        return "belegt";
    case EEXIST:
        return "gibt es schon";
    case EINVAL:
        return "vom Dateisystem nicht unterstützt";
    case EOPNOTSUPP:
        return "vom Dateisystem nicht unterstützt";
    case EMFILE:
    case ENFILE:
        return "zu viele offene Dateien";
    case ENOMEM:
        return "zu wenig Arbeitsspeicher";
    case EAGAIN:
        return "vorübergehend nicht verfügbar";
    case EINTR:
        return "unterbrochen";
    case ENOLCK:
        return "keine Sperre mehr verfügbar";
    case ESTALE:
        return "Netzwerkdatei nicht mehr gültig";
    case EPIPE:
        return "der Empfänger hat die Verbindung geschlossen";
    case ESPIPE:
        return "nicht an einer Stelle zu lesen";
    case EFAULT:
        return "ungültige Adresse";
    case EMLINK:
        return "zu viele Verweise";
    case EXDEV:
        return "auf einem anderen Dateisystem";
    case ENOTEMPTY:
        return "Ordner nicht leer";
    case ECONNRESET:
    case ENOTCONN:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
        return "Netzwerkverbindung unterbrochen";
    default:
        return "Systemfehler " + std::to_string(fehlernummer);
    }
}

Anhangfehlerworte anhangfehlerworte(const Anhangfehler& fehler, std::chrono::milliseconds frist) {
    using Art = Anhangfehler::Art;
    Anhangfehlerworte worte{dateiname(fehler.datei), "", "", fehler.rest};
    if (fehler.fehlernummer != 0) {
        worte.grund = fehlergrund(fehler.fehlernummer);
    }
    switch (fehler.art) {
    case Art::ordner:
        worte.datei.clear();
        worte.vorgang = "der Ordner lässt sich nicht öffnen";
        break;
    case Art::gesperrt:
        worte.grund = "seit " + sekunden(frist) +
                      " Sekunden von einem anderen Programm gesperrt, das gerade anhängt";
        break;
    case Art::keineDatei:
        worte.vorgang = "ist keine gewöhnliche Datei";
        worte.grund = "ein Ordner, eine FIFO, ein Gerät oder ein Verweis ins Leere";
        break;
    case Art::oeffnen:
        worte.vorgang = "lässt sich nicht zum Anhängen öffnen";
        break;
    case Art::schreiben:
    case Art::synchronisieren:
        worte.vorgang = "Schreiben fehlgeschlagen";
        break;
    case Art::aufraeumen:
        worte.datei = anhangprotokollname;
        worte.vorgang = "lässt sich nicht entfernen";
        break;
    case Art::unfertig:
        worte.grund = "unfertiger Block eines abgebrochenen Speicherns, der sich nicht "
                      "abschneiden lässt (" +
                      worte.grund + ")";
        break;
    case Art::dieselbeDatei:
        worte.grund = "KUG.txt und ABGABEN.txt sind dieselbe Datei";
        break;
    case Art::unbeweisbar:
        worte.grund = "hinter dem Ende eines abgebrochenen Speicherns stehen Zeilen, die nicht "
                      "von ihm stammen; KUG.txt und ABGABEN.txt bleiben unverändert und werden "
                      "erst wieder beschrieben, wenn beide von Hand bis dorthin bereinigt sind "
                      "oder " +
                      std::string(anhangprotokollname) + " und das Dateiattribut " +
                      anhangprotokollattribut + " entfernt sind";
        break;
    }
    if (worte.grund.empty()) {
        worte.grund = "Ursache unbekannt";
    }
    return worte;
}

} // namespace brivano
