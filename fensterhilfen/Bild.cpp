#include "Bild.h"

#include <QImageReader>

namespace brivano {

QPixmap pngBild(const QString& pfad) {
    QImageReader leser(pfad, "png");
    leser.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(leser.read());
}

QIcon programmsymbol() {
    return QIcon(pngBild(QStringLiteral(":/bilder/brivano.png")));
}

} // namespace brivano
