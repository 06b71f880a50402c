#pragma once

#include <QString>

namespace brivano {

// The program's title and version numbers, handed in by the build from the project's
// name and version, so that the window title, the About dialog and the export agree.
inline QString programmtitel() {
    return QStringLiteral(BRIVANO_TITEL);
}
inline QString programmversion() {
    return QStringLiteral(BRIVANO_VERSION);
}

} // namespace brivano
