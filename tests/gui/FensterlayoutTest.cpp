/*
 * Opens each of four windows at several desktop fonts and measures whether its texts fit and its
 * controls keep clear of each other. Schrift sets the font, bauen then makes the window, and
 * probleme collects what is wrong as readable lines, so an empty list means success and one
 * failure names everything found. The areas for text come from the widget's style and not from
 * fixed numbers, so the check follows the style in use. The font has to be set before the window
 * is built, and is put back when the row ends.
 */
#include "Fensterhilfe.h"

#include "about/Kontakt.h"
#include "about/frmAbout_Tamber.h"
#include "app/Form1.h"
#include "app/frmSplash.h"
#include "settings/dialog/frm_Steuerdialog.h"
#include "tests/support/Modalwaechter.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QtTest>

#include <memory>

using namespace brivano;
using namespace fensterhilfe;

namespace {

// The desktop font of a test row: Qt's default, or a point size given as the application
// font (as a desktop's settings reach Qt) or by a style sheet (which also overrides the sizes
// that some controls set for themselves).
class Schrift {
public:
    // Zero points leaves everything as it is. Otherwise one of the two ways is used, never both.
    Schrift(int punkte, bool stilvorlage) {
        if (punkte == 0) {
            return;
        }
        if (stilvorlage) {
            qApp->setStyleSheet(QStringLiteral("QWidget { font-size: %1pt; }").arg(punkte));
        } else {
            // Starts from a copy of the default font, so the family and weight stay and only the
            // size changes.
            QFont schrift = standard_;
            schrift.setPointSize(punkte);
            QApplication::setFont(schrift);
        }
    }
    ~Schrift() {
        // Both settings are put back whichever was used, so the next row starts from the default
        // font again.
        qApp->setStyleSheet(QString());
        QApplication::setFont(standard_);
    }
    // A copy would put the default font back when it is destroyed, while the row still needs the
    // other one.
    Schrift(const Schrift&) = delete;
    Schrift& operator=(const Schrift&) = delete;

private:
    // Initialised before the constructor's body runs, so it holds the font from before the change.
    const QFont standard_ = QApplication::font();
};

// Makes the window of that name with callbacks that do nothing, so no action reaches beyond the
// test. A name not compared here gives the about window.
std::unique_ptr<QWidget> bauen(const QString& name) {
    if (name == QLatin1String("Form1")) {
        return std::make_unique<Form1>();
    }
    if (name == QLatin1String("frm_Steuerdialog")) {
        return std::make_unique<frm_Steuerdialog>(
            Hauptfensteroperationen{[] {}, [] {}, [](bool) {}});
    }
    if (name == QLatin1String("frmSplash")) {
        return std::make_unique<frmSplash>([] {});
    }
    return std::make_unique<frmAbout_Tamber>(
        kontakt::Infotext(), [](const QUrl&) {}, nullptr);
}

// The controls of a window: its named widgets, without Qt's own parts of them.
QList<QWidget*> steuerelemente(const QWidget& fenster) {
    QList<QWidget*> liste;
    for (QWidget* w : fenster.findChildren<QWidget*>()) {
        // Qt names its own inner widgets with the prefix "qt_", for example the parts of a scroll
        // area. Hidden controls are left out, since they can neither cut off a text nor cover
        // anything.
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) &&
            w->isVisibleTo(&fenster)) {
            liste << w;
        }
    }
    return liste;
}

QRect imFenster(const QWidget& fenster, const QWidget& w) {
    // A widget's geometry is relative to its parent, so controls in different group boxes can be
    // compared only after both are mapped to the window.
    return QRect(w.mapTo(&fenster, QPoint(0, 0)), w.size());
}

// Width and height that a text of one or more lines needs in the widget's font.
QSize textbedarf(const QWidget& w, const QString& text) {
    const QFontMetrics masse = w.fontMetrics();
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    int breite = 0;
    for (const QString& zeile : zeilen) {
        breite = std::max(breite, masse.horizontalAdvance(zeile));
    }
    // The first line needs the font's height and each further one the line spacing, which includes
    // the leading: three lines need the height and twice the spacing.
    const int hoehe = masse.height() + static_cast<int>(zeilen.size() - 1) * masse.lineSpacing();
    return {breite, hoehe};
}

