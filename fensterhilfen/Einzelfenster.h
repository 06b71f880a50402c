#pragma once

#include <QPointer>
#include <QWidget>

namespace brivano {

// The handle on a window of which at most one is open: built when first asked for, discarded
// when closed (the window deletes itself on close), deleted with the handle otherwise.
template <class Fenster> class Einzelfenster {
public:
    Einzelfenster() = default;
    ~Einzelfenster() { delete fenster_.data(); }
    Einzelfenster(const Einzelfenster&) = delete;
    Einzelfenster& operator=(const Einzelfenster&) = delete;

    // Builds the window with `bauen` unless one is open; true when it was built now.
    template <class Bauen> bool bauen(Bauen&& bauen) {
        if (fenster_) {
            return false;
        }
        fenster_ = bauen();
        return true;
    }

    // Shows the open window in front of the others, with the keyboard.
    void nachVorn() {
        fenster_->show();
        fenster_->raise();
        fenster_->activateWindow();
    }

    // The open window, or nullptr once it was closed.
    Fenster* fenster() const { return fenster_; }
    bool offen() const { return !fenster_.isNull(); }

private:
    QPointer<Fenster> fenster_;
};

} // namespace brivano
