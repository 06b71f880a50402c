#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace brivano {

// A PNG of the program's resources, read as PNG. Left to guess a file's format, Qt's reader
// loads every image-format plugin installed to ask each whether it reads the file; the PNG
// reader is built in, and the windows' own pictures are all PNGs.
QPixmap pngBild(const QString& pfad);

// The program's window icon, for every window of its own.
QIcon programmsymbol();

} // namespace brivano
