/*
 * Drives the window for an employee list, frmBelegschaft, and the window of saved examples,
 * frmBeispiele, the way a user does: a list is written to a temporary folder, opened, computed,
 * and then read back through the views, labels and actions. The path runs from file through column
 * mapping and calculation to the table, its sums row, the settlement list, the PDF, the workbook
 * and the example files. A test environment stands in for file choices and message boxes: it hands
 * out the paths set beforehand and records suggestions, messages and warnings. All tests share
 * that record and one folder, so their order and their clearing up matter.
 */
#include "Testumgebung.h"
#include "belegschaft/fenster/frmBeispiele.h"
#include "belegschaft/fenster/frmBelegschaft.h"
#include "tabelle/Tabellenleser.h"
#include "tests/support/DeutscheZahlen.h"
#include "tests/support/Modalwaechter.h"
#include "tests/support/Musterrechnung.h"
#include "tests/tabelle/Testmappe.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <iterator>

using namespace brivano;

// Has to stand at global scope, outside any namespace. It lets the example travel in a QVariant,
// which is how the signal spy keeps it and how value<Beispieleingabe>() takes it out again.
Q_DECLARE_METATYPE(brivano::Beispieleingabe)

namespace {

// The README's example, two more rows and a gross that is no number.
const char* const dreiUndFalsch = "name\tbrutto\tstundenreduktion\tsteuerklasse\tkirchensteuer\n"
                                  "Muster\t3000\t10\t1\t9\n"
                                  "Meier\t2500\t5\t1\t\n"
                                  "Krause\t3100,50\t8\t4\t8\n"
                                  "Falsch\t25x0\t5\t1\t\n";

// The view's column with this header.
int spalte(const QAbstractItemModel& m, const QString& kopf) {
    // Searches by the caption shown, so the tests do not depend on column positions, which shift
    // with the inputs a file names.
    for (int s = 0; s < m.columnCount(); ++s) {
        if (m.headerData(s, Qt::Horizontal, Qt::DisplayRole).toString() == kopf) {
            return s;
        }
    }
    // With -1 the model gives an invalid index, whose data reads as an empty string. A test that
    // expects an empty cell therefore has to know that the column exists.
    return -1;
}

// The text as the view shows it. The row is counted in the view's model, so after sorting or
// filtering the same number may mean another employee.
QString zelle(const QAbstractItemModel& m, int zeile, const QString& kopf) {
    return m.index(zeile, spalte(m, kopf)).data().toString();
}

} // namespace

// Qt Test runs the slots in the order they are declared, on a single object, so the folder and the
// recorded messages live through the whole run. A test that provokes a warning clears the list
// afterwards, because others require it to be empty; a test that only counts takes the size
// beforehand.
class BelegschaftsfensterTest : public QObject {
    Q_OBJECT
    Modalwaechter waechter_;
    // Declared before speicher_, which takes its path: members are initialised in the order of
    // their declaration.
    QTemporaryDir ordner_;
    std::shared_ptr<Testlistenumgebung> umgebung_ = std::make_shared<Testlistenumgebung>();
    Testspeicher speicher_{ordner_.path()};

    // Binary mode keeps the bytes and line ends exactly as given. The temporary stream is closed
    // at the end of its statement, so the file is complete before the path is returned. An
    // existing file of the same name is overwritten.
    QString datei(const QString& name, const std::string& inhalt) {
        const QString pfad = ordner_.filePath(name);
        std::ofstream(pfad.toStdString(), std::ios::binary) << inhalt;
        return pfad;
    }

