/*
 * Loads a translation catalogue and installs it; the application owns the translator, since
 * installing neither copies nor adopts it.
 */
#include "QtTexte.h"

#include <QCoreApplication>
#include <QTranslator>

namespace brivano {

bool qtTexteAufDeutsch(QCoreApplication& programm, const QString& ordner) {
    auto* katalog = new QTranslator(&programm);
    if (!katalog->load(QStringLiteral("qtbase_de"), ordner) ||
        !QCoreApplication::installTranslator(katalog)) {
        delete katalog;
        return false;
    }
    return true;
}

} // namespace brivano