// Where the widget draws its text, as its style lays it out; an empty rectangle for a widget
// without a text of its own.
QRect textflaeche(const QWidget& w, QString& text) {
    // Tries the kinds of widget in turn and asks the style for the part where each draws its text.
    // The text goes back through the parameter, and it is set even where it is empty.
    const QStyle* stil = w.style();
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        text = label->text();
        const int rand = label->margin();
        return label->contentsRect().adjusted(rand, rand, -rand, -rand);
    }
    if (const auto* knopf = qobject_cast<const QAbstractButton*>(&w)) {
        text = knopf->text();
        // initFrom takes over the state, rectangle and font of the widget, but not its text or
        // icon. These are added by hand because the style may lay out the contents around them.
        QStyleOptionButton option;
        option.initFrom(knopf);
        option.text = knopf->text();
        option.icon = knopf->icon();
        option.iconSize = knopf->iconSize();
        if (const auto* druck = qobject_cast<const QPushButton*>(&w)) {
            // A style may set aside room for the frame of a default button, which narrows the
            // space for the caption, so both flags must match the real button.
            if (druck->isDefault()) {
                option.features |= QStyleOptionButton::DefaultButton;
            }
            if (druck->autoDefault()) {
                option.features |= QStyleOptionButton::AutoDefaultButton;
            }
            return stil->subElementRect(QStyle::SE_PushButtonContents, &option, &w);
        }
        if (qobject_cast<const QRadioButton*>(&w)) {
            return stil->subElementRect(QStyle::SE_RadioButtonContents, &option, &w);
        }
        // A button that is neither a push button nor a radio button is measured as a check box.
        return stil->subElementRect(QStyle::SE_CheckBoxContents, &option, &w);
    }
    if (const auto* rahmen = qobject_cast<const QGroupBox*>(&w)) {
        text = rahmen->title();
        QStyleOptionGroupBox option;
        option.initFrom(rahmen);
        option.text = rahmen->title();
        option.lineWidth = 1;
        // Asks for the title alone; its place depends on the alignment and on the frame, so both
        // are passed on.
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = rahmen->alignment();
        return stil->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &w);
    }
    if (const auto* feld = qobject_cast<const QLineEdit*>(&w)) {
        text = feld->text();
        QStyleOptionFrame option;
        option.initFrom(feld);
        // initFrom leaves the width of the frame unset, and without it the area would come out too
        // large.
        option.lineWidth = stil->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &w);
        constexpr int innenrand = 2; // the line edit's own margin left and right of its text
        return stil->subElementRect(QStyle::SE_LineEditContents, &option, &w)
            .marginsRemoved(feld->textMargins())
            .adjusted(innenrand, 0, -innenrand, 0);
    }
    // Other kinds, such as a combo box, give an empty text, and the caller then skips the
    // measurement.
    text.clear();
    return {};
}

// Every text fits where its widget draws it; every control lies inside its parent's contents
// and clear of every other control.
QStringList probleme(const QWidget& fenster) {
    QStringList gefunden;
    const QList<QWidget*> liste = steuerelemente(fenster);
    for (const QWidget* w : liste) {
        QString text;
        const QRect flaeche = textflaeche(*w, text);
        if (!text.isEmpty()) {
            const QSize bedarf = textbedarf(*w, text);
            // Besides its size, the area has to lie within the widget itself: a part outside would
            // be clipped, however large the area is.
            if (bedarf.width() > flaeche.width() || bedarf.height() > flaeche.height() ||
                !w->rect().contains(flaeche)) {
                gefunden << QStringLiteral(
                                "%1: \"%2\" needs %3 x %4 px, has %5 x %6 at %7,%8 in %9 x %10")
                                .arg(w->objectName(), text)
                                .arg(bedarf.width())
                                .arg(bedarf.height())
                                .arg(flaeche.width())
                                .arg(flaeche.height())
                                .arg(flaeche.x())
                                .arg(flaeche.y())
                                .arg(w->width())
                                .arg(w->height());
            }
        }
        const QWidget* eltern = w->parentWidget();
        // The geometry is in the parent's coordinates, just like the parent's contents, so no
        // mapping is needed. Each control found is a descendant of the window and therefore has a
        // parent.
        if (!eltern->contentsRect().contains(w->geometry())) {
            gefunden << QStringLiteral("%1 reaches outside %2")
                            .arg(w->objectName(), eltern->objectName());
        }
    }
    for (qsizetype i = 0; i < liste.size(); ++i) {
        // Starting after i takes each pair once and never compares a control with itself.
        for (qsizetype j = i + 1; j < liste.size(); ++j) {
            const QWidget* a = liste[i];
            const QWidget* b = liste[j];
            // A group box naturally covers the controls inside it, so such pairs are no overlap.
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) {
                continue;
            }
            if (imFenster(fenster, *a).intersects(imFenster(fenster, *b))) {
                gefunden << QStringLiteral("%1 overlaps %2").arg(a->objectName(), b->objectName());
            }
        }
    }
    return gefunden;
}

} // namespace

