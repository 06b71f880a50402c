/*
 * Drives the settings dialog through clicks, keystrokes and its own methods, and compares three
 * things: what the controls show, what the Steuereinstellungen record holds, and which operations
 * the dialog asked of the main window. Before each test, init builds a new dialog whose three
 * callbacks append a text to a shared log; cleanup destroys it afterwards. Many tests end by
 * checking that the log is still empty, since edits must not recalculate. Only the Saxony box and
 * the ways out of the dialog are expected to add entries.
 */
#include "Fensterhilfe.h"

#include "settings/dialog/frm_Steuerdialog.h"
#include "tests/support/Modalwaechter.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include <memory>
#include <vector>

using namespace brivano;
using namespace fensterhilfe;

// The dialog on its own, with the main window's operations recorded instead of run.
class SteuerdialogTest : public QObject {
    Q_OBJECT

    Modalwaechter waechter_;
    // The callbacks set up in init read this pointer when they run, so it must be set before the
    // dialog calls the first two.
    std::unique_ptr<frm_Steuerdialog> dialog;
    std::vector<QString> aufrufe; // the operations asked of the main window, in order

    QLineEdit* feld(const char* name) { return kind<QLineEdit>(*dialog, name); }
    QCheckBox* box(const char* name) { return kind<QCheckBox>(*dialog, name); }
    QComboBox* liste(const char* name) { return kind<QComboBox>(*dialog, name); }
    // Copies the log from index anfang to its end, to check one step apart from earlier ones. With
    // four entries and anfang 2 it returns the last two; anfang must not exceed the log's size.
    std::vector<QString> aufrufeSeitdem(std::size_t anfang) {
        return {aufrufe.begin() + static_cast<std::ptrdiff_t>(anfang), aufrufe.end()};
    }

private slots:
    // Qt Test runs this before each test function and, for tests with data, before each row, so no
    // row sees another's edits.
    void init() {
        aufrufe.clear();
        // The callbacks are, in order, recalculating, freeing the main window and choosing the
        // ceiling. While the constructor runs, the member is still null, so the dialog must not
        // call the first two from there.
        dialog = std::make_unique<frm_Steuerdialog>(Hauptfensteroperationen{
            [this] {
                // Whether the dialog is visible at the moment of the call is stored with the
                // entry; the log can thus prove that recalculation comes before hiding and freeing
                // after it.
                aufrufe.push_back(dialog->isVisible() ? QStringLiteral("BERECHNEN sichtbar")
                                                      : QStringLiteral("BERECHNEN versteckt"));
            },
            [this] {
                aufrufe.push_back(dialog->isVisible() ? QStringLiteral("freigeben sichtbar")
                                                      : QStringLiteral("freigeben versteckt"));
            },
            [this](bool ost) {
                aufrufe.push_back(ost ? QStringLiteral("Ost") : QStringLiteral("West"));
            }});
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void cleanup() { dialog.reset(); }

    // Checks controls and record side by side on an untouched dialog, because a start value set in
    // only one of them would stay out of step until the first edit.
    void startState() {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Einstellungen"));
        const Steuereinstellungen& e = dialog->einstellungen();
        // The lists have no selection until the main window chooses the start values.
        for (const char* name : {"cmb_Steuerklasse", "cmb_Kindfrei", "cmb_Kirche"}) {
            QVERIFY2(liste(name)->currentIndex() == -1, name);
        }
        QVERIFY(e.Steuerklasse.empty() && e.Kindfrei.empty() && e.Kirche.empty());
        // Entry n stands for n halves: index 1 is 0,5 and index 20 is 10, which with the 0 at the
        // front makes 21 entries.
        QCOMPARE(liste("cmb_Kindfrei")->count(), 21);
        QCOMPARE(liste("cmb_Kindfrei")->itemText(1), QStringLiteral("0,5"));
        QCOMPARE(liste("cmb_Kindfrei")->itemText(20), QStringLiteral("10"));

        QCOMPARE(feld("txt_KV_Beitrag")->text(), QStringLiteral("hier PV_Beitrag in €"));
        // Until the first edit the record holds the prompt as its premium, not a number, so code
        // that reads KV_Beitrag must expect text there.
        QCOMPARE(e.KV_Beitrag, KV_Beitrag_Hinweis);
        QVERIFY(!feld("txt_KV_Beitrag")->isEnabled());
        for (const char* name : {"txt_Freibetrag", "txt_Einmal", "txt_Summe_Einmal"}) {
            QCOMPARE(feld(name)->text(), QStringLiteral("0"));
        }
        QVERIFY(box("chk_KV")->isChecked() && e.KV);
        QVERIFY(box("chk_Pflegezu")->isChecked() && e.Pflegezu);
        QVERIFY(!box("chk_Sachsen")->isChecked() && !e.Sachsen);
        QVERIFY(kind<QRadioButton>(*dialog, "opt_LSTTAB_0")->isChecked());
        QCOMPARE(e.LSTTAB, 0);
        QCOMPARE(feld("txt_Einmal")->toolTip(),
                 QStringLiteral("Einmalzahlung (wie Weihnachts- und Urlaubsgeld)"));
        QCOMPARE(feld("txt_Summe_Einmal")->toolTip(),
                 QStringLiteral("Summe schon abgerechneter Einmalzahlungen"));
        QCOMPARE(feld("txt_KV_Beitrag")->toolTip(),
                 QStringLiteral("Hier den PV Beitrag eintragen"));
        // The log was emptied before the dialog was built, so this covers construction and showing
        // as well.
        QVERIFY(aufrufe.empty());
    }

    // The rows pin one rule: text that is no German number, or whose value rounds down to 0,
    // becomes "0"; other text stays exactly as entered. Rounding goes towards minus infinity, so
    // 0,99 gives 0 and is replaced, while -0,5 gives -1 and is kept.
    void amountCheck_data() {
        QTest::addColumn<QString>("eingabe"); // replaces the whole text in one change, as a paste
        QTest::addColumn<QString>("danach");
        QTest::newRow("empty becomes 0") << ""
                                         << "0";
        QTest::newRow("0,5 becomes 0: it rounds down to 0") << "0,5"
                                                            << "0";
        QTest::newRow("0,99 becomes 0") << "0,99"
                                        << "0";
        QTest::newRow("1 stays") << "1"
                                 << "1";
        QTest::newRow("1,5 stays") << "1,5"
                                   << "1,5";
        QTest::newRow("12,5 stays") << "12,5"
                                    << "12,5";
        QTest::newRow("1500 stays") << "1500"
                                    << "1500";
        // The check does not normalise what it accepts: 007 is a number other than 0, so its
        // leading zeros stay.
        QTest::newRow("007 stays as typed") << "007"
                                            << "007";
        QTest::newRow("-3 stays") << "-3"
                                  << "-3";
        QTest::newRow("-0,5 stays: it rounds down to -1") << "-0,5"
                                                          << "-0,5";
        QTest::newRow("a lone minus becomes 0") << "-"
                                                << "0";
        QTest::newRow("letters become 0") << "abc"
                                          << "0";
        QTest::newRow("a decimal point is no German number") << "2.5"
                                                             << "0";
        // A 1 with 400 zeros is far above the largest double, about 1.8e308.
        QTest::newRow("beyond the number range becomes 0")
            << "1" + QString(400, QLatin1Char('0')) << "0";
    }
    void amountCheck() {
        QFETCH(QString, eingabe);
        QFETCH(QString, danach);
        QLineEdit* einmal = feld("txt_Einmal");
        // A known amount other than 0 comes first, so that each row, the empty one included,
        // really changes the text.
        einmal->setText(QStringLiteral("77"));
        einmal->selectAll();
        // insert replaces the selection in one change, so the check sees "0,5" whole. Typed key by
        // key, it would first see "0" and then "0,". With an empty string, insert just deletes the
        // selection.
        einmal->insert(eingabe);
        QCOMPARE(einmal->text(), danach);
        QCOMPARE(QString::fromStdString(dialog->einstellungen().Einmal), danach);
        QVERIFY2(aufrufe.empty(), "the amount check does not recalculate");
    }

    void everyAmountFieldIsCheckedIntoItsOwnSetting_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Eingetragener Freibetrag") << "txt_Freibetrag";
        QTest::newRow("aktuelle Einmalzahlung") << "txt_Einmal";
        QTest::newRow("bisherige Einmalzahlungen") << "txt_Summe_Einmal";
        QTest::newRow("private premium") << "txt_KV_Beitrag";
    }
    void everyAmountFieldIsCheckedIntoItsOwnSetting() {
        QFETCH(QString, name);
        klicke(box("chk_KV")); // enables the premium field
        QLineEdit* betrag = feld(name.toLatin1().constData());
        const Steuereinstellungen& e = dialog->einstellungen();
        // The pointer is taken once and read after every edit, which works only while
        // einstellungen() returns a reference to the live record, not a copy. A new data row needs
        // its own case here, or it is compared with KV_Beitrag.
        const std::string* ziel = name == QLatin1String("txt_Freibetrag")     ? &e.Freibetrag
                                  : name == QLatin1String("txt_Einmal")       ? &e.Einmal
                                  : name == QLatin1String("txt_Summe_Einmal") ? &e.Summe_Einmal
                                                                              : &e.KV_Beitrag;
        tippe(betrag, QStringLiteral("1234,5"));
        QCOMPARE(*ziel, "1234,5");

        // Deleted, the field shows a selected "0": the next key replaces it.
        betrag->selectAll();
        QTest::keyClick(betrag, Qt::Key_Backspace);
        QCOMPARE(betrag->text(), QStringLiteral("0"));
        QCOMPARE(*ziel, "0");
        // Were the "0" not selected, this key would give 05 or 50.
        QTest::keyClicks(betrag, QStringLiteral("5"));
        QCOMPARE(betrag->text(), QStringLiteral("5"));
        QCOMPARE(*ziel, "5");

        // Text set from code is checked too.
        betrag->setText(QStringLiteral("x"));
        QCOMPARE(betrag->text(), QStringLiteral("0"));
        QCOMPARE(*ziel, "0");
    }

