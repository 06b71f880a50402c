/*
 * Saves wage examples through beispielSpeichern into a temporary folder and compares KUG.txt and
 * ABGABEN.txt byte by byte or column by column. An example comes either from Handbeispiel, whose
 * output lines are spelled out as constants, or from a real run of BERECHNEN. Testumgebung
 * supplies the folder and the name and collects the messages, while Testzugriffe makes chosen file
 * operations fail. The tests share one folder, which init() clears of the two files before each
 * data row, so a test that puts something else in their place has to remove it itself. Functions
 * ending in _data supply the rows for the test of the same name.
 */
#include "export/fenster/Beispielspeichern.h"
#include "Testumgebung.h"

#include "berechnung/Berechnung.h"
#include "tests/support/Exportsatz.h"
#include "tests/support/Kopfzeilen.h"
#include "tests/support/Modalwaechter.h"
#include "tests/support/Musterrechnung.h"
#include "tests/support/Testzugriffe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <stdexcept>

#include <sys/file.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

using namespace brivano;

namespace {

// A complete example set by hand, so that every byte of its lines can be written out below.
struct Handbeispiel {
    Rechnung rechnung;
    Steuereinstellungen einstellungen;
    Abgaben abgaben;

    // The values here and the two data line constants below describe the same example, so a change
    // to one side needs the same change on the other.
    Handbeispiel() {
        rechnung.Regelarbeitszeit = 40;
        rechnung.Reststunden = 30;
        rechnung.LSt_Brutto = 1950;
        rechnung.LSt_Netto = 1432.17;
        rechnung.felder.BME_OUT_2 = "1950";
        rechnung.felder.VOLL_NETTO = "1712,5";
        rechnung.felder.ETV_NETTO = "1432,17";
        rechnung.felder.KUG_OUT = "187,6";
        rechnung.felder.Ueberweisung = "1619,77";
        rechnung.felder.NETTOVERLUST = "92,73";
        // Without this flag the example would count as an unfinished calculation, for which the
        // save writes nothing and shows only a message.
        rechnung.vollstaendig = true;
        einstellungen.Steuerklasse = "3";
        einstellungen.Kindfrei = "0,5";
        einstellungen.Kirche = "9";
        einstellungen.Freibetrag = "1200";
        einstellungen.Summe_Einmal = "500";
        // The first seven values come back in this order as the last seven fields of
        // abgabenDatenzeile, from 101.5 as "101,5" to 27.3 as "27,3".
        abgaben = {101.5, 0, 8.1, 194.03, 154.05, 23.89, 27.3, 15.5, 0};
    }

