/*
 * Operates the main window and its settings dialog by simulated keys and clicks and compares the
 * figures, captions, focus and window states that follow. Each test or data row gets a fresh form
 * from init, in its start state: gross 0, 35 hours, West, class III. Input usually goes through
 * the gross field and the hours list, each of which sets off a calculation; changes of most
 * settings take effect on the figures when the dialog closes. Results are read twice over, as the
 * texts shown and as the values the form hands out. Switching the regular hours sets the cut back
 * to 0, so a test has to switch first and choose the cut afterwards.
 */
#include "Hauptfenstertest.h"

#include "about/Kontakt.h"
#include "app/Form1.h"
#include "app/mod_Global.h"
#include "fensterhilfen/Kontrast.h"
#include "tests/support/Modal.h"
#include "tests/support/Modalwaechter.h"
#include "tests/support/Musterrechnung.h"
#include "zahltext/Zahltext.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

#include <memory>

using namespace brivano;
using namespace fensterhilfe;

// Keeps no widget pointers as members: the helpers look a widget up by its object name in the
// current form, since cleanup destroys the form between tests.
class Form1Test : public Hauptfenstertest {
    Q_OBJECT

    Modalwaechter waechter_;

    QString beschriftung(const char* name) { return kind<QLabel>(*form, name)->text(); }
    QRadioButton* option(const char* name) { return kind<QRadioButton>(*form, name); }

private slots:
    // A failure here marks the test as failed and its body is skipped.
    void init() { QVERIFY(hauptfensterZeigen()); }
    void cleanup() { form.reset(); }

    // Fixes what the other tests rely on without setting it: the hours, the ceiling, the class and
    // the empty result fields.
    void startState() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Brivano vor Konjunkturpaket 2 Ver.: 1.0.4"));
        QCOMPARE(QString::fromStdString(mod_Global::Infotext),
                 QString::fromStdString(kontakt::Infotext()));
        // Minimum and maximum both equal to the current size mean that the window cannot be
        // resized.
        QCOMPARE(form->minimumSize(), form->size());
        QCOMPARE(form->maximumSize(), form->size());

        QCOMPARE(feld("txt_BME_IN")->text(), QStringLiteral("0"));
        // The list runs from 0 to 35 inclusive, hence 36 entries, and an entry's index equals its
        // number of hours.
        QCOMPARE(stundenliste()->count(), 36);
        QCOMPARE(stundenliste()->currentText(), QStringLiteral("0"));
        QCOMPARE(stundenliste()->itemText(35), QStringLiteral("35"));
        QVERIFY(option("opt_35_Stunden")->isChecked());
        QVERIFY(option("opt_BBGZ_West")->isChecked());
        QVERIFY(!form->BBGZ_Ost());
        // With a cut of 0 the remaining hours equal the regular ones, so all three captions name
        // 35.
        for (const char* label : {"Label4", "Label9", "Label10"}) {
            QVERIFY2(beschriftung(label).contains(QLatin1String(" 35 Stunden")), label);
        }
        QCOMPARE(beschriftung("Label4"), QStringLiteral("Brutto für 35 Stunden"));

        // The first calculation ran before the child allowances were chosen: it stopped at
        // the allowance, so only the reduced gross shows a figure.
        QCOMPARE(feld("txt_BME_OUT_2")->text(), QStringLiteral("0"));
        for (const char* leer : {"txt_Pausch_Netto", "txt_KUG_OUT", "txt_VOLL_NETTO",
                                 "txt_ETV_NETTO", "txt_Ueberweisung", "txt_NETTOVERLUST"}) {
            QVERIFY2(feld(leer)->text().isEmpty(), leer);
        }

