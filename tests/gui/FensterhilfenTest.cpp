/*
 * Tests window placement, colour contrast and a picture button, partly against figures worked out
 * by hand and partly by sending the key and mouse events a user would cause. A slot ending in
 * _data fills a table, and Qt Test runs the slot of the same name once for each row. Each test
 * makes its own widgets, so no key state or palette passes from one to the next.
 */
#include "fensterhilfen/Bildknopf.h"
#include "fensterhilfen/Fensterplatz.h"
#include "fensterhilfen/Kontrast.h"
#include "tests/support/Modalwaechter.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>

using namespace brivano;

// The pieces the windows share: the contrast measure, the picture that works as a button and
// the place of a window beside another.
class FensterhilfenTest : public QObject {
    Q_OBJECT

    Modalwaechter waechter_;

private slots:
    // A details window of 760 x 800 (at least 350 x 200) beside a main window of 640 x 345,
    // all frames, whose controls keep 10 pixels off its edges; the places worked out by hand.
    void aWindowGoesBesideTheMainWindow_data() {
        // The names and types of the columns must match the QFETCH lines of the test, which look
        // them up at run time.
        QTest::addColumn<QRect>("verfuegbar");
        QTest::addColumn<QRect>("haupt");
        QTest::addColumn<QRect>("platz");
        const QRect hd(0, 0, 1920, 1080);
        const QRect klein(0, 0, 1366, 768);
        // The main window ends at 640 and 8 pixels stay free, which gives 648. From 100 the full
        // height reaches 900, so nothing has to move.
        QTest::newRow("right of a main window on the left, level with it")
            << hd << QRect(0, 100, 640, 345) << QRect(648, 100, 760, 800);
        // Nothing is left on the right, since 1280 + 640 is the screen's width. On the left the
        // window starts at 1280 - 8 - 760 = 512.
        QTest::newRow("left of a main window on the right")
            << hd << QRect(1280, 100, 640, 345) << QRect(512, 100, 760, 800);
        // From 500 the window would reach 1300, so it moves up to 1080 - 800 = 280 and keeps its
        // height.
        QTest::newRow("high up, it is lowered to stay on the screen")
            << hd << QRect(0, 500, 640, 345) << QRect(648, 280, 760, 800);
        // The sides offer 112 and 92 pixels after the gap, both less than the least width of 350.
        // Below, the window starts at 345 + 8 = 353.
        QTest::newRow("below a wide main window, where neither side has room")
            << QRect(0, 0, 1920, 2000) << QRect(100, 0, 1700, 345) << QRect(100, 353, 760, 800);
        // 632 pixels on either side, 8 of them kept between the windows.
        QTest::newRow("centred on 1920 x 1080: the room beside it, clear of it")
            << hd << QRect(640, 367, 640, 345) << QRect(1288, 280, 632, 800);
        // From 648 only 718 of the 760 pixels are left. The window is narrowed rather than moved
        // over the main window.
        QTest::newRow("on the left of 1366 x 768: as wide as the room, as high as the screen")
            << klein << QRect(0, 0, 640, 345) << QRect(648, 0, 718, 768);
        // The right side has 1366 - 1003 - 8 = 355 pixels, just above the least width of 350.
        QTest::newRow("centred on 1366 x 768: 355 wide on the right")
            << klein << QRect(363, 211, 640, 345) << QRect(1011, 0, 355, 768);
        // 345 pixels on the right, too few; with the main window's margin free of controls, 363.
        QTest::newRow("reaching into the margin without controls, not further")
            << klein << QRect(3, 104, 1010, 560) << QRect(1003, 0, 363, 768);
        // 1366 x 768 at 200 %: no side holds 350 x 200; the largest room, below, grows to it.
        QTest::newRow("a screen too small for both: the least, at the bottom")
            << QRect(0, 0, 683, 384) << QRect(21, 22, 640, 340) << QRect(0, 184, 683, 200);
        // The screen's own origin is 1920, so a place worked out from zero would fail here: 1920 +
        // 640 + 8 = 2568.
        QTest::newRow("on a second screen to the right")
            << QRect(1920, 0, 1920, 1080) << QRect(1920, 100, 640, 345)
            << QRect(2568, 100, 760, 800);
    }
    void aWindowGoesBesideTheMainWindow() {
        QFETCH(QRect, verfuegbar);
        QFETCH(QRect, haupt);
        QFETCH(QRect, platz);
        // One rectangle stands for all controls, 10 pixels inside the main window. In the row that
        // reaches into the margin the window ends at 1013 and the controls at 1003, so the place
        // begins at 1003.
        const Fensterflaeche flaeche{haupt, {haupt.marginsRemoved(QMargins(10, 10, 10, 10))}};
        QCOMPARE(platzNeben(flaeche, QSize(760, 800), QSize(350, 200), verfuegbar), platz);
    }

