#include "fensterhilfen/Bildknopf.h"
#include "fensterhilfen/Kontrast.h"
#include "tests/support/Modalwaechter.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

using namespace brivano;

// The pieces the windows share: the contrast measure and the picture that works as a button.
class FensterhilfenTest : public QObject {
    Q_OBJECT

    Modalwaechter waechter_;

private slots:
    void contrastRatio_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("verhaeltnis");
        QTest::newRow("black on white is the largest contrast")
            << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("the order of the colours does not matter")
            << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("a colour on itself has none")
            << QColor(0x77, 0x77, 0x77) << QColor(0x77, 0x77, 0x77) << 1.0;
        QTest::newRow("#777777 on white falls just short of 4.5")
            << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.4781;
        QTest::newRow("#767676 on white just reaches it")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.5422;
        QTest::newRow("pure blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.5925;
    }
    void contrastRatio() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, verhaeltnis);
        QVERIFY2(qAbs(kontrastverhaeltnis(a, b) - verhaeltnis) < 0.0005,
                 qPrintable(QString::number(kontrastverhaeltnis(a, b), 'f', 5)));
    }

    void readableDisabledTextIsTheLightestThatReaches4_5() {
        QWidget feld;
        QPalette farben = feld.palette();
        farben.setColor(QPalette::Active, QPalette::Text, Qt::black);
        farben.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
        farben.setColor(QPalette::Disabled, QPalette::Text, QColor(0xbe, 0xbe, 0xbe));
        feld.setPalette(farben);
        lesbarWennGesperrt(feld);
        const QColor grau = feld.palette().color(QPalette::Disabled, QPalette::Text);
        // A grey near the limit, not black: the field still looks disabled.
        const double kontrast = kontrastverhaeltnis(grau, Qt::white);
        QVERIFY2(kontrast >= 4.5 && kontrast < 4.8, qPrintable(grau.name()));
        QCOMPARE(feld.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    }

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