    void promptWithAnEditBecomesZero() {
        klicke(box("chk_KV"));
        QLineEdit* beitrag = feld("txt_KV_Beitrag");
        // Moves the cursor to the end without selecting, so Backspace removes only the euro sign.
        // What remains is no number, and the check replaces the whole prompt with "0".
        beitrag->end(false);
        QTest::keyClick(beitrag, Qt::Key_Backspace);
        QCOMPARE(beitrag->text(), QStringLiteral("0"));
        QCOMPARE(dialog->einstellungen().KV_Beitrag, "0");
    }

    void statutoryInsuranceEnablesThePremiumField() {
        QLineEdit* beitrag = feld("txt_KV_Beitrag");
        // The box starts checked, so this click clears it: the premium field is enabled while KV
        // is false.
        klicke(box("chk_KV"));
        QVERIFY(beitrag->isEnabled());
        QVERIFY(!dialog->einstellungen().KV);
        // Enabling the field changes no text, so the prompt is not run through the amount check
        // and stays.
        QCOMPARE(beitrag->text(), QStringLiteral("hier PV_Beitrag in €"));
        tippe(beitrag, QStringLiteral("300"));
        klicke(box("chk_KV"));
        QVERIFY(!beitrag->isEnabled());
        QVERIFY(dialog->einstellungen().KV);
        // Going back to statutory insurance disables the field but keeps the premium in both field
        // and record.
        QCOMPARE(beitrag->text(), QStringLiteral("300"));
        QCOMPARE(dialog->einstellungen().KV_Beitrag, "300");
        QVERIFY(aufrufe.empty());
    }

