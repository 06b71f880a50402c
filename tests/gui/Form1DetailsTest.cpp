#include "Hauptfenstertest.h"

#include "app/Form1.h"
#include "details/frmDetails.h"
#include "fensterhilfen/Fensterablage.h"
#include "tests/support/Modal.h"
#include "tests/support/Modalwaechter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace brivano;
using namespace fensterhilfe;

// The details window as the main window opens it and keeps it up to date.
class Form1DetailsTest : public Hauptfenstertest {
    Q_OBJECT

    Modalwaechter waechter_;

    // Changes one setting in a round trip of its own: dialog open, entry chosen by its text, OK. A
    // text that is not in the list makes findText return -1, which clears the selection instead of
    // choosing an entry.
    void einstellen(const char* liste, const QString& text) {
        dialogOeffnen();
        auto* box = kind<QComboBox>(dialog(), liste);
        box->setCurrentIndex(box->findText(text));
        QTest::mouseClick(kind<QAbstractButton>(dialog(), "OKButton"), Qt::LeftButton);
    }
    // Gives null both when no details window exists and when there is more than one, so a check
    // against null also proves that the window is the only one.
    frmDetails* details() {
        const auto alle = form->findChildren<frmDetails*>();
        return alle.size() == 1 ? alle.front() : nullptr;
    }
    // Can be called while the window is already open, as the first test does. Waiting for exposure
    // matters because geometry and visibility are read straight afterwards.
    void oeffnen() {
        QTest::mouseClick(kind<QPushButton>(*form, "cmd_Details"), Qt::LeftButton);
        QVERIFY(details() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(details()));
    }
    // A cell without an item reads as an empty string, so a row that was not filled and a row with
    // empty text look the same to the caller.
    QString zelle(const char* tabelle, int zeile, int spalte) {
        QTableWidgetItem* z = kind<QTableWidget>(*details(), tabelle)->item(zeile, spalte);
        return z == nullptr ? QString() : z->text();
    }
    QString spalte(int nummer) {
        return kind<QTableWidget>(*details(), "tbl_Abgaben")->horizontalHeaderItem(nummer)->text();
    }

    // The details on the screen, covering none of the main window's controls where the screen
    // has room for both (not at a scale of 2, where 960 x 540 hold the main window alone).
    void keinBedienelementGedeckt(const QRect& schirm) {
        const QRect platz = details()->frameGeometry();
        qInfo() << "screen" << schirm << "main" << form->frameGeometry() << "details" << platz;
        QVERIFY2(schirm.contains(platz), "on the screen");
        if (schirm.width() < 1366) {
            return;
        }
        for (const QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisible() && !w->isWindow()) {
                const QRect ort(w->mapToGlobal(QPoint(0, 0)), w->size());
                QVERIFY2(!platz.intersects(ort), qPrintable(w->objectName()));
            }
        }
    }

