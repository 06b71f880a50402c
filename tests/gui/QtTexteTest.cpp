#include "Fensterhilfe.h"

#include "app/Form1.h"
#include "export/fenster/Speicherumgebung.h"
#include "fensterhilfen/QtTexte.h"
#include "tests/support/Modal.h"
#include "tests/support/Modalwaechter.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace brivano;
using namespace fensterhilfe;

namespace {

// The texts of the name prompt's buttons, read while it is open; Cancel closes it.
QStringList knoepfeDesNamensfensters(QWidget& hauptfenster) {
    QStringList texte;
    sobaldModal([&](QWidget* w) {
        if (auto* knoepfe = w->findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* knopf : knoepfe->buttons()) {
                texte << knopf->text();
            }
        }
        w->close();
    });
    Fensterumgebung(&hauptfenster).nameErfragen();
    texte.sort();
    return texte;
}

// The entries of a text field's context menu, without their shortcuts.
QStringList kontextmenue(QLineEdit& feld) {
    const std::unique_ptr<QMenu> menue(feld.createStandardContextMenu());
    QStringList texte;
    for (const QAction* eintrag : menue->actions()) {
        if (!eintrag->isSeparator()) {
            texte << eintrag->text().section(QLatin1Char('\t'), 0, 0);
        }
    }
    return texte;
}

} // namespace

// Qt's own texts in the windows: German once the program has loaded Qt's German catalogue.
class QtTexteTest : public QObject {
    Q_OBJECT

    Modalwaechter waechter_;

private slots:
    // Runs first: nothing is installed yet, so Qt's English texts show what a missing
    // catalogue leaves.
    void aMissingCatalogueLeavesQtsEnglishTexts() {
        QTemporaryDir leer;
        QVERIFY(!qtTexteAufDeutsch(*qApp, leer.path()));
        Form1 hauptfenster;
        hauptfenster.show();
        QCOMPARE(knoepfeDesNamensfensters(hauptfenster), QStringList({"Cancel", "OK"}));
    }

    void theNamePromptsButtonsAreGerman() {
        QVERIFY(qtTexteAufDeutsch(*qApp));
        Form1 hauptfenster;
        hauptfenster.show();
        QCOMPARE(knoepfeDesNamensfensters(hauptfenster), QStringList({"Abbrechen", "OK"}));
    }

    void aTextFieldsContextMenuIsGerman() {
        Form1 hauptfenster;
        hauptfenster.show();
        QCOMPARE(kontextmenue(*kind<QLineEdit>(hauptfenster, "txt_BME_IN")),
                 QStringList({"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren",
                              "Einf&ügen", "Löschen", "Alles auswählen"}));
    }
};

QTEST_MAIN(QtTexteTest)
#include "QtTexteTest.moc"
