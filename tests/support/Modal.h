#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `bedienen` on the modal dialog as soon as it is up, from inside its event loop, so a
// test can answer a prompt or a message box instead of blocking on it.
inline void sobaldModal(std::function<void(QWidget*)> bedienen) {
    auto* warten = new QTimer;
    QObject::connect(warten, &QTimer::timeout, [warten, bedienen] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            warten->stop();
            warten->deleteLater();
            bedienen(dialog);
        }
    });
    warten->start(5);
}
