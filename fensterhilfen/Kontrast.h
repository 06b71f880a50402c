#pragma once

class QColor;
class QWidget;

namespace brivano {

// The contrast ratio of two colours as the accessibility guidelines for the web measure it,
// from 1 (the same colour) to 21 (black on white).
double kontrastverhaeltnis(const QColor& a, const QColor& b);

// The least contrast of text that must stay readable.
inline constexpr double lesbarerKontrast = 4.5;

// A disabled field keeps its greyed look, but its text gets the lightest mix of the normal
// text colour into the disabled background that still reaches `lesbarerKontrast`. Only this
// field's palette changes.
void lesbarWennGesperrt(QWidget& feld);

} // namespace brivano
