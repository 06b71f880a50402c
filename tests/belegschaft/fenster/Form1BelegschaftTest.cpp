/*
 * Drives the main window and the workforce lists it opens as a user would, by mnemonic, mouse,
 * Return and dropped files, and reads the figures back from widgets found by object name. Each
 * test that needs windows builds its own Form1 and takes the lists from that form. The list file
 * lies in a temporary folder the tests share. Opening a list returns before fertig() need hold, so
 * the tests wait with QTRY_VERIFY, which keeps the event loop running, before they read rows or
 * trigger actions.
 */
#include "Testumgebung.h"
#include "app/Aufruf.h"
#include "app/Form1.h"
#include "belegschaft/fenster/Belegschaftsfenster.h"
#include "tests/support/Modalwaechter.h"
#include "tests/support/Musterrechnung.h"
#include "tests/tabelle/Testmappe.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

using namespace brivano;

class Form1BelegschaftTest : public QObject {
    Q_OBJECT
    Modalwaechter waechter_;
    // One folder serves the whole test object and is deleted with it; a later call of liste()
    // writes märz.txt again at the same path.
    QTemporaryDir ordner_;

    // The main window's workforce windows, built as the program builds them on first use.
    static Belegschaftsfenster& belegschaft(Form1& form) { return form.belegschaftsfenster(); }

    // Writes a list of two people and returns its path. The stream is a temporary, so it is
    // flushed and closed at the end of the statement, before the path can be opened. The second
    // row leaves the church tax empty between two tabs, which must arrive in the main window as 0.
    QString liste() {
        const QString pfad = ordner_.filePath("märz.txt");
        std::ofstream(pfad.toStdString(), std::ios::binary)
            << "name\tbrutto\tstundenreduktion\tsteuerklasse\tkirchensteuer\tregelarbeitszeit\tgebi"
               "et\n"
               "Muster\t3000\t10\t1\t9\t35\twest\n"
               "Ost\t2500\t12\t4\t\t40\tost\n";
        return pfad;
    }

private slots:
    void altBOpensTheListBesideAUsableMainWindowOncePerFile() {
        Form1 form;
        form.show();
        auto umgebung = std::make_shared<Testlistenumgebung>();
        umgebung->datei = liste();
        // Must be set before the key press: the button asks this environment for a file and gets
        // the path just written instead of showing a dialog.
        belegschaft(form).umgebung(umgebung);
        // A reference, so that the comparisons below see the counter rise; a copy would stay at 0.
        const int& gefragt = umgebung->gefragt;
        auto* knopf = form.findChild<QPushButton*>("cmd_Belegschaft");
        QCOMPARE(knopf->text(), QStringLiteral("&Belegschaft…"));
        form.activateWindow();
        // A mnemonic is matched in the active window, so the key press has to wait for the
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE(gefragt, 1); // a mnemonic clicks its button after a short delay
        QCOMPARE(belegschaft(form).offene().size(), 1u);
        frmBelegschaft* fenster = belegschaft(form).offene().front();
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Belegschaft – märz.txt"));
        // The program's icon, not the window system's generic one.
        QVERIFY(!fenster->windowIcon().isNull());
        // QIcon has no comparison of its own, so both icons are drawn at 16 pixels and the images
        // compared.
        QCOMPARE(fenster->windowIcon().pixmap(16).toImage(),
                 form.windowIcon().pixmap(16).toImage());
        QVERIFY(fenster->isVisible());
        QVERIFY(!fenster->isModal());
        QVERIFY(form.isEnabled());
        // The same path is chosen again: the question is asked a second time, but the file is
        // already open and the number of windows stays 1.
        knopf->click();
        QCOMPARE(gefragt, 2);
        QCOMPARE(belegschaft(form).offene().size(), 1u);
        QTRY_VERIFY(fenster->fertig());
    }

