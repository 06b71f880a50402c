#pragma once

#include <QLibraryInfo>
#include <QString>

class QCoreApplication;

namespace brivano {

// Qt's own texts (the buttons of prompts and message boxes, the context menus of text fields)
// in German, whatever the system's language: the program speaks German only. Installs Qt's
// German catalogue "qtbase_de.qm" from `ordner` into `programm`. Returns false when it cannot
// be loaded; the program then runs on with Qt's English texts.
bool qtTexteAufDeutsch(QCoreApplication& programm,
                       const QString& ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace brivano
