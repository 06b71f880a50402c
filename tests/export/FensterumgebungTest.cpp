#include "export/fenster/Speicherumgebung.h"
#include "tests/support/Modal.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace brivano;

class FensterumgebungTest : public QObject {
    Q_OBJECT

    QWidget hauptfenster_;

private slots:
    void initTestCase() { hauptfenster_.show(); }

    void derNameKommtAusDemEingabefenster_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("OK") << true << "Müller";
        QTest::newRow("Abbrechen") << false << QString();
    }
    void derNameKommtAusDemEingabefenster() {
        QFETCH(bool, ok);
        QFETCH(QString, erwartet);
        QString titel, frage, vorgabe;
        sobaldModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QInputDialog*>(w);
            if (!dialog) {
                w->close();
                QFAIL("no name prompt");
            }
            titel = dialog->windowTitle();
            frage = dialog->labelText();
            vorgabe = dialog->textValue();
            dialog->setTextValue("Müller");
            ok ? dialog->accept() : dialog->reject();
        });
        Fensterumgebung umgebung(&hauptfenster_);
        QCOMPARE(umgebung.nameErfragen(), erwartet);
        QCOMPARE(titel, QString("Datenspeicherung"));
        QCOMPARE(frage, QString("Bitte eine Namen eingeben!"));
        QCOMPARE(vorgabe, QString());
    }

    void meldungenTragenDenProgrammtitel_data() {
        QTest::addColumn<bool>("warnung");
        QTest::addColumn<int>("symbol");
        QTest::newRow("Hinweis") << false << int(QMessageBox::Information);
        QTest::newRow("Warnung") << true << int(QMessageBox::Warning);
    }
    void meldungenTragenDenProgrammtitel() {
        QFETCH(bool, warnung);
        QFETCH(int, symbol);
        QString titel, text;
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
};

QTEST_MAIN(FensterumgebungTest)
#include "FensterumgebungTest.moc"
