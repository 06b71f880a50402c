#pragma once

#include <QString>

namespace brivano {

// The program's texts end their lines with a single carriage return; Qt's labels and
// message boxes break lines only at "\n".
inline QString bildschirmtext(QString text) {
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace brivano
