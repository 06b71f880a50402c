/*
 * Tests the info dialog through Infofenster, the object that shows it, with a plain window as its
 * parent. The opener given to Infofenster only records addresses, so no test starts a browser or
 * mail program. All tests share the window, the Infofenster and the recorded list; cleanup()
 * closes the dialog and empties the list, so each test begins without either. Controls are found
 * by their object names, which the dialog must therefore keep.
 */
#include "about/Infofenster.h"

#include "about/Kontakt.h"
#include "fensterhilfen/Version.h"
#include "tests/support/Modalwaechter.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace brivano;

namespace {

// Finds a control at any depth below the dialog. A missing one, or one of another type, ends the
// whole run through qFatal, so callers use the result without a null check.
template <typename T> T* teil(QWidget* dialog, const char* name) {
    T* w = dialog->findChild<T*>(name);
    if (!w) {
        qFatal("no control %s", name);
    }
    return w;
}

QString label(QWidget* dialog, const char* name) {
    return teil<QLabel>(dialog, name)->text();
}

// What the user reads in the dialog.
QStringList texte(QWidget* dialog) {
    // The window title comes first, then the labels in the order of the names below; the expected
    // list in showsTheTextsWithRealLineBreaks follows the same order.
    QStringList t{dialog->windowTitle()};
    for (const char* name :
         {"lblTitle", "lblVersion", "lblDescription", "lbl_KONTO", "lblDisclaimer", "lblSmtp"}) {
        t << label(dialog, name);
    }
    return t;
}

// An object given to deleteLater() lives until its DeferredDelete event is delivered. Sending
// these events here, for all objects, lets a test check right afterwards that the dialog is gone.
void verworfenAbwarten() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The order of the members matters: hauptfenster_ is built before the field and the Infofenster
// that use it, and destroyed after them.
class InfofensterTest : public QObject {
    Q_OBJECT

    Modalwaechter waechter_;
    // A plain window stands in for the main window, with a field to type into.
    QWidget hauptfenster_;
    // A child of hauptfenster_, which deletes it.
    QLineEdit* eingabe_ = new QLineEdit(&hauptfenster_);
    // The addresses passed to the opener, in the order they came.
    QList<QUrl> geoeffnet_;
    Infofenster info_{&hauptfenster_, [this](const QUrl& url) { geoeffnet_ << url; }};

