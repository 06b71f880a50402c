#pragma once

#include <QString>

#include <string>

namespace brivano {

// The program's texts end their lines with a single carriage return; Qt's labels and
// message boxes break lines only at "\n".
inline QString bildschirmtext(QString text) {
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// A text of the program's toolkit-free parts, which hold UTF-8, as Qt holds it.
inline QString qtText(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A text of the toolkit-free parts with the program's line ends, ready for a label.
inline QString bildschirmtext(const std::string& utf8) {
    return bildschirmtext(qtText(utf8));
}

} // namespace brivano