    void aRectangleIsMovedAndShrunkOntoTheScreen() {
        const QRect schirm(0, 0, 1366, 768);
        // A rectangle that fits is moved and keeps its size: 1366 - 400 = 966 and 768 - 300 = 468.
        // One larger than the screen is cut down to it, as the third case shows.
        QCOMPARE(imBereich(QRect(1200, 700, 400, 300), schirm), QRect(966, 468, 400, 300));
        QCOMPARE(imBereich(QRect(-50, -20, 400, 300), schirm), QRect(0, 0, 400, 300));
        QCOMPARE(imBereich(QRect(10, 10, 2000, 900), schirm), schirm);
        QCOMPARE(imBereich(QRect(10, 10, 400, 300), schirm), QRect(10, 10, 400, 300));
    }

    void contrastRatio_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("verhaeltnis");
        // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so white on black
        // gives 1.05 / 0.05 = 21. Pure blue has a luminance of 0.0722, which gives 1.05 / 0.1222 =
        // 8.5925.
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
        // The expected ratios are rounded to four decimals, so an exact comparison would fail.
        QVERIFY2(qAbs(kontrastverhaeltnis(a, b) - verhaeltnis) < 0.0005,
                 qPrintable(QString::number(kontrastverhaeltnis(a, b), 'f', 5)));
    }

    void readableDisabledTextIsTheLightestThatReaches4_5() {
        QWidget feld;
        QPalette farben = feld.palette();
        farben.setColor(QPalette::Active, QPalette::Text, Qt::black);
        farben.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
        // This light grey reaches a contrast of only about 1.9 on white, so the call below has to
        // darken it.
        farben.setColor(QPalette::Disabled, QPalette::Text, QColor(0xbe, 0xbe, 0xbe));
        feld.setPalette(farben);
        lesbarWennGesperrt(feld);
        const QColor grau = feld.palette().color(QPalette::Disabled, QPalette::Text);
        // A grey near the limit, not black: the field still looks disabled.
        const double kontrast = kontrastverhaeltnis(grau, Qt::white);
        // The upper limit matters as much as the lower one: plain black would be readable too,
        // with 21, but is refused.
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
        // The press alone must not act yet; the row's count applies once the key is up.
        QCOMPARE(geklickt.count(), 0);
        QTest::keyRelease(&bild, Qt::Key(taste));
        QCOMPARE(geklickt.count(), klicks);
    }

    void aKeyHeldDownActsOnce() {
        Bildknopf bild;
        QSignalSpy geklickt(&bild, &Bildknopf::geklickt);
        QTest::keyPress(&bild, Qt::Key_Space);
        for (int i = 0; i < 3; ++i) {
            // A held key arrives as pairs of release and press marked as automatic repeats, which
            // is the last argument. Were these releases counted, holding the key would give three
            // clicks.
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
        // Space goes down but Return comes up. The release has to belong to the key that was
        // pressed, so this gives no click either.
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
        // The picture is 32 by 32, so a larger size in both directions leaves space around it for
        // the focus frame.
        QVERIFY(bild.sizeHint().width() > 32 && bild.sizeHint().height() > 32);
    }
};

// QTEST_MAIN supplies main with a QApplication, which the widgets need. The class with Q_OBJECT
// stands in this source file, so moc's output has to be included after it.
QTEST_MAIN(FensterhilfenTest)
#include "FensterhilfenTest.moc"