    // With no second argument the save runs on the real file system; the failure tests pass a
    // Testzugriffe instead. The method is const, so one example can be saved several times and
    // must give the same line each time.
    void speichern(Testumgebung& umgebung,
                   brivano::Dateizugriffe& zugriffe = brivano::systemzugriffe()) const {
        beispielSpeichern(rechnung, einstellungen, abgaben, umgebung, zugriffe);
    }
};

// Both header constants include their line end, since the tests put a data line directly behind
// them.
const QByteArray kugKopfzeile = QByteArray::fromStdString(kugKopfzeile1252);
const QByteArray abgabenKopfzeile = QByteArray::fromStdString(abgabenKopfzeile1252);
// Both data lines begin with the eight characters of "Beispiel", the name used when none is given.
// Tests with another name cut them off with mid(8) and put their own bytes in front.
const QByteArray kugDatenzeile = "Beispiel\t1950\t3\t0,5\t9\t15,5\t1200\t0\t500\t0\tnein\t40\t"
                                 "1712,5\t30\t1950\t1432,17\t187,6\t1619,77\t92,73\r\n";
const QByteArray abgabenDatenzeile =
    "Beispiel\t1950\t1432,17\t101,5\t0\t8,1\t194,03\t154,05\t23,89\t27,3\r\n";

// A file that cannot be opened yields "(fehlt)" rather than an empty array, so a comparison can
// tell a missing file from an empty one. The rollback tests rely on this when they compare the
// state before and after.
QByteArray inhalt(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("(fehlt)");
}

// The check macros return only from this function on failure. The calling test is marked as failed
// but goes on with its next statement.
void schreiben(const QString& pfad, const QByteArray& bytes) {
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QCOMPARE(datei.write(bytes), bytes.size());
}

// The last two bytes are taken to be the line end and dropped without a look, so the argument has
// to be a whole line with its \r\n.
QList<QByteArray> felder(const QByteArray& zeile) {
    return zeile.chopped(2).split('\t');
}

// The data line (the last line) of a file.
QByteArray letzteZeile(const QString& pfad) {
    // The search starts three bytes before the end and so steps over the closing \r\n. For
    // "a\r\nb\r\n", six bytes long, it starts at index 3, finds the break at 1 and returns
    // "b\r\n". A text with a single line has no earlier break and is returned whole.
    const QByteArray text = inhalt(pfad);
    const qsizetype anfang = text.lastIndexOf("\r\n", text.size() - 3);
    return text.mid(anfang < 0 ? 0 : anfang + 2);
}

// The last line of a file read by the column names of the file's own header line, its first;
// names in Windows-1252 as the file holds them.
class Satz {
public:
    explicit Satz(const QString& pfad) : satz_(lesen(pfad)) {}
    // A column the header does not hold fails the test with its name.
    QByteArray operator[](const char* spalte) const {
        // The exception must not leave the test function, so it becomes a recorded failure. The
        // empty field returned then lets the caller's comparison finish.
        try {
            return QByteArray::fromStdString(satz_[spalte]);
        } catch (const std::invalid_argument& fehler) {
            QTest::qFail(fehler.what(), __FILE__, __LINE__);
            return {};
        }
    }
    // Compares whole fields, so "3000" is not found inside a longer number such as "13000".
    bool enthaelt(const char* wert) const {
        const auto& daten = satz_.daten();
        return std::find(daten.begin(), daten.end(), wert) != daten.end();
    }

private:
    // Only the first and the last line are used. Rows or repeated header lines between them have
    // no influence on the result.
    static Exportsatz lesen(const QString& pfad) {
        const QByteArray text = inhalt(pfad);
        return Exportsatz(text.left(text.indexOf("\r\n")).toStdString(),
                          letzteZeile(pfad).toStdString());
    }

    Exportsatz satz_;
};

// The messages break their lines with a bare \r, and the tests compare the complete text, so the
// line breaks count as well.
QString erfolgsmeldung(const QString& ordner) {
    return "Die Dateien Abgaben.txt und KUG.txt wurden unter " + ordner +
           " abgespeichert\r\rZur weiteren Verarbeitung können sie in Excel importiert werden.";
}

} // namespace

class BeispielspeichernTest : public QObject {
    Q_OBJECT

    Modalwaechter waechter_;
    // One folder lives as long as the test object and is deleted with it. Whatever a test creates
    // under other names stays there for the tests that follow.
    QTemporaryDir ordner_;
    QString kug() const { return ordner_.filePath("KUG.txt"); }
    QString abgaben() const { return ordner_.filePath("ABGABEN.txt"); }

private slots:
    // Qt Test calls this before every test function and again before every data row, so each
    // starts without the two files. QFile::remove does not delete a folder, which is why tests
    // that create KUG.txt as a folder call rmdir themselves.
    void init() {
        QFile::remove(kug());
        QFile::remove(abgaben());
    }

