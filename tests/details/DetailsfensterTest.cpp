/*
 * Drives a detail window through its real controls and checks what its tables, chart and printed
 * sheet show for known wage calculations. Helpers at the top run a calculation and package it as
 * the window expects, or call command-line PDF tools so that a written sheet can be read back as
 * text. Before each test a new folder, storage, sheet environment and window are made, and
 * afterwards the window goes before its owner. A typical test hands over a new calculation, clicks
 * or types, and compares cells, signals or PDF text with fixed amounts.
 */
#include "details/Achse.h"
#include "details/Blatt.h"
#include "details/Detailfenster.h"
#include "details/Verlaufsdiagramm.h"
#include "export/fenster/Speicherumgebung.h"
#include "fensterhilfen/Fensterablage.h"
#include "tests/support/Einstellungen.h"
#include "tests/support/Modalwaechter.h"
#include "tests/support/Testblatt.h"

#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace brivano;

namespace {

using Testblatt = Testblattart<Blattumgebung>;

// One calculation at 35 hours and West, as the main window hands it over.
Detailstand beispiel(const char* brutto, std::int16_t reduktion, const Steuereinstellungen& e) {
    // Fills the inputs first, because the calculation reads them and the details are then derived
    // from the same inputs and the resulting state. The false given to both calls stands for West
    // and has to agree with BBGZ_Ost, which is left untouched here; a calculation for East must be
    // built by hand, as theHouseholdShowsInCents does.
    Detailstand s;
    s.einstellungen = e;
    s.rechnung.Bruttomonatsentgelt = brutto;
    s.rechnung.Stundenreduktion = std::to_string(reduktion);
    // The remaining hours are not worked out from the reduction elsewhere in this helper, so the
    // two must be set together: a cut of 10 leaves 35 - 10 = 25. The cast is needed because the
    // subtraction yields an int.
    s.rechnung.Reststunden = static_cast<std::int16_t>(35 - reduktion);
    Abgaben a;
    const Rechenstand stand = BERECHNEN(s.rechnung, s.einstellungen, false, a);
    s.details = detailsErmitteln(s.rechnung, stand, s.einstellungen, false);
    return s;
}

// The README's example: 3000 euros, 35 hours, cut 10, class I, church tax 9, West.
Detailstand readmeBeispiel(const char* brutto = "3000") {
    return beispiel(brutto, 10, einstellungen("1", "0", "9"));
}

// Runs a program to its end, for at most 20 seconds, and returns its standard output. A failure
// does not stop the test but comes back as ordinary text with the program's error output, so a
// check that expects some content fails and prints the cause.
QString ausfuehren(const char* programm, const QStringList& argumente) {
    QProcess p;
    p.start(QString::fromUtf8(programm), argumente);
    if (!p.waitForFinished(20000) || p.exitCode() != 0) {
        return QStringLiteral("<%1 failed: %2>")
            .arg(QString::fromUtf8(programm), QString::fromLocal8Bit(p.readAllStandardError()));
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The layout option keeps the cells of a table row on one line, which lets the tests match a whole
// row with a single expression; the final dash sends the text to standard output instead of a
// file.
QString pdfText(const QString& pfad) {
    return ausfuehren(BRIVANO_PDFTOTEXT, {QStringLiteral("-layout"), pfad, QStringLiteral("-")});
}

QString pdfAngaben(const QString& pfad) {
    return ausfuehren(BRIVANO_PDFINFO, {pfad});
}

// Where the text of a PDF's first page begins from the left, in millimetres.
double linkerRand(const QString& pfad) {
    // The bounding box output lists each word with its coordinates in points, and the page limit
    // keeps the search to the first page.
    const QString woerter =
        ausfuehren(BRIVANO_PDFTOTEXT, {QStringLiteral("-bbox"), QStringLiteral("-l"),
                                       QStringLiteral("1"), pfad, QStringLiteral("-")});
    // Starts far beyond any page width, so that the first word found replaces it. If no word is
    // found, for instance because the tool failed, the huge value remains and the comparison with
    // 15 mm fails.
    double links = 1e9;
    const QRegularExpression wort(QStringLiteral("<word xMin=\"([0-9.]+)\""));
    for (auto treffer = wort.globalMatch(woerter); treffer.hasNext();) {
        links = std::min(links, treffer.next().captured(1).toDouble());
    }
    // A PDF point is 1/72 inch and an inch is 25.4 mm, so a word starting at 42.52 points lies 15
    // mm from the left edge.
    return links * 25.4 / 72;
}

} // namespace

// The order of the members matters: the window's owner is declared last and so destroyed first,
// while the main window, storage and sheet environment it was constructed with still exist.
class DetailsfensterTest : public QObject {
    Q_OBJECT

    Modalwaechter waechter_;
    // Shared by all tests and the parent of the detail windows, which is why a window left over
    // from one test would be found again in the next.
    QWidget hauptfenster_;
    std::unique_ptr<QTemporaryDir> ordnerplatz_; // a fresh folder for every test
    std::unique_ptr<Testspeicher> speicher_;
    // One object for the whole run, reset by assignment in init. Tests set the answer or the print
    // file before they click, and afterwards read the suggested file names and the warnings it
    // collected.
    Testblatt blatt_;
    std::unique_ptr<Detailfenster> details_;

    QTemporaryDir& ordner() { return *ordnerplatz_; }
    // Looks the window up anew on each call, so it stays right after a window was closed and
    // reopened. It may be called only while a window exists, since the pointer is dereferenced
    // unchecked.
    frmDetails& fenster() { return *details_->fenster(); }
    // Finds a control by its object name and type. A wrong name or type ends the whole run with
    // the name in the message, which is easier to trace than a crash on a null pointer in some
    // later line.
    template <class T> T* kind(const char* name) {
        T* gefunden = fenster().findChild<T*>(QString::fromLatin1(name));
        if (gefunden == nullptr) {
            qFatal("control %s not found", name);
        }
        return gefunden;
    }
    // A cell without an item reads as empty text, so comparing with an empty string accepts both a
    // cleared cell and one that was never filled.
    QString zelle(const char* tabelle, int zeile, int spalte) {
        QTableWidgetItem* feld = kind<QTableWidget>(tabelle)->item(zeile, spalte);
        return feld == nullptr ? QString() : feld->text();
    }
    // Unlike zelle, this expects the header item to exist; a row index beyond the table would
    // dereference null.
    QString zeilentitel(const char* tabelle, int zeile) {
        return kind<QTableWidget>(tabelle)->verticalHeaderItem(zeile)->text();
    }
    QPushButton* knopf(const char* name) { return kind<QPushButton>(name); }

private slots:
    // The main window has to be on the screen before the first detail window opens, because
    // several tests compare positions beside it.
    void initTestCase() {
        hauptfenster_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hauptfenster_));
    }

