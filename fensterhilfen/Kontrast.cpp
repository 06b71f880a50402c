/*
 * Measures the contrast of two colours from their luminances and uses it to search for a readable
 * text colour for a disabled field. The search mixes text into background in 64 steps.
 */
#include "Kontrast.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace brivano {

namespace {

// The relative luminance of an sRGB colour.
double leuchtdichte(const QColor& farbe) {
    const auto linear = [](double anteil) {
        return anteil <= 0.04045 ? anteil / 12.92 : std::pow((anteil + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(farbe.redF()) + 0.7152 * linear(farbe.greenF()) +
           0.0722 * linear(farbe.blueF());
}

QColor mischung(const QColor& schrift, const QColor& grund, int schriftteil, int teile) {
    // Integer arithmetic rounds down: text 0 on ground 255 at 34 of 64 parts gives 119.
    const auto kanal = [&](int s, int g) {
        return (s * schriftteil + g * (teile - schriftteil)) / teile;
    };
    return QColor(kanal(schrift.red(), grund.red()), kanal(schrift.green(), grund.green()),
                  kanal(schrift.blue(), grund.blue()));
}

} // namespace

double kontrastverhaeltnis(const QColor& a, const QColor& b) {
    const double la = leuchtdichte(a);
    const double lb = leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void lesbarWennGesperrt(QWidget& feld) {
    QPalette farben = feld.palette();
    const QColor schrift = farben.color(QPalette::Active, QPalette::Text);
    const QColor grund = farben.color(QPalette::Disabled, QPalette::Base);
    constexpr int teile = 64;
    QColor lesbar = schrift; // a theme whose own text colour is too faint keeps it
    // Runs from pure background towards pure text, so the first hit is the faintest one. Black on
    // white fails at step 34 (grey 119, about 4.48) and passes at step 35 (grey 115).
    for (int schriftteil = 0; schriftteil <= teile; ++schriftteil) {
        const QColor probe = mischung(schrift, grund, schriftteil, teile);
        if (kontrastverhaeltnis(probe, grund) >= lesbarerKontrast) {
            lesbar = probe;
            break;
        }
    }
    farben.setColor(QPalette::Disabled, QPalette::Text, lesbar);
    feld.setPalette(farben);
}

} // namespace brivano