    void ersterExportSchreibtKopfUndDatenzeileInWindows1252() {
        Testumgebung umgebung(ordner_.path());
        umgebung.name = "Bär Ü 20€";
        Handbeispiel b;
        // The export has to take the text of the field as it stands, so "1700" is expected in the
        // row in place of "1619,77".
        b.rechnung.felder.Ueberweisung = "1700"; // typed over by the user
        b.speichern(umgebung);

        // Spelled as bytes so that the expected value does not pass through a text conversion: ä
        // is E4, Ü is DC and € is 80 in Windows-1252.
        const QByteArray name = "B\xE4r \xDC 20\x80";
        QCOMPARE(inhalt(kug()),
                 kugKopfzeile + name + kugDatenzeile.mid(8).replace("1619,77", "1700"));
        QCOMPARE(inhalt(abgaben()), abgabenKopfzeile + name + abgabenDatenzeile.mid(8));
        QCOMPARE(umgebung.gefragt, 1);
        QCOMPARE(umgebung.hinweise, QStringList{erfolgsmeldung(ordner_.path())});
        QVERIFY(umgebung.warnungen.isEmpty());
    }

    // The header goes into both files exactly when KUG.txt is missing; whether ABGABEN.txt exists
    // plays no part. The three steps build on each other's files, so their order matters.
    void onlyKugTxtDecidesOnTheHeaderLines() {
        Testumgebung umgebung(ordner_.path());
        const Handbeispiel b;
        b.speichern(umgebung);
        b.speichern(umgebung);
        QCOMPARE(inhalt(kug()), kugKopfzeile + kugDatenzeile + kugDatenzeile);

        // With KUG.txt gone, the third save starts it afresh and also writes a second header into
        // the middle of ABGABEN.txt, behind its two older rows.
        QVERIFY(QFile::remove(kug()));
        b.speichern(umgebung);
        QCOMPARE(inhalt(kug()), kugKopfzeile + kugDatenzeile);
        QCOMPARE(inhalt(abgaben()), abgabenKopfzeile + abgabenDatenzeile + abgabenDatenzeile +
                                        abgabenKopfzeile + abgabenDatenzeile);

        // The opposite case: KUG.txt is there, so the new ABGABEN.txt gets its data line without a
        // header.
        QVERIFY(QFile::remove(abgaben()));
        b.speichern(umgebung);
        QCOMPARE(inhalt(kug()), kugKopfzeile + kugDatenzeile + kugDatenzeile);
        QCOMPARE(inhalt(abgaben()), abgabenDatenzeile);
    }

    // Every tab, \r and \n becomes one blank of its own, so "a\r\nb\rc\n" turns into "a  b c "
    // with two blanks for the \r\n. A name made of blanks is kept and not replaced by "Beispiel".
    // A character without a Windows-1252 code becomes "?".
    void theNameGoesAsOneFieldIntoBothFiles_data() {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QByteArray>("feld");
        QTest::newRow("Abbrechen oder leer") << QString() << QByteArray("Beispiel");
        QTest::newRow("Blanks wie getippt") << "  " << QByteArray("  ");
        QTest::newRow("Tabulator") << "Max\tMuster" << QByteArray("Max Muster");
        QTest::newRow("Zeilenenden") << "a\r\nb\rc\n" << QByteArray("a  b c ");
        QTest::newRow("nicht in Windows-1252") << "Ł€" << QByteArray("?\x80");
    }
    void theNameGoesAsOneFieldIntoBothFiles() {
        QFETCH(QString, eingabe);
        QFETCH(QByteArray, feld);
        Testumgebung umgebung(ordner_.path());
        umgebung.name = eingabe;
        Handbeispiel().speichern(umgebung);

        for (const QString& pfad : {kug(), abgaben()}) {
            const QByteArray text = inhalt(pfad);
            // Two line ends, one for the header and one for the row, and no \r or \n outside them:
            // a line break left in the name would raise one of these counts.
            QCOMPARE(text.count("\r\n"), 2);
            QCOMPARE(text.count('\r'), 2);
            QCOMPARE(text.count('\n'), 2);
            QCOMPARE(Satz(pfad)["Name"], feld);
        }
        // A tab left in the name would split it and raise the number of fields above 19 or 10.
        QCOMPARE(felder(letzteZeile(kug())).size(), 19);
        QCOMPARE(felder(letzteZeile(abgaben())).size(), 10);
    }