// The four windows at the desktop fonts users have: every text readable, nothing on top of
// anything else, the size fixed.
class FensterlayoutTest : public QObject {
    Q_OBJECT

    Modalwaechter waechter_;

private slots:
    void textsFitAndNothingOverlaps_data() {
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<int>("punkte"); // 0: Qt's default font
        QTest::addColumn<bool>("stilvorlage");
        // Four windows with one row at the default font and two for each of four sizes make 36
        // rows.
        for (const char* fenster : {"Form1", "frm_Steuerdialog", "frmSplash", "frmAbout_Tamber"}) {
            QTest::addRow("%s at the default font", fenster) << fenster << 0 << false;
            for (int punkte : {10, 11, 12, 14}) {
                QTest::addRow("%s at %d pt desktop font", fenster, punkte)
                    << fenster << punkte << false;
                QTest::addRow("%s at %d pt by style sheet", fenster, punkte)
                    << fenster << punkte << true;
            }
        }
    }
    void textsFitAndNothingOverlaps() {
        QFETCH(QString, fenster);
        QFETCH(int, punkte);
        QFETCH(bool, stilvorlage);
        // Declared before the window, so it is destroyed after it: the window neither starts nor
        // ends under the wrong font.
        const Schrift schrift(punkte, stilvorlage);
        const std::unique_ptr<QWidget> w = bauen(fenster);
        w->show();
        // Waits until the window is on the screen, so the sizes measured below are those a user
        // sees.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));

        // A least and a largest size that both equal the present one mean that the user cannot
        // resize the window.
        QCOMPARE(w->minimumSize(), w->size());
        QCOMPARE(w->maximumSize(), w->size());
        QStringList gefunden = probleme(*w);
        QVERIFY2(gefunden.isEmpty(), qPrintable(gefunden.join(QLatin1Char('\n'))));

        if (fenster == QLatin1String("Form1")) {
            // Large figures and the captions of 40 hours still fit the size fixed at start.
            klicke(kind<QRadioButton>(*w, "opt_40_Stunden"));
            auto* stunden = kind<QComboBox>(*w, "cmb_Stundendelta");
            // Choosing 10 hours less than 40 gives the caption for 30 hours, which is checked
            // below.
            stunden->setCurrentIndex(stunden->findText(QStringLiteral("10")));
            tippe(kind<QLineEdit>(*w, "txt_BME_IN"), QStringLiteral("30000,55"));
            QCOMPARE(kind<QLabel>(*w, "Label4")->text(), QStringLiteral("Brutto für 30 Stunden"));
            // A result in this field shows that the typed amount has been calculated. Without it
            // the second measurement could pass on empty fields.
            QVERIFY(!kind<QLineEdit>(*w, "txt_NETTOVERLUST")->text().isEmpty());
            gefunden = probleme(*w);
            QVERIFY2(gefunden.isEmpty(), qPrintable(gefunden.join(QLatin1Char('\n'))));
        }
    }

    void mainWindowIsAbout600By325AtTheDefaultFont() {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Allows about a tenth either way, 540 to 660 wide and 293 to 357 high, because the
        // default font and its measures differ between systems.
        QVERIFY2(qAbs(form.width() - 600) <= 60, qPrintable(QString::number(form.width())));
        QVERIFY2(qAbs(form.height() - 325) <= 32, qPrintable(QString::number(form.height())));
    }
};

QTEST_MAIN(FensterlayoutTest)
#include "FensterlayoutTest.moc"