    // Storage and window owner are made anew, so a window position remembered in one test cannot
    // decide where the window opens in the next. The wait at the end matters too: geometry and
    // focus mean little before the window is exposed.
    void init() {
        ordnerplatz_ = std::make_unique<QTemporaryDir>();
        QVERIFY(ordner().isValid());
        speicher_ = std::make_unique<Testspeicher>(ordner().path());
        blatt_ = Testblatt{};
        details_ = std::make_unique<Detailfenster>(&hauptfenster_, *speicher_, blatt_);
        details_->zeigen(readmeBeispiel());
        QVERIFY(QTest::qWaitForWindowExposed(&fenster()));
    }

    // Some tests close the window themselves, hence the null check. A window still open is a child
    // of the main window and would outlive its owner, so it is deleted first; the owner then goes
    // before init replaces the storage it refers to.
    void cleanup() {
        if (details_->fenster() != nullptr) {
            delete details_->fenster();
        }
        details_.reset();
    }

    // The third column is the first minus the second, as in the wage tax row: 544,75 - 291,66 =
    // 253,09. The cells hold German number text with a decimal comma, so the tests compare strings
    // and thereby the formatting as well.
    void tableShowsBothRunsAndTheirDifference() {
        QCOMPARE(fenster().windowTitle(), QStringLiteral("Details"));
        auto* tabelle = kind<QTableWidget>("tbl_Abgaben");
        QCOMPARE(tabelle->columnCount(), 3);
        QCOMPARE(tabelle->horizontalHeaderItem(0)->text(), QStringLiteral("Brutto für 35 Stunden"));
        QCOMPARE(tabelle->horizontalHeaderItem(1)->text(), QStringLiteral("Brutto für 25 Stunden"));
        QCOMPARE(tabelle->horizontalHeaderItem(2)->text(), QStringLiteral("Differenz"));
        QCOMPARE(tabelle->rowCount(), 10);
        QCOMPARE(zeilentitel("tbl_Abgaben", 1), QStringLiteral("Lohnsteuer"));
        QCOMPARE(zelle("tbl_Abgaben", 1, 0), QStringLiteral("544,75"));
        QCOMPARE(zelle("tbl_Abgaben", 1, 1), QStringLiteral("291,66"));
        QCOMPARE(zelle("tbl_Abgaben", 1, 2), QStringLiteral("253,09"));
        QCOMPARE(zeilentitel("tbl_Abgaben", 5), QStringLiteral("Krankenversicherung"));
        QCOMPARE(zelle("tbl_Abgaben", 5, 1), QStringLiteral("185,37"));
        QCOMPARE(zeilentitel("tbl_Abgaben", 9), QStringLiteral("Netto"));
        QCOMPARE(zelle("tbl_Abgaben", 9, 0), QStringLiteral("1739,52"));
        QCOMPARE(zelle("tbl_Abgaben", 9, 1), QStringLiteral("1354,20"));
        // Every row is shown; the table does not scroll.
        QVERIFY(tabelle->height() >= tabelle->verticalHeader()->length());

        // The second table has one value column. Its last row is the difference of the two rows
        // above it: 1077,17 - 830,21 = 246,96.
        QCOMPARE(zeilentitel("tbl_KUG", 0), QStringLiteral("Leistungssatz"));
        QCOMPARE(zelle("tbl_KUG", 0, 0), QStringLiteral("60 % (kein Kinderfreibetrag)"));
        QCOMPARE(zelle("tbl_KUG", 1, 0), QStringLiteral("1077,17"));
        QCOMPARE(zelle("tbl_KUG", 2, 0), QStringLiteral("830,21"));
        QCOMPARE(zelle("tbl_KUG", 3, 0), QStringLiteral("246,96"));
        QVERIFY(!kind<QLabel>("lbl_Abbruch")->isVisible());
        QVERIFY(knopf("cmd_Drucken")->isEnabled());
        QVERIFY(knopf("cmd_PDF")->isEnabled());
    }

    // Differences of cent amounts that binary subtraction turns into 6,13999999999999 and the
    // like: the window and the sheet show them to the cent.
    void differencesShowToTheCentInTheWindowAndOnTheSheet() {
        const Detailstand s = beispiel("2500", 1, einstellungen("1"));
        details_->nachfuehren(s);
        QCOMPARE(zeilentitel("tbl_Abgaben", 5), QStringLiteral("Krankenversicherung"));
        QCOMPARE(zelle("tbl_Abgaben", 5, 2), QStringLiteral("6,14"));
        QCOMPARE(zelle("tbl_Abgaben", 6, 2), QStringLiteral("0,86"));
        QCOMPARE(zelle("tbl_Abgaben", 7, 2), QStringLiteral("0,99"));
        QCOMPARE(zelle("tbl_Abgaben", 9, 2), QStringLiteral("34,24"));

        const QString pfad = ordner().filePath(QStringLiteral("cent.pdf"));
        // The path must be set before the click, because the sheet environment returns it in place
        // of a file dialog. The file is read straight after the click, so writing has to be
        // finished when the click handler returns.
        blatt_.antwort = pfad;
        QTest::mouseClick(knopf("cmd_PDF"), Qt::LeftButton);
        const QString text = pdfText(pfad);
        // The text tool reads "Pflege" with its ligature, so the rows around it stand in.
        for (const char* zeile : {"Krankenversicherung\\s+216,25\\s+210,11\\s+6,14\\n",
                                  "Arbeitslosenversicherung\\s+35,00\\s+34,01\\s+0,99\\n",
                                  "Netto\\s+1555,21\\s+1520,97\\s+34,24\\n"}) {
            // Each expression ends with a line break right after the difference, so trailing
            // digits behind 6,14 would make it fail, not only a wrong amount.
            QVERIFY2(text.contains(QRegularExpression(QString::fromUtf8(zeile))), qPrintable(text));
        }
        // Catches an unrounded double in any other row. It has to follow the positive checks: if
        // the text tool failed, its error message would contain no 9999 either and this check
        // alone would pass.
        QVERIFY2(!text.contains(QStringLiteral("9999")), qPrintable(text));
    }