        const Rechnung r = form->rechnung();
        QCOMPARE(r.Regelarbeitszeit, 35);
        // The remaining hours are the regular hours less the cut: 35 - 0.
        QCOMPARE(r.Reststunden, 35);
        const Steuereinstellungen& e = form->einstellungen();
        QCOMPARE(e.Steuerklasse, "3");
        QCOMPARE(e.Kindfrei, "0");
        QCOMPARE(e.Kirche, "0");
        // The settings dialog can already be reached while hidden, which is why the tests can read
        // its controls before opening it.
        QVERIFY(!dialog().isVisible());
    }

    // Pins down properties that no calculation touches: which fields take input, fonts, tooltips
    // and pictures.
    void controlsHaveTheirLook() {
        // Result fields are read-only; only the gross and the amount paid out take text.
        for (const char* name : {"txt_BME_OUT_2", "txt_ETV_NETTO", "txt_Pausch_Netto",
                                 "txt_VOLL_NETTO", "txt_KUG_OUT", "txt_NETTOVERLUST"}) {
            QVERIFY2(!feld(name)->isEnabled(), name);
        }
        QVERIFY(feld("txt_BME_IN")->isEnabled());
        // The field is hidden but still filled; the README example below reads its text.
        QVERIFY(feld("txt_Pausch_Netto")->isHidden());
        QLineEdit* ueberweisung = feld("txt_Ueberweisung");
        QVERIFY(ueberweisung->isEnabled() && !ueberweisung->isReadOnly());
        QVERIFY(ueberweisung->font().bold());
        QCOMPARE(ueberweisung->font().pointSizeF(), 13.5);
        QCOMPARE(ueberweisung->toolTip(), QStringLiteral("Summe aus KUG und Nettoentgelt"));
        QCOMPARE(kind<QWidget>(*form, "cmd_save")->toolTip(),
                 QStringLiteral("Speichert die Rechnung"));
        QCOMPARE(kind<QWidget>(*form, "Image1")->toolTip(),
                 QStringLiteral("Einstellungen für korrekte Steuerberechnung"));
        // The pictures the window sets itself: the icon of both windows and the settings picture.
        QCOMPARE(form->windowIcon().availableSizes(), QList<QSize>{QSize(64, 64)});
        QCOMPARE(dialog().windowIcon().availableSizes(), QList<QSize>{QSize(64, 64)});
        QCOMPARE(kind<QLabel>(*form, "Image1")->pixmap().size(), QSize(32, 32));
        const QString grenze =
            QStringLiteral("Beitragsbemessungsgrenze zur Berrechnung des Kurzarbeitergeldes");
        for (const char* name : {"Frame3", "opt_BBGZ_Ost", "opt_BBGZ_West"}) {
            QCOMPARE(kind<QWidget>(*form, name)->toolTip(), grenze);
        }
    }

    // The two buttons side by side are of one height, and no blank strip stays under the
    // lowest controls; the hours list opens with at most 15 rows, not the height of the screen.
    void buttonsAlikeNoStripBelowAndAShortHoursList() {
        // The bottom edge of each control is mapped into the form's coordinates and the lowest one
        // is kept. At most 12 pixels may then remain to the form's lower edge.
        auto* speichern = kind<QWidget>(*form, "cmd_save");
        auto* details = kind<QWidget>(*form, "cmd_Details");
        QCOMPARE(details->height(), speichern->height());
        int unten = 0;
        for (const char* name : {"cmd_save", "cmd_Details", "Image1", "cmb_Stundendelta"}) {
            auto* w = kind<QWidget>(*form, name);
            unten = std::max(unten, w->mapTo(form.get(), QPoint(0, w->height())).y());
        }
        QVERIFY2(form->height() - unten <= 12, qPrintable(QString::number(form->height() - unten)));

        stundenliste()->showPopup();
        QAbstractItemView* liste = stundenliste()->view();
        QTRY_VERIFY(liste->isVisible());
        // Whole rows that fit into the visible part of the list. The lower limit of 10 also
        // catches a list that opens too short to be useful.
        const int zeilen = liste->viewport()->height() / liste->sizeHintForRow(0);
        QVERIFY2(zeilen >= 10 && zeilen <= 15, qPrintable(QString::number(zeilen)));
        stundenliste()->hidePopup();
    }

    // Switching refills the hours list, drops the cut and rewrites the captions; the test goes
    // from 35 to 40 and back, each time with a cut chosen beforehand.
    void switchingTheRegularHours() {
        tippe(feld("txt_BME_IN"), QStringLiteral("2500"));
        waehleStunden(QStringLiteral("7"));
        // Set up after the cut of 7 is chosen, so it records only the signals of the switch.
        QSignalSpy auswahl(stundenliste(), &QComboBox::currentIndexChanged);

        klicke(option("opt_40_Stunden"));
        int gewaehlt = 0;
        for (const QList<QVariant>& signal : auswahl) {
            // Emptying a combo box reports the index -1, which is no choice of hours. Among the
            // rest there has to be exactly one signal, for entry 0, so refilling the list does not
            // pass through other selections.
            if (signal.at(0).toInt() >= 0) {
                ++gewaehlt;
                QCOMPARE(signal.at(0).toInt(), 0);
            }
        }
        QCOMPARE(gewaehlt, 1);
        QCOMPARE(stundenliste()->count(), 41);
        QCOMPARE(stundenliste()->itemText(40), QStringLiteral("40"));
        QCOMPARE(stundenliste()->currentText(), QStringLiteral("0"));
        QCOMPARE(beschriftung("Label4"), QStringLiteral("Brutto für 40 Stunden"));
        QCOMPARE(beschriftung("Label9"), QStringLiteral("Netto für 40 Stunden"));
        QCOMPARE(beschriftung("Label10"), QStringLiteral("Netto für 40 Stunden"));
        QCOMPARE(form->rechnung().Reststunden, 40);
        QCOMPARE(form->rechnung().Regelarbeitszeit, 40);
        // No cut at 40 hours, class III: the reduced gross is the gross.
        vergleiche(angezeigt(*form), {"2500", "0", "1833,22", "1833,22", "1833,22", "0"});

        waehleStunden(QStringLiteral("10"));
        QCOMPARE(beschriftung("Label4"), QStringLiteral("Brutto für 30 Stunden"));
        QCOMPARE(beschriftung("Label9"), QStringLiteral("Netto für 30 Stunden"));
        // Label10 stands for the full hours and stays at 40, while Label4 and Label9 follow the
        // remaining 40 - 10 = 30.
        QCOMPARE(beschriftung("Label10"), QStringLiteral("Netto für 40 Stunden"));
        QCOMPARE(form->rechnung().Reststunden, 30);

        // The cut of 10 is dropped on the way back too, so the reduced gross is the full 2500
        // again.
        klicke(option("opt_35_Stunden"));
        QCOMPARE(stundenliste()->count(), 36);
        QCOMPARE(stundenliste()->currentText(), QStringLiteral("0"));
        for (const char* label : {"Label4", "Label9", "Label10"}) {
            QVERIFY2(beschriftung(label).endsWith(QLatin1String(" 35 Stunden")), label);
        }
        QCOMPARE(form->rechnung().Reststunden, 35);
        QCOMPARE(feld("txt_BME_OUT_2")->text(), QStringLiteral("2500"));
    }

    // Class III, no child allowance, no church tax, as after start.
    void resultsShowTheWorkedFigures_data() {
        // The figures of an Ergebnis stand in the order reduced gross, allowance, net pay for full
        // hours, net pay for reduced hours, amount paid out, net loss.
        QTest::addColumn<QString>("brutto");
        QTest::addColumn<bool>("stunden40");
        QTest::addColumn<QString>("reduktion");
        QTest::addColumn<int>("lstBrutto"); // the whole euros of the reduced wage-tax run
        QTest::addColumn<Ergebnis>("soll");
        // 2500 x 30 / 35 = 2142,857, cut to 2142,85 for display and rounded to 2143 for the tax.
        // The amount paid out is 126,54 + 1624,82 = 1751,36, and the loss is 1833,22 - 1751,36 =
        // 81,86.
        QTest::newRow("2500 cut by 5 of 35: 2142,85 shown, tax run on 2143")
            << "2500" << false << "5" << 2143
            << Ergebnis{"2142,85", "126,54", "1833,22", "1624,82", "1751,36", "81,86"};
        // 9 x 30 / 35 = 7,714285..., shown with 15 significant digits; the wage-tax run takes 8.
        // With no allowance, the amount paid out equals the net pay of 6,3.
        QTest::newRow("9 cut by 5 of 35: one digit before the comma is never cut")
            << "9" << false << "5" << 8
            << Ergebnis{"7,71428571428572", "0", "7,08", "6,3", "6,3", "0,78"};
        QTest::newRow("no cut: the reduced gross is the gross")
            << "2500" << false << "0" << 2500
            << Ergebnis{"2500", "0", "1833,22", "1833,22", "1833,22", "0"};
        // Nothing is earned, so the allowance of 1103,3 is the whole amount paid out, and the loss
        // is 1833,22 - 1103,3 = 729,92.
        QTest::newRow("cut equal to the regular hours: net pay of nothing")
            << "2500" << false << "35" << 0
            << Ergebnis{"0", "1103,3", "1833,22", "0", "1103,3", "729,92"};
        // 3000 x 30 / 40 = 2250, a whole number, so display and tax run agree.
        QTest::newRow("cut of 10 at 40 hours")
            << "3000" << true << "10" << 2250
            << Ergebnis{"2250", "231,14", "2078,24", "1688,62", "1919,76", "158,48"};
    }
    void resultsShowTheWorkedFigures() {
        QFETCH(QString, brutto);
        QFETCH(bool, stunden40);
        QFETCH(QString, reduktion);
        QFETCH(int, lstBrutto);
        QFETCH(Ergebnis, soll);
        tippe(feld("txt_BME_IN"), brutto);
        // Has to come before the cut is chosen, because switching to 40 hours sets the cut back to
        // 0.
        if (stunden40) {
            klicke(option("opt_40_Stunden"));
        }
        waehleStunden(reduktion);

        vergleiche(angezeigt(*form), soll);
        // A check that fails inside a helper returns only from that helper. Without this the test
        // would go on and add errors that follow from the first one.
        if (QTest::currentTestFailed()) {
            return;
        }
        const Rechnung r = form->rechnung();
        QCOMPARE(r.LSt_Brutto, lstBrutto);
        // The number kept by the calculation, turned into text by the program's own conversion,
        // has to give the text of the field.
        QCOMPARE(QString::fromStdString(brivano::zahlZuText(r.LSt_Netto)), soll.ETV_NETTO);
        QVERIFY(r.vollstaendig);
        if (reduktion == QLatin1String("0")) {
            // The share of working time is a percentage: 35 of 35 hours is 100. Without a cut
            // there is neither an allowance nor a loss, and both show 0 instead of staying empty.
            QCOMPARE(r.Arbeitszeitanteil, 100.0);
            QCOMPARE(feld("txt_KUG_OUT")->text(), QStringLiteral("0"));
            QCOMPARE(feld("txt_NETTOVERLUST")->text(), QStringLiteral("0"));
        }
    }

    // The README's example, with its settings chosen in the dialog.
    void exampleOfTheReadme() {
        tippe(feld("txt_BME_IN"), QString::fromLatin1(musterrechnung::brutto));
        waehleStunden(QString::fromLatin1(musterrechnung::stundenreduktion));
        dialogOeffnen();
        // Both settings are chosen in one opening of the dialog; the figures are compared only
        // after OK has closed it and recalculated.
        const auto waehle = [&](const char* liste, const QString& text) {
            auto* box = kind<QComboBox>(dialog(), liste);
            box->setCurrentIndex(box->findText(text));
        };
        waehle("cmb_Steuerklasse",
               QString::fromStdString(musterrechnung::einstellungen().Steuerklasse));
        waehle("cmb_Kirche", QString::fromStdString(musterrechnung::einstellungen().Kirche));
        QTest::mouseClick(kind<QAbstractButton>(dialog(), "OKButton"), Qt::LeftButton);

        vergleiche(angezeigt(*form), {musterrechnung::BME_OUT_2, musterrechnung::KUG_OUT,
                                      musterrechnung::VOLL_NETTO, musterrechnung::ETV_NETTO,
                                      musterrechnung::Ueberweisung, musterrechnung::NETTOVERLUST});
        QCOMPARE(feld("txt_Pausch_Netto")->text(), QString::fromUtf8(musterrechnung::Pausch_Netto));
        QCOMPARE(form->rechnung().LSt_Brutto, musterrechnung::LSt_Brutto);
        // The deductions of the reduced run, as "%.15g" prints them with a decimal comma.
        const Abgaben& a = form->abgaben();
        QStringList abzuege;
        // The order has to match that of musterrechnung::abgaben, since the two lists are compared
        // position by position.
        for (const double betrag :
             {a.Lohnsteuer, a.Solidaritaetszuschlag, a.Kirchensteuer, a.Rentenversicherung,
              a.Krankenversicherung, a.Pflegeversicherung, a.Arbeitslosenversicherung}) {
            abzuege << QString::number(betrag, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
        }
        QStringList soll;
        for (const char* betrag : musterrechnung::abgaben) {
            soll << QString::fromUtf8(betrag);
        }
        QCOMPARE(abzuege, soll);
    }

    // Follows one case through the field, the whole-euro tax base, the caption and the deductions
    // kept by the form.
    void workedExampleFigures() {
        tippe(feld("txt_BME_IN"), QStringLiteral("2500"));
        waehleStunden(QStringLiteral("5"));
        QCOMPARE(feld("txt_BME_OUT_2")->text(), QStringLiteral("2142,85"));
        QCOMPARE(form->rechnung().LSt_Brutto, 2143);
        QCOMPARE(beschriftung("Label4"), QStringLiteral("Brutto für 30 Stunden"));
        // The deductions left behind describe the reduced run of 2143 in class III, not the
        // 136,16 and 248,75 of the full 2500.
        QCOMPARE(form->abgaben().Lohnsteuer, 63.33);
        // 9,95 % of 2143 is 213,2285, rounded to 213,23; the same rate on 2500 would give 248,75.
        QCOMPARE(form->abgaben().Rentenversicherung, 213.23);
    }

    // A calculation that stops part of the way shows what it reached and empties the rest. The
    // values kept from the last wage-tax run are not overwritten, so they may belong to an earlier
    // gross than the one in the field.
    void failuresEmptyTheFieldsNotReached() {
        tippe(feld("txt_BME_IN"), QStringLiteral("4000"));
        waehleStunden(QStringLiteral("5"));
        // Copies, not references: the next input calculates again, and the old values have to
        // survive for the comparison.
        const Rechnung vorher = form->rechnung();
        const Abgaben abgabenVorher = form->abgaben();
        QVERIFY(vorher.vollstaendig);

        tippe(feld("txt_BME_IN"), QStringLiteral("40000"));
        // 40000 x 30 / 35 = 34285,714, cut to two decimals. The reduced gross is worked out first
        // and is therefore shown although the calculation stops later.
        QCOMPARE(feld("txt_BME_OUT_2")->text(), QStringLiteral("34285,71"));
        // Both grosses stand above the ceiling: the same flat-rate share, no allowance.
        QCOMPARE(feld("txt_KUG_OUT")->text(), QStringLiteral("0"));
        for (const char* leer :
             {"txt_VOLL_NETTO", "txt_ETV_NETTO", "txt_Ueberweisung", "txt_NETTOVERLUST"}) {
            QVERIFY2(feld(leer)->text().isEmpty(), leer);
        }
        // Still the results for 4000, because the run for 40000 did not get as far as the wage
        // tax.
        QCOMPARE(form->rechnung().LSt_Netto, vorher.LSt_Netto);
        QCOMPARE(form->rechnung().LSt_Brutto, vorher.LSt_Brutto);
        QCOMPARE(form->abgaben().Lohnsteuer, abgabenVorher.Lohnsteuer);

        feld("txt_BME_IN")->selectAll();
        // An empty gross stops the calculation at its first step, so even the reduced gross is
        // cleared, unlike with 40000 above.
        QTest::keyClick(feld("txt_BME_IN"), Qt::Key_Backspace);
        QCOMPARE(feld("txt_BME_IN")->text(), QString());
        for (const char* leer :
             {"txt_BME_OUT_2", "txt_Pausch_Netto", "txt_KUG_OUT", "txt_VOLL_NETTO", "txt_ETV_NETTO",
              "txt_Ueberweisung", "txt_NETTOVERLUST"}) {
            QVERIFY2(feld(leer)->text().isEmpty(), leer);
        }
    }

    // The allowance is worked out before the wage tax and does not depend on the premium, so it
    // appears while the net figures stay empty.
    void privateInsuranceWithoutPremiumStopsAtTheWageTax() {
        tippe(feld("txt_BME_IN"), QStringLiteral("2500"));
        waehleStunden(QStringLiteral("5"));
        dialogOeffnen();
        klicke(kind<QCheckBox>(dialog(), "chk_KV"));
        QLineEdit* beitrag = kind<QLineEdit>(dialog(), "txt_KV_Beitrag");
        QVERIFY(beitrag->isEnabled());
        // The field starts with a hint as its actual text. As that is not a number, it counts as a
        // missing premium until an amount replaces it.
        QCOMPARE(beitrag->text(), QStringLiteral("hier PV_Beitrag in €"));
        QTest::mouseClick(kind<QAbstractButton>(dialog(), "OKButton"), Qt::LeftButton);

        QCOMPARE(feld("txt_BME_OUT_2")->text(), QStringLiteral("2142,85"));
        QVERIFY(!feld("txt_KUG_OUT")->text().isEmpty());
        for (const char* leer :
             {"txt_VOLL_NETTO", "txt_ETV_NETTO", "txt_Ueberweisung", "txt_NETTOVERLUST"}) {
            QVERIFY2(feld(leer)->text().isEmpty(), leer);
        }

        // With a premium typed in, the wage-tax runs go through.
        dialogOeffnen();
        tippe(beitrag, QStringLiteral("300"));
        // The setting takes over the text while it is typed; the figures follow when OK closes the
        // dialog.
        QCOMPARE(form->einstellungen().KV_Beitrag, "300");
        // The allowance stays at 126,54 as with statutory insurance. Added to the net pay of
        // 1686,44 it gives 1812,98, which is 117,11 below the full net pay of 1930,09.
        QTest::mouseClick(kind<QAbstractButton>(dialog(), "OKButton"), Qt::LeftButton);
        // The own share of a premium of 300 is 150; nursing care is not paid to a statutory fund.
        vergleiche(angezeigt(*form),
                   {"2142,85", "126,54", "1930,09", "1686,44", "1812,98", "117,11"});
    }

    // The amount paid out is a result the user may overwrite. The typed text also goes into the
    // values the form hands out, and the next calculation replaces it.
    void typedAmountPaidOutStaysUntilTheNextCalculation() {
        tippe(feld("txt_BME_IN"), QStringLiteral("2500"));
        const QString berechnet = feld("txt_Ueberweisung")->text();
        tippe(feld("txt_Ueberweisung"), QStringLiteral("1234,5"));
        QCOMPARE(feld("txt_Ueberweisung")->text(), QStringLiteral("1234,5"));
        QCOMPARE(form->rechnung().felder.Ueberweisung, "1234,5");
        QCOMPARE(feld("txt_NETTOVERLUST")->text().isEmpty(), false);

        QTest::keyClick(feld("txt_BME_IN"), Qt::Key_End);
        // Deleting the last 0 and typing it again calculates for 250 and then for 2500, so the
        // field ends at the amount noted at the start.
        QTest::keyClick(feld("txt_BME_IN"), Qt::Key_Backspace);
        QTest::keyClicks(feld("txt_BME_IN"), QStringLiteral("0"));
        QCOMPARE(feld("txt_Ueberweisung")->text(), berechnet);
    }

    // Keys and clicks are sent straight to the controls of the disabled form and must have no
    // effect: the gross stays 0 and the 35 hours stay selected.
    void mainWindowTakesNoInputWhileTheDialogIsShown() {
        dialogOeffnen();
        QVERIFY(dialog().isVisible());
        QVERIFY(!form->isEnabled());
        QTest::keyClicks(feld("txt_BME_IN"), QStringLiteral("5"));
        QCOMPARE(feld("txt_BME_IN")->text(), QStringLiteral("0"));
        klicke(option("opt_40_Stunden"));
        QVERIFY(option("opt_35_Stunden")->isChecked());

        // The dialog itself stays usable.
        QVERIFY(dialog().isEnabled());
        // Typing here shows that the block is limited to the main window and does not reach the
        // dialog.
        QLineEdit* freibetrag = kind<QLineEdit>(dialog(), "txt_Freibetrag");
        tippe(freibetrag, QStringLiteral("1500"));
        QCOMPARE(freibetrag->text(), QStringLiteral("1500"));
    }

    // 2500 cut by 5 of 35 hours in each class.
    void closingTheDialogRecalculates_data() {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<Ergebnis>("soll");
        // Class I: 106,28 + 1380,45 = 1486,73 paid out, and 1555,21 - 1486,73 = 68,48 lost.
        QTest::newRow("OK after changing the tax class")
            << "OK"
            << "1" << Ergebnis{"2142,85", "106,28", "1555,21", "1380,45", "1486,73", "68,48"};
        QTest::newRow("close box after changing the tax class")
            << "close"
            << "5" << Ergebnis{"2142,85", "75,38", "1169,17", "1045,31", "1120,69", "48,48"};
        QTest::newRow("Escape after changing the tax class")
            << "Escape"
            << "6" << Ergebnis{"2142,85", "75,05", "1135,24", "1011,9", "1086,95", "48,29"};
        // An empty class means that nothing is changed in the dialog, so the figures are those of
        // class III from the start.
        QTest::newRow("OK without any edit")
            << "OK"
            << "" << Ergebnis{"2142,85", "126,54", "1833,22", "1624,82", "1751,36", "81,86"};
    }
    void closingTheDialogRecalculates() {
        QFETCH(QString, weg);
        QFETCH(QString, klasse);
        QFETCH(Ergebnis, soll);
        tippe(feld("txt_BME_IN"), QStringLiteral("2500"));
        waehleStunden(QStringLiteral("5"));
        // A marker that no calculation would produce. In the row without an edit the figures come
        // out as before, and only its disappearance proves that closing the dialog calculated
        // again.
        tippe(feld("txt_Ueberweisung"), QStringLiteral("getippt"));
        const Ergebnis vorher = angezeigt(*form);

        dialogOeffnen();
        auto* liste = kind<QComboBox>(dialog(), "cmb_Steuerklasse");
        if (!klasse.isEmpty()) {
            liste->setCurrentIndex(liste->findText(klasse));
            // The chosen class reaches the settings at once, while the fields keep their old
            // figures until the dialog is closed.
            QCOMPARE(QString::fromStdString(form->einstellungen().Steuerklasse), klasse);
            QCOMPARE(feld("txt_ETV_NETTO")->text(), vorher.ETV_NETTO); // not recalculated yet
        }
        if (weg == QLatin1String("OK")) {
            QTest::mouseClick(kind<QAbstractButton>(dialog(), "OKButton"), Qt::LeftButton);
        } else if (weg == QLatin1String("close")) {
            // Stands for the close box of the window frame, which a test cannot click.
            dialog().close();
        } else {
            QTest::keyClick(&dialog(), Qt::Key_Escape);
        }

        QVERIFY(!dialog().isVisible());
        QVERIFY(form->isEnabled());
        // The change of the active window may arrive after the dialog has gone, so it is polled.
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        vergleiche(angezeigt(*form), soll);
        QVERIFY(feld("txt_Ueberweisung")->text() != QLatin1String("getippt"));

        // Opened again, the dialog shows every setting as it was left.
        dialogOeffnen();
        // The pointer taken before closing is still good, because closing only hides the dialog
        // and it is shown again as the same object.
        QCOMPARE(liste->currentText(), klasse.isEmpty() ? QStringLiteral("3") : klasse);
        QCOMPARE(kind<QLineEdit>(dialog(), "txt_Freibetrag")->text(), QStringLiteral("0"));
    }

    // The Saxony box in the dialog and the ceiling options in the main window change each other.
    // Ticking the box selects East and clearing it selects West; West clears the box, but East
    // does not tick it.
    void saxonyRuleAndCeilingDriveEachOther() {
        tippe(feld("txt_BME_IN"), QStringLiteral("6000"));
        waehleStunden(QStringLiteral("5"));
        // 6000 cut by 5 of 35 hours, class III: the reduced gross 5142,85 lies between the two
        // ceilings, so East gives no allowance. Saxony raises the nursing-care contribution.
        const Ergebnis ostSachsen{"5142,85", "0", "3918,59", "3347,86", "3347,86", "570,73"};
        // The West ceiling lies above 5142,85, so an allowance remains: 73,76 + 3298,92 = 3372,68
        // paid out, and 3840,48 - 3372,68 = 467,80, shown as 467,8.
        const Ergebnis west{"5142,85", "73,76", "3840,48", "3298,92", "3372,68", "467,8"};
        // East without the Saxony rule. The net pay of 3366,23 is 18,37 above that of Saxony,
        // which is the difference in nursing care.
        const Ergebnis ost{"5142,85", "0", "3936,96", "3366,23", "3366,23", "570,73"};
        dialogOeffnen();
        auto* sachsen = kind<QCheckBox>(dialog(), "chk_Sachsen");

        // Checked: the East ceiling is selected and recalculated while the dialog is open.
        klicke(sachsen);
        QVERIFY(option("opt_BBGZ_Ost")->isChecked());
        QVERIFY(form->einstellungen().Sachsen);
        vergleiche(angezeigt(*form), ostSachsen);
        // Unlike the tax class, this box recalculates at once, through the ceiling it switches,
        // and the dialog stays open.
        QVERIFY(dialog().isVisible());

        klicke(sachsen);
        QVERIFY(option("opt_BBGZ_West")->isChecked());
        QVERIFY(!form->einstellungen().Sachsen);
        vergleiche(angezeigt(*form), west);

        // In the main window, West switches the rule off; East leaves it as it is.
        klicke(sachsen);
        QTest::mouseClick(kind<QAbstractButton>(dialog(), "OKButton"), Qt::LeftButton);
        klicke(option("opt_BBGZ_West"));
        // The dialog is hidden by now, yet its box follows the option clicked in the main window.
        QVERIFY(!sachsen->isChecked());
        QVERIFY(!form->einstellungen().Sachsen);
        klicke(option("opt_BBGZ_Ost"));
        QVERIFY(!sachsen->isChecked());
        QVERIFY(form->BBGZ_Ost());
        // Ends at East with the rule off, a state that the box in the dialog cannot produce on its
        // own.
        vergleiche(angezeigt(*form), ost);
    }

    // The second click has to find the open dialog again instead of adding another. The main
    // window stays enabled and still calculates a gross typed into it.
    void questionMarkOpensOneAboutDialogAndKeepsTheWindowUsable() {
        auto* frage = kind<QPushButton>(*form, "Command1");
        QTest::mouseClick(frage, Qt::LeftButton);
        QTest::mouseClick(frage, Qt::LeftButton);
        const auto offen = form->findChildren<QDialog*>(QStringLiteral("frmAbout_Tamber"));
        QCOMPARE(offen.size(), 1);
        QVERIFY(offen.front()->isVisible());
        QVERIFY(form->isEnabled());
        tippe(feld("txt_BME_IN"), QStringLiteral("2500"));
        QVERIFY(!feld("txt_VOLL_NETTO")->text().isEmpty());
    }

    // Goes once round the whole chain in both directions. An option group counts as one stop, the
    // selected option, so opt_40_Stunden and opt_BBGZ_Ost are missing from the list.
    void tabFollowsTheReadingOrder() {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // The first input has the focus; the chain runs through the lower part and comes
        // round through the top, where only the amount paid out and "?" take the focus.
        QCOMPARE(QApplication::focusWidget(), feld("txt_BME_IN"));
        const QStringList vorwaerts{
            "cmb_Stundendelta", "opt_35_Stunden", "opt_BBGZ_West",    "cmd_save", "cmd_Details",
            "cmd_Belegschaft",  "Image1",         "txt_Ueberweisung", "Command1", "txt_BME_IN"};
        QCOMPARE(tabFolge(10), vorwaerts);
        // The reversed list without its first entry: going back from the gross field starts at
        // "Command1" and ends at "cmb_Stundendelta". The gross field itself then closes the round
        // and is added at the end.
        QStringList rueckwaerts{vorwaerts.rbegin() + 1, vorwaerts.rend()};
        rueckwaerts << QStringLiteral("txt_BME_IN");
        QCOMPARE(tabFolge(10, true), rueckwaerts);

        const QStringList folge = tabFolge(10);
        // Compared as sets, so a control that can take the focus but is left out of the chain
        // shows up here.
        QCOMPARE(QSet<QString>(folge.begin(), folge.end()), erreichbar(*form));
    }

    // The gross field's text is selected at start and when Tab or Shift+Tab reaches it, so the
    // digits typed replace it instead of following a "0".
    void theGrossIsSelectedAtStartAndByTab() {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QLineEdit* brutto = feld("txt_BME_IN");
        QCOMPARE(brutto->selectedText(), QStringLiteral("0"));
        QTest::keyClicks(brutto, QStringLiteral("3000"));
        QCOMPARE(brutto->text(), QStringLiteral("3000"));

        // Ten steps are one full round, so the focus comes back to the gross field by Tab.
        QCOMPARE(tabFolge(10).last(), QStringLiteral("txt_BME_IN"));
        QCOMPARE(brutto->selectedText(), QStringLiteral("3000"));
        // One step back and one forward again: reaching the field has to select its text afresh.
        QCOMPARE(tabFolge(1, true).last(), QStringLiteral("Command1"));
        QCOMPARE(tabFolge(1).last(), QStringLiteral("txt_BME_IN"));
        QCOMPARE(brutto->selectedText(), QStringLiteral("3000"));
        QTest::keyClicks(brutto, QStringLiteral("2500"));
        QCOMPARE(brutto->text(), QStringLiteral("2500"));
    }

    // Tab enters a group at its selected option and leaves it with the next press; moving within
    // the group is left to the arrow keys, which also select.
    void anOptionGroupIsOneStopWithTheArrowKeysInside() {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // From the gross field over the hours list to the first option group.
        tabFolge(2);
        QCOMPARE(QApplication::focusWidget(), option("opt_35_Stunden"));

        QTest::keyClick(option("opt_35_Stunden"), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), option("opt_40_Stunden"));
        QVERIFY(option("opt_40_Stunden")->isChecked());
        // The arrow key has the same effect as a click: the list is refilled for 40 hours.
        QCOMPARE(stundenliste()->count(), 41);
        // The ceiling options are a group of their own: the arrow keys do not reach them.
        QTest::keyClick(option("opt_40_Stunden"), Qt::Key_Down);
        QTest::keyClick(option("opt_40_Stunden"), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), option("opt_40_Stunden"));
        QVERIFY(option("opt_BBGZ_West")->isChecked());

        // The next stop is the selected ceiling option, and from there the button.
        QCOMPARE(tabFolge(2), (QStringList{"opt_BBGZ_West", "cmd_save"}));
        QCOMPARE(tabFolge(1, true), QStringList{"opt_BBGZ_West"});
        QTest::keyClick(option("opt_BBGZ_West"), Qt::Key_Up);
        QVERIFY(option("opt_BBGZ_Ost")->isChecked());
        QVERIFY(form->BBGZ_Ost());
        // The way back from East goes to the selected 40 hours, not to the neighbouring 35, and
        // then to the hours list.
        QCOMPARE(tabFolge(2, true), (QStringList{"opt_40_Stunden", "cmb_Stundendelta"}));
        QCOMPARE(tabFolge(2), (QStringList{"opt_40_Stunden", "opt_BBGZ_Ost"}));

        // A selection the program makes moves the stop as well.
        option("opt_BBGZ_West")->setChecked(true);
        // The focus is still on East when West is set by the program. Stepping back and forward
        // again has to land on West, the option now selected.
        QCOMPARE(tabFolge(1, true), QStringList{"opt_40_Stunden"});
        QCOMPARE(tabFolge(1), QStringList{"opt_BBGZ_West"});
    }

    // The three keys that press a button in many programs, and a letter as the counter-check that
    // not just any key opens the dialog.
    void theSettingsPictureWorksFromTheKeyboard_data() {
        QTest::addColumn<int>("taste");
        QTest::addColumn<bool>("oeffnet");
        QTest::newRow("Space opens the dialog") << int(Qt::Key_Space) << true;
        QTest::newRow("Return opens the dialog") << int(Qt::Key_Return) << true;
        QTest::newRow("Enter opens the dialog") << int(Qt::Key_Enter) << true;
        QTest::newRow("a letter does nothing") << int(Qt::Key_A) << false;
    }
    void theSettingsPictureWorksFromTheKeyboard() {
        QFETCH(int, taste);
        QFETCH(bool, oeffnet);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto* bild = kind<QLabel>(*form, "Image1");
        // Taken before the picture has the focus, to compare with the picture after Tab has
        // reached it.
        const QImage ohneFokus = bild->grab().toImage();
        QCOMPARE(tabFolge(7).last(), QStringLiteral("Image1"));
        // The focus frame shows where the keyboard is.
        QVERIFY(bild->grab().toImage() != ohneFokus);

        QTest::keyClick(bild, Qt::Key(taste));
        QCOMPARE(dialog().isVisible(), oeffnet);
        // The main window is disabled exactly when the dialog has opened; with the letter both
        // stay as they were.
        QCOMPARE(form->isEnabled(), !oeffnet);
    }

    // The focus goes back to the control that had it when the dialog opened: the gross field
    // when the picture was clicked, the picture when it was opened from the keyboard. Never
    // the amount paid out, whose typed text "Beispiel speichern" would save.
    void focusGoesBackWhereItWasWhenTheDialogCloses_data() {
        // Four ways of closing times two ways of opening give eight rows.
        QTest::addColumn<bool>("perTastatur");
        QTest::addColumn<QString>("weg");
        for (const char* weg : {"OK", "Return", "Escape", "close"}) {
            QTest::addRow("clicked, then %s", weg) << false << weg;
            QTest::addRow("from the keyboard, then %s", weg) << true << weg;
        }
    }
    void focusGoesBackWhereItWasWhenTheDialogCloses() {
        QFETCH(bool, perTastatur);
        QFETCH(QString, weg);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Chosen so that one more "0" at the end makes 2500, whose figures are known.
        tippe(feld("txt_BME_IN"), QStringLiteral("250"));
        const QString ueberweisung = feld("txt_Ueberweisung")->text();
        QWidget* bild = kind<QWidget>(*form, "Image1");
        if (perTastatur) {
            QCOMPARE(tabFolge(7).last(), QStringLiteral("Image1"));
            QTest::keyClick(bild, Qt::Key_Space);
        } else {
            dialogOeffnen();
        }
        QTRY_COMPARE(QApplication::activeWindow(), &dialog());
        // The keys below go to whatever has the focus, so the dialog has to be active and one of
        // its controls focused before they are sent.
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        if (weg == QLatin1String("OK")) {
            QTest::mouseClick(kind<QAbstractButton>(dialog(), "OKButton"), Qt::LeftButton);
        } else if (weg == QLatin1String("Return")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (weg == QLatin1String("Escape")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            dialog().close();
        }
        QVERIFY(!dialog().isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        // In the mouse case the click on the picture must not have moved the focus away from the
        // gross field.
        QWidget* soll = perTastatur ? bild : feld("txt_BME_IN");
        QCOMPARE(QApplication::focusWidget(), soll);

        // A "0" typed now: into the gross field it makes 2500, whose amount paid out in class
        // III without a cut is 1833,22; on the picture it does nothing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
        if (perTastatur) {
            QCOMPARE(feld("txt_BME_IN")->text(), QStringLiteral("250"));
            QCOMPARE(feld("txt_Ueberweisung")->text(), ueberweisung);
        } else {
            QCOMPARE(feld("txt_BME_IN")->text(), QStringLiteral("2500"));
            // The digit was added to the 250 and did not replace it, so the returning focus must
            // not select the text the way Tab does.
            QCOMPARE(feld("txt_Ueberweisung")->text(), QStringLiteral("1833,22"));
        }
    }

    // A window manager may offer to minimise the dialog although it asks for no such button;
    // minimised, it would leave the main window disabled with nothing to answer. It comes back.
    void aMinimisedDialogComesBack() {
        dialogOeffnen();
        // The dialog has to be on the screen before it is minimised, otherwise there would be no
        // shown window to bring back.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog()));
        QVERIFY(!(dialog().windowFlags() & Qt::WindowMinimizeButtonHint));
        dialog().showMinimized();
        QTRY_VERIFY(dialog().isVisible() && !dialog().isMinimized());
        // The dialog is open again, so the main window stays blocked until OK closes it.
        QVERIFY(!form->isEnabled());
        QTest::mouseClick(kind<QAbstractButton>(dialog(), "OKButton"), Qt::LeftButton);
        QVERIFY(form->isEnabled());
    }

    // A user may bring the disabled main window to the front, for instance from the task bar. The
    // activation has to go on to the dialog, or keys would reach a window that takes none.
    void activatingTheDisabledWindowHandsTheFocusToTheDialog() {
        dialogOeffnen();
        QVERIFY(QTest::qWaitForWindowActive(&dialog()));
        form->activateWindow();
        // Polled, since the change of activation goes through the window system and back.
        QTRY_COMPARE(QApplication::activeWindow(), &dialog());
        // Escape now reaches the dialog and closes it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!dialog().isVisible());
        QVERIFY(form->isEnabled());
    }

    void labelsNameTheirFields() {
        // Fills the result fields, so that the values read out below are figures and not empty
        // texts.
        tippe(feld("txt_BME_IN"), QStringLiteral("2500"));
        const std::pair<const char*, const char*> paare[] = {
            {"Label4", "txt_BME_OUT_2"},    {"Label9", "txt_ETV_NETTO"},
            {"Label10", "txt_VOLL_NETTO"},  {"Label5", "txt_KUG_OUT"},
            {"Label3", "txt_Ueberweisung"}, {"Label11", "txt_NETTOVERLUST"},
            {"Label1", "txt_BME_IN"}};
        for (auto [label, name] : paare) {
            // The buddy relation ties a caption to its field; the accessible name checked below
            // has to be the same text as that caption.
            QCOMPARE(kind<QLabel>(*form, label)->buddy(), feld(name));
            // What a screen reader says: the caption, then the figure.
            QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(feld(name));
            QVERIFY(zugang != nullptr);
            QCOMPARE(zugang->text(QAccessible::Name), beschriftung(label));
            QCOMPARE(zugang->text(QAccessible::Value), feld(name)->text());
        }
        QCOMPARE(kind<QLabel>(*form, "Label5")->text(), QStringLiteral("KUG (Nettobetrag)"));
        QCOMPARE(kind<QLabel>(*form, "Label6")->buddy(), stundenliste());
        // The caption of the settings picture points at the picture itself, which takes the focus
        // like an input.
        QCOMPARE(kind<QLabel>(*form, "Label7")->buddy(), kind<QWidget>(*form, "Image1"));
    }

    // Where "Arial Black" or "MS Sans Serif" is missing, the desktop's own face stands in by
    // name (no stand-in search at start), the "?" in its heaviest weight.
    void questionMarkIsHeavyWhereArialBlackIsMissing() {
        const QFont schrift = kind<QPushButton>(*form, "Command1")->font();
        QCOMPARE(schrift.pointSize(), 12);
        const QString desktop = QFontInfo(QApplication::font()).family();
        if (QFontDatabase::hasFamily(QStringLiteral("Arial Black"))) {
            QCOMPARE(schrift.family(), QStringLiteral("Arial Black"));
            // The font asked for and the font really used are checked apart: family() gives the
            // request, QFontInfo the face found for it.
            QCOMPARE(QFontInfo(schrift).family(), QStringLiteral("Arial Black"));
        } else {
            QCOMPARE(schrift.family(), desktop);
            QCOMPARE(schrift.weight(), QFont::Black);
            // Asking for the weight Black is not enough; the face that is really drawn has to be
            // bold.
            QVERIFY(QFontInfo(schrift).bold());
        }
        const QFont gross = feld("txt_Ueberweisung")->font();
        QCOMPARE(gross.family(), QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))
                                     ? QStringLiteral("MS Sans Serif")
                                     : desktop);
    }

    void disabledResultFieldsStayReadable() {
        for (const char* name : {"txt_BME_OUT_2", "txt_ETV_NETTO", "txt_Pausch_Netto",
                                 "txt_VOLL_NETTO", "txt_KUG_OUT", "txt_NETTOVERLUST"}) {
            const QPalette& farben = feld(name)->palette();
            // The fields are disabled, so the colours of the disabled group are the ones drawn.
            // The ratio of text to background has to be at least 4.5 in each field.
            const double kontrast =
                kontrastverhaeltnis(farben.color(QPalette::Disabled, QPalette::Text),
                                    farben.color(QPalette::Disabled, QPalette::Base));
            QVERIFY2(kontrast >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(name).arg(kontrast)));
            QVERIFY2(!feld(name)->isEnabled(), name);
        }
        // Only these fields: the gross field keeps the colours of every other control.
        QCOMPARE(feld("txt_BME_IN")->palette().color(QPalette::Disabled, QPalette::Text),
                 QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    }

    // The calculation at the start stopped early, so there is no complete result, and the button
    // answers with a message instead of saving.
    void savingBeforeAnyCompleteCalculationSavesNothing() {
        QString meldung;
        // Registered before the click, because the message box holds the click until it is
        // answered. The text is copied out first and the box then accepted.
        sobaldModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box != nullptr);
            meldung = box->text();
            box->accept();
        });
        QTest::mouseClick(kind<QPushButton>(*form, "cmd_save"), Qt::LeftButton);
        QCOMPARE(meldung,
                 QStringLiteral("Die Berechnung ist unvollständig, es wurde nichts gespeichert."));
    }
};

QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
