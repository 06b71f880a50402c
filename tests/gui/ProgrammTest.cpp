/*
 * Drives the start notice and the main window with simulated clicks and checks how control passes
 * between them and how the program ends. The notice receives a callback and runs it when clicked;
 * the tests supply their own, which builds and shows the main window. The last test runs the event
 * loop itself, so whatever is to happen in it has to be queued beforehand.
 */
#include "Fensterhilfe.h"

#include "app/Form1.h"
#include "app/frmSplash.h"
#include "tests/support/Modalwaechter.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace brivano;
using namespace fensterhilfe;

// Start and stop: the notice's hand-over to the main window, and the end of the program.
class ProgrammTest : public QObject {
    Q_OBJECT

    Modalwaechter waechter_;
private slots:
    void noticeTextsKeepTheirDoubleBlanks() {
        frmSplash notiz([] {});
        QCOMPARE(kind<QLabel>(notiz, "lblCompany")->text(),
                 QStringLiteral(
                     "Dieses Programm dient nur zur Evaluierung eventueller Zahlungsbeispielen."));
        // The comparison is exact: a text with its double blank collapsed to one fails here.
        QCOMPARE(kind<QLabel>(notiz, "Label1")->text(),
                 QStringLiteral("Es können  Rechenfehler enthalten sein."));
        QCOMPARE(
            kind<QLabel>(notiz, "Label2")->text(),
            QStringLiteral("Für dieses Programm wird  von keiner Seite eine Garantie übernommen!"));
        QCOMPARE(kind<QPushButton>(notiz, "Command1")->text(), QStringLiteral("Start"));
        QVERIFY(notiz.windowFlags().testFlag(Qt::FramelessWindowHint));
    }

    void anyClickOnTheNoticeHandsOver_data() {
        QTest::addColumn<QString>("ziel");
        QTest::newRow("the window itself") << "frmSplash";
        QTest::newRow("the frame") << "Frame1";
        QTest::newRow("the first line") << "lblCompany";
        QTest::newRow("the second line") << "Label1";
        QTest::newRow("the third line") << "Label2";
        QTest::newRow("the button Start") << "Command1";
    }
    void anyClickOnTheNoticeHandsOver() {
        QFETCH(QString, ziel);
        std::unique_ptr<Form1> hauptfenster;
        int erstellt = 0;
        // Created with new because the notice is expected to delete itself after the hand-over;
        // the QPointer turns null when that happens.
        QPointer<frmSplash> notiz = new frmSplash([&] {
            // A second call would only show the existing window again, so a count of 1 means that
            // the callback ran and built one window.
            if (!hauptfenster) {
                hauptfenster = std::make_unique<Form1>();
                ++erstellt;
            }
            hauptfenster->show();
        });
        notiz->show();
        QVERIFY(QTest::qWaitForWindowExposed(notiz.data()));

        // The window needs its own case because findChild searches descendants and never returns
        // the object it is called on.
        QWidget* widget =
            ziel == QLatin1String("frmSplash") ? notiz.data() : notiz->findChild<QWidget*>(ziel);
        QVERIFY(widget != nullptr);
        // The window itself is reached only at its edge, outside the frame.
        const QPoint stelle =
            ziel == QLatin1String("frmSplash") ? QPoint(1, 1) : widget->rect().center();
        QTest::mouseClick(widget, Qt::LeftButton, {}, stelle);

        QCOMPARE(erstellt, 1);
        QVERIFY(hauptfenster->isVisible());
        QCOMPARE(hauptfenster->windowTitle(),
                 QStringLiteral("Brivano vor Konjunkturpaket 2 Ver.: 1.0.4"));
        // The main window must be there as soon as the click returns, but the notice may go later:
        // the macro keeps processing events until the pointer is null.
        QTRY_VERIFY(notiz.isNull());
    }

    void closingTheMainWindowEndsTheProgramWithTheDialogOpen() {
        Form1 hauptfenster;
        hauptfenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hauptfenster));
        QTest::mouseClick(kind<QLabel>(hauptfenster, "Image1"), Qt::LeftButton);
        QWidget& dialog = fensterNamens("frm_Steuerdialog");
        QVERIFY(dialog.isVisible());
        // A marker that a recalculation would overwrite with a figure or clear.
        kind<QLineEdit>(hauptfenster, "txt_Ueberweisung")->setText(QStringLiteral("unberührt"));

        // Two visible windows: the event loop ends only if closing the main window ends it.
        bool abgelaufen = false;
        // Queued so that the close happens inside exec(); a quit requested before the loop runs
        // would have no effect.
        QTimer::singleShot(0, &hauptfenster, [&] { hauptfenster.close(); });
        QTimer::singleShot(5000, [&] {
            // Set before the exit, so that a loop ended by this timer can be told from one ended
            // by the close.
            abgelaufen = true;
            QCoreApplication::exit(1);
        });
        QCoreApplication::exec();

        QVERIFY2(!abgelaufen, "the program did not end when its main window was closed");
        // The dialog's closing steps did not run: no recalculation, the main window not freed.
        QCOMPARE(kind<QLineEdit>(hauptfenster, "txt_Ueberweisung")->text(),
                 QStringLiteral("unberührt"));
        QVERIFY(!hauptfenster.isEnabled());
    }
};

QTEST_MAIN(ProgrammTest)
#include "ProgrammTest.moc"