    // An allowance other than 0 disables the age box, and 0 enables it again. Its tick is left
    // alone either way: it stays set under 0,5 and, once cleared by hand, stays cleared under 10.
    void childAllowancesDecideWhetherTheAgeMatters() {
        QCheckBox* pflegezu = box("chk_Pflegezu");
        dialog->kindfreiWaehlen(QStringLiteral("0,5"));
        QVERIFY(!pflegezu->isEnabled());
        QVERIFY(pflegezu->isChecked());
        QCOMPARE(dialog->einstellungen().Kindfrei, "0,5");
        dialog->kindfreiWaehlen(QStringLiteral("0"));
        QVERIFY(pflegezu->isEnabled());
        klicke(pflegezu);
        QVERIFY(!dialog->einstellungen().Pflegezu);
        dialog->kindfreiWaehlen(QStringLiteral("10"));
        QVERIFY(!pflegezu->isEnabled());
        QVERIFY(!pflegezu->isChecked());
        QVERIFY(aufrufe.empty());
    }

    void listsAndTableWriteTheRecord() {
        dialog->steuerklasseWaehlen(QStringLiteral("3"));
        dialog->kircheWaehlen(QStringLiteral("9"));
        QCOMPARE(dialog->einstellungen().Steuerklasse, "3");
        QCOMPARE(dialog->einstellungen().Kirche, "9");
        // LSTTAB holds the number at the end of the selected button's name, so the two choices
        // must keep that order.
        klicke(kind<QRadioButton>(*dialog, "opt_LSTTAB_1"));
        QCOMPARE(dialog->einstellungen().LSTTAB, 1);
        klicke(kind<QRadioButton>(*dialog, "opt_LSTTAB_0"));
        QCOMPARE(dialog->einstellungen().LSTTAB, 0);
        QVERIFY(aufrufe.empty());
    }

