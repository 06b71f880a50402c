/*
 * Checks how the module with the extra windows is found, loaded and used by the main window.
 * zusatzmodul turns a program's path into the module's path, and modulfabrik turns a module's path
 * into a factory, which Form1 takes in its constructor and uses when the button is clicked. The
 * windows are reached through QWidget and object names, since their classes are not linked here.
 * The paths of the built and the installed module come in as macros.
 */
#include "Fensterhilfe.h"

#include "app/Form1.h"
#include "tests/support/Modalwaechter.h"
#include "zusatzfenster/Zusatzmodul.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

using namespace brivano;
using namespace fensterhilfe;

// The windows "Details" and "Belegschaft" as the program has them: from the module, loaded when
// one is first wanted. This test links neither window.
class ZusatzmodulTest : public QObject {
    Q_OBJECT

    Modalwaechter waechter_;

    // Looks among the main window's descendants for a top-level window of that object name; null
    // means that none has been created.
    static QWidget* detailfenster(const QWidget& hauptfenster) {
        for (QWidget* w : hauptfenster.findChildren<QWidget*>(QStringLiteral("frmDetails"))) {
            if (w->isWindow()) {
                return w;
            }
        }
        return nullptr;
    }

private slots:
    void theModuleIsFoundBesideAnInstalledProgramAndInTheBuildTreeOnlyByItsPrograms() {
        QTemporaryDir ordner;
        QVERIFY(QDir(ordner.path()).mkpath(QStringLiteral("bin")));
        QVERIFY(QDir(ordner.path()).mkpath(QStringLiteral(BRIVANO_TEST_MODULORDNER)));
        const QString modul = ordner.filePath(QStringLiteral(BRIVANO_TEST_MODULORDNER) +
                                              QStringLiteral("/brivano-zusatzfenster.so"));
        // An empty file is enough, because this test only looks the module up and never loads it.
        QFile datei(modul);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.close();
        // Only the program's path is passed; no file bin/brivano exists in the temporary folder.
        QCOMPARE(zusatzmodul(ordner.filePath(QStringLiteral("bin/brivano"))), modul);

        const QString installiert = QStringLiteral(BRIVANO_TEST_MODUL_INSTALLIERT);
        // An installed module would be returned for the paths below too, so their expected results
        // hold only without one. The check above has already run by then.
        if (QFileInfo::exists(installiert)) {
            QSKIP("a program is installed on this machine: it is found from everywhere");
        }
        // The module lies one level up from "anderswo" just as it does from "bin", yet the result
        // must be empty.
        QCOMPARE(zusatzmodul(ordner.filePath(QStringLiteral("anderswo/brivano"))), QString());
        QCOMPARE(zusatzmodul(QStringLiteral(BRIVANO_TEST_BAUBAUM "/app/brivano")),
                 QStringLiteral(BRIVANO_TEST_MODUL));
    }

    void theDetailsComeFromTheModuleWithTheMainWindowsFigures() {
        Form1 form(modulfabrik(QStringLiteral(BRIVANO_TEST_MODUL)));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        tippe(kind<QLineEdit>(form, "txt_BME_IN"), QStringLiteral("3000"));
        // Calculating alone must not create the window; the click does.
        QVERIFY(detailfenster(form) == nullptr);
        QTest::mouseClick(kind<QPushButton>(form, "cmd_Details"), Qt::LeftButton);
        QWidget* details = detailfenster(form);
        QVERIFY(details != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(details));
        auto* abgaben = kind<QTableWidget>(*details, "tbl_Abgaben");
        QCOMPARE(abgaben->verticalHeaderItem(9)->text(), QStringLiteral("Netto"));
        // Row 9 is the net: 3000 gross gives 2078,24, the same figure the last test reads from
        // txt_Ueberweisung.
        QCOMPARE(abgaben->item(9, 0)->text(), QStringLiteral("2078,24"));
        // And it follows the next calculation.
        tippe(kind<QLineEdit>(form, "txt_BME_IN"), QStringLiteral("2500"));
        // Read through the table pointer fetched before the change, so the open window has to
        // refill its table rather than be replaced.
        QCOMPARE(abgaben->item(0, 0)->text(), QStringLiteral("2500,00"));
    }

    void aModuleThatCannotBeLoadedIsToldAndTheMainWindowCalculatesOn() {
        const QString fehlt = QStringLiteral("/nicht/da/brivano-zusatzfenster.so");
        const QString meldung =
            QStringLiteral("Die Fenster \"Details\" und \"Belegschaft\" lassen sich nicht laden: "
                           "/nicht/da/brivano-zusatzfenster.so fehlt oder ist unbrauchbar.");
        try {
            // The error belongs to the call of the factory, not to its making: further down
            // modulfabrik(fehlt) is handed to Form1 outside any try block.
            modulfabrik(fehlt)({});
            QFAIL("a missing module gave windows");
        } catch (const std::runtime_error& f) {
            QCOMPARE(QString::fromStdString(f.what()), meldung);
        }

        Form1 form(modulfabrik(fehlt));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QString gezeigt;
        // Has to be arranged before the click, which does not return while the message box is
        // open. With a modal window of another kind gezeigt stays empty and the comparison fails.
        sobaldModal([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                gezeigt = box->text();
            }
            w->close();
        });
        QTest::mouseClick(kind<QPushButton>(form, "cmd_Details"), Qt::LeftButton);
        QCOMPARE(gezeigt, meldung);
        QVERIFY(detailfenster(form) == nullptr);
        // The failed load must leave the calculation working: a new gross still yields its
        // transfer amount.
        tippe(kind<QLineEdit>(form, "txt_BME_IN"), QStringLiteral("3000"));
        QCOMPARE(kind<QLineEdit>(form, "txt_Ueberweisung")->text(), QStringLiteral("2078,24"));
    }
};

QTEST_MAIN(ZusatzmodulTest)
#include "ZusatzmodulTest.moc"