    // An open window on `pfad`, its rows computed.
    std::unique_ptr<frmBelegschaft> geoeffnet(const QString& pfad) {
        // The window reads and computes by itself after this; nothing has to start it.
        auto fenster = std::make_unique<frmBelegschaft>(pfad, startzustand(), umgebung_, speicher_);
        // The unique_ptr owns the window. If closing deleted it as well, it would be destroyed
        // twice.
        fenster->setAttribute(Qt::WA_DeleteOnClose, false);
        fenster->show();
        // QTRY_VERIFY leaves its function with a bare return, which a function with a result
        // cannot contain; the lambda takes it instead. The wait runs the event loop, so a mapping
        // dialog prepared with sobaldModal is answered in here. fertig() also becomes true when
        // the file is refused or the dialog is cancelled; modell() is null then.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(fenster->fertig(), 20000); }();
        return fenster;
    }

private slots:
    void tabFileShowsTheBatchFiguresAndTheFailedRowsCause() {
        const auto fenster = geoeffnet(datei("liste.txt", dreiUndFalsch));
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Belegschaft – liste.txt"));
        const QAbstractItemModel& m = *fenster->tabelle()->model();
        // Four employees, the failed one among them, and the sums row.
        QCOMPARE(m.rowCount(), 5);
        QCOMPARE(zelle(m, 0, "Name"), QStringLiteral("Muster"));
        // The inputs under their captions in the windows, not the file's names.
        QCOMPARE(m.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Stundenreduktion"));
        QCOMPARE(zelle(m, 0, "Brutto reduziert"), QString(musterrechnung::BME_OUT_2));
        QCOMPARE(zelle(m, 0, "KUG (Nettobetrag)"), QString(musterrechnung::KUG_OUT));
        QCOMPARE(zelle(m, 0, "Netto reduziert"), QStringLiteral("1354,20"));
        QCOMPARE(zelle(m, 0, "Netto voll"), QString(musterrechnung::VOLL_NETTO));
        QCOMPARE(zelle(m, 0, "Überweisungsbetrag"), QString(musterrechnung::Ueberweisung));
        QCOMPARE(zelle(m, 0, "Nettoeinbuße"), QString(musterrechnung::NETTOVERLUST));
        QCOMPARE(zelle(m, 0, "Lohnsteuer"), QStringLiteral("291,66"));
        QCOMPARE(zelle(m, 0, "Arbeitslosenversicherung"), QStringLiteral("30,00"));

        QCOMPARE(zelle(m, 3, "Fehler"), QStringLiteral("Bruttomonatsentgelt ist keine Zahl"));
        // The failed row keeps its inputs but shows no figure, not even a zero.
        QCOMPARE(zelle(m, 3, "KUG (Nettobetrag)"), QString());
        // Two colours in the failed row: the cell at fault stands out from the rest of its row,
        // and a row without an error has no background of its own.
        const QColor schuld = m.index(3, spalte(m, "Bruttomonatsentgelt"))
                                  .data(Qt::BackgroundRole)
                                  .value<QBrush>()
                                  .color();
        const QColor zeile =
            m.index(3, spalte(m, "Name")).data(Qt::BackgroundRole).value<QBrush>().color();
        QVERIFY(schuld.isValid() && zeile.isValid());
        QVERIFY(schuld != zeile);
        QVERIFY(!m.index(0, spalte(m, "Bruttomonatsentgelt")).data(Qt::BackgroundRole).isValid());

        const auto* status = fenster->findChild<QLabel*>("lbl_Status");
        // The count covers every employee row, failed ones included, but not the sums.
        QCOMPARE(status->text(), QStringLiteral("4 Beschäftigte, davon 1 mit Fehler"));
    }

    // The clerk's totals row of a spreadsheet is no employee: the status line says it was
    // left out.
    void totalsRowOfASpreadsheetIsNamedInTheStatusLine() {
        const auto fenster = geoeffnet(datei("summe.csv", "Name;Brutto;stundenreduktion\n"
                                                          "Muster;3000;10\nSumme;3000;\n"));
        QCOMPARE(fenster->tabelle()->model()->rowCount(), 2); // the row and the window's sums
        const auto* status = fenster->findChild<QLabel*>("lbl_Status");
        QCOMPARE(status->text(), QStringLiteral("1 Beschäftigte, davon 0 mit Fehler; Zeile 3 ist "
                                                "eine Summenzeile und wird nicht gerechnet"));
    }

    // The three computed rows are added and the failed one contributes nothing: 3000 + 2500 +
    // 3100,50 = 8600,50 for the gross.
    void sumsRowAddsEveryComputedRow() {
        const auto fenster = geoeffnet(datei("summen.txt", dreiUndFalsch));
        const QAbstractItemModel& m = *fenster->tabelle()->model();
        QCOMPARE(zelle(m, 4, "Zeile"), QStringLiteral("Summe"));
        QCOMPARE(zelle(m, 4, "Bruttomonatsentgelt"), QStringLiteral("8600,50"));
        // Each row is cut to cents before it is added: 3000 × 25/35 and 2500 × 30/35 both give
        // 2142,857 and count as 2142,85, and 3100,50 × 27/35 counts as 2391,81. Together that is
        // 6677,51.
        QCOMPARE(zelle(m, 4, "Brutto reduziert"), QStringLiteral("6677,51"));
        // 246,96 + 106,28 + 196,91.
        QCOMPARE(zelle(m, 4, "KUG (Nettobetrag)"), QStringLiteral("550,15"));
        QCOMPARE(zelle(m, 4, "Netto reduziert"), QStringLiteral("4208,85"));
        QCOMPARE(zelle(m, 4, "Netto voll"), QStringLiteral("5082,15"));
        // The sums agree with each other as the rows do: 4208,85 reduced net and 550,15 allowance
        // make 4759,00, and 5082,15 less that is the loss of 323,15.
        QCOMPARE(zelle(m, 4, "Überweisungsbetrag"), QStringLiteral("4759,00"));
        QCOMPARE(zelle(m, 4, "Nettoeinbuße"), QStringLiteral("323,15"));
        QCOMPARE(zelle(m, 4, "Lohnsteuer"), QStringLiteral("944,65"));
        // In this column the sums row holds a count instead of an amount.
        QCOMPARE(zelle(m, 4, "Fehler"), QStringLiteral("1 mit Fehler"));
        // The gross is the only input that is summed.
        for (const char* eingabe : {"Name", "Stundenreduktion", "Steuerklasse", "Kirchensteuer"}) {
            // Without this check a caption that does not exist would pass as well, since a missing
            // column also reads as empty.
            QVERIFY(spalte(m, eingabe) >= 0);
            QCOMPARE(zelle(m, 4, eingabe), QString());
        }
        // No sum is cut: each column is as wide as its sum in bold.
        QTableView& ansicht = *fenster->tabelle();
        // The sums are measured in bold, which runs wider than the view's normal font; a width
        // taken from the normal font could be too small.
        QFont fett = ansicht.font();
        fett.setBold(true);
        for (int s = 0; s < m.columnCount(); ++s) {
            const QString summe = m.index(4, s).data().toString();
            QVERIFY2(ansicht.columnWidth(s) >= QFontMetrics(fett).horizontalAdvance(summe),
                     qPrintable(summe));
        }
    }

    // 1226,53 €, cut 1, class V, West: the allowance's doubles give 5,05000000000001; the
    // list, the settlement list and its PDF show cents.
    void amountsShowInCents() {
        const auto fenster =
            geoeffnet(datei("cent.txt", "name\tbrutto\tstundenreduktion\tsteuerklasse\tgebiet\n"
                                        "Cent\t1226,53\t1\t5\twest\n"));
        const QAbstractItemModel& m = *fenster->tabelle()->model();
        QCOMPARE(zelle(m, 0, "KUG (Nettobetrag)"), QStringLiteral("5,05"));
        QCOMPARE(zelle(m, 1, "KUG (Nettobetrag)"), QStringLiteral("5,05"));
        // One hour less of 35: 1226,53 × 34/35 = 1191,486, cut to 1191,48 and not rounded up.
        QCOMPARE(zelle(m, 0, "Brutto reduziert"), QStringLiteral("1191,48"));
        // The settlement list has a model of its own. Its column 7 holds the allowance; row 0 is
        // the one employee and row 1 the sums.
        const QAbstractItemModel& liste = *fenster->abrechnung();
        QCOMPARE(liste.index(0, 7).data().toString(), QStringLiteral("5,05"));
        QCOMPARE(liste.index(1, 7).data().toString(), QStringLiteral("5,05"));
        // The path the environment gives when the window asks where the PDF goes.
        umgebung_->antwort = ordner_.filePath("cent.pdf");
        fenster->findChild<QAction*>("act_PDF")->trigger();
        QProcess p;
        // The "-" at the end sends the text to standard output, and -layout keeps a table row on
        // one line, which the pattern below relies on.
        p.start(BRIVANO_PDFTOTEXT, {"-layout", umgebung_->antwort, "-"});
        p.waitForFinished();
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // The allowance has to end the line: with further digits behind 5,05 the line break would
        // not follow and the pattern would fail.
        QVERIFY2(text.contains(
                     QRegularExpression("Cent\\s+1226,53\\s+1191,48\\s+5\\s+2\\s+.*\\s5,05\\n")),
                 qPrintable(text));
        QVERIFY2(!text.contains("5,0500"), qPrintable(text));
    }

    void workbookGivesTheSameFigures() {
        const QString pfad = ordner_.filePath("liste.xlsx");
        // The gross of the second row is a text cell among number cells, so it must fail with the
        // same cause as in the TAB file. That row also ends before its church tax, which does not
        // keep it from being read.
        testmappeSchreiben(pfad.toStdString(),
                           {{"Tabelle1",
                             {{Text{"name"}, Text{"brutto"}, Text{"stundenreduktion"},
                               Text{"steuerklasse"}, Text{"kirchensteuer"}},
                              {Text{"Muster"}, Zahl{3000}, Zahl{10}, Zahl{1}, Zahl{9}},
                              {Text{"Falsch"}, Text{"25x0"}, Zahl{5}, Zahl{1}}}}});
        const auto fenster = geoeffnet(pfad);
        const QAbstractItemModel& m = *fenster->tabelle()->model();
        // Two employees and the sums row.
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(zelle(m, 0, "KUG (Nettobetrag)"), QString(musterrechnung::KUG_OUT));
        QCOMPARE(zelle(m, 0, "Überweisungsbetrag"), QString(musterrechnung::Ueberweisung));
        QCOMPARE(zelle(m, 1, "Fehler"), QStringLiteral("Bruttomonatsentgelt ist keine Zahl"));
    }

    void editingACellComputesItsRow() {
        const auto fenster = geoeffnet(datei("bearbeiten.txt", dreiUndFalsch));
        QAbstractItemModel& m = *fenster->tabelle()->model();
        const QModelIndex brutto = m.index(3, spalte(m, "Bruttomonatsentgelt"));
        // Inputs can be edited, results cannot.
        QVERIFY(m.flags(brutto) & Qt::ItemIsEditable);
        QVERIFY(!(m.flags(m.index(3, spalte(m, "KUG (Nettobetrag)"))) & Qt::ItemIsEditable));
        // Through the view's editor, as the user types it.
        fenster->activateWindow();
        // Without an active window the focus and the key presses might not reach the editor.
        QVERIFY(QTest::qWaitForWindowActive(fenster.get()));
        fenster->tabelle()->setCurrentIndex(brutto);
        fenster->tabelle()->edit(brutto);
        // While a cell is being edited, indexWidget returns the editor the delegate has opened for
        // it.
        auto* editor = qobject_cast<QLineEdit*>(fenster->tabelle()->indexWidget(brutto));
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->text(), QStringLiteral("25x0"));
        // What is typed then replaces "25x0" instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, "2500");
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits the text once the key press is handled.
        QTRY_COMPARE(zelle(m, 3, "Bruttomonatsentgelt"), QStringLiteral("2500"));
        // Now the row has the same inputs as Meier, 2500 with a cut of 5 in class 1, and so the
        // same allowance. No further wait is needed: the row is computed by the time the new text
        // is in the model.
        QCOMPARE(zelle(m, 3, "KUG (Nettobetrag)"), QStringLiteral("106,28"));
        QCOMPARE(zelle(m, 3, "Fehler"), QString());
        // The sums follow the edit: 550,15 + 106,28 = 656,43.
        QCOMPARE(zelle(m, 4, "KUG (Nettobetrag)"), QStringLiteral("656,43"));
    }