    void saxonyRuleSelectsTheCeiling() {
        klicke(box("chk_Sachsen"));
        QVERIFY(dialog->einstellungen().Sachsen);
        klicke(box("chk_Sachsen"));
        QVERIFY(!dialog->einstellungen().Sachsen);
        // Checking the box reports Ost and clearing it West, one entry for each change.
        QCOMPARE(aufrufe, (std::vector<QString>{"Ost", "West"}));

        // Cleared from the main window: the box's own handler runs only when it was checked.
        dialog->sachsenAus();
        // The box was already clear, so sachsenAus changed nothing and the log still has its two
        // entries.
        QCOMPARE(aufrufe.size(), 2u);
        klicke(box("chk_Sachsen"));
        dialog->sachsenAus();
        QVERIFY(!box("chk_Sachsen")->isChecked());
        // The click adds Ost, and sachsenAus, now finding the box checked, adds West; the first
        // two entries are skipped.
        QCOMPARE(aufrufeSeitdem(2), (std::vector<QString>{"Ost", "West"}));
    }

    void tabFollowsTheReadingOrder() {
        dialog->activateWindow();
        // Without an active window there is no focus widget, and the focus checks below would
        // fail.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        // The left half from the top, then the right half; the table is one stop.
        QCOMPARE(QApplication::focusWidget(), liste("cmb_Steuerklasse"));
        // Eleven Tab presses from cmb_Steuerklasse, the last one coming round to it again. The
        // premium field is missing because it starts disabled, and of the two table buttons only
        // the selected one is a stop.
        QStringList folge{"cmb_Kindfrei",     "cmb_Kirche", "txt_Freibetrag",  "txt_Einmal",
                          "txt_Summe_Einmal", "chk_KV",     "opt_LSTTAB_0",    "chk_Pflegezu",
                          "chk_Sachsen",      "OKButton",   "cmb_Steuerklasse"};
        QCOMPARE(tabFolge(11), folge);
        // Compared as sets, so that a control which can be reached but is missing from the list
        // above shows up too.
        QCOMPARE(QSet<QString>(folge.begin(), folge.end()), erreichbar(*dialog));

        // Enabled, the premium field follows its check box; the other table is the stop once
        // it is selected.
        klicke(box("chk_KV"));
        klicke(kind<QRadioButton>(*dialog, "opt_LSTTAB_1"));
        liste("cmb_Steuerklasse")->setFocus(Qt::TabFocusReason);
        // chk_KV is at index 5, so the premium field goes in at 6. That pushes the table entry
        // from 6 to 7, where the next line swaps in the other button.
        folge.insert(6, QStringLiteral("txt_KV_Beitrag"));
        folge[7] = QStringLiteral("opt_LSTTAB_1");
        QCOMPARE(tabFolge(12), folge);
        // The backward walk starts at cmb_Steuerklasse, the last entry of folge, so reversing
        // skips it: the list runs from OKButton to cmb_Kindfrei. Appending cmb_Steuerklasse closes
        // the circle and brings it back to 12 entries.
        QStringList zurueck{folge.rbegin() + 1, folge.rend()};
        zurueck << QStringLiteral("cmb_Steuerklasse");
        QCOMPARE(tabFolge(12, true), zurueck);
    }