    // The files carry the latest wage-tax run, the one for the reduced gross.
    void cutHoursWriteTheReducedGross() {
        Rechnung r;
        r.Bruttomonatsentgelt = "3000";
        r.Stundenreduktion = "10";
        r.Reststunden = 25;
        Steuereinstellungen e;
        e.Steuerklasse = "1";
        e.Kindfrei = "0";
        e.Kirche = "9";
        Abgaben a;
        QCOMPARE(BERECHNEN(r, e, false, a).schritte, alleSchritte);

        Testumgebung umgebung(ordner_.path());
        beispielSpeichern(r, e, a, umgebung);

        // The README's example.
        const Satz k(kug());
        const Satz g(abgaben());
        // The reduced gross follows from the hours: 3000 * 25 / 35 = 2142.86, rounded to 2143.
        QCOMPARE(k["Brutto"], QByteArray("2143"));
        QCOMPARE(k["Regelarbeitszeit"], QByteArray("35"));
        QCOMPARE(k["reduzierte Arbeitszeit"], QByteArray("25"));
        QCOMPARE(k["reduziertes Bruttoeinkommen"], QByteArray(musterrechnung::BME_OUT_2));
        QCOMPARE(g["Brutto"], QByteArray("2143"));
        // The full gross that was typed in must not turn up in any column of either row.
        QVERIFY(!k.enthaelt("3000"));
        QVERIFY(!g.enthaelt("3000"));
        // Netto is the reduced run's net pay, the same figure as the reduced net field, not the
        // net pay of the full hours.
        QCOMPARE(g["Netto"], QByteArray(musterrechnung::ETV_NETTO));
        QCOMPARE(k["reduzierten Nettoeinkommen"], QByteArray(musterrechnung::ETV_NETTO));
        QCOMPARE(k["Regul\xE4res Nettoeinkommen"], QByteArray(musterrechnung::VOLL_NETTO));
        QCOMPARE(g["Lohnsteuer"], QByteArray(musterrechnung::abgaben[0]));
    }

    void settingsAndTheLatestRunAreWritten_data() {
        QTest::addColumn<bool>("gesetzlich");
        QTest::addColumn<int>("tabelle");
        QTest::addColumn<bool>("sachsen");
        QTest::addColumn<QByteArray>("kv");
        QTest::addColumn<QByteArray>("lsttab");
        QTest::addColumn<QByteArray>("sachsenFeld");
        // The row with statutory insurance expects the rate "15,5" although KV_Beitrag is set in
        // both rows. The private one expects that amount rounded to whole euros, "249,6" as "250".
        QTest::newRow("gesetzlich, allgemein")
            << true << 0 << false << QByteArray("15,5") << QByteArray("0") << QByteArray("nein");
        QTest::newRow("privat, besondere Tabelle, Sachsen")
            << false << 1 << true << QByteArray("250") << QByteArray("1") << QByteArray("ja");
    }
    void settingsAndTheLatestRunAreWritten() {
        QFETCH(bool, gesetzlich);
        QFETCH(int, tabelle);
        QFETCH(bool, sachsen);
        QFETCH(QByteArray, kv);
        QFETCH(QByteArray, lsttab);
        QFETCH(QByteArray, sachsenFeld);

        Rechnung r;
        r.Bruttomonatsentgelt = "2500";
        r.Stundenreduktion = "5";
        Steuereinstellungen e;
        e.Steuerklasse = "4";
        e.Kindfrei = "1,5";
        e.Kirche = "8";
        e.KV = gesetzlich;
        e.KV_Beitrag = "249,6";
        e.LSTTAB = tabelle;
        // The calculation runs with the opposite of the expected value. A save that used the state
        // from that moment would write "ja" for "nein" or the reverse.
        e.Sachsen = !sachsen;
        Abgaben a;
        QCOMPARE(BERECHNEN(r, e, true, a).schritte, alleSchritte);
        // The check box is read when saving, not when calculating.
        e.Sachsen = sachsen;

        Testumgebung umgebung(ordner_.path());
        beispielSpeichern(r, e, a, umgebung);
        const Satz k(kug());
        QCOMPARE(k["Steuerklasse"], QByteArray("4"));
        QCOMPARE(k["Kinderfreibetr\xE4ge"], QByteArray("1,5"));
        QCOMPARE(k["Kirchensteuer in %"], QByteArray("8"));
        QCOMPARE(k["Krankenkassenbeitrag"], kv);
        QCOMPARE(k["Lohnsteuertabelle"], lsttab);
        QCOMPARE(k["Sonderregel Pflegebeitrag Sachsen"], sachsenFeld);
    }

