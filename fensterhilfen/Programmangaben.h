#pragma once

#include "fensterhilfen/Version.h"

#include <QString>

namespace brivano {

// The program's title and version numbers as the windows show them, from the version
// information the build generates, so that the window title, the About dialog and the export
// agree.
inline QString programmtitel() {
    return QString::fromUtf8(version::Produkt);
}
inline QString programmversion() {
    return QStringLiteral("%1.%2.%3")
        .arg(version::Major)
        .arg(version::Minor)
        .arg(version::Revision);
}

} // namespace brivano