private slots:
    // Tab, Alt+D and QApplication::focusWidget() work on the active window, so the form is made
    // active before a test sends keys.
    void init() {
        QVERIFY(hauptfensterZeigen());
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
    }
    // Destroys the main window and, as its child, the details window, so the next test or data row
    // starts with neither.
    void cleanup() { form.reset(); }

    // Covers the button itself: its place in the tab order, its mnemonic, and that the window it
    // opens does not block the main one.
    void buttonNearSaveOpensOneWindowThatLeavesTheMainWindowUsable() {
        auto* knopf = kind<QPushButton>(*form, "cmd_Details");
        QCOMPARE(knopf->text(), QStringLiteral("&Details"));
        // Tab reaches it right after "Beispiel speichern"; Alt+D opens it.
        kind<QPushButton>(*form, "cmd_save")->setFocus();
        QTest::keyClick(form.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), knopf);
        QTest::keyClick(form.get(), Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(details() != nullptr); // a mnemonic clicks the button after a short delay
        QVERIFY(details()->isVisible());
        QVERIFY(!details()->isModal());

        // A second click with the window already open; the count below has to stay at 1.
        oeffnen();
        QCOMPARE(form->findChildren<frmDetails*>().size(), 1);
        QVERIFY(form->isEnabled());
        tippe(feld("txt_BME_IN"), QStringLiteral("2500"));
        QCOMPARE(feld("txt_BME_IN")->text(), QStringLiteral("2500"));
    }

    void followsGrossCutAreaAndSettings() {
        oeffnen();
        einstellen("cmb_Steuerklasse", QStringLiteral("1"));
        einstellen("cmb_Kirche", QStringLiteral("9"));
        tippe(feld("txt_BME_IN"), QStringLiteral("3000"));
        QCOMPARE(zelle("tbl_Abgaben", 0, 0), QStringLiteral("3000,00"));
        QCOMPARE(zelle("tbl_Abgaben", 1, 0), QStringLiteral("544,75"));
        QCOMPARE(zelle("tbl_Abgaben", 3, 0), QStringLiteral("49,02"));
        QCOMPARE(zelle("tbl_Abgaben", 9, 0), QStringLiteral("1739,52"));

        waehleStunden(QStringLiteral("10"));
        QCOMPARE(spalte(1), QStringLiteral("Brutto für 25 Stunden"));
        QCOMPARE(zelle("tbl_Abgaben", 1, 1), QStringLiteral("291,66"));
        QCOMPARE(zelle("tbl_Abgaben", 9, 1), QStringLiteral("1354,20"));
        QCOMPARE(zelle("tbl_KUG", 3, 0), QStringLiteral("246,96"));

        // The East ceiling lowers the allowance engine's cap; 6000 lies above both.
        tippe(feld("txt_BME_IN"), QStringLiteral("6000"));
        const QString west = zelle("tbl_KUG", 1, 0);
        klicke(kind<QRadioButton>(*form, "opt_BBGZ_Ost"));
        QVERIFY(zelle("tbl_KUG", 1, 0) != west);
        QCOMPARE(details()->stand().BBGZ_Ost, true);

        // A child allowance raises the rate, and with it the share of the full gross.
        einstellen("cmb_Kindfrei", QStringLiteral("1"));
        QCOMPARE(zelle("tbl_KUG", 0, 0), QStringLiteral("67 % (Kinderfreibetrag 1)"));

        // Switching to 40 hours calculates before the main window counts its hours anew.
        klicke(kind<QRadioButton>(*form, "opt_40_Stunden"));
        QCOMPARE(spalte(0), QStringLiteral("Brutto für 40 Stunden"));
        QCOMPARE(spalte(1), QStringLiteral("Brutto für 40 Stunden"));
        QCOMPARE(details()->stand().details.verlauf.size(), std::size_t{41});
    }

    // The start settings (class III, no child allowance, no church tax) with 3000 cut by 10:
    // the rows of the comparison worked by hand; a spouse of 3000 is best off in IV/IV.
    void classComparisonFollowsTheGrossAndTheSpousesGross() {
        oeffnen();
        waehleStunden(QStringLiteral("10"));
        tippe(feld("txt_BME_IN"), QStringLiteral("3000"));
        auto* klassen = kind<QTableWidget>(*details(), "tbl_Steuerklassen");
        // The row index is the class less one, so row 2 is class III; the chosen class is marked
        // in its header.
        QCOMPARE(klassen->verticalHeaderItem(2)->text(), QStringLiteral("III (eingestellt)"));
        QCOMPARE(zelle("tbl_Steuerklassen", 2, 2), QStringLiteral("1899,04"));
        // Class IV is taxed like class I: the net pay of 1380,45 for 2142,85 without church tax
        // plus the allowance of 246,96 makes 1627,41.
        QCOMPARE(zelle("tbl_Steuerklassen", 3, 2), QStringLiteral("1627,41"));
        QCOMPARE(zelle("tbl_Steuerklassen", 4, 0), QStringLiteral("179,45"));

        auto* ehegatte = kind<QLineEdit>(*details(), "txt_BME_Ehegatte");
        tippe(ehegatte, QStringLiteral("3000"));
        QCOMPARE(zelle("tbl_Ehepaar", 5, 0), QStringLiteral("3240,53"));
        // The class IV figure 1627,41 plus the spouse's uncut net pay of 1788,54. That net pay is
        // the 1739,52 of the test above with its church tax of 49,02 added back.
        QCOMPARE(zelle("tbl_Ehepaar", 5, 1), QStringLiteral("3415,95"));

        // The gross that is no number stops every class, and the couple with it.
        tippe(feld("txt_BME_IN"), QStringLiteral("3000x"));
        QCOMPARE(zelle("tbl_Steuerklassen", 0, 0),
                 QStringLiteral("Rechnung abgebrochen: Bruttomonatsentgelt ist keine Zahl"));
        QCOMPARE(zelle("tbl_Ehepaar", 0, 1),
                 QStringLiteral("Rechnung abgebrochen: Bruttomonatsentgelt ist keine Zahl"));
        tippe(feld("txt_BME_IN"), QStringLiteral("3000"));
        // A valid gross brings the couple's figures back without the spouse's gross being typed
        // again.
        QCOMPARE(zelle("tbl_Ehepaar", 5, 1), QStringLiteral("3415,95"));
        QCOMPARE(ehegatte->text(), QStringLiteral("3000")); // the spouse stays

        // Changing the class moves the mark from row 2 to row 3 and leaves the rows where they
        // are.
        einstellen("cmb_Steuerklasse", QStringLiteral("4"));
        QCOMPARE(klassen->verticalHeaderItem(2)->text(), QStringLiteral("III"));
        QCOMPARE(klassen->verticalHeaderItem(3)->text(), QStringLiteral("IV (eingestellt)"));
    }

    // The same label has to give the reason that belongs to the latest calculation, and to vanish
    // once one goes through. The main window only leaves its fields empty.
    void explainsAStoppedCalculationWhileTheMainWindowStaysSilent() {
        oeffnen();
        // The first calculation of the start ran before the child allowances were chosen.
        auto* abbruch = kind<QLabel>(*details(), "lbl_Abbruch");
        QVERIFY(abbruch->isVisible());
        QCOMPARE(abbruch->text(),
                 QStringLiteral("Rechnung abgebrochen: Kinderfreibetrag ist nicht gewählt"));
        tippe(feld("txt_BME_IN"), QStringLiteral("3000x"));
        QVERIFY(abbruch->isVisible());
        QCOMPARE(abbruch->text(),
                 QStringLiteral("Rechnung abgebrochen: Bruttomonatsentgelt ist keine Zahl"));
        QCOMPARE(feld("txt_KUG_OUT")->text(), QString());

        tippe(feld("txt_BME_IN"), QStringLiteral("3000"));
        QVERIFY(!abbruch->isVisible());
        dialogOeffnen();
        // Ticks private insurance without entering a premium. The allowance needs no premium and
        // is still worked out; the wage tax is where the calculation stops, hence the empty cell
        // and the filled one below.
        klicke(kind<QCheckBox>(dialog(), "chk_KV"));
        QTest::mouseClick(kind<QAbstractButton>(dialog(), "OKButton"), Qt::LeftButton);
        QCOMPARE(abbruch->text(),
                 QStringLiteral("Rechnung abgebrochen: privater KV-Beitrag fehlt"));
        QCOMPARE(zelle("tbl_Abgaben", 1, 0), QString());
        QVERIFY2(!zelle("tbl_KUG", 3, 0).isEmpty(), "the allowance was reached");
    }

    // Beside the main window wherever it stands, on the screen, with its buttons in sight; run
    // on screens of 1366 x 768 and 1920 x 1080 and at a scale of 2 (see CMakeLists.txt).
    void opensBesideTheMainWindowOnTheScreen_data() {
        QTest::addColumn<int>("punkte");  // a style sheet's font size, 0 for the default font
        QTest::addColumn<double>("lage"); // of the main window: 0 left, 0.5 centre, 1 right
        for (const int punkte : {0, 14}) {
            for (const double lage : {0.0, 0.5, 1.0}) {
                QTest::addRow("%s font, main window %s", punkte == 0 ? "default" : "14 pt",
                              lage == 0   ? "left"
                              : lage == 1 ? "right"
                                          : "centred")
                    << punkte << lage;
            }
        }
    }
    void opensBesideTheMainWindowOnTheScreen() {
        QFETCH(int, punkte);
        QFETCH(double, lage);
        if (punkte != 0) {
            qApp->setStyleSheet(QStringLiteral("QWidget { font-size: %1pt; }").arg(punkte));
        }
        const auto zurueck = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        QVERIFY(hauptfensterZeigen());
        const QRect schirm = form->screen()->availableGeometry();
        QRect haupt = form->frameGeometry();
        haupt.moveTo(schirm.left() + qRound(lage * (schirm.width() - haupt.width())),
                     schirm.top() + (schirm.height() - haupt.height()) / 2);
        form->move(haupt.topLeft());
        QTRY_COMPARE(form->frameGeometry(), haupt);

        oeffnen();
        keinBedienelementGedeckt(schirm);
        if (QTest::currentTestFailed()) {
            return;
        }
        // Closed without being moved, it is opened beside the main window again after that
        // moved: to the other side, or from the centre to the left.
        QTRY_VERIFY(Fensterablage::gegeben(*details()));
        details()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(details() == nullptr);
        const double neu = lage == 0.5 ? 0.0 : 1.0 - lage;
        haupt.moveLeft(schirm.left() + qRound(neu * (schirm.width() - haupt.width())));
        form->move(haupt.topLeft());
        QTRY_COMPARE(form->frameGeometry(), haupt);
        oeffnen();
        keinBedienelementGedeckt(schirm);
        for (const char* name : {"cmd_Drucken", "cmd_PDF", "cmd_Schliessen"}) {
            auto* knopf = kind<QPushButton>(*details(), name);
            QVERIFY2(knopf->isVisible(), name);
            const QRect ort(knopf->mapTo(details(), QPoint(0, 0)), knopf->size());
            QVERIFY2(details()->rect().contains(ort), name);
        }
        // The tables' headers and rows have room for their texts in the font they are drawn in.
        for (const char* name : {"tbl_Abgaben", "tbl_KUG"}) {
            auto* tabelle = kind<QTableWidget>(*details(), name);
            const QHeaderView& kopf = *tabelle->horizontalHeader();
            for (int spalte = 0; !kopf.isHidden() && spalte < tabelle->columnCount(); ++spalte) {
                const QString text = tabelle->horizontalHeaderItem(spalte)->text();
                QVERIFY2(kopf.sectionSize(spalte) >=
                             QFontMetrics(kopf.font()).horizontalAdvance(text),
                         qPrintable(text));
            }
            for (int zeile = 0; zeile < tabelle->rowCount(); ++zeile) {
                QVERIFY2(tabelle->rowHeight(zeile) >= QFontMetrics(tabelle->font()).height(),
                         qPrintable(tabelle->verticalHeaderItem(zeile)->text()));
            }
        }
    }

    void pdfIsProposedInTheFolderOfTheSavedExamples() {
        oeffnen();
        tippe(feld("txt_BME_IN"), QStringLiteral("2500"));
        waehleStunden(QStringLiteral("5"));
        QString ordner;
        QString name;
        // The handler has to be set before the click, because the click does not return while the
        // file dialog is open. It reads the proposal and rejects the dialog, which lets the click
        // return.
        sobaldModal([&](QWidget* w) {
            auto* dateidialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dateidialog != nullptr);
            ordner = dateidialog->directory().absolutePath();
            const QStringList gewaehlt = dateidialog->selectedFiles();
            name = gewaehlt.isEmpty() ? QString() : QFileInfo(gewaehlt.front()).fileName();
            dateidialog->reject();
        });
        QTest::mouseClick(kind<QPushButton>(*details(), "cmd_PDF"), Qt::LeftButton);
        QCOMPARE(ordner, QDir(QCoreApplication::applicationDirPath()).absolutePath());
        // The name carries the gross and the hours cut, here 2500 and 5.
        QCOMPARE(name, QStringLiteral("KUG-Beispiel 2500 Euro 5 Stunden.pdf"));
    }
};

// Runs the private slots as tests, those with a _data twin once for each row, with init and
// cleanup around each run.
QTEST_MAIN(Form1DetailsTest)
#include "Form1DetailsTest.moc"