    const std::string infotext_ = kontakt::Infotext();

private slots:
    void initTestCase() {
        hauptfenster_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hauptfenster_));
    }
    // Qt runs this after each test function and each data row, also after a failed one, so a
    // dialog left open by a failure does not reach the next test. The dialog may already be gone,
    // hence the check.
    void cleanup() {
        if (info_.dialog()) {
            info_.dialog()->close();
        }
        // Must follow close(), so that a deletion the closing has posted is carried out before the
        // next test starts.
        verworfenAbwarten();
        geoeffnet_.clear();
    }

    void showsTheTextsWithRealLineBreaks() {
        info_.zeigen(infotext_);
        QDialog* d = info_.dialog();
        QVERIFY(d && d->isVisible());
        const QString versionszeile = QStringLiteral("Version %1.%2.%3")
                                          .arg(version::Major)
                                          .arg(version::Minor)
                                          .arg(version::Revision);
        QCOMPARE(texte(d),
                 (QStringList{"Info zu Brivano", "Brivano by NELKO-Soft", versionszeile,
                              "\n\nSollte Ihnen der Brivano gefallen, bitte ich Sie 20€ auf das\n"
                              "Konto des Fördervereins der Tamberhof-Schule \nzu überweisen.",
                              "Musterbank Beispielstadt\nKto.-Nr. 0123456789\nBLZ 000 000 00",
                              "Für dieses Programm wird \nkeinerlei Haftung übernommen!\n\n"
                              "Sollten mit diesem Programm Fehler auftreten \n"
                              "und für allgemeines Feedback kontakteren Sie mich bitte unter:",
                              "kontakt@example.org"}));
        // The expected line above is built from the version constants themselves; this checks on
        // its own that they give three plain numbers.
        QVERIFY(QRegularExpression("^Version \\d+\\.\\d+\\.\\d+$").match(versionszeile).hasMatch());
        // Only the horizontal flag is compared, as the alignment may hold a vertical one too.
        QCOMPARE(teil<QLabel>(d, "lbl_KONTO")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

        auto* smtp = teil<QLabel>(d, "lblSmtp");
        QCOMPARE(smtp->toolTip(), QString("mailto"));
        QVERIFY(smtp->font().underline());
        QCOMPARE(smtp->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(smtp->cursor().shape(), Qt::PointingHandCursor);

        auto* bild = teil<QLabel>(d, "picIcon");
        QCOMPARE(bild->toolTip(), QString("Hier gehts zur Homepage der Tamberhof-Schule"));
        QVERIFY(!bild->pixmap().isNull());
        // The list holds the picture's own label as well, which has to be left out. Every other
        // label must be lower than the picture.
        for (QLabel* andere : d->findChildren<QLabel*>()) {
            if (andere != bild) {
                QVERIFY(andere->height() < bild->height());
            }
        }

        auto* linie = teil<QFrame>(d, "Line1");
        QCOMPARE(linie->frameShape(), QFrame::HLine);
        QCOMPARE(linie->frameShadow(), QFrame::Sunken);
        // The line follows the inner width of the dialog: at 400 pixels it would have to be 376
        // wide.
        QCOMPARE(linie->width(), d->contentsRect().width() - 24);

        auto* ok = teil<QPushButton>(d, "cmdOK");
        QCOMPARE(ok->text(), QString("OK"));
        QVERIFY(ok->isDefault());
        QVERIFY(
            !(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Equal smallest and largest sizes mean that the user cannot resize the dialog.
        QCOMPARE(d->minimumSize(), d->maximumSize());
    }

    void aSecondQuestionMarkOnlyBringsItToTheFront() {
        info_.zeigen(infotext_);
        // A QPointer becomes null when its dialog is deleted, so the comparison below fails if the
        // second call had replaced the dialog instead of keeping it.
        QPointer<frmAbout_Tamber> erster = info_.dialog();
        erster->lower();
        info_.zeigen(infotext_);
        QCOMPARE(info_.dialog(), erster.data());
        // Searches the children of the main window, so a second dialog there would be found even
        // if it were hidden.
        QCOMPARE(hauptfenster_.findChildren<frmAbout_Tamber*>().size(), 1);
        QVERIFY(erster->isVisible());
    }

    // Each row runs the test below once, with cleanup() in between. Return and the keypad's Enter
    // are different key codes in Qt and so have a row each.
    void okEnterEscAndTheCloseBoxDiscardTheDialog_data() {
        QTest::addColumn<int>("taste"); // 0: the OK button is clicked, -1: the close box
        QTest::newRow("OK") << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Enter im Ziffernblock") << int(Qt::Key_Enter);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Schliessfeld") << -1;
    }
    void okEnterEscAndTheCloseBoxDiscardTheDialog() {
        QFETCH(int, taste);
        info_.zeigen(infotext_);
        QPointer<frmAbout_Tamber> d = info_.dialog();
        // Waits until the dialog is on the screen before the focus is asked for; without a focus
        // widget the key goes to the dialog itself.
        QVERIFY(QTest::qWaitForWindowExposed(d));
        // Keys go where the user's focus is, wherever that lies in the dialog.
        QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : d.data();
        if (taste == 0) {
            QTest::mouseClick(teil<QPushButton>(d, "cmdOK"), Qt::LeftButton);
        } else if (taste < 0) {
            d->close();
        } else {
            QTest::keyClick(ziel, Qt::Key(taste));
        }
        verworfenAbwarten();
        // Closing must destroy the dialog, not just hide it, and Infofenster must no longer hand
        // it out.
        QVERIFY(d.isNull());
        QVERIFY(!info_.dialog());
    }

    void reopeningBuildsItAnewWithTheSameTexts() {
        info_.zeigen(infotext_);
        QPointer<frmAbout_Tamber> erster = info_.dialog();
        // Copied as strings, because the first dialog and its labels no longer exist when the
        // texts are compared.
        const QStringList vorher = texte(erster);
        QTest::keyClick(erster, Qt::Key_Escape);
        verworfenAbwarten();
        // Makes sure that the next call cannot simply show the old dialog again.
        QVERIFY(erster.isNull());

        info_.zeigen(infotext_);
        QVERIFY(info_.dialog() && info_.dialog()->isVisible());
        QCOMPARE(texte(info_.dialog()), vorher);
    }

    // Checks that the dialog blocks nothing: it is not modal, no other modal widget is active, and
    // text typed into the main window's field arrives while the dialog stays open.
    void theMainWindowStaysUsable() {
        info_.zeigen(infotext_);
        QVERIFY(!info_.dialog()->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(hauptfenster_.isEnabled());

        hauptfenster_.activateWindow();
        eingabe_->clear();
        QTest::keyClicks(eingabe_, "2500");
        QCOMPARE(eingabe_->text(), QString("2500"));
        QVERIFY(info_.dialog() && info_.dialog()->isVisible());
    }

    void addressAndPictureGoToTheOpener() {
        info_.zeigen(infotext_);
        QDialog* d = info_.dialog();
        QTest::mouseClick(teil<QLabel>(d, "lblSmtp"), Qt::LeftButton);
        QTest::mouseClick(teil<QLabel>(d, "picIcon"), Qt::LeftButton);
        // Neither a click on an ordinary label nor a right click on the address may open anything:
        // the list must hold just the two addresses of the left clicks before, in that order.
        QTest::mouseClick(teil<QLabel>(d, "lblDisclaimer"), Qt::LeftButton);
        QTest::mouseClick(teil<QLabel>(d, "lblSmtp"), Qt::RightButton);
        QCOMPARE(geoeffnet_, (QList<QUrl>{QUrl("mailto:kontakt@example.org"),
                                          QUrl("https://www.example.org/")}));
        QVERIFY(info_.dialog() && info_.dialog()->isVisible());
    }
};

// Supplies main() with a QApplication and runs the private slots. The moc file is included below
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(InfofensterTest)
#include "InfofensterTest.moc"
