#include "Modalwaechter.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The watch itself, with its reports recorded instead of failing these tests.
class ModalwaechterTest : public QObject {
    Q_OBJECT

    QStringList meldungen_;
    QWidget hauptfenster_;

    // Closes whatever is still open after a while, so that a watch that fails to act shows
    // as a failure here instead of a hang.
    void notbremse() {
        QTimer::singleShot(3000, [] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                dialog->hide();
                QTest::qFail("the watch left the dialog open", __FILE__, __LINE__);
            }
        });
    }

private slots:
    void initTestCase() { hauptfenster_.show(); }
    void init() { meldungen_.clear(); }

    void anUnansweredMessageBoxFailsAndIsClosed() {
        Modalwaechter waechter([this](const QString& m) { meldungen_ << m; });
        notbremse();
        QMessageBox::information(&hauptfenster_, "Brivano", "Hallo");
        QCOMPARE(meldungen_.size(), 1);
        QVERIFY2(meldungen_[0].contains("QMessageBox \"Brivano\": Hallo"),
                 qPrintable(meldungen_[0]));
    }

    // Without a receiver of its own the watch fails the test that is running: here as an
    // expected failure. Had the watch not failed it, the check after the dialog would pass
    // unexpectedly, which Qt Test counts as a failure.
    void byDefaultTheRunningTestFails() {
        Modalwaechter waechter;
        notbremse();
        QEXPECT_FAIL("", "the watch fails this test on purpose", Continue);
        QMessageBox::information(&hauptfenster_, "Brivano", "Hallo");
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void anUnansweredPromptFailsAndIsCancelled() {
        Modalwaechter waechter([this](const QString& m) { meldungen_ << m; });
        notbremse();
        bool ok = true;
        const QString name =
            QInputDialog::getText(&hauptfenster_, "Datenspeicherung", "Bitte eine Namen eingeben!",
                                  QLineEdit::Normal, "vorgegeben", &ok);
        QVERIFY(!ok);
        QCOMPARE(name, QString());
        QCOMPARE(meldungen_.size(), 1);
        QVERIFY2(meldungen_[0].contains("\"Datenspeicherung\": Bitte eine Namen eingeben!"),
                 qPrintable(meldungen_[0]));
    }

    // Yes and No without an escape button: the box ignores a close, the watch still ends it.
    void aBoxThatRefusesToCloseIsHidden() {
        Modalwaechter waechter([this](const QString& m) { meldungen_ << m; });
        notbremse();
        QMessageBox box(QMessageBox::Question, "Brivano", "Weiter?",
                        QMessageBox::Yes | QMessageBox::No, &hauptfenster_);
        box.exec();
        QCOMPARE(meldungen_.size(), 1);
        QVERIFY(!box.isVisible());
    }

    void anAnsweredDialogIsLeftToItsAnswer() {
        Modalwaechter waechter([this](const QString& m) { meldungen_ << m; });
        notbremse();
        QString gesehen;
        sobaldModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box != nullptr);
            gesehen = box->text();
            // Waits a few ticks of the watch before it answers.
            QTimer::singleShot(100, box, [box] { box->button(QMessageBox::Yes)->click(); });
        });
        const auto antwort = QMessageBox::question(&hauptfenster_, "Brivano", "Speichern?");
        QCOMPARE(antwort, QMessageBox::Yes);
        QCOMPARE(gesehen, QString("Speichern?"));
        QVERIFY2(meldungen_.isEmpty(), qPrintable(meldungen_.join('\n')));
    }

    // An answer prepared in a test whose dialog never came must not blind the watch later.
    void anAnswerWithoutItsDialog() {
        sobaldModal([](QWidget* w) { w->close(); });
        QTest::qWait(20);
    }
    void doesNotSilenceTheWatchInTheNextTest() {
        Modalwaechter waechter([this](const QString& m) { meldungen_ << m; });
        notbremse();
        QMessageBox::warning(&hauptfenster_, "Brivano", "Unerwartet");
        QCOMPARE(meldungen_.size(), 1);
        QCOMPARE(modal::wartendeAntworten(), 0);
    }
};

QTEST_MAIN(ModalwaechterTest)
#include "ModalwaechterTest.moc"
