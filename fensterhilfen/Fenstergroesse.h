#pragma once

class QWidget;

namespace brivano {

// Fixes a window at the size its layout asks for with the fonts and the style in force, so no
// text is cut at any desktop font and the user cannot resize it. Called once the window's
// texts are in place; later, shorter texts leave room.
void festeGroesse(QWidget& fenster);

// Widens a small window before it is shown so that its title bar can show the whole title:
// the width of the title in a bold face plus ten line heights for the bar's icon and buttons.
void titelPlatz(QWidget& fenster);

} // namespace brivano