    // After a failed calculation the result fields and Abgaben stem from different runs.
    void anIncompleteCalculationWritesNothing_data() {
        QTest::addColumn<QString>("brutto");
        QTest::newRow("keine Rechnung seit dem Start") << QString();
        // The last two characters are the letter O, not zeros, so the text looks like 3000 but is
        // no number.
        QTest::newRow("Brutto ist keine Zahl") << "30OO";
        QTest::newRow("Brutto jenseits von 16 Bit") << "40000";
    }
    void anIncompleteCalculationWritesNothing() {
        QFETCH(QString, brutto);
        schreiben(kug(), "alt\r\n");
        schreiben(abgaben(), "alt\r\n");

        Handbeispiel b;
        if (!brutto.isEmpty()) {
            // A complete run with 2000 comes first, so that the failing run meets results that are
            // already filled in. The refusal must therefore not depend on empty fields.
            b.rechnung.Bruttomonatsentgelt = "2000";
            b.rechnung.Stundenreduktion = "5";
            QCOMPARE(BERECHNEN(b.rechnung, b.einstellungen, false, b.abgaben).schritte,
                     alleSchritte);
            b.rechnung.Bruttomonatsentgelt = brutto.toStdString();
            QVERIFY(BERECHNEN(b.rechnung, b.einstellungen, false, b.abgaben).schritte <
                    alleSchritte);
        } else {
            // Only the calculation is reset; the settings and Abgaben keep the values set by hand,
            // which must not be enough for a save.
            b.rechnung = Rechnung{};
        }
        Testumgebung umgebung(ordner_.path());
        b.speichern(umgebung);

        // The refusal comes before the question for the name, so the user is not asked for
        // something that would then be dropped.
        QCOMPARE(umgebung.gefragt, 0);
        QCOMPARE(umgebung.hinweise,
                 QStringList{"Die Berechnung ist unvollständig, es wurde nichts gespeichert."});
        QCOMPARE(inhalt(kug()), QByteArray("alt\r\n"));
        QCOMPARE(inhalt(abgaben()), QByteArray("alt\r\n"));
    }

    void aFolderBelowAFileGivesAWarning() {
        // A path that leads through a regular file cannot be opened by any user, so this failure
        // does not depend on the permissions of the account running the tests.
        schreiben(ordner_.filePath("datei"), "x");
        const QString ordner = ordner_.filePath("datei/unterordner");
        Testumgebung umgebung(ordner);
        Handbeispiel().speichern(umgebung);

        QCOMPARE(umgebung.warnungen.size(), 1);
        QVERIFY(umgebung.warnungen[0].contains("KUG.txt"));
        QVERIFY(umgebung.warnungen[0].contains(ordner));
        QVERIFY(umgebung.hinweise.isEmpty());
        QCOMPARE(inhalt(ordner_.filePath("datei")), QByteArray("x"));
    }