    void editingACellRefreshesTheSettlementList() {
        const auto fenster = geoeffnet(datei("abrechnung.txt", dreiUndFalsch));
        QAbstractItemModel& m = *fenster->tabelle()->model();
        // The settlement list in its own view, found by its object name. It must follow changes in
        // the table without being asked to.
        const QAbstractItemModel& a = *fenster->findChild<QTableView*>("tbl_Abrechnung")->model();
        QCOMPARE(a.rowCount(), 4); // the three computed rows and the sums
        // Goes straight to the model without an editor. The corrected row joins the settlement
        // list before setData returns, since the next line checks without waiting.
        QVERIFY(m.setData(m.index(3, spalte(m, "Bruttomonatsentgelt")), QStringLiteral("2500")));
        QCOMPARE(a.rowCount(), 5);
        QCOMPARE(zelle(a, 3, "Name"), QStringLiteral("Falsch"));
        // The new row stands in its place in the file, behind Krause, and moves the sums from row
        // 3 to row 4.
        QCOMPARE(zelle(a, 3, "Kurzarbeitergeld"), QStringLiteral("106,28"));
        QCOMPARE(zelle(a, 4, "Kurzarbeitergeld"), QStringLiteral("656,43"));
    }

    void filterShowsOnlyFailedRowsAndTheSums() {
        const auto fenster = geoeffnet(datei("filter.txt", dreiUndFalsch));
        // The view keeps the same model while the filter is switched, so this reference stays good
        // and only its rows change.
        const QAbstractItemModel& m = *fenster->tabelle()->model();
        auto* nur = fenster->findChild<QCheckBox*>("chk_NurFehler");
        QCOMPARE(nur->text(), QStringLiteral("nur &fehlerhafte Zeilen"));
        nur->click();
        // The failed row and the sums; the sums row is never filtered away here, though it has no
        // error of its own.
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(zelle(m, 0, "Name"), QStringLiteral("Falsch"));
        QCOMPARE(zelle(m, 1, "Zeile"), QStringLiteral("Summe"));
        nur->click();
        // The second click takes the filter off and brings all rows back.
        QCOMPARE(m.rowCount(), 5);
    }

    void sortingKeepsTheSumsLast() {
        const auto fenster = geoeffnet(datei("sortiert.txt", dreiUndFalsch));
        const QAbstractItemModel& m = *fenster->tabelle()->model();
        // Sorted the way a click on the header does it. The sums row holds the largest allowance,
        // 550,15, and would come first if it were sorted with the others.
        fenster->tabelle()->sortByColumn(spalte(m, "KUG (Nettobetrag)"), Qt::DescendingOrder);
        QCOMPARE(zelle(m, 0, "Name"), QStringLiteral("Muster")); // 246,96
        QCOMPARE(zelle(m, 1, "Name"), QStringLiteral("Krause")); // 196,91
        QCOMPARE(zelle(m, 2, "Name"), QStringLiteral("Meier"));  // 106,28
        QCOMPARE(zelle(m, 3, "Name"), QStringLiteral("Falsch")); // none, in either order
        QCOMPARE(zelle(m, 4, "Zeile"), QStringLiteral("Summe"));
        fenster->tabelle()->sortByColumn(spalte(m, "Bruttomonatsentgelt"), Qt::AscendingOrder);
        // 2500 is the smallest gross. In this order, too, the sums stay at the end.
        QCOMPARE(zelle(m, 0, "Name"), QStringLiteral("Meier"));
        QCOMPARE(zelle(m, 4, "Zeile"), QStringLiteral("Summe"));
    }

    // Tab and Ctrl+Tab leave the table forwards, Shift+Tab backwards; arrows move in it.
    void tabLeavesTheTableAndArrowsMoveInIt() {
        const auto fenster = geoeffnet(datei("tasten.txt", dreiUndFalsch));
        QTableView* tabelle = fenster->tabelle();
        // Qt reports Shift+Tab as a key of its own, Key_Backtab with the Shift modifier, whereas
        // with Ctrl the key here stays Key_Tab.
        const std::pair<Qt::Key, Qt::KeyboardModifiers> tasten[] = {
            {Qt::Key_Tab, Qt::NoModifier},
            {Qt::Key_Backtab, Qt::ShiftModifier},
            {Qt::Key_Tab, Qt::ControlModifier},
            {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier}};
        for (const auto& [taste, umschalter] : tasten) {
            // Set again in each round, because the key before has moved the focus away.
            tabelle->setFocus();
            tabelle->setCurrentIndex(tabelle->model()->index(0, 0));
            QCOMPARE(fenster->focusWidget(), tabelle);
            QTest::keyClick(tabelle, taste, umschalter);
            QVERIFY2(fenster->focusWidget() != tabelle,
                     qPrintable(QKeySequence(taste | umschalter).toString()));
            // The key must not move the current cell either, as it would in a table view's default
            // handling of Tab.
            QCOMPARE(tabelle->currentIndex(), tabelle->model()->index(0, 0));
        }
        tabelle->setFocus();
        QTest::keyClick(tabelle, Qt::Key_Right);
        QTest::keyClick(tabelle, Qt::Key_Down);
        // One step right and one down from the cell 0, 0, where the last round left it.
        QCOMPARE(tabelle->currentIndex(), tabelle->model()->index(1, 1));
        QCOMPARE(fenster->focusWidget(), tabelle);
    }

    void copyGivesTabTextWithGermanNumbers() {
        const auto fenster = geoeffnet(datei("kopie.txt", dreiUndFalsch));
        QTableView& view = *fenster->tabelle();
        const QAbstractItemModel& m = *view.model();
        const int name = spalte(m, "Name");
        const int brutto = spalte(m, "Bruttomonatsentgelt");
        // A rectangle over three rows and the two neighbouring columns name and gross; the failed
        // row and the sums are outside it.
        view.selectionModel()->select(QItemSelection(m.index(0, name), m.index(2, brutto)),
                                      QItemSelectionModel::Select);
        // Columns are parted by a tab and each row ends with a line feed, the last one too. The
        // gross appears as in its cell, 3100,50 with a comma.
        QCOMPARE(fenster->auswahlAlsText(),
                 QStringLiteral("Muster\t3000\nMeier\t2500\nKrause\t3100,50\n"));
    }

