#pragma once

#include <QApplication>
#include <QByteArray>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace modal {

// The test function and data row now running, to tie a prepared answer to its test.
inline QByteArray laufenderTest() {
    return QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
}

// How many answers prepared with sobaldModal still wait for their dialog: while one waits, the
// watch for unanswered dialogs (Modalwaechter.h) leaves the dialog to it.
inline int& wartendeAntworten() {
    static int anzahl = 0;
    return anzahl;
}

// Marks a dialog handed to its answer; the watch leaves it alone while the answer works on it.
inline constexpr const char* beantwortet = "brivano_modal_beantwortet";

} // namespace modal

// Runs `bedienen` on the modal dialog as soon as it is up, from inside its event loop, so a
// test can answer a prompt or a message box instead of blocking on it. An answer whose test
// ends without the dialog is dropped, so it can never answer a dialog of a later test.
inline void sobaldModal(std::function<void(QWidget*)> bedienen) {
    auto* warten = new QTimer;
    ++modal::wartendeAntworten();
    QObject::connect(warten, &QTimer::timeout, [warten, bedienen, test = modal::laufenderTest()] {
        const auto aufhoeren = [warten] {
            warten->stop();
            warten->deleteLater();
            --modal::wartendeAntworten();
        };
        if (modal::laufenderTest() != test) {
            aufhoeren();
        } else if (QWidget* dialog = QApplication::activeModalWidget()) {
            aufhoeren();
            dialog->setProperty(modal::beantwortet, true);
            bedienen(dialog);
        }
    });
    warten->start(5);
}