    // At 1920 x 1080 (see CMakeLists.txt), the list takes the room beside the centred main
    // window and the screen's height: both wholly visible.
    void theListStandsBesideTheMainWindow() {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect schirm = form.screen()->availableGeometry();
        // The rectangle expected below is written in absolute pixels, down to 1919 and 1079, so
        // another screen size skips the test instead of failing it.
        if (schirm.size() != QSize(1920, 1080)) {
            QSKIP("run on a screen of 1920 x 1080");
        }
        frmBelegschaft* fenster = belegschaft(form).oeffnen(liste());
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        const QRect haupt = form.frameGeometry();
        const QRect liste = fenster->frameGeometry();
        qInfo() << "main" << haupt << "list" << liste;
        // QRect::right() is the last pixel inside, so the list starts at right() + 1 plus the gap.
        // A frame 600 wide, centred on 1920, would cover 660 to 1259; the list would then run from
        // 1268 to 1919, which is 652 wide and passes the lower bound of 600.
        QVERIFY(schirm.contains(haupt) && schirm.contains(liste));
        // Right of the main window, 8 pixels off it, to the screen's edge and from top to bottom.
        QCOMPARE(liste, QRect(QPoint(haupt.right() + 1 + 8, 0), QPoint(1919, 1079)));
        QVERIFY2(liste.width() >= 600, qPrintable(QString::number(liste.width())));
        QTRY_VERIFY(fenster->fertig());
    }