    void returnOnARowHandsItsExampleOn() {
        // The spy stores signal arguments as QVariant, so the type has to be registered before the
        // spy is made.
        qRegisterMetaType<Beispieleingabe>();
        const auto fenster = geoeffnet(datei("wahl.txt", dreiUndFalsch));
        QSignalSpy gewaehlt(fenster.get(), &frmBelegschaft::beispielGewaehlt);
        QTableView& view = *fenster->tabelle();
        view.setFocus();
        // A cell that can be edited: Return on it chooses the row and emits the signal once.
        view.setCurrentIndex(view.model()->index(0, 1));
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(gewaehlt.size(), 1);
        // The first argument of the first signal recorded.
        const auto beispiel = gewaehlt.front().front().value<Beispieleingabe>();
        // The example carries the inputs as the texts of the file, split between the calculation's
        // fields and the settings.
        QCOMPARE(QString::fromStdString(beispiel.rechnung.Bruttomonatsentgelt), "3000");
        QCOMPARE(QString::fromStdString(beispiel.rechnung.Stundenreduktion), "10");
        QCOMPARE(QString::fromStdString(beispiel.einstellungen.Steuerklasse), "1");
        QCOMPARE(QString::fromStdString(beispiel.einstellungen.Kirche), "9");
        // The sums' row is no example.
        view.setCurrentIndex(view.model()->index(4, 1));
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(gewaehlt.size(), 1);
    }

    void cancelLeavesEveryRowDoneOrOpen() {
        std::string inhalt = "name\tbrutto\tstundenreduktion\n";
        // Enough rows that the calculation is still running when the button is pressed.
        for (int i = 0; i < 400000; ++i) {
            inhalt += "MA\t3000\t10\n";
        }
        // Opened by hand, because geoeffnet waits until every row is computed and there would be
        // nothing left to cancel.
        auto fenster = std::make_unique<frmBelegschaft>(datei("lang.txt", inhalt), startzustand(),
                                                        umgebung_, speicher_, nullptr, 1);
        fenster->setAttribute(Qt::WA_DeleteOnClose, false);
        fenster->show();
        auto* abbrechen = fenster->findChild<QPushButton*>("cmd_Abbrechen");
        // Pressed as soon as the rows are computed: waiting for the button, which shows once
        // the run takes longer than half a second, a fast machine had computed every row before
        // the press reached it.
        QTRY_VERIFY_WITH_TIMEOUT(fenster->modell() != nullptr, 20000);
        QCOMPARE(abbrechen->text(), QStringLiteral("&Abbrechen"));
        // The bar shows the rows done that the status line counts, not an older count.
        const auto* balken = fenster->findChild<QProgressBar*>("prg_Fortschritt");
        // Takes the open rows from the end of the status line, with the points between the
        // thousands still in the number.
        const QRegularExpressionMatch rest =
            QRegularExpression("; ([0-9.]+) noch zu rechnen$")
                .match(fenster->findChild<QLabel*>("lbl_Status")->text());
        QVERIFY(rest.hasMatch());
        QCOMPARE(balken->maximum(), 400000);
        // For example "399.000" still open becomes 399000, and the bar must stand at 1000. Bar and
        // label are read without the event loop running in between, so both belong to the same
        // moment.
        QCOMPARE(balken->value(), 400000 - rest.captured(1).remove('.').toInt());
        abbrechen->click();
        QTRY_VERIFY_WITH_TIMEOUT(fenster->fertig(), 20000);
        const QAbstractItemModel& m = *fenster->tabelle()->model();
        const int kug = spalte(m, "KUG (Nettobetrag)");
        int gerechnet = 0;
        // Stops before the last row, which holds the sums.
        for (int z = 0; z + 1 < m.rowCount(); ++z) {
            const QString k = m.index(z, kug).data().toString();
            if (!k.isEmpty()) {
                ++gerechnet;
                // The file names no tax class, so the class of the start settings applies. A row
                // that was reached holds its final figure; one that was not is empty, with nothing
                // half done in between.
                QCOMPARE(k, QStringLiteral("274,22")); // class III, as after start
            }
        }
        // If all rows were done, the cancel would have had no effect and the test would prove
        // nothing.
        QVERIFY(gerechnet < 400000);
        const auto* status = fenster->findChild<QLabel*>("lbl_Status");
        // Counts with a point between the thousands.
        const QString offen = QString::number(400000 - gerechnet);
        QCOMPARE(status->text(),
                 QStringLiteral("400.000 Beschäftigte, davon 0 mit Fehler; "
                                "abgebrochen, %1 nicht gerechnet")
                     .arg(offen.size() > 3 ? offen.chopped(3) + "." + offen.right(3) : offen));
        QVERIFY(abbrechen->isHidden());

        // What the cancel left open is computed on request; the rows done stay as they were.
        auto* weiter = fenster->findChild<QPushButton*>("cmd_Weiter");
        QVERIFY(weiter->isVisible());
        QCOMPARE(weiter->text(), QStringLiteral("&Weiter rechnen"));
        weiter->click();
        // Checked at once, so that the wait below cannot succeed on the finished state left by the
        // cancel.
        QVERIFY(!fenster->fertig());
        QTRY_VERIFY_WITH_TIMEOUT(fenster->fertig(), 30000);
        QCOMPARE(status->text(), QStringLiteral("400.000 Beschäftigte, davon 0 mit Fehler"));
        // The first row and the last one: the second run has gone through to the end of the list.
        QCOMPARE(m.index(0, kug).data().toString(), QStringLiteral("274,22"));
        QCOMPARE(m.index(399999, kug).data().toString(), QStringLiteral("274,22"));
        QVERIFY(weiter->isHidden());
    }

    // Cancel while the file is still read stops the reading; "Weiter rechnen" reads it again.
    // A TAB list and a workbook, whose reader hands the rows over from inside its XML parser.
    void cancelWhileReadingStopsTheReading_data() {
        // One flag per run: false writes the TAB list, true the workbook. Both hold the same
        // 400000 employees, so the expected status lines are the same.
        QTest::addColumn<bool>("mappe");
        QTest::newRow("TAB list") << false;
        QTest::newRow("workbook") << true;
    }
    void cancelWhileReadingStopsTheReading() {
        QFETCH(bool, mappe);
        QString pfad;
        if (mappe) {
            // The header row; each employee is then added with numbers in number cells.
            Testblatt blatt{{Text{"name"}, Text{"brutto"}, Text{"stundenreduktion"}}};
            for (int i = 0; i < 400000; ++i) {
                blatt.push_back({Text{"MA"}, Zahl{3000}, Zahl{10}});
            }
            pfad = ordner_.filePath("lesen.xlsx");
            testmappeSchreiben(pfad.toStdString(), {{"Tabelle1", blatt}});
        } else {
            std::string inhalt = "name\tbrutto\tstundenreduktion\n";
            for (int i = 0; i < 400000; ++i) {
                inhalt += "MA\t3000\t10\n";
            }
            pfad = datei("lesen.txt", inhalt);
        }
        auto fenster = std::make_unique<frmBelegschaft>(pfad, startzustand(), umgebung_, speicher_,
                                                        nullptr, 1);
        fenster->setAttribute(Qt::WA_DeleteOnClose, false);
        // Pressed straight after the window is made and before the event loop runs again, so the
        // result of the reading cannot have arrived yet.
        fenster->findChild<QPushButton*>("cmd_Abbrechen")->click();
        QTRY_VERIFY_WITH_TIMEOUT(fenster->fertig(), 20000);
        // No model at all: rows already read are not shown as if they were the whole list.
        QVERIFY(fenster->modell() == nullptr);
        const auto* status = fenster->findChild<QLabel*>("lbl_Status");
        QCOMPARE(status->text(), QStringLiteral("Lesen abgebrochen, nichts gerechnet"));
        auto* weiter = fenster->findChild<QPushButton*>("cmd_Weiter");
        // This window was never shown, and isVisible() would be false for all its children.
        // isHidden() only asks whether the button itself was hidden.
        QVERIFY(!weiter->isHidden());
        const qsizetype warnungen = umgebung_->warnungen.size();
        weiter->click();
        QTRY_VERIFY_WITH_TIMEOUT(fenster->fertig(), 30000);
        // The file was read again from its start: the count is the full one, with no row lost or
        // doubled by the first attempt.
        QCOMPARE(status->text(), QStringLiteral("400.000 Beschäftigte, davon 0 mit Fehler"));
        // Neither the cancel's aftermath nor the second reading may raise a message box.
        QCOMPARE(umgebung_->warnungen.size(), warnungen);
    }

