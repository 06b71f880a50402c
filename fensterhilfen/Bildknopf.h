#pragma once

#include <QLabel>

namespace brivano {

// A picture that works as a button: it takes the keyboard focus by Tab (a click leaves the
// focus where it was) and shows the style's focus frame then, and a click, Space or Enter on it
// sends `geklickt`. The keys act on release, as a button's do, so a key held down does not reach a
// window the click has just opened.
class Bildknopf : public QLabel {
    Q_OBJECT
public:
    explicit Bildknopf(QWidget* parent = nullptr);

signals:
    void geklickt();

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void keyReleaseEvent(QKeyEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;

private:
    int gedrueckt_ = 0; // the key that went down on the picture, 0 for none
};

} // namespace brivano
