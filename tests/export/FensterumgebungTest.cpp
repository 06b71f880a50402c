/*
 * Drives Fensterumgebung through real modal dialogs and checks what the user reads and in which
 * folder the saved files end up. A modal dialog blocks the call that opens it, so a test that
 * expects one first hands sobaldModal a handler and only then makes the blocking call. The handler
 * reads the dialog into locals of the test, answers it and so lets the call return; the
 * comparisons come after that. Tests that depend on folders point HOME and XDG_CONFIG_HOME into a
 * temporary folder before they build the Fensterumgebung.
 */
#include "export/fenster/Beispielspeichern.h"
#include "export/fenster/Speicherumgebung.h"
#include "tests/support/Modal.h"
#include "tests/support/Modalwaechter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace brivano;

namespace {

// Root writes into a read-only folder all the same. So that the folder is read-only for this
// test too, a test run as root gives up the capability that overrides file permissions, for
// the rest of its process.
bool schreibschutzGiltAuchFuerRoot() {
    // The effective user id decides about file access; for anyone but root the missing write bits
    // already count, so there is nothing to give up.
    if (geteuid() != 0) {
        return true;
    }
    // Process id 0 addresses the caller itself. Version 3 of the interface splits the capability
    // sets over two 32-bit elements, hence an array and not a single struct.
    __user_cap_header_struct kopf{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct rechte[_LINUX_CAPABILITY_U32S_3]{};
    // The present sets are read first so that capset below writes them back with a single bit
    // changed; starting from zeros would drop every other capability too.
    if (syscall(SYS_capget, &kopf, rechte) != 0) {
        return false;
    }
    // CAP_DAC_OVERRIDE is number 1, so the mask is ~(1 << 1) = 0xFFFFFFFD. Capabilities 0 to 31
    // live in element 0, which is why rechte[1] stays as read.
    const __u32 ohne = ~(__u32{1} << CAP_DAC_OVERRIDE);
    rechte[0].effective &= ohne;
    // The kernel refuses an effective capability that is not permitted, so both sets must lose the
    // bit together. Without it in the permitted set the process cannot raise it again.
    rechte[0].permitted &= ohne;
    rechte[0].inheritable &= ohne;
    return syscall(SYS_capset, &kopf, rechte) == 0;
}

// Sets an environment variable for one test and puts the old value back.
class Umgebungsvariable {
public:
    // The initialisers save the old state before the body overwrites it. qgetenv returns an empty
    // array for an unset variable as well as for an empty one, so gesetzt_ keeps the two apart.
    Umgebungsvariable(const char* name, const QString& wert)
        : name_(name), alt_(qgetenv(name)), gesetzt_(qEnvironmentVariableIsSet(name)) {
        qputenv(name_, wert.toUtf8());
    }
    // A variable that was not set before is removed again instead of being left behind empty.
    ~Umgebungsvariable() { gesetzt_ ? qputenv(name_, alt_) : qunsetenv(name_); }
    // A copy would restore the old value a second time, possibly while the original is still in
    // use.
    Umgebungsvariable(const Umgebungsvariable&) = delete;
    Umgebungsvariable& operator=(const Umgebungsvariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals passed
    // here do.
    const char* name_;
    QByteArray alt_;
    bool gesetzt_;
};

} // namespace

class FensterumgebungTest : public QObject {
    Q_OBJECT

    Modalwaechter waechter_;
    // Parent of the dialogs under test. QTEST_MAIN creates the application before this object,
    // which a QWidget member needs.
    QWidget hauptfenster_;

private slots:
    void initTestCase() { hauptfenster_.show(); }

    void theNameComesFromThePrompt_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("erwartet");
        // Both rows type the same name. The cancelled one expects an empty result, so text left in
        // a rejected prompt must not come through.
        QTest::newRow("OK") << true << "Müller";
        QTest::newRow("Abbrechen") << false << QString();
    }
    void theNameComesFromThePrompt() {
        QFETCH(bool, ok);
        QFETCH(QString, erwartet);
        QString titel, frage, vorgabe;
        int breite = 0, titelbreite = 0;
        bool frageSichtbar = false;
        sobaldModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            if (!dialog) {
                // QFAIL returns from the lambda only. Without closing the unexpected window first,
                // the blocking call in the test would not come back.
                w->close();
                QFAIL("no name prompt");
            }
            titel = dialog->windowTitle();
            frage = dialog->labelText();
            vorgabe = dialog->textValue();
            breite = dialog->width();
            // The title bar is drawn by the window system, so its width can only be estimated; the
            // dialog's font in bold serves as the measure.
            QFont fett = dialog->font();
            fett.setBold(true);
            titelbreite = QFontMetrics(fett).horizontalAdvance(titel);
            // A missing label counts as an unreadable question, because the null check makes the
            // whole expression false.
            const auto* zeile = dialog->findChild<QLabel*>();
            frageSichtbar = zeile && zeile->contentsRect().width() >=
                                         zeile->fontMetrics().horizontalAdvance(frage);
            dialog->setTextValue("Müller");
            ok ? dialog->accept() : dialog->reject();
        });
        Fensterumgebung umgebung(&hauptfenster_);
        QCOMPARE(umgebung.nameErfragen(), erwartet);
        QCOMPARE(titel, QString("Datenspeicherung"));
        QCOMPARE(frage, QString("Bitte eine Namen eingeben!"));
        QCOMPARE(vorgabe, QString());
        // A title bar needs room for its icon and buttons beside the whole title.
        QVERIFY2(
            breite >= 2 * titelbreite,
            qPrintable(QStringLiteral("%1 px for a title of %2 px").arg(breite).arg(titelbreite)));
        QVERIFY(frageSichtbar);
    }

    void messagesCarryTheProgramTitle_data() {
        QTest::addColumn<bool>("warnung");
        QTest::addColumn<int>("symbol");
        QTest::newRow("Hinweis") << false << int(QMessageBox::Information);
        QTest::newRow("Warnung") << true << int(QMessageBox::Warning);
    }
    void messagesCarryTheProgramTitle() {
        QFETCH(bool, warnung);
        QFETCH(int, symbol);
        QString titel, text;
        // -1 is no icon of QMessageBox, so the comparison fails if the handler never ran.
        int gezeigt = -1;
        QMessageBox::StandardButtons knoepfe;
        sobaldModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) {
                w->close();
                QFAIL("no message box");
            }
            titel = box->windowTitle();
            text = box->text();
            gezeigt = int(box->icon());
            knoepfe = box->standardButtons();
            box->accept();
        });
        Fensterumgebung umgebung(&hauptfenster_);
        const QString meldung = "unter /x abgespeichert\r\rZur weiteren Verarbeitung";
        warnung ? umgebung.warnen(meldung) : umgebung.informieren(meldung);
        QCOMPARE(titel, QString("Brivano"));
        // The two carriage returns become an empty line on screen.
        QCOMPARE(text, QString("unter /x abgespeichert\n\nZur weiteren Verarbeitung"));
        QCOMPARE(gezeigt, symbol);
        QCOMPARE(knoepfe, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // "Beispiel speichern" through the program's own prompt and message box, with HOME in a
    // folder of the test's own.
    void theFilesLieWhereTheUserMayWrite_data() {
        QTest::addColumn<bool>("schreibbar");
        QTest::addColumn<bool>("installiert");
        QTest::newRow("a copy in a folder of its own saves beside the program") << true << false;
        QTest::newRow("a read-only program folder: the documents folder") << false << false;
        // As root runs the program installed in /usr/bin: the folder is writable.
        QTest::newRow("an installed program saves in the documents folder though it may write "
                      "beside itself")
            << true << true;
    }
    void theFilesLieWhereTheUserMayWrite() {
        QFETCH(bool, schreibbar);
        QFETCH(bool, installiert);
        QTemporaryDir heim;
        QTemporaryDir programm;
        const Umgebungsvariable home("HOME", heim.path());
        const Umgebungsvariable xdg("XDG_CONFIG_HOME", heim.filePath(".config"));
        // All write bits are left out, but the execute bits stay, since without them the folder
        // could not be entered.
        const QFile::Permissions lesbar = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        if (!schreibbar) {
            QVERIFY(QFile::setPermissions(programm.path(), lesbar));
            QVERIFY(schreibschutzGiltAuchFuerRoot());
            // Confirms the setup itself: permissions and capability are changed by now, so a
            // folder still writable here would make the row meaningless.
            QVERIFY(!QFileInfo(programm.path()).isWritable());
        }
        const QString dokumente = heim.filePath("Documents/Brivano");
        // Both conditions must hold for saving beside the program; the third row fails on the
        // second one although its folder is writable.
        const bool daneben = schreibbar && !installiert;
        const QString erwartet = daneben ? programm.path() : dokumente;

        QString meldung;
        sobaldModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            if (!dialog) {
                w->close();
                QFAIL("no name prompt");
            }
            dialog->setTextValue("Meier");
            dialog->accept();
            // Registered from inside the first handler, because the message box opens only after
            // the prompt has been answered. accept() has hidden the prompt by then, which leaves
            // the message box as the next modal window. meldung outlives both handlers, as the
            // test waits in beispielSpeichern.
            sobaldModal([&](QWidget* m) {
                if (auto* box = qobject_cast<QMessageBox*>(m)) {
                    meldung = box->text();
                }
                m->close();
            });
        });
        Rechnung rechnung;
        rechnung.vollstaendig = true;
        // The install folder spelled otherwise than the program's: the file system decides.
        const QStringList installationen = {QStringLiteral("/nirgends/bin"),
                                            installiert ? programm.path() + "/." : QString()};
        // Program folder and install folders are passed in, so the outcome does not depend on
        // where the test program itself lies.
        Fensterumgebung umgebung(&hauptfenster_, programm.path(), installationen);
        beispielSpeichern(rechnung, Steuereinstellungen{}, Abgaben{}, umgebung);
        // Gives the write permission back before the comparisons: a failing one leaves the
        // function at once, and QTemporaryDir still has to clean up.
        QFile::setPermissions(programm.path(), lesbar | QFile::WriteOwner);

        QString text = "Die Dateien Abgaben.txt und KUG.txt wurden unter " + erwartet +
                       " abgespeichert\n\nZur weiteren Verarbeitung können sie in Excel "
                       "importiert werden.";
        if (!daneben) {
            text += QStringLiteral("\n\n") +
                    (installiert ? "Das Programm ist installiert"
                                 : "Der Ordner des Programms ist schreibgeschützt") +
                    ", daher liegen die Dateien in Ihrem Dokumentenordner unter " + dokumente;
        }
        QCOMPARE(meldung, text);
        for (const char* datei : {"KUG.txt", "ABGABEN.txt"}) {
            QFile gespeichert(erwartet + "/" + datei);
            QVERIFY(gespeichert.open(QIODevice::ReadOnly));
            // The name has to open a line after the first one and end at a tab. The file is opened
            // without text mode, so the carriage return is still there to compare.
            QVERIFY(gespeichert.readAll().contains("\r\nMeier\t"));
            // Checks the program folder in all rows: it holds the files when they belong beside
            // the program and must have no stray copy otherwise.
            QCOMPARE(QFileInfo::exists(programm.filePath(datei)), daneben);
        }
        // The documents folder gets a folder only when it holds the files.
        QCOMPARE(QFileInfo::exists(dokumente), !daneben);
    }

    // The folder the package installs to counts as installed without being told, whoever runs
    // the program and whether or not it may write there.
    void inThePackagesFolderTheProgramIsInstalled() {
        QTemporaryDir heim;
        const Umgebungsvariable home("HOME", heim.path());
        const Umgebungsvariable xdg("XDG_CONFIG_HOME", heim.filePath(".config"));
        QVERIFY(installierteProgrammordner().contains("/usr/bin"));
        // Only the path is asked for. No dialog opens and nothing is saved, so no handler is
        // needed.
        QCOMPARE(Fensterumgebung(&hauptfenster_, "/usr/bin").ordner(),
                 heim.filePath("Documents/Brivano"));
    }
};

// Supplies main with a QApplication and runs the private slots; a slot with a _data partner runs
// once for each row.
QTEST_MAIN(FensterumgebungTest)
#include "FensterumgebungTest.moc"