    void sumsNetPayAndTheAllowanceStandOutInBold() {
        // The item is dereferenced directly, so the cells asked for must have been filled, even
        // where they hold no more than a plain amount.
        const auto fett = [this](const char* tabelle, int zeile, int spalte) {
            return kind<QTableWidget>(tabelle)->item(zeile, spalte)->font().bold();
        };
        QCOMPARE(zeilentitel("tbl_Abgaben", 8), QStringLiteral("Summe der Abgaben"));
        QCOMPARE(zeilentitel("tbl_Abgaben", 9), QStringLiteral("Netto"));
        for (int zeile = 0; zeile < 10; ++zeile) {
            for (int spalte = 0; spalte < 3; ++spalte) {
                // Compares both ways: rows 8 and 9 must be bold in all three columns, and rows 0
                // to 7 must not be.
                QCOMPARE(fett("tbl_Abgaben", zeile, spalte), zeile >= 8);
            }
        }
        QCOMPARE(zeilentitel("tbl_KUG", 3), QStringLiteral("KUG (Nettobetrag) = Differenz"));
        for (int zeile = 0; zeile < 4; ++zeile) {
            QCOMPARE(fett("tbl_KUG", zeile, 0), zeile == 3);
        }
    }

    // Letters typed while a button has the focus do nothing; the buttons' underlined letters
    // act with Alt only, as in the main window.
    void plainLettersDoNotPressTheButtons() {
        // Key presses and mnemonics reach the buttons only in an active window, so without this
        // wait the first half of the test could pass merely because nothing was delivered.
        fenster().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenster()));
        // An answer is set so that a PDF click would run through completely. The list of
        // suggestions records that a file name was asked for, which shows whether the button was
        // pressed.
        blatt_.antwort = ordner().filePath(QStringLiteral("blatt.pdf"));
        for (const char* name : {"cmd_Drucken", "cmd_PDF", "cmd_Schliessen"}) {
            knopf(name)->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(knopf(name), QStringLiteral("dpsDPS"));
        }
        QTest::qWait(300); // a mnemonic clicks its button after a short delay
        QVERIFY(details_->offen());
        QCOMPARE(blatt_.vorschlaege, QStringList());

        // The key goes to the print button while the letter belongs to another one, which proves
        // that the shortcut works across the window. Closing comes last because no control can be
        // used after it.
        QTest::keyClick(knopf("cmd_Drucken"), Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(blatt_.vorschlaege.size(), 1);
        QTest::keyClick(knopf("cmd_Drucken"), Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(!details_->offen());
    }

    // The series hold one point per possible cut from 0 to 35, hence 36, and the index equals the
    // cut. At 0 nothing is lost, so the allowance is 0 and the amount paid out equals the full net
    // pay; at 35 no hour is worked and the net pay is 0.
    void chartShowsEveryCutAndMarksTheCurrentOne() {
        Verlaufsdiagramm& d = fenster().diagramm();
        QCOMPARE(d.ueberweisung()->count(), 36);
        QCOMPARE(d.netto()->count(), 36);
        QCOMPARE(d.kug()->count(), 36);
        QCOMPARE(d.vollesNetto()->count(), 36);
        QCOMPARE(d.ueberweisung()->at(10), QPointF(10, 1601.16));
        QCOMPARE(d.kug()->at(0), QPointF(0, 0));
        QCOMPARE(d.ueberweisung()->at(0).y(), d.vollesNetto()->at(0).y());
        QCOMPARE(d.vollesNetto()->at(35), QPointF(35, 1739.52));
        QCOMPARE(d.netto()->at(35), QPointF(35, 0));
        QCOMPARE(d.marke()->count(), 3);
        // The first mark sits on the line of the amount paid out, at the cut of the current
        // calculation: 1354,20 net plus 246,96 allowance gives 1601,16.
        QCOMPARE(d.marke()->at(0), QPointF(10, 1601.16));
        QCOMPARE(d.vollesNetto()->name(), QStringLiteral("Netto für 35 Stunden"));

        // The tooltip figures hang together: full net 1739,52 less 1601,16 paid out is the loss of
        // 138,36. The reduced gross is cut to the cent rather than rounded, since 3000 * 25 / 35
        // is 2142,857 and 2142,85 is expected.
        QCOMPARE(Verlaufsdiagramm::punkttext(fenster().stand().details.verlauf[10]),
                 QStringLiteral("Stundenreduktion 10 (25 Stunden gearbeitet)\n"
                                "Brutto für 25 Stunden: 2142,85\n"
                                "KUG (Nettobetrag): 246,96\n"
                                "Netto für 25 Stunden: 1354,20\n"
                                "Überweisungsbetrag: 1601,16\n"
                                "Nettoeinbuße: 138,36"));
    }

    // Steps of 1, 2, 2,5 or 5 times a power of ten, the smallest with at most five of them.
    void euroAxisIsRound_data() {
        // The test function below runs once for each row. The number of lines is one more than the
        // number of steps, because both ends of the axis carry a line.
        QTest::addColumn<double>("unten");
        QTest::addColumn<double>("oben");
        QTest::addColumn<double>("von");
        QTest::addColumn<double>("bis");
        QTest::addColumn<double>("schritt");
        QTest::addColumn<int>("linien");
        // Steps of 250 would need seven to cover 1739,52, more than the five allowed, so 500 is
        // the smallest that fits: four steps, five lines.
        QTest::newRow("the README's full net pay") << 0.0 << 1739.52 << 0.0 << 2000.0 << 500.0 << 5;
        QTest::newRow("a little more needs a sixth line")
            << 0.0 << 2078.24 << 0.0 << 2500.0 << 500.0 << 6;
        // Steps of 500 would need six, so 1000 is taken. The top value is itself a multiple of the
        // step and must not add another step above it.
        QTest::newRow("a top on a line stays there")
            << 0.0 << 3000.0 << 0.0 << 3000.0 << 1000.0 << 4;
        // Here the limit of five is just reached: five steps of 50 end at 250, while steps of 25
        // would need ten.
        QTest::newRow("steps of 50 below 250") << 0.0 << 240.0 << 0.0 << 250.0 << 50.0 << 6;
        QTest::newRow("a gross far above the ceiling")
            << 0.0 << 17358.78 << 0.0 << 20000.0 << 5000.0 << 5;
        // Both ends move outwards to a multiple of the step, so -120 becomes -500. With steps of
        // 250 the axis would run from -250 to 1500, which takes seven.
        QTest::newRow("below zero") << -120.0 << 1500.0 << -500.0 << 1500.0 << 500.0 << 5;
        // Without any range there is no step to derive, so the axis falls back to 0 to 1. This
        // also keeps a gross of 0 from producing an axis of zero length.
        QTest::newRow("a flat series at zero") << 0.0 << 0.0 << 0.0 << 1.0 << 0.2 << 6;
    }
    void euroAxisIsRound() {
        QFETCH(double, unten);
        QFETCH(double, oben);
        QFETCH(double, von);
        QFETCH(double, bis);
        QFETCH(double, schritt);
        QFETCH(int, linien);
        const Achsteilung a = schoeneAchse(unten, oben);
        // QCOMPARE allows doubles a relative tolerance, which is nothing at 0, so a lower end of 0
        // has to be met exactly.
        QCOMPARE(a.von, von);
        QCOMPARE(a.bis, bis);
        QCOMPARE(a.schritt, schritt);
        QCOMPARE(a.linien, linien);
    }

    // The same series give the same axis, whatever the chart showed before.
    void sameInputsGiveTheSameAxis() {
        // Reads the axis from the chart each time and packs its range and line count into one
        // string, so a single comparison covers all three.
        const auto achse = [this] {
            const QValueAxis& e = *fenster().diagramm().euro();
            return QStringLiteral("%1-%2/%3").arg(e.min()).arg(e.max()).arg(e.tickCount());
        };
        QCOMPARE(achse(), QStringLiteral("0-2000/5")); // full net pay 1739,52
        // Goes through much larger, smaller and zero amounts and ends at the gross it began with,
        // so any leftover from an earlier range would show in the next check.
        for (const char* brutto : {"25000", "2500", "800", "0", "3000"}) {
            details_->nachfuehren(readmeBeispiel(brutto));
        }
        QCOMPARE(achse(), QStringLiteral("0-2000/5"));
        // The same check for a high axis: reached once from 3000 and once from 800, it has to come
        // out equal.
        details_->nachfuehren(readmeBeispiel("25000"));
        const QString hoch = achse();
        details_->nachfuehren(readmeBeispiel("800"));
        details_->nachfuehren(readmeBeispiel("25000"));
        QCOMPARE(achse(), hoch);
    }

    // While the mouse rests on a line, the tooltip keeps that cut's figures; off the lines the
    // view's own hint shows.
    void theFiguresOfACutStayWhileTheMouseRests() {
        Verlaufsdiagramm& d = fenster().diagramm();
        // The chart view is a scrolling graphics view, so mouse and tooltip events arrive at its
        // viewport and not at the view itself.
        QWidget* flaeche = kind<QChartView>("cht_Verlauf")->viewport();
        const QPoint mitte = flaeche->rect().center();
        // Sends the event Qt would create when the mouse rests, which avoids depending on the real
        // pointer and on the tooltip delay.
        const auto ruhen = [&] {
            QHelpEvent ruhe(QEvent::ToolTip, mitte, flaeche->mapToGlobal(mitte));
            QCoreApplication::sendEvent(flaeche, &ruhe);
        };
        // The signal is emitted by hand with a point between two cuts; 10.2 has to be taken as cut
        // 10. The flag true means that the mouse entered the line, and false further down that it
        // left.
        emit d.ueberweisung()->hovered(QPointF(10.2, 1601), true);
        const QString schnitt = Verlaufsdiagramm::punkttext(fenster().stand().details.verlauf[10]);
        QCOMPARE(d.hinweis(), schnitt);
        ruhen();
        QTRY_COMPARE(QToolTip::text(), schnitt);

        emit d.ueberweisung()->hovered(QPointF(10.2, 1601), false);
        QCOMPARE(d.hinweis(), QString());
        ruhen();
        QTRY_COMPARE(QToolTip::text(),
                     QStringLiteral("Zeigen Sie auf eine Linie, um die Beträge dieser "
                                    "Stundenreduktion zu sehen"));
        // The tooltip is global to the application and would otherwise remain on the screen for
        // the next test.
        QToolTip::hideText();
    }

    void atMostOneWindowThatFollowsTheCalculation() {
        // Keeps the pointer of the first window, to show that a second call to zeigen refills that
        // window and does not replace it with another one.
        frmDetails* erstes = details_->fenster();
        details_->zeigen(readmeBeispiel("2500"));
        QCOMPARE(details_->fenster(), erstes);
        QCOMPARE(hauptfenster_.findChildren<frmDetails*>().size(), 1);
        QVERIFY(!fenster().isModal());
        QCOMPARE(zelle("tbl_Abgaben", 0, 0), QStringLiteral("2500,00"));

        details_->nachfuehren(readmeBeispiel("3000"));
        QCOMPARE(zelle("tbl_Abgaben", 0, 0), QStringLiteral("3000,00"));

        knopf("cmd_Schliessen")->click();
        // Deletions queued with deleteLater normally wait for the event loop. Running them here
        // makes the window disappear at once, so the following checks see the final state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!details_->offen());
        details_->nachfuehren(readmeBeispiel()); // nothing to follow, nothing happens
        QVERIFY(!details_->offen());
    }

    // A window the window manager stacks like any other, not a dialog kept above the main
    // window; reopened, it stands where the user left it, else beside the main window.
    void reopenedWhereTheUserLeftIt() {
        QCOMPARE(fenster().windowType(), Qt::Window);
        // The frame geometry includes the decoration, so the comparisons cover the place the
        // window takes on the screen and not only its contents.
        const QRect neben = fenster().frameGeometry();
        knopf("cmd_Schliessen")->click();
        // The old window must be gone before zeigen is called, otherwise the call could meet the
        // closing window and nothing would be shown about reopening.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        details_->zeigen(readmeBeispiel());
        QVERIFY(QTest::qWaitForWindowExposed(&fenster()));
        QCOMPARE(fenster().frameGeometry(), neben); // not moved: beside again

        // A move counts as the user's only after this condition holds, so the wait has to stand
        // before the resize and move. The next test moves the window before it and expects the
        // opposite result.
        QTRY_VERIFY(Fensterablage::gegeben(fenster()));
        const QRect verschoben(QPoint(20, 10), neben.size() - QSize(20, 10));
        // resize sets the size without the decoration, so the frame's share is taken off first.
        // With an outer size of 800 x 600 and contents of 792 x 570 the frame takes 8 x 30; for
        // the outer target of 780 x 590 the contents become 772 x 560.
        fenster().resize(verschoben.size() - (neben.size() - fenster().size()));
        fenster().move(verschoben.topLeft());
        // The window manager applies size and position in its own time, so the test polls for them
        // and closes the window only once they have arrived.
        QTRY_COMPARE(fenster().frameGeometry(), verschoben);
        fenster().close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!details_->offen());
        details_->zeigen(readmeBeispiel());
        QVERIFY(QTest::qWaitForWindowExposed(&fenster()));
        QCOMPARE(fenster().frameGeometry(), verschoben);
    }

    // A window manager frames a window after mapping it and may shift it by its decoration:
    // no move of the user's, so the window opens beside the main window again.
    void aShiftOfTheWindowManagerIsNoMove() {
        const QRect neben = fenster().frameGeometry();
        // Deliberately done before the wait for gegeben, to imitate a shift that belongs to the
        // framing. Swapping the two lines would turn it into a move to be remembered.
        fenster().move(fenster().pos() + QPoint(4, 23));
        QTRY_VERIFY(Fensterablage::gegeben(fenster()));
        fenster().close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        details_->zeigen(readmeBeispiel());
        QVERIFY(QTest::qWaitForWindowExposed(&fenster()));
        QCOMPARE(fenster().frameGeometry(), neben);
    }

    // Placed before the window manager's decoration was known, a window may reach beyond the
    // screen once framed: it is cut to the screen where it stands, not pushed aside.
    void aWindowFramedBeyondTheScreenIsCutToIt() {
        const QRect schirm = fenster().screen()->availableGeometry();
        const QRect neben = fenster().frameGeometry();
        // Makes the window 50 pixels taller than the usable screen, again before gegeben holds, so
        // that the correction made during placement is what gets tested.
        fenster().resize(fenster().width(), schirm.height() + 50);
        QTRY_VERIFY(Fensterablage::gegeben(fenster()));
        QVERIFY(schirm.contains(fenster().frameGeometry()));
        // Only the height may shrink: left edge and width are compared with the values from before
        // the window grew.
        QCOMPARE(fenster().frameGeometry().left(), neben.left());
        QCOMPARE(fenster().frameGeometry().width(), neben.width());
    }

    // Escape closes the window as "Schließen" does, and it is remembered where it stood.
    void escapeClosesTheWindow() {
        fenster().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenster()));
        // The position can be remembered only if the move comes after this point.
        QTRY_VERIFY(Fensterablage::gegeben(fenster()));
        fenster().move(QPoint(10, 10));
        const QRect verschoben = fenster().frameGeometry();
        QTest::keyClick(&fenster(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!details_->offen());
        details_->zeigen(readmeBeispiel());
        QVERIFY(QTest::qWaitForWindowExposed(&fenster()));
        QCOMPARE(fenster().frameGeometry(), verschoben);
    }

    void stoppedCalculationIsExplainedAndCannotBePrinted() {
        // A gross that is not a number stops the calculation. The window stays open and explains
        // the stop, and it must not leave amounts of the previous calculation standing.
        details_->nachfuehren(readmeBeispiel("drei"));
        auto* abbruch = kind<QLabel>("lbl_Abbruch");
        QVERIFY(abbruch->isVisible());
        QCOMPARE(abbruch->text(),
                 QStringLiteral("Rechnung abgebrochen: Bruttomonatsentgelt ist keine Zahl"));
        QCOMPARE(zelle("tbl_Abgaben", 1, 0), QString());
        // The rate follows from the settings and not from the gross, so it is still shown, while
        // the amounts that need the gross are empty.
        QCOMPARE(zelle("tbl_KUG", 0, 0), QStringLiteral("60 % (kein Kinderfreibetrag)"));
        QCOMPARE(zelle("tbl_KUG", 3, 0), QString());
        QCOMPARE(fenster().diagramm().ueberweisung()->count(), 0);
        QVERIFY(!knopf("cmd_Drucken")->isEnabled());
        QVERIFY(!knopf("cmd_PDF")->isEnabled());

        // A valid calculation has to undo the stopped state completely. The label found earlier
        // can be used again because nachfuehren keeps the same window.
        details_->nachfuehren(readmeBeispiel());
        QVERIFY(!abbruch->isVisible());
        QCOMPARE(zelle("tbl_Abgaben", 1, 0), QStringLiteral("544,75"));
    }

    void pdfIsOneA4PageWithTheDateTheGrossAndTheAmountPaidOut() {
        const QString pfad = ordner().filePath(QStringLiteral("blatt.pdf"));
        blatt_.antwort = pfad;
        QTest::mouseClick(knopf("cmd_PDF"), Qt::LeftButton);
        // The suggested name is built from the gross and the cut and lies in the storage folder;
        // the path answered by the test is a different one, so the suggestion is checked
        // separately from the file written.
        QCOMPARE(
            blatt_.vorschlaege,
            QStringList{QDir(ordner().path())
                            .filePath(QStringLiteral("KUG-Beispiel 3000 Euro 10 Stunden.pdf"))});
        QCOMPARE(blatt_.warnungen, QStringList());
        const QString text = pdfText(pfad);
        // The sheet carries a fixed date, not today's, so the expectation holds on whatever day
        // the test runs.
        QVERIFY2(text.contains(QStringLiteral("02.03.2009")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("3000 €")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("1601,16")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Überweisungsbetrag")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("291,66")), qPrintable(text)); // the table
        QVERIFY2(text.contains(QStringLiteral("Stundenreduktion in Stunden je Woche")),
                 qPrintable(text)); // the chart
        const QString angaben = pdfAngaben(pfad);
        QVERIFY2(angaben.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                 qPrintable(angaben));
        QVERIFY2(angaben.contains(QStringLiteral("(A4)")), qPrintable(angaben));
        // The leftmost word has to lie within half a millimetre of the 15 mm margin.
        QVERIFY2(std::abs(linkerRand(pfad) - 15) < 0.5,
                 qPrintable(QString::number(linkerRand(pfad))));
    }

    void printingDrawsTheSameSheet() {
        // The print run ends in this file, so the same PDF tools can examine what the printer
        // would have received.
        blatt_.druckdatei = ordner().filePath(QStringLiteral("gedruckt.pdf"));
        QTest::mouseClick(knopf("cmd_Drucken"), Qt::LeftButton);
        QCOMPARE(blatt_.warnungen, QStringList());
        const QString text = pdfText(blatt_.druckdatei);
        QVERIFY2(text.contains(QStringLiteral("02.03.2009")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("1601,16")), qPrintable(text));
        QVERIFY2(pdfAngaben(blatt_.druckdatei)
                     .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                 "one page");
        // The printer's own margins would be narrower than the PDF's 15 mm.
        QVERIFY2(std::abs(linkerRand(blatt_.druckdatei) - 15) < 0.5,
                 qPrintable(QString::number(linkerRand(blatt_.druckdatei))));
    }

    void cancelWritesNothingAndAnUnwritableFileIsReported() {
        QTest::mouseClick(knopf("cmd_PDF"), Qt::LeftButton); // the dialog answers Cancel
        QTest::mouseClick(knopf("cmd_Drucken"), Qt::LeftButton);
        // The folder is new for this test, so an empty listing shows that neither button created a
        // file. Cancelling is also not an error and gives no warning.
        QCOMPARE(QDir(ordner().path()).entryList(QDir::Files), QStringList());
        QCOMPARE(blatt_.warnungen, QStringList());

        // The subfolder does not exist, so the file cannot be created there. The user has to learn
        // of this through exactly one warning.
        blatt_.antwort = ordner().filePath(QStringLiteral("fehlt/blatt.pdf"));
        QTest::mouseClick(knopf("cmd_PDF"), Qt::LeftButton);
        QCOMPARE(blatt_.warnungen.size(), 1);
        QVERIFY2(blatt_.warnungen[0].contains(QStringLiteral("ließ sich nicht schreiben")),
                 qPrintable(blatt_.warnungen[0]));
    }

    // The six classes follow the calculation; the class of the settings stands in bold. Class I
    // and IV give the README's amount paid out; 2500 cut by 1 are the net pays of the test above.
    void classTableFollowsTheGrossAndMarksTheCurrentClass() {
        auto* tabelle = kind<QTableWidget>("tbl_Steuerklassen");
        QCOMPARE(tabelle->rowCount(), 6);
        QCOMPARE(tabelle->horizontalHeaderItem(1)->text(), QStringLiteral("Netto für\n25 Stunden"));
        QCOMPARE(tabelle->horizontalHeaderItem(2)->text(), QStringLiteral("Überweisungs-\nbetrag"));
        QCOMPARE(zeilentitel("tbl_Steuerklassen", 0), QStringLiteral("I (eingestellt)"));
        QCOMPARE(zeilentitel("tbl_Steuerklassen", 3), QStringLiteral("IV"));
        QCOMPARE(zelle("tbl_Steuerklassen", 0, 0), QStringLiteral("246,96"));
        QCOMPARE(zelle("tbl_Steuerklassen", 0, 2), QStringLiteral("1601,16"));
        QCOMPARE(zelle("tbl_Steuerklassen", 3, 2), QStringLiteral("1601,16"));
        QVERIFY(tabelle->item(0, 2)->font().bold());
        QVERIFY(!tabelle->item(3, 2)->font().bold());
        // Asks for isHidden because the table stands on a tab that is not in front. isVisible
        // would be false there in any case and could not tell whether the table itself was hidden.
        QVERIFY2(kind<QTableWidget>("tbl_Ehepaar")->isHidden(), "no spouse, no couple");

        // The settings now name class IV, so the mark moves to row 3. Row 0 still shows class I,
        // whose amounts do not depend on the class chosen.
        details_->nachfuehren(beispiel("2500", 1, einstellungen("4")));
        QCOMPARE(tabelle->horizontalHeaderItem(1)->text(), QStringLiteral("Netto für\n34 Stunden"));
        QCOMPARE(zelle("tbl_Steuerklassen", 0, 1), QStringLiteral("1520,97"));
        QCOMPARE(zelle("tbl_Steuerklassen", 0, 3), QStringLiteral("1555,21"));
        QCOMPARE(zeilentitel("tbl_Steuerklassen", 0), QStringLiteral("I"));
        QCOMPARE(zeilentitel("tbl_Steuerklassen", 3), QStringLiteral("IV (eingestellt)"));

        details_->nachfuehren(readmeBeispiel("drei"));
        // A stopped calculation shows its message across all five columns of a class row. The span
        // must go back to 1 with the next valid calculation, or the message cell would keep
        // covering the amounts.
        QCOMPARE(tabelle->columnSpan(2, 0), 5);
        QCOMPARE(zelle("tbl_Steuerklassen", 2, 0),
                 QStringLiteral("Rechnung abgebrochen: Bruttomonatsentgelt ist keine Zahl"));
        details_->nachfuehren(readmeBeispiel());
        QCOMPARE(tabelle->columnSpan(2, 0), 1);
        QCOMPARE(zelle("tbl_Steuerklassen", 0, 2), QStringLiteral("1601,16"));
    }

    // 3000 cut by 10 without church tax and a spouse of 3000: the couple's rows worked by hand
    // for the comparison (III/V 1899,04 + 1341,49 and so on).
    void coupleFollowsTheSpousesGrossAndTheCalculation() {
        auto* ehegatte = kind<QLineEdit>("txt_BME_Ehegatte");
        auto* paar = kind<QTableWidget>("tbl_Ehepaar");
        // Typing the spouse's gross is enough to calculate and show the couple; no button is
        // pressed.
        QTest::keyClicks(ehegatte, QStringLiteral("3000"));
        QVERIFY(!paar->isHidden());
        QVERIFY(!kind<QLabel>("lbl_Ehepaarhinweis")->isHidden());
        QCOMPARE(paar->columnCount(), 3);
        QCOMPARE(paar->horizontalHeaderItem(1)->text(), QStringLiteral("IV/IV"));
        QCOMPARE(zeilentitel("tbl_Ehepaar", 5), QStringLiteral("Haushalt"));
        QCOMPARE(zelle("tbl_Ehepaar", 2, 1), QStringLiteral("1601,16")); // church tax 9 %

        details_->nachfuehren(beispiel("3000", 10, einstellungen("4")));
        // The household is the employee's amount paid out plus the spouse's net pay. For V/III
        // that is 1224,76 + 2078,24 = 3303,00.
        QCOMPARE(zelle("tbl_Ehepaar", 5, 0), QStringLiteral("3240,53"));
        QCOMPARE(zelle("tbl_Ehepaar", 5, 1), QStringLiteral("3415,95"));
        QCOMPARE(zelle("tbl_Ehepaar", 5, 2), QStringLiteral("3303,00"));
        // The last row compares with IV/IV, which therefore shows 0,00 itself: 3240,53 - 3415,95 =
        // -175,42.
        QCOMPARE(zelle("tbl_Ehepaar", 6, 0), QStringLiteral("-175,42"));
        QCOMPARE(zelle("tbl_Ehepaar", 6, 1), QStringLiteral("0,00"));
        QCOMPARE(zelle("tbl_Ehepaar", 0, 0), QStringLiteral("274,22"));
        QCOMPARE(zelle("tbl_Ehepaar", 4, 2), QStringLiteral("2078,24"));
        // The employee's wage tax under the cut, in each class of the choice.
        QCOMPARE(zelle("tbl_Ehepaar", 1, 0), QStringLiteral("63,33"));
        QCOMPARE(zelle("tbl_Ehepaar", 1, 1), QStringLiteral("291,66"));
        QCOMPARE(zelle("tbl_Ehepaar", 1, 2), QStringLiteral("609,33"));

        // The spouse's church tax is chosen separately from the employee's. Nine percent of 544,75
        // wage tax, cut to the cent, is 49,02, which takes the net pay from 1788,54 to 1739,52.
        kind<QComboBox>("cmb_Kirche_Ehegatte")->setCurrentText(QStringLiteral("9"));
        QCOMPARE(zelle("tbl_Ehepaar", 4, 1), QStringLiteral("1739,52"));
        kind<QComboBox>("cmb_Kirche_Ehegatte")->setCurrentIndex(0);
        QCOMPARE(zelle("tbl_Ehepaar", 4, 1), QStringLiteral("1788,54"));

        // 300 € pay no tax: 300 - 29,85 pension - 25,95 health - 3,68 nursing care - 4,2.
        QTest::keyClick(ehegatte, Qt::Key_Backspace);
        QCOMPARE(zelle("tbl_Ehepaar", 4, 1), QStringLiteral("236,32"));
        // The letter makes the input unreadable as a number. The message then spans all seven rows
        // and names the spouse's field, so it cannot be taken for an error in the employee's
        // gross.
        QTest::keyClicks(ehegatte, QStringLiteral("x"));
        QCOMPARE(paar->rowSpan(0, 0), 7);
        QCOMPARE(
            zelle("tbl_Ehepaar", 0, 0),
            QStringLiteral("Rechnung abgebrochen: Bruttomonatsentgelt Ehegatte ist keine Zahl"));

        // An empty field means no spouse and is not an error: table and note vanish instead of
        // showing a message.
        ehegatte->clear();
        QVERIFY(paar->isHidden());
        QVERIFY(kind<QLabel>("lbl_Ehepaarhinweis")->isHidden());
    }

    // A couple whose household the doubles sum to -419,549999999999: the window and the sheet
    // show cents.
    void theHouseholdShowsInCents() {
        Steuereinstellungen e = einstellungen("5", "0", "8");
        e.Sachsen = true;
        e.KV = false;
        e.KV_Beitrag = "2,5";
        e.Einmal = "-10583";
        Detailstand s;
        s.einstellungen = e;
        // The flag and the true passed to both calls below have to agree. beispiel cannot be used
        // here because it calculates for West only.
        s.BBGZ_Ost = true;
        s.rechnung.Bruttomonatsentgelt = "172";
        s.rechnung.Stundenreduktion = "11";
        s.rechnung.Reststunden = 24;
        Abgaben a;
        const Rechenstand stand = BERECHNEN(s.rechnung, s.einstellungen, true, a);
        s.details = detailsErmitteln(s.rechnung, stand, s.einstellungen, true);
        details_->nachfuehren(s);
        QTest::keyClicks(kind<QLineEdit>("txt_BME_Ehegatte"), QStringLiteral("16841,2"));
        // The settings hold class V, and the column looked at is the one where the employee has V
        // and the spouse III.
        QCOMPARE(kind<QTableWidget>("tbl_Ehepaar")->horizontalHeaderItem(2)->text(),
                 QStringLiteral("V/III"));
        QCOMPARE(zelle("tbl_Ehepaar", 5, 2), QStringLiteral("-419,55"));
        QCOMPARE(zelle("tbl_Ehepaar", 2, 2), QStringLiteral("-10463,00"));
        const QString pfad = ordner().filePath(QStringLiteral("haushalt.pdf"));
        blatt_.antwort = pfad;
        QTest::mouseClick(knopf("cmd_PDF"), Qt::LeftButton);
        const QString text = pdfText(pfad);
        // The same row on the sheet must end right after the cents, so a longer fraction would
        // fail here as well.
        QVERIFY2(text.contains(QRegularExpression(
                     QStringLiteral("Haushalt\\s+-1827,95\\s+-1217,04\\s+-419,55\\n"))),
                 qPrintable(text));
    }

    void sheetShowsTheClassesAndTheCoupleOnOnePage() {
        details_->nachfuehren(beispiel("3000", 10, einstellungen("4")));
        QTest::keyClicks(kind<QLineEdit>("txt_BME_Ehegatte"), QStringLiteral("3000"));
        // The window's own state is used because it already contains the spouse's gross that was
        // typed in; a newly made calculation would lack the couple.
        const QString html = blattText(fenster().stand(), QDate(2009, 3, 2));
        for (const char* teil :
             {"Steuerklassen", "IV (eingestellt)", "1899,04", "1224,76", "63,33", "609,33",
              "Bruttomonatsentgelt Ehegatte 3000 €", "3240,53", "3415,95", "-175,42",
              "Lohnsteuerkarte im Monat", "Veranlagung zur Einkommensteuer"}) {
            QVERIFY2(html.contains(QString::fromUtf8(teil)), teil);
        }
        const QString pfad = ordner().filePath(QStringLiteral("paar.pdf"));
        blatt_.antwort = pfad;
        QTest::mouseClick(knopf("cmd_PDF"), Qt::LeftButton);
        const QString text = pdfText(pfad);
        QVERIFY2(text.contains(QRegularExpression(
                     QStringLiteral("Haushalt\\s+3240,53\\s+3415,95\\s+3303,00\\n"))),
                 qPrintable(text));
        // Every column header whole: where a word of a header begins, it stands whole.
        for (const char* wort : {"Überweisungsbetrag", "Nettoeinbuße", "(Nettobetrag)",
                                 "Lohnsteuer", "Ehegatte", "Haushalt"}) {
            const QString w = QString::fromUtf8(wort);
            // The first six letters must occur as often as the whole word. Were a header broken
            // inside a word, its beginning would be counted once more than the word itself.
            QCOMPARE(text.count(w.left(6)), text.count(w));
        }
        QVERIFY2(pdfAngaben(pfad).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                 "one page");
        // On its tab, every row stands and nothing overlaps.
        kind<QTabWidget>("tab_Ansichten")->setCurrentIndex(1);
        // Gives the layout of the tab just brought to the front time to settle, since the
        // positions are compared next.
        QTest::qWait(20);
        const char* folge[] = {"tbl_Steuerklassen", "lbl_Klassenhinweis", "txt_BME_Ehegatte",
                               "tbl_Ehepaar", "lbl_Ehepaarhinweis"};
        // Walks the controls from top to bottom and compares each with its successor. The
        // positions are relative to the parent widget, so the comparison rests on these controls
        // sharing one.
        for (std::size_t i = 0; i + 1 < std::size(folge); ++i) {
            QVERIFY2(kind<QWidget>(folge[i])->geometry().bottom() <
                         kind<QWidget>(folge[i + 1])->geometry().top(),
                     folge[i]);
        }
        for (const char* name : {"tbl_Steuerklassen", "tbl_Ehepaar"}) {
            auto* t = kind<QTableWidget>(name);
            QVERIFY2(t->viewport()->height() >= t->verticalHeader()->length(), name);
        }
    }

    void sheetListsInputsSettingsAndResults() {
        Detailstand s = readmeBeispiel();
        // Both fields are changed after the calculation, so the sheet has to list them as settings
        // while the amounts remain those of the West example.
        s.einstellungen.Sachsen = true;
        s.BBGZ_Ost = true;
        const QString text = blattText(s, QDate(2009, 3, 2));
        for (const char* teil : {"02.03.2009",
                                 "Bruttomonatsentgelt",
                                 "3000 €",
                                 "Regelarbeitszeit",
                                 "35 Stunden",
                                 "10 Stunden (25 Stunden gearbeitet)",
                                 "Ost = 4550€",
                                 "Steuerklasse",
                                 "Kirchensteuer in %",
                                 "allgemeine Tabelle",
                                 "Gesetzlich versichert",
                                 "Eingetragener Freibetrag",
                                 "aktuelle Einmalzahlung",
                                 "bisherige Einmalzahlungen",
                                 "über 23 Jahre alt",
                                 "Sonderregel Pflegebeitrag Sachsen",
                                 "Brutto für 25 Stunden",
                                 "2142,85",
                                 "KUG (Nettobetrag)",
                                 "246,96",
                                 "Netto für 35 Stunden",
                                 "1739,52",
                                 "Überweisungsbetrag",
                                 "1601,16",
                                 "Nettoeinbuße",
                                 "138,36",
                                 "Summe der Abgaben",
                                 "788,8",
                                 "60 % (kein Kinderfreibetrag)",
                                 "1077,17"}) {
            QVERIFY2(text.contains(QString::fromUtf8(teil)), teil);
        }
    }
};

// Supplies main with an application object, which the windows need, and runs the private slots.
// The moc file included after it holds the meta-object code for the class, as a class with
// Q_OBJECT in a source file requires.
QTEST_MAIN(DetailsfensterTest)
#include "DetailsfensterTest.moc"
