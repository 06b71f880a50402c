/*
 * Turns an error number into a fixed German phrase through one switch, without state and without
 * reading errno itself, so the caller has to pass a value saved before another call overwrites it.
 */
#include "Fehlergrund.h"

#include <cerrno>

namespace brivano {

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
    // Unlike EFBIG, where a size limit is exceeded, this means that a size or offset does not fit
    // the type the program was built with.
    case EOVERFLOW:
        return "Datei zu groß für dieses Programm";
    // Opening a FIFO for writing with O_NONBLOCK also fails this way while nobody reads it, hence
    // the second half of the text.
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
    // On Linux EWOULDBLOCK has the same value, so a case of its own would be a duplicate label and
    // not compile.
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
    // Comes from seeking or reading at an offset on a pipe, FIFO or socket.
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
    // Zero lands here too and gives "Systemfehler 0", not an empty text.
    default:
        return "Systemfehler " + std::to_string(fehlernummer);
    }
}

} // namespace brivano
