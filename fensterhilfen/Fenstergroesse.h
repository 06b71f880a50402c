#pragma once

class QWidget;

namespace brivano {

// Fixes a window at the size its layout asks for with the fonts and the style in force, so no
// text is cut at any desktop font and the user cannot resize it. Called once the window's
// texts are in place; later, shorter texts leave room.
void festeGroesse(QWidget& fenster);

} // namespace brivano