    // A label's buddy is the control it describes; for amount fields the test also checks that a
    // screen reader gets the label's text as the field's name.
    void labelsNameTheirControls() {
        const std::pair<const char*, const char*> paare[] = {
            {"Label1", "cmb_Steuerklasse"}, {"Label2", "cmb_Kindfrei"},
            {"Label3", "cmb_Kirche"},       {"Label4", "txt_Freibetrag"},
            {"Label5", "txt_Einmal"},       {"Label6", "txt_Summe_Einmal"},
            {"Label7", "txt_KV_Beitrag"}};
        for (auto [label, name] : paare) {
            auto* beschriftung = kind<QLabel>(*dialog, label);
            QCOMPARE(beschriftung->buddy(), kind<QWidget>(*dialog, name));
            // Finds nothing for the three lists, which are no line edits, so the accessible name
            // is checked for the four amount fields only.
            if (auto* betrag = dialog->findChild<QLineEdit*>(QString::fromLatin1(name))) {
                QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(betrag);
                QVERIFY(zugang != nullptr);
                QCOMPARE(zugang->text(QAccessible::Name), beschriftung->text());
            }
        }
    }

    void everyWayOutRecalculatesThenHidesThenFrees_data() {
        QTest::addColumn<QString>("weg");
        QTest::newRow("OK clicked") << "OK";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("close box") << "close";
    }
    void everyWayOutRecalculatesThenHidesThenFrees() {
        QFETCH(QString, weg);
        tippe(feld("txt_Freibetrag"), QStringLiteral("1500"));
        if (weg == QLatin1String("OK")) {
            QTest::mouseClick(kind<QAbstractButton>(*dialog, "OKButton"), Qt::LeftButton);
        } else if (weg == QLatin1String("Enter")) {
            // Sent to a text field rather than to the button, so the dialog must treat Enter as OK
            // wherever the focus is in this field.
            QTest::keyClick(feld("txt_Freibetrag"), Qt::Key_Return);
        } else if (weg == QLatin1String("Escape")) {
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        } else {
            // close() returns false when the window refuses to close, so the dialog must accept
            // the request even though it lives on.
            QVERIFY(dialog->close());
        }
        // Comparing the whole log proves the order and also that each operation ran exactly once,
        // for instance that OK does not recalculate again while hiding.
        QCOMPARE(aufrufe, (std::vector<QString>{"BERECHNEN sichtbar", "freigeben versteckt"}));
        QVERIFY(!dialog->isVisible());

        // Only hidden: shown again, it holds what was left.
        dialog->show();
        QCOMPARE(feld("txt_Freibetrag")->text(), QStringLiteral("1500"));
        QCOMPARE(dialog->einstellungen().Freibetrag, "1500");
    }
};

QTEST_MAIN(SteuerdialogTest)
#include "SteuerdialogTest.moc"