    // Whatever fails, both files stay exactly as they were, and a file that the failed export
    // created is gone again, so that the next export still writes the header lines.
    void aFailureLeavesBothFilesUnchanged_data() {
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<qint64>("rest"); // bytes the file takes; -1: it cannot be opened
        // Twelve rows: first or later export, either file, and three kinds of failure. The 20
        // bytes are fewer than one data line, so in that case part of a line has already been
        // written when the failure comes and has to be cut off again.
        for (bool vorhanden : {false, true}) {
            const char* wann = vorhanden ? "weiterer Export" : "erster Export";
            for (const char* datei : {"KUG.txt", "ABGABEN.txt"}) {
                QTest::addRow("%s, %s nicht zu öffnen", wann, datei)
                    << vorhanden << QString(datei) << qint64(-1);
                QTest::addRow("%s, %s nimmt nichts", wann, datei)
                    << vorhanden << QString(datei) << qint64(0);
                QTest::addRow("%s, %s wird voll", wann, datei)
                    << vorhanden << QString(datei) << qint64(20);
            }
        }
    }
    void aFailureLeavesBothFilesUnchanged() {
        QFETCH(bool, vorhanden);
        QFETCH(QString, datei);
        QFETCH(qint64, rest);
        const Handbeispiel b;
        if (vorhanden) {
            Testumgebung vorher(ordner_.path());
            b.speichern(vorher);
        }
        // Before a first export both reads give "(fehlt)", so the comparison after the failure
        // also demands that no empty file is left behind.
        const QByteArray kugVorher = inhalt(kug());
        const QByteArray abgabenVorher = inhalt(abgaben());

        Testumgebung umgebung(ordner_.path());
        Testzugriffe zugriffe;
        const auto welche = datei == "KUG.txt" ? Beispieldatei::kug : Beispieldatei::abgaben;
        if (rest < 0) {
            zugriffe.oeffnenVerweigert = welche;
        } else {
            zugriffe.voll = welche;
            zugriffe.platz = static_cast<std::size_t>(rest);
        }
        b.speichern(umgebung, zugriffe);

        QCOMPARE(umgebung.warnungen.size(), 1);
        QVERIFY(umgebung.warnungen[0].contains(datei));
        QVERIFY(umgebung.warnungen[0].contains(ordner_.path()));
        QVERIFY(umgebung.hinweise.isEmpty());
        QCOMPARE(inhalt(kug()), kugVorher);
        QCOMPARE(inhalt(abgaben()), abgabenVorher);
        QCOMPARE(QFileInfo::exists(kug()), vorhanden);

        // The next save on the real file system must succeed, which shows that the failure left
        // nothing that blocks it. The check uses startsWith because a second data line follows
        // when the files existed before.
        Testumgebung danach(ordner_.path());
        b.speichern(danach);
        QCOMPARE(danach.hinweise, QStringList{erfolgsmeldung(ordner_.path())});
        QVERIFY(inhalt(kug()).startsWith(kugKopfzeile + kugDatenzeile));
        QVERIFY(inhalt(abgaben()).startsWith(abgabenKopfzeile + abgabenDatenzeile));
    }

