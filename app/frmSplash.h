#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class frmSplash;
}

namespace brivano {

// The start-up notice: what the program is for, and that it comes without a guarantee. Any
// click on it shows the main window and discards the notice. The program starts with the main
// window; the notice is kept for a start that shows it first.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    // `hauptfensterZeigen` creates the main window if need be (running its load) and shows it.
    explicit frmSplash(std::function<void()> hauptfensterZeigen);
    ~frmSplash() override;

protected:
    void showEvent(QShowEvent* ereignis) override;

private slots:
    void uebergeben();

private:
    std::unique_ptr<Ui::frmSplash> ui;
    std::function<void()> hauptfensterZeigen_;
};

} // namespace brivano