    // The examples' window the list opens goes beside the main window by the same rule,
    // covering none of its controls.
    void theExamplesStandBesideTheMainWindow() {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (form.screen()->availableGeometry().width() < 1366) {
            QSKIP("run on a screen with room beside the main window");
        }
        frmBelegschaft* fenster = belegschaft(form).oeffnen(liste());
        QTRY_VERIFY(fenster->fertig());
        fenster->findChild<QAction*>("act_Beispiele")->trigger();
        auto* beispiele = fenster->findChild<QMainWindow*>("frmBeispiele");
        QVERIFY(beispiele != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(beispiele));
        const QRect platz = beispiele->frameGeometry();
        QVERIFY(form.screen()->availableGeometry().contains(platz));
        // Checks the form's visible controls one by one rather than its whole frame. Children that
        // are windows in their own right are left out, since they do not lie on the form.
        for (const QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisible() && !w->isWindow()) {
                // A child's position is relative to its parent, so it is mapped to the screen,
                // where the frame of the examples window is measured too.
                const QRect ort(w->mapToGlobal(QPoint(0, 0)), w->size());
                QVERIFY2(!platz.intersects(ort), qPrintable(w->objectName()));
            }
        }
        QVERIFY(!beispiele->windowIcon().isNull());
    }

    // Takes the second row and then the first, which differ in gross, cut, class, church tax,
    // hours and area. The second choice must overwrite what the first one set, so a control left
    // untouched shows up.
    void returnOnARowFillsTheMainWindow() {
        Form1 form;
        form.show();
        frmBelegschaft* fenster = belegschaft(form).oeffnen(liste());
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        QTRY_VERIFY(fenster->fertig());
        QTableView& view = *fenster->tabelle();
        // A double click takes a row: 40 hours, East, class IV, no church tax.
        const QRect platz = view.visualRect(view.model()->index(1, 1));
        // As a mouse sends it: the first click, then the second as a double click.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, platz.center());
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, platz.center());
        QCOMPARE(form.findChild<QLineEdit*>("txt_BME_IN")->text(), QStringLiteral("2500"));
        QVERIFY(form.findChild<QRadioButton*>("opt_40_Stunden")->isChecked());
        QVERIFY(form.findChild<QRadioButton*>("opt_BBGZ_Ost")->isChecked());
        QCOMPARE(form.findChild<QComboBox*>("cmb_Stundendelta")->currentText(),
                 QStringLiteral("12"));
        QCOMPARE(QString::fromStdString(form.einstellungen().Steuerklasse), QStringLiteral("4"));
        QCOMPARE(QString::fromStdString(form.einstellungen().Kirche), QStringLiteral("0"));
        const QAbstractItemModel& m = *view.model();
        int kug = 0;
        // Finds the column by its caption, so the test does not depend on the columns before it;
        // the loop relies on the model having that caption.
        while (m.headerData(kug, Qt::Horizontal).toString() != "KUG (Nettobetrag)") {
            ++kug;
        }
        QCOMPARE(form.findChild<QLineEdit*>("txt_KUG_OUT")->text(),
                 m.index(1, kug).data().toString());

        // Return takes the row that has the focus.
        view.setCurrentIndex(view.model()->index(0, 1));
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(form.findChild<QLineEdit*>("txt_BME_IN")->text(), QStringLiteral("3000"));
        QCOMPARE(form.findChild<QComboBox*>("cmb_Stundendelta")->currentText(),
                 QStringLiteral("10"));
        QCOMPARE(QString::fromStdString(form.einstellungen().Steuerklasse), QStringLiteral("1"));
        QCOMPARE(QString::fromStdString(form.einstellungen().Kirche), QStringLiteral("9"));
        QCOMPARE(form.findChild<QLineEdit*>("txt_KUG_OUT")->text(),
                 QString(musterrechnung::KUG_OUT));
        QCOMPARE(form.findChild<QLineEdit*>("txt_Ueberweisung")->text(),
                 QString(musterrechnung::Ueberweisung));
        QVERIFY(form.findChild<QRadioButton*>("opt_35_Stunden")->isChecked());
        QVERIFY(form.findChild<QRadioButton*>("opt_BBGZ_West")->isChecked());
    }

    // A workbook and a TAB list dropped together from a file manager: each opens in its own
    // window; a dragged text is no file and is refused.
    void droppedFilesOpenEachAsAWorkforce() {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The workbook has no columns for regular hours and area. Its row must still give the
        // sample's KUG, so the values used for them have to agree with the 35 hours and West of
        // the text list.
        const QString mappe = ordner_.filePath("liste.xlsx");
        testmappeSchreiben(mappe.toStdString(),
                           {{"Tabelle1",
                             {{Text{"name"}, Text{"brutto"}, Text{"stundenreduktion"},
                               Text{"steuerklasse"}, Text{"kirchensteuer"}},
                              {Text{"Muster"}, Zahl{3000}, Zahl{10}, Zahl{1}, Zahl{9}}}}});
        const QPoint mitte = form.rect().center();

        QMimeData text;
        text.setText(QStringLiteral("3000"));
        // The drag events are built by hand and sent straight to the form, so no real drag of the
        // window system is needed; the accepted flag is the form's answer.
        QDragEnterEvent kein(mitte, Qt::CopyAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(&form, &kein);
        QVERIFY(!kein.isAccepted());

        QMimeData dateien;
        // The order of the URLs counts: offene() is expected to hold the windows in the order of
        // the dropped files.
        dateien.setUrls({QUrl::fromLocalFile(mappe), QUrl::fromLocalFile(liste())});
        QDragEnterEvent hinein(mitte, Qt::CopyAction, &dateien, Qt::LeftButton, {});
        QApplication::sendEvent(&form, &hinein);
        QVERIFY(hinein.isAccepted());
        QDropEvent ablegen(mitte, Qt::CopyAction, &dateien, Qt::LeftButton, {});
        QApplication::sendEvent(&form, &ablegen);
        QVERIFY(ablegen.isAccepted());

        const auto offene = belegschaft(form).offene();
        QCOMPARE(offene.size(), 2u);
        QCOMPARE(offene[0]->windowTitle(), QStringLiteral("Belegschaft – liste.xlsx"));
        QCOMPARE(offene[1]->windowTitle(), QStringLiteral("Belegschaft – märz.txt"));
        QTRY_VERIFY(offene[0]->fertig());
        const QAbstractItemModel& m = *offene[0]->tabelle()->model();
        int kug = 0;
        while (m.headerData(kug, Qt::Horizontal).toString() != "KUG (Nettobetrag)") {
            ++kug;
        }
        QCOMPARE(m.index(0, kug).data().toString(), QString(musterrechnung::KUG_OUT));
        QTRY_VERIFY(offene[1]->fertig());
    }

    // Needs no window. The -x is dropped as an option; the bare -- is dropped too but ends the
    // options, so -auch.csv after it counts as a file despite its dash.
    void filesNamedAtStartAreTheArgumentsThatAreNoOption() {
        const std::vector<std::string_view> argumente{"liste.xlsx", "-x", "--", "-auch.csv"};
        QCOMPARE(belegschaftsdateien(argumente),
                 (std::vector<std::string>{"liste.xlsx", "-auch.csv"}));
    }
};

QTEST_MAIN(Form1BelegschaftTest)
#include "Form1BelegschaftTest.moc"