    // What is no regular file, and a lock that another writer does not give up, bring the same
    // warning; the program does not hang on a FIFO and removes nothing it did not create.
    void noFileOrALockGivesTheWarning_data() {
        QTest::addColumn<QString>("wie");
        QTest::addColumn<QString>("grund");
        const QString keineDatei =
            QStringLiteral("ein Ordner, eine FIFO, ein Gerät oder ein Verweis ins Leere");
        QTest::newRow("KUG.txt ist ein Ordner") << "ordner" << keineDatei;
        QTest::newRow("KUG.txt ist eine FIFO") << "fifo" << keineDatei;
        QTest::newRow("KUG.txt ist ein Verweis ins Leere") << "verweis" << keineDatei;
        QTest::newRow("ein anderer Schreiber hält die Sperre")
            << "sperre"
            << QStringLiteral("seit 0,2 Sekunden von einem anderen Programm gesperrt, das "
                              "gerade anhängt");
    }
    void noFileOrALockGivesTheWarning() {
        QFETCH(QString, wie);
        QFETCH(QString, grund);
        const QByteArray pfad = QFile::encodeName(kug());
        int sperre = -1;
        if (wie == "ordner") {
            QVERIFY(QDir().mkdir(kug()));
        } else if (wie == "fifo") {
            // Nobody reads from this FIFO, so an ordinary blocking open for writing would wait
            // without end.
            QCOMPARE(::mkfifo(pfad.constData(), 0644), 0);
        } else if (wie == "verweis") {
            // The folder "fehlt" does not exist, so the link leads nowhere and a file cannot be
            // created through it either.
            QVERIFY(QFile::link(ordner_.filePath("fehlt/KUG.txt"), kug()));
        } else {
            // The lock is taken on the folder, not on KUG.txt, and has to be held there to keep
            // the export out. An flock lock belongs to the open file description, so this
            // descriptor conflicts with one opened by the export even within the same process.
            sperre = ::open(QFile::encodeName(ordner_.path()).constData(), O_RDONLY);
            QCOMPARE(::flock(sperre, LOCK_EX), 0);
        }
        Testumgebung umgebung(ordner_.path());
        Testzugriffe zugriffe; // waits 0,2 s for the lock instead of a few seconds
        Handbeispiel().speichern(umgebung, zugriffe);

        QCOMPARE(umgebung.warnungen,
                 QStringList{"Die Datei KUG.txt konnte unter " + ordner_.path() +
                             " nicht geschrieben werden.\rGrund: " + grund +
                             "\r\rEs wurde nichts gespeichert."});
        QVERIFY(umgebung.hinweise.isEmpty());
        // The trouble lies with KUG.txt alone, yet ABGABEN.txt must not appear either, because the
        // two rows are written as a pair or not at all.
        QVERIFY(!QFileInfo::exists(abgaben()));
        if (wie == "sperre") {
            ::close(sperre);
            QVERIFY(!QFileInfo::exists(kug()));
        } else {
            // QFileInfo::exists follows links and returns false for one that leads nowhere, hence
            // the separate question for the link itself.
            QVERIFY(QFileInfo(kug()).isSymLink() || QFileInfo::exists(kug()));
            // One of the two calls fits each case: remove deletes the link or the FIFO, rmdir the
            // folder.
            QFile::remove(kug());
            QDir().rmdir(kug());
        }
    }

    // The warning names the system's reason in a line of its own, in German.
    void theWarningNamesTheReason_data() {
        QTest::addColumn<QString>("ursache");
        QTest::addColumn<QString>("grund");
        QTest::newRow("Datenträger voll") << "voll"
                                          << "kein Platz mehr auf dem Datenträger";
        QTest::newRow("keine Berechtigung") << "verweigert"
                                            << "keine Berechtigung";
        QTest::newRow("keine gewöhnliche Datei")
            << "ordner"
            << QStringLiteral("ein Ordner, eine FIFO, ein Gerät oder ein Verweis ins "
                              "Leere");
    }
    void theWarningNamesTheReason() {
        QFETCH(QString, ursache);
        QFETCH(QString, grund);
        Testzugriffe zugriffe;
        if (ursache == "voll") {
            zugriffe.voll = Beispieldatei::kug;
        } else if (ursache == "verweigert") {
            zugriffe.oeffnenVerweigert = Beispieldatei::kug;
        } else {
            QVERIFY(QDir().mkdir(kug()));
        }
        Testumgebung umgebung(ordner_.path());
        Handbeispiel().speichern(umgebung, zugriffe);
        // Has an effect only in the row that created the folder. It stands before the comparison,
        // since a failed QCOMPARE leaves the function at once and the folder would stay for later
        // tests.
        QDir().rmdir(kug());
        QCOMPARE(umgebung.warnungen,
                 QStringList{"Die Datei KUG.txt konnte unter " + ordner_.path() +
                             " nicht geschrieben werden.\rGrund: " + grund +
                             "\r\rEs wurde nichts gespeichert."});
    }