    void savingTheWorkbookAndAppendingToTheExampleFiles() {
        const auto fenster = geoeffnet(datei("speichern.txt", dreiUndFalsch));
        auto* speichern = fenster->findChild<QAction*>("act_Speichern");
        auto* uebernehmen = fenster->findChild<QAction*>("act_Uebernehmen");
        QCOMPARE(speichern->text(), QStringLiteral("Als Tabelle &speichern…"));
        QCOMPARE(uebernehmen->text(), QStringLiteral("In die &Beispieldateien übernehmen"));
        QVERIFY(speichern->isEnabled() && uebernehmen->isEnabled());

        umgebung_->mappe = ordner_.filePath("abrechnung"); // ".xlsx" is added
        speichern->trigger();
        // Suggested is the list's own folder and its name without the ending, followed by
        // "Abrechnung.xlsx".
        QCOMPARE(umgebung_->vorschlaege.last(), ordner_.filePath("speichern Abrechnung.xlsx"));
        QVERIFY(QFileInfo::exists(ordner_.filePath("abrechnung.xlsx")));
        QCOMPARE(umgebung_->meldungen.last(), "Die Tabelle wurde unter " +
                                                  ordner_.filePath("abrechnung.xlsx") +
                                                  " gespeichert.");

        // Taken before the append, so that its message can be told from the one for the workbook.
        const qsizetype meldungen = umgebung_->meldungen.size();
        uebernehmen->trigger();
        // The bar counts the three computed rows, the ones appended, so that it fills.
        QCOMPARE(fenster->findChild<QProgressBar*>("prg_Fortschritt")->maximum(), 3);
        // Beside the window's thread; the actions wait for it.
        QVERIFY(!speichern->isEnabled() || umgebung_->meldungen.size() > meldungen);
        // The message arrives through the event loop once the append has finished.
        QTRY_COMPARE(umgebung_->meldungen.size(), meldungen + 1);
        QVERIFY(speichern->isEnabled());
        QVERIFY2(umgebung_->warnungen.isEmpty(), qPrintable(umgebung_->warnungen.join('\n')));
        QCOMPARE(umgebung_->meldungen.last(),
                 "3 Beispiele wurden an KUG.txt und ABGABEN.txt unter " + ordner_.path() +
                     " angehängt.\n1 Zeilen mit Fehler blieben weg.");
        // The program's own encoding and line ends, as "Beispiel speichern" writes them.
        std::ifstream kug(ordner_.filePath("KUG.txt").toStdString(), std::ios::binary);
        const std::string inhalt((std::istreambuf_iterator<char>(kug)), {});
        // Krause's figures check each other: 35 hours less 8 leave 27, the reduced net 1474,2 and
        // the allowance 196,91 make 1671,11, and 1787,42 less that is the loss of 116,31. The
        // second field is the reduced gross 2391,81 in whole euros. Unlike the table, the file
        // drops a closing zero.
        QVERIFY(inhalt.find("\r\nKrause\t2392\t4\t0\t8\t15,5\t0\t0\t0\t0\tnein\t35\t"
                            "1787,42\t27\t2391,81\t1474,2\t196,91\t1671,11\t116,31\r\n") !=
                std::string::npos);
        // Holds only while no other test appends to this folder: another three examples would add
        // three line ends.
        QCOMPARE(std::count(inhalt.begin(), inhalt.end(), '\n'), 4);
    }

    void aFolderThatCannotBeWrittenIsReported() {
        // A storage place in a folder that was never made, so that the append has to fail.
        Testspeicher fehlt(ordner_.filePath("gibt-es-nicht"));
        auto fenster = std::make_unique<frmBelegschaft>(datei("fehlt.txt", dreiUndFalsch),
                                                        startzustand(), umgebung_, fehlt);
        fenster->setAttribute(Qt::WA_DeleteOnClose, false);
        QTRY_VERIFY_WITH_TIMEOUT(fenster->fertig(), 20000);
        const int meldungen = static_cast<int>(umgebung_->meldungen.size());
        fenster->findChild<QAction*>("act_Uebernehmen")->trigger();
        // Expects exactly one warning, which needs an empty list at the start. The failure is
        // reported from the event loop like a success.
        QTRY_COMPARE(umgebung_->warnungen.size(), 1);
        // A failed append must not be followed by the message of a successful one.
        QCOMPARE(umgebung_->meldungen.size(), meldungen);
        QVERIFY2(umgebung_->warnungen.last().endsWith("Es wurde nichts angehängt."),
                 qPrintable(umgebung_->warnungen.last()));
        // Later tests require that there are no warnings.
        umgebung_->warnungen.clear();
    }

    void settlementListPrintsOnA4LandscapeWithItsHeaderOnEveryPage() {
        std::string inhalt = "name\tbrutto\tstundenreduktion\tsteuerklasse\tkirchensteuer\n";
        // Thirty equal rows are too many for one page, and equal figures make the sums easy to
        // check.
        for (int i = 1; i <= 30; ++i) {
            inhalt += "MA" + std::to_string(i) + "\t3000\t10\t1\t9\n";
        }
        inhalt += "Falsch\t25x0\t5\t1\t\n";
        const auto fenster = geoeffnet(datei("abrechnung.txt", inhalt));
        const QAbstractItemModel& liste = *fenster->abrechnung();
        QCOMPARE(liste.rowCount(), 31); // the failed row is not on it
        QCOMPARE(liste.headerData(5, Qt::Horizontal).toString(),
                 QStringLiteral("Rechnerischer Leistungssatz Soll"));
        QCOMPARE(liste.index(0, 0).data().toString(), QStringLiteral("MA1"));
        // The list shows the gross with two decimals, whereas the table keeps it as typed, 3000.
        QCOMPARE(liste.index(0, 1).data().toString(), QStringLiteral("3000,00"));
        QCOMPARE(liste.index(0, 2).data().toString(), QString(musterrechnung::BME_OUT_2));
        QCOMPARE(liste.index(0, 4).data().toString(), QStringLiteral("2"));
        QCOMPARE(liste.index(0, 5).data().toString(), QString(musterrechnung::Pausch_Netto));
        QCOMPARE(liste.index(0, 6).data().toString(), QStringLiteral("830,21"));
        QCOMPARE(liste.index(0, 7).data().toString(), QString(musterrechnung::KUG_OUT));
        QCOMPARE(liste.index(30, 0).data().toString(), QStringLiteral("Summe"));
        QCOMPARE(liste.index(30, 7).data().toString(), QStringLiteral("7408,80")); // 30 × 246,96

        umgebung_->antwort = ordner_.filePath("abrechnung.pdf");
        fenster->findChild<QAction*>("act_PDF")->trigger();
        // The suggestion follows the list's file name, here with "Abrechnungsliste.pdf" behind it.
        QCOMPARE(umgebung_->vorschlaege.last(),
                 ordner_.filePath("abrechnung Abrechnungsliste.pdf"));
        QVERIFY(umgebung_->warnungen.isEmpty());
        // The text of page k alone: -f and -l name the first and the last page to take.
        const auto seite = [&](int k) {
            QProcess p;
            p.start(BRIVANO_PDFTOTEXT, {"-layout", "-f", QString::number(k), "-l",
                                        QString::number(k), umgebung_->antwort, "-"});
            p.waitForFinished();
            return QString::fromUtf8(p.readAllStandardOutput());
        };
        const QString erste = seite(1);
        const QString zweite = seite(2);
        // The title, the file name and the column captions have to be repeated on the second page.
        for (const QString& s : {erste, zweite}) {
            QVERIFY2(s.contains("Abrechnungsliste Kurzarbeitergeld März 2009"), qPrintable(s));
            QVERIFY(s.contains("abrechnung.txt"));
            QVERIFY(s.contains("Soll-Entgelt"));
            QVERIFY(s.contains("Kurzarbeitergeld"));
        }
        QVERIFY(erste.contains("Seite 1 von 2"));
        // The sums stand once, after the last employee, and not as a subtotal on each page.
        QVERIFY(!erste.contains("Summe"));
        QVERIFY(zweite.contains("Seite 2 von 2"));
        // 30 × 3000 = 90000,00 and 30 × 2142,85 = 64285,50; in this list there is no point between
        // the thousands.
        QVERIFY(zweite.contains(QRegularExpression("Summe\\s+90000,00\\s+64285,50")));
        QVERIFY(zweite.contains("7408,80"));
        QVERIFY(zweite.contains("MA30"));
        QProcess info;
        info.start(BRIVANO_PDFINFO, {umgebung_->antwort});
        info.waitForFinished();
        const QString angaben = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(angaben.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(angaben));
        // The longer side comes first, 842 points across and 595 down.
        QVERIFY2(angaben.contains("842 x 595 pts (A4)"), qPrintable(angaben)); // landscape

        // Printed, the same pages.
        umgebung_->druckdatei = ordner_.filePath("gedruckt.pdf");
        fenster->findChild<QAction*>("act_Drucken")->trigger();
        QVERIFY(QFileInfo(umgebung_->druckdatei).size() > 0);
    }

