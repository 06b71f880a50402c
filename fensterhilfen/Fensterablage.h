#pragma once

#include <QRect>
#include <QSize>

#include <memory>
#include <optional>

class QWidget;

namespace brivano {

// Where the secondary windows of one kind go (the details, the workforce lists, the examples):
// beside the main window by one rule (platzNeben), or where the user last moved one of them,
// for the rest of the run. Only a move of the user's counts: the place compared on closing is
// the frame the window manager gave the window once it was mapped, not the one computed here,
// which a window manager shifts by its decoration.
class Fensterablage {
public:
    // Sizes and places `fenster`, built but not shown yet, for the size `wunsch` of its
    // contents (at least its minimum size), and watches it from now on.
    void platzieren(QWidget& fenster, const QWidget& haupt, QSize wunsch);

    // Whether the window manager has given `fenster` its frame: from then on a move is the
    // user's.
    static bool gegeben(const QWidget& fenster);

    // The frame the user last left a window in, if any was moved.
    std::optional<QRect> gemerkt() const { return *gemerkt_; }

private:
    std::shared_ptr<std::optional<QRect>> gemerkt_ = std::make_shared<std::optional<QRect>>();
};

} // namespace brivano