    // When the cut of what was written fails, the warning says so instead of "nothing saved".
    void anIncompleteRollbackIsReported() {
        const Handbeispiel b;
        Testumgebung vorher(ordner_.path());
        b.speichern(vorher);
        Testumgebung umgebung(ordner_.path());
        Testzugriffe zugriffe;
        // KUG.txt gets its row first, then ABGABEN.txt refuses its own, and the attempt to cut
        // KUG.txt back fails as well.
        zugriffe.voll = Beispieldatei::abgaben;
        zugriffe.kuerzenScheitert = true;
        b.speichern(umgebung, zugriffe);
        QCOMPARE(umgebung.warnungen,
                 QStringList{"Die Datei ABGABEN.txt konnte unter " + ordner_.path() +
                             " nicht geschrieben werden.\rGrund: kein Platz mehr auf dem "
                             "Datenträger\r\rIn KUG.txt blieb ein Teil des "
                             "Beispiels stehen, der sich nicht wieder entfernen ließ."});
        // The row left over stands in KUG.txt without a partner, which is why the message names
        // that file and not ABGABEN.txt as the one with the remainder.
        QCOMPARE(inhalt(kug()), kugKopfzeile + kugDatenzeile + kugDatenzeile);
        QCOMPARE(inhalt(abgaben()), abgabenKopfzeile + abgabenDatenzeile);
    }

    // Where the files take no attribute and the folder no new name, no crash record can be made:
    // the save is done, and its message says that a crash could have left the files unpaired.
    void withoutACrashRecordTheMessageSaysSoOnce() {
        const Handbeispiel b;
        // The first save uses the real file system, so the restricted one below appends to files
        // that already exist.
        Testumgebung vorher(ordner_.path());
        b.speichern(vorher);
        Testzugriffe zugriffe;
        zugriffe.ohneAttribute = true;
        zugriffe.ohneKopien = true;
        Testumgebung umgebung(ordner_.path());
        b.speichern(umgebung, zugriffe);
        QCOMPARE(umgebung.hinweise,
                 QStringList{erfolgsmeldung(ordner_.path()) +
                             "\r\rFür KUG.txt und ABGABEN.txt ließ sich hier kein "
                             "Absturzprotokoll anlegen (der Ordner nimmt keine neue Datei an, das "
                             "Dateisystem keine Dateiattribute): ein Absturz während des "
                             "Speicherns kann die Zeilen der beiden Dateien ungepaart "
                             "zurücklassen."});
        QCOMPARE(inhalt(kug()), kugKopfzeile + kugDatenzeile + kugDatenzeile);
        QCOMPARE(inhalt(abgaben()), abgabenKopfzeile + abgabenDatenzeile + abgabenDatenzeile);
        // Either kind of record alone protects the save, and nothing is said.
        for (const bool ohneAttribute : {true, false}) {
            Testzugriffe eine;
            // Each pass takes away exactly one of the two kinds of record: first the attributes
            // with copies still possible, then the copies with attributes still possible.
            eine.ohneAttribute = ohneAttribute;
            eine.ohneKopien = !ohneAttribute;
            Testumgebung geschuetzt(ordner_.path());
            b.speichern(geschuetzt, eine);
            QCOMPARE(geschuetzt.hinweise, QStringList{erfolgsmeldung(ordner_.path())});
        }
    }

    // A KUG.txt in UTF-8 (as the command line writes it without --windows-1252) gets the row
    // anyway, and the message says so once.
    void anotherEncodingIsMentioned() {
        // The ä is stored as the two bytes C3 A4, where Windows-1252 has the single byte E4. The
        // file already exists, so no header is added and its old line keeps both its bytes and its
        // plain \n.
        schreiben(kug(), "Name\tKinderfreibetr\xC3\xA4ge\n");
        Testumgebung umgebung(ordner_.path());
        Handbeispiel().speichern(umgebung);
        QCOMPARE(umgebung.hinweise,
                 QStringList{erfolgsmeldung(ordner_.path()) +
                             "\r\rKUG.txt ist nicht in Windows-1252 geschrieben; die neuen "
                             "Zeilen sind trotzdem in Windows-1252 angehängt."});
        QCOMPARE(inhalt(kug()), QByteArray("Name\tKinderfreibetr\xC3\xA4ge\n") + kugDatenzeile);
    }
};

// The class with Q_OBJECT is defined in this source file, so the code generated by moc has to be
// included here, after the class definition.
QTEST_MAIN(BeispielspeichernTest)
#include "BeispielspeichernTest.moc"
