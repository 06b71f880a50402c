#pragma once

#include <QObject>

class QWidget;

namespace brivano {

// Turns a left-button click on any watched widget (labels, frames, pictures, which have no
// click signal of their own) into one signal. A click is a press and a release inside the
// widget, as with a button.
class Klickfilter : public QObject {
    Q_OBJECT
public:
    explicit Klickfilter(QObject* parent = nullptr);
    void beobachte(QWidget* ziel);

signals:
    void geklickt();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QObject* gedrueckt_ = nullptr; // the widget the left button went down on
};

} // namespace brivano
