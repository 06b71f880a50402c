#include "Bild.h"

#include <QImageReader>
#include <QPixmapCache>

namespace brivano {

QPixmap pngBild(const QString& pfad) {
    // Read once a run: the main window and the settings dialog show the same icon.
    QPixmap bild;
    if (QPixmapCache::find(pfad, &bild)) {
        return bild;
    }
    QImageReader leser(pfad, "png");
    leser.setAutoDetectImageFormat(false);
    bild = QPixmap::fromImage(leser.read());
    QPixmapCache::insert(pfad, bild);
    return bild;
}

QIcon programmsymbol() {
    return QIcon(pngBild(QStringLiteral(":/bilder/brivano.png")));
}

} // namespace brivano
