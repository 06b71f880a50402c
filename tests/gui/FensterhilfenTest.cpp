#include "fensterhilfen/Bildknopf.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

using namespace brivano;

// The picture that works as a button.
class FensterhilfenTest : public QObject {
    Q_OBJECT

private slots:
    void thePictureActsOnTheReleaseOfSpaceOrEnter_data() {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("klicks");
        QTest::newRow("Space") << int(Qt::Key_Space) << 1;
        QTest::newRow("Return") << int(Qt::Key_Return) << 1;
        QTest::newRow("Enter on the number pad") << int(Qt::Key_Enter) << 1;
        QTest::newRow("a letter") << int(Qt::Key_A) << 0;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
    }
    void thePictureActsOnTheReleaseOfSpaceOrEnter() {
        QFETCH(int, taste);
        QFETCH(int, klicks);
        Bildknopf bild;
        bild.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bild));
        QSignalSpy geklickt(&bild, &Bildknopf::geklickt);
        QTest::keyPress(&bild, Qt::Key(taste));
        QCOMPARE(geklickt.count(), 0);
        QTest::keyRelease(&bild, Qt::Key(taste));
        QCOMPARE(geklickt.count(), klicks);
    }

    void aKeyHeldDownActsOnce() {
        Bildknopf bild;
        QSignalSpy geklickt(&bild, &Bildknopf::geklickt);
        QTest::keyPress(&bild, Qt::Key_Space);
        for (int i = 0; i < 3; ++i) {
            QKeyEvent gehalten(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier,
                               QStringLiteral(" "), true);
            QApplication::sendEvent(&bild, &gehalten);
            QKeyEvent wieder(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                             true);
            QApplication::sendEvent(&bild, &wieder);
        }
        QCOMPARE(geklickt.count(), 0);
        QTest::keyRelease(&bild, Qt::Key_Space);
        QCOMPARE(geklickt.count(), 1);
    }

    void aReleaseWithoutItsPressDoesNothing() {
        // The key that opened a window on another control comes up here.
        Bildknopf bild;
        QSignalSpy geklickt(&bild, &Bildknopf::geklickt);
        QTest::keyRelease(&bild, Qt::Key_Return);
        QTest::keyPress(&bild, Qt::Key_Space);
        QTest::keyRelease(&bild, Qt::Key_Return);
        QCOMPARE(geklickt.count(), 0);
    }

    void aClickActsAndTheFocusFrameNeedsRoom() {
        Bildknopf bild;
        bild.setPixmap(QPixmap(32, 32));
        bild.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bild));
        QSignalSpy geklickt(&bild, &Bildknopf::geklickt);
        QTest::mouseClick(&bild, Qt::LeftButton);
        QCOMPARE(geklickt.count(), 1);
        QVERIFY(bild.focusPolicy() & Qt::TabFocus);
        QVERIFY(bild.sizeHint().width() > 32 && bild.sizeHint().height() > 32);
    }
};

QTEST_MAIN(FensterhilfenTest)
#include "FensterhilfenTest.moc"
