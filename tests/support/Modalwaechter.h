#pragma once

#include "Modal.h"

#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Watches for modal dialogs that nobody answers. A test that expects a dialog answers it with
// sobaldModal; any other modal dialog fails the running test and is closed at once, so that a
// test can never hang in a prompt or a message box. Every window test class holds one.
class Modalwaechter {
public:
    // Receives the description of each unexpected dialog; by default it fails the running test.
    using Meldung = std::function<void(const QString&)>;

    explicit Modalwaechter(Meldung melden = &testScheitern) : melden_(std::move(melden)) {
        QObject::connect(&takt_, &QTimer::timeout, [this] { pruefen(); });
        takt_.start(20);
    }
    Modalwaechter(const Modalwaechter&) = delete;
    Modalwaechter& operator=(const Modalwaechter&) = delete;

    // What a report says about a dialog: its class, title and text.
    static QString beschreibung(const QWidget& dialog) {
        QString text = QString::fromLatin1(dialog.metaObject()->className()) + " \"" +
                       dialog.windowTitle() + '"';
        if (const auto* box = qobject_cast<const QMessageBox*>(&dialog)) {
            text += ": " + box->text();
        } else if (const auto* eingabe = qobject_cast<const QInputDialog*>(&dialog)) {
            text += ": " + eingabe->labelText();
        }
        return text;
    }

private:
    static void testScheitern(const QString& text) {
        const QByteArray meldung = text.toUtf8();
        if (!QTest::runningTest()) {
            qFatal("%s (outside any test)", meldung.constData());
        }
        QTest::qFail(meldung.constData(), __FILE__, __LINE__);
    }

    void pruefen() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || modal::wartendeAntworten() > 0 ||
            dialog->property(modal::beantwortet).toBool()) {
            return;
        }
        // A program that opens one dialog after another would keep the test running for ever.
        const QByteArray test = modal::laufenderTest();
        anzahl_ = test == test_ ? anzahl_ + 1 : 1;
        test_ = test;
        if (anzahl_ > 10) {
            qFatal("%s: more than ten unexpected dialogs", test.constData());
        }
        melden_("unexpected modal dialog, nobody answers it: " + beschreibung(*dialog));
        // Rejected, the dialog leaves its event loop as Cancel or Escape would; a message box
        // without an escape button refuses to close, so it is hidden as well.
        const QPointer<QWidget> offen = dialog;
        if (auto* fenster = qobject_cast<QDialog*>(dialog)) {
            fenster->reject();
        } else {
            dialog->close();
        }
        if (offen && offen->isVisible()) {
            offen->hide();
        }
    }

    Meldung melden_;
    QTimer takt_;
    QByteArray test_;
    int anzahl_ = 0;
};