    void unknownHeadersAreMappedInASmallDialog() {
        const QString pfad = datei("lohnliste.csv", "Mitarbeiter;Gehalt;Ausfall;Klasse;Abteilung\n"
                                                    "Muster;3000;10;1;Lager\n");
        umgebung_->warnungen.clear();
        // The answer is ready before the window asks: the dialog blocks only this window.
        bool gefragt = false;
        sobaldModal([&](QWidget* dialog) {
            gefragt = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Spalten zuordnen"));
            QCOMPARE(dialog->windowModality(), Qt::WindowModal);
            const auto waehle = [&](int spalte, const QString& eingabe) {
                auto* liste =
                    dialog->findChild<QComboBox*>(QStringLiteral("cmb_Spalte%1").arg(spalte));
                QVERIFY(liste != nullptr);
                // No header in this file is known, so every box starts without a proposal.
                QCOMPARE(liste->currentText(), QStringLiteral("nicht verwenden"));
                // Each entry shows the caption but carries the input's name as its data; the
                // choice is made by that name.
                liste->setCurrentIndex(liste->findData(eingabe));
            };
            // The keyboard starts on the first box; the boxes name the inputs by their
            // captions, fit the area and come before the buttons.
            auto* erste = dialog->findChild<QComboBox*>("cmb_Spalte1");
            QCOMPARE(dialog->focusWidget(), erste);
            QCOMPARE(erste->itemText(erste->findData("brutto")),
                     QStringLiteral("Bruttomonatsentgelt"));
            QCOMPARE(erste->itemText(erste->findData("kv-beitrag")),
                     QStringLiteral("privater KV-Beitrag"));
            // The captions are for clerks; a leading "--" would be the spelling of a command line
            // option.
            for (int i = 0; i < erste->count(); ++i) {
                QVERIFY2(!erste->itemText(i).contains("--"), qPrintable(erste->itemText(i)));
            }
            auto* bereich = dialog->findChild<QScrollArea*>("scr_Spalten");
            for (int spalte = 1; spalte <= 5; ++spalte) {
                auto* box =
                    dialog->findChild<QComboBox*>(QStringLiteral("cmb_Spalte%1").arg(spalte));
                // The box in the coordinates of the visible part of the scroll area. Lying wholly
                // inside it means that no scrolling is needed for five columns.
                const QRect ort(box->mapTo(bereich->viewport(), QPoint(0, 0)), box->size());
                QVERIFY2(bereich->viewport()->rect().contains(ort), qPrintable(box->objectName()));
            }
            // The order of the Tab key: after the last box comes OK.
            auto* letzte = dialog->findChild<QComboBox*>("cmb_Spalte5");
            letzte->setFocus();
            QTest::keyClick(letzte, Qt::Key_Tab);
            QCOMPARE(dialog->focusWidget(),
                     dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
            waehle(1, "name");
            waehle(2, "brutto");
            waehle(3, "stundenreduktion");
            waehle(4, "steuerklasse");
            // An input for two columns is refused, the dialog stays.
            waehle(5, "brutto");
            auto* knoepfe = dialog->findChild<QDialogButtonBox*>();
            knoepfe->button(QDialogButtonBox::Ok)->click();
            // OK was pressed while "brutto" stood at columns 2 and 5; the dialog stays open and
            // names the input.
            QVERIFY(dialog->isVisible());
            QCOMPARE(
                dialog->findChild<QLabel*>("lbl_Fehler")->text(),
                QStringLiteral("„brutto“ steht bei zwei Spalten; jede Eingabe nur bei einer."));
            // The first entry of each box is "nicht verwenden", which frees the input for column
            // 2.
            dialog->findChild<QComboBox*>("cmb_Spalte5")->setCurrentIndex(0);
            knoepfe->button(QDialogButtonBox::Ok)->click();
        });
        const auto fenster = geoeffnet(pfad);
        QVERIFY(gefragt);
        const QAbstractItemModel& m = *fenster->tabelle()->model();
        // That is 19 columns, four of them for the inputs chosen. If the fifth column of the file
        // were used, there would be 20.
        QCOMPARE(m.columnCount(), 1 + 4 + 6 + 7 + 1); // "Abteilung" is not used
        QCOMPARE(zelle(m, 0, "Bruttomonatsentgelt"), QStringLiteral("3000"));
        // Class I without church tax: the README example's row without its 9 %.
        QCOMPARE(zelle(m, 0, "KUG (Nettobetrag)"), QStringLiteral("246,96"));
    }

    // Confirmed once, a mapping is proposed again for the same header.
    void theSameHeaderIsProposedTheMappingConfirmed() {
        // Both files share this header but not their name or their rows, so the proposal can only
        // come from the header.
        const std::string kopf = "Person;Lohn;Kurzarbeit\n";
        sobaldModal([](QWidget* dialog) {
            // Column 1 is deliberately left unused: that choice, too, has to be proposed again.
            dialog->findChild<QComboBox*>("cmb_Spalte1")->setCurrentIndex(0);
            auto* lohn = dialog->findChild<QComboBox*>("cmb_Spalte2");
            lohn->setCurrentIndex(lohn->findData("brutto"));
            auto* ausfall = dialog->findChild<QComboBox*>("cmb_Spalte3");
            ausfall->setCurrentIndex(ausfall->findData("stundenreduktion"));
            qobject_cast<QDialog*>(dialog)->accept();
        });
        // The first window has to be through with its dialog before the second opens, since the
        // mapping is remembered when it is confirmed.
        const auto erste = geoeffnet(datei("erste.csv", kopf + "Muster;3000;10\n"));
        QCOMPARE(zelle(*erste->tabelle()->model(), 0, "Stundenreduktion"), QStringLiteral("10"));
        QStringList vorgeschlagen;
        sobaldModal([&](QWidget* dialog) {
            // Only notes what the boxes show and then accepts it unchanged; the comparison follows
            // outside the callback.
            for (int spalte = 1; spalte <= 3; ++spalte) {
                vorgeschlagen << dialog
                                     ->findChild<QComboBox*>(
                                         QStringLiteral("cmb_Spalte%1").arg(spalte))
                                     ->currentText();
            }
            qobject_cast<QDialog*>(dialog)->accept();
        });
        const auto zweite = geoeffnet(datei("zweite.csv", kopf + "Meier;2500;5\n"));
        QCOMPARE(vorgeschlagen,
                 QStringList({"nicht verwenden", "Bruttomonatsentgelt", "Stundenreduktion"}));
        // The proposal is also applied: the column "Lohn" has become the gross.
        QCOMPARE(zelle(*zweite->tabelle()->model(), 0, "Bruttomonatsentgelt"),
                 QStringLiteral("2500"));
    }

    void aDialogCancelledComputesNothing() {
        // Rejected as by Escape or the cancel button. The window counts as finished all the same,
        // otherwise geoeffnet would wait in vain.
        sobaldModal([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
        const auto fenster = geoeffnet(datei("abbruch.csv", "Wer;Wieviel\nMuster;3000\n"));
        QVERIFY(fenster->modell() == nullptr);
        QCOMPARE(fenster->findChild<QLabel*>("lbl_Status")->text(),
                 QStringLiteral("Nichts gerechnet: die Spalten wurden nicht zugeordnet."));
    }

    void savedExamplesOpenReadOnlyAndSaveAsAWorkbook() {
        // A folder of its own: the shared one already holds examples from an earlier test, and the
        // counts of three below would not hold.
        QTemporaryDir beispiele;
        Testspeicher speicher(beispiele.path());
        auto fenster = std::make_unique<frmBelegschaft>(datei("beispiele.txt", dreiUndFalsch),
                                                        startzustand(), umgebung_, speicher);
        fenster->setAttribute(Qt::WA_DeleteOnClose, false);
        QTRY_VERIFY_WITH_TIMEOUT(fenster->fertig(), 20000);
        const qsizetype meldungen = umgebung_->meldungen.size();
        fenster->findChild<QAction*>("act_Uebernehmen")->trigger();
        // The examples must be in their files before the list of them is opened.
        QTRY_COMPARE(umgebung_->meldungen.size(), meldungen + 1);
        auto* oeffnen = fenster->findChild<QAction*>("act_Beispiele");
        QCOMPARE(oeffnen->text(), QStringLiteral("Beispiele ö&ffnen"));
        oeffnen->trigger();
        // The window of examples belongs to the list's window as a child and is found by its
        // object name.
        auto* liste = fenster->findChild<QMainWindow*>("frmBeispiele");
        QVERIFY(liste != nullptr && liste->isVisible());
        QCOMPARE(liste->windowTitle(), "Beispiele – " + QDir::toNativeSeparators(beispiele.path()));
        const QAbstractItemModel& kug = *liste->findChild<QTableView*>("tbl_KUG")->model();
        // The three examples without a sums row, which only the workbook adds.
        QCOMPARE(kug.rowCount(), 3);
        QCOMPARE(kug.headerData(16, Qt::Horizontal).toString(),
                 QStringLiteral("Kurzarbeitsgeld (KUG)"));
        QCOMPARE(kug.index(2, 0).data().toString(), QStringLiteral("Krause"));
        QCOMPARE(kug.index(2, 16).data().toString(), QStringLiteral("196,91"));
        QVERIFY(!(kug.flags(kug.index(0, 0)) & Qt::ItemIsEditable));
        const QAbstractItemModel& abgaben = *liste->findChild<QTableView*>("tbl_ABGABEN")->model();
        // Row 0 is Muster in both files: 291,66 is the wage tax the batch table shows for him.
        QCOMPARE(abgaben.index(0, 3).data().toString(), QStringLiteral("291,66"));
        QCOMPARE(liste->findChild<QLabel*>("lbl_Status")->text(),
                 QStringLiteral("3 Beispiele in KUG.txt, 3 in ABGABEN.txt"));

        umgebung_->mappe = beispiele.filePath("alle.xlsx");
        liste->findChild<QAction*>("act_Speichern")->trigger();
        QVERIFY(QFileInfo(beispiele.filePath("alle.xlsx")).size() > 0);
        // The suggestion lies in the folder of the examples, whatever path is then chosen.
        QCOMPARE(umgebung_->vorschlaege.last(), beispiele.filePath("Beispiele.xlsx"));
    }

    // The toolkit takes the desktop's number locale at start (LANG=de_DE.UTF-8), and the
    // process's printf with it; the workbook still holds numbers the file format reads.
    void theWorkbookUnderAGermanLocaleHoldsNumbersAsNumbers() {
        const DeutscheZahlen deutsch;
        if (!deutsch.aktiv()) {
            QSKIP("no German locale (de_DE.UTF-8) and none to compile; apt install locales");
        }
        const auto fenster = geoeffnet(datei("deutsch.txt", dreiUndFalsch));
        umgebung_->mappe = ordner_.filePath("deutsch.xlsx");
        fenster->findChild<QAction*>("act_Speichern")->trigger();
        QVERIFY2(umgebung_->warnungen.isEmpty(), qPrintable(umgebung_->warnungen.join('\n')));
        // Reads one sheet of the saved workbook back with the program's own table reader, as rows
        // of cells.
        const auto blatt = [&](std::string_view name) {
            std::vector<std::vector<tabelle::Zelle>> zeilen;
            tabelle::zeilenLesen(
                tabelle::dateiLesen(umgebung_->mappe.toStdString()), name,
                [&](tabelle::Tabellenzeile&& z) { zeilen.push_back(std::move(z.zellen)); });
            return zeilen;
        };
        // A numeric cell of this value.
        const auto zahl = [](const std::vector<tabelle::Zelle>& zeile, std::size_t spalte,
                             double wert) {
            return spalte < zeile.size() && zeile[spalte].art == tabelle::Zellart::zahl &&
                   zeile[spalte].wert == wert;
        };
        const auto kug = blatt("KUG");
        QCOMPARE(kug.size(), std::size_t{5}); // the header, three examples, the sums
        QCOMPARE(kug[1].size(), std::size_t{19});
        QCOMPARE(kug[1][0].text, std::string("Muster"));
        // The reduced gross 2142,85 in whole euros, as in KUG.txt; the settlement sheet further
        // down keeps the cents.
        QVERIFY(zahl(kug[1], 1, 2143));
        QVERIFY(zahl(kug[1], 5, 15.5));
        QVERIFY(zahl(kug[1], 16, 246.96));
        // Row 0 is the header, so row 3 is Krause, the third example. Column 14 is the reduced
        // gross in cents and column 16 the allowance.
        QVERIFY(zahl(kug[3], 14, 2391.81));
        QVERIFY(zahl(kug[3], 16, 196.91));
        const auto liste = blatt("Abrechnungsliste");
        QVERIFY(liste.size() >= 2);
        QVERIFY(zahl(liste[1], 2, 2142.85));
        QVERIFY(zahl(liste[1], 7, 246.96));
    }

    // KUG.txt with three examples, ABGABEN.txt with two: the list shows both, and saving them
    // as a workbook says why it cannot be done.
    void unpairedExamplesAreNotSavedAsAWorkbook() {
        QTemporaryDir beispiele;
        // Builds examples in the form of the text files: a name, then a zero for each further
        // field, parted by tabs and ended by CR LF. With 19 fields that is "MA0" and eighteen
        // zeros.
        const auto zeilen = [](int felder, int anzahl) {
            std::string text;
            for (int i = 0; i < anzahl; ++i) {
                text += "MA" + std::to_string(i);
                for (int f = 1; f < felder; ++f) {
                    text += "\t0";
                }
                text += "\r\n";
            }
            return text;
        };
        std::ofstream(beispiele.filePath("KUG.txt").toStdString(), std::ios::binary)
            << zeilen(19, 3);
        std::ofstream(beispiele.filePath("ABGABEN.txt").toStdString(), std::ios::binary)
            << zeilen(10, 2);
        // Opened directly on a folder, without an employee list. The files are read while the
        // window is made, so the label can be checked at once.
        frmBeispiele liste(beispiele.path(), umgebung_);
        QCOMPARE(liste.findChild<QLabel*>("lbl_Status")->text(),
                 QStringLiteral("3 Beispiele in KUG.txt, 2 in ABGABEN.txt"));
        umgebung_->mappe = beispiele.filePath("alle.xlsx");
        const qsizetype warnungen = umgebung_->warnungen.size();
        liste.findChild<QAction*>("act_Speichern")->trigger();
        QCOMPARE(umgebung_->warnungen.size(), warnungen + 1);
        // An example is a pair of one line in each file. With 3 against 2 it is not clear which
        // line lacks its partner, so the message gives both counts and the folder.
        QCOMPARE(umgebung_->warnungen.last(),
                 "Die Tabelle " + beispiele.filePath("alle.xlsx") +
                     " konnte nicht gespeichert werden.\nGrund: " + beispiele.path() +
                     ": KUG.txt hat 3 Beispiele, ABGABEN.txt 2; keine Arbeitsmappe geschrieben");
        // Refused before anything is written; no empty or partial workbook is left behind.
        QVERIFY(!QFileInfo::exists(beispiele.filePath("alle.xlsx")));
        umgebung_->warnungen.clear();
    }

    void fitsTheScreenAtLargerFonts_data() {
        QTest::addColumn<int>("punkte"); // 0: Qt's default font
        for (int punkte : {0, 10, 12, 14}) {
            QTest::addRow("%d pt", punkte) << punkte;
        }
    }
    void fitsTheScreenAtLargerFonts() {
        QFETCH(int, punkte);
        // The font belongs to the whole application and would change the windows of the tests that
        // follow.
        const QFont vorher = QApplication::font();
        if (punkte > 0) {
            QFont schrift = vorher;
            schrift.setPointSize(punkte);
            QApplication::setFont(schrift);
        }
        // Made only after the font is set, so that its first layout already uses the larger
        // letters.
        const auto fenster = geoeffnet(datei("schrift.txt", dreiUndFalsch));
        QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
        const QRect schirm = fenster->screen()->availableGeometry();
        QVERIFY2(
            fenster->width() <= schirm.width() && fenster->height() <= schirm.height(),
            qPrintable(QStringLiteral("%1 x %2").arg(fenster->width()).arg(fenster->height())));
        // Every caption whole: the texts of the window and of its toolbar's buttons.
        QStringList zuKlein;
        // A label or button narrower than its size hint cuts its text. Hidden ones are passed
        // over, as they may have no proper width yet.
        for (const QWidget* w : fenster->findChildren<QWidget*>()) {
            const bool text = qobject_cast<const QAbstractButton*>(w) != nullptr ||
                              qobject_cast<const QLabel*>(w) != nullptr;
            if (text && w->isVisible() && w->width() < w->sizeHint().width()) {
                // Collects every caption that is too narrow with both widths, so that one failed
                // run names them all.
                zuKlein
                    << w->objectName() +
                           QStringLiteral(" (%1 < %2)").arg(w->width()).arg(w->sizeHint().width());
            }
        }
        // Put back before the check, which leaves the function at once when it fails.
        QApplication::setFont(vorher);
        QVERIFY2(zuKlein.isEmpty(), qPrintable(zuKlein.join(", ")));
    }

    void unreadableFileSaysWhy() {
        // The comparison at the end wants this file's message as the only one.
        umgebung_->warnungen.clear();
        const auto fenster = geoeffnet(ordner_.filePath("fehlt.xlsx"));
        const auto* status = fenster->findChild<QLabel*>("lbl_Status");
        // The status line opens with the bare file name, not with the whole path of the temporary
        // folder.
        QVERIFY2(status->text().startsWith("fehlt.xlsx: lässt sich nicht lesen"),
                 qPrintable(status->text()));
        QVERIFY(fenster->modell() == nullptr);
        // In a message box too, not only in the status line.
        QCOMPARE(umgebung_->warnungen, QStringList(status->text()));
    }

    // A picture and a text without a header are refused, in a message box naming why; no
    // mapping dialog is offered for them.
    void filesThatAreNoListsAreRefused_data() {
        // The signature and the start of the first chunk of a PNG.
        static const char pngAnfang[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10";
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("meldung");
        // The length is given because the data holds zero bytes, at the first of which a plain C
        // string would end. The 1 taken off is the terminator the compiler adds.
        QTest::newRow("a PNG")
            << "bild.png" << QByteArray(pngAnfang, sizeof pngAnfang - 1)
            << "bild.png ist keine Tabelle: sie enthält Zeichen, die in keinem Text stehen (etwa "
               "ein Bild oder ein Programm)";
        QTest::newRow("a text without a header")
            << "README.md" << QByteArray("# Brivano\n\nEin Rechner für das KUG.\n")
            << "README.md ist keine Tabelle: ihre erste Zeile nennt keine Spalten; die Namen der "
               "Spalten müssen in der ersten Zeile stehen, ohne Titel darüber";
        // The real header stands in the second line, but only the first is taken as one, so the
        // cause is the same as for a text without columns.
        QTest::newRow("a title above the header")
            << "titel.csv"
            << QByteArray(
                   "Kurzarbeit M\xC3\xA4rz 2009;;\nName;Bruttomonatsentgelt\nM\xC3\xBCller;3000\n")
            << "titel.csv ist keine Tabelle: ihre erste Zeile nennt keine Spalten; die Namen der "
               "Spalten müssen in der ersten Zeile stehen, ohne Titel darüber";
        // The first employee stands where the header belongs; its 3000 and 10 give it away.
        QTest::newRow("figures where the header belongs")
            << "zahlen.csv" << QByteArray("Muster;3000;10\nMeier;2500;5\n")
            << "zahlen.csv ist keine Tabelle: ihre erste Zeile enthält Zahlen, wo die Namen der "
               "Spalten stehen";
        QTest::newRow("an empty file")
            << "leer.txt" << QByteArray() << "leer.txt ist keine Tabelle: die Datei ist leer";
    }
    void filesThatAreNoListsAreRefused() {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, meldung);
        // Each kind of file must bring exactly one message, so those of the run before are
        // removed.
        umgebung_->warnungen.clear();
        const auto fenster = geoeffnet(datei(name, inhalt.toStdString()));
        QVERIFY(fenster->modell() == nullptr);
        // The message box and the status line carry the same text, word for word.
        QCOMPARE(umgebung_->warnungen, QStringList(meldung));
        QCOMPARE(fenster->findChild<QLabel*>("lbl_Status")->text(), meldung);
    }
};

// Makes the QApplication the windows need and runs the slots. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(BelegschaftsfensterTest)
#include "BelegschaftsfensterTest.moc"
