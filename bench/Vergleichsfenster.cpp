// A plain Qt window with the main window's kinds and numbers of controls in layouts (11 labels,
// the picture among them, 8 fields, 1 combo box with the hours list, 4 push buttons, 4 radio
// buttons, 2 group boxes) and none of its work: the yardstick its time to the first map is read
// against. It ends as soon as it is shown on screen.
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace {

// Ends the program once the window it watches is exposed, that is mapped and ready to paint.
class Sichtbarwaechter : public QObject {
public:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Expose && static_cast<QWindow*>(objekt)->isExposed()) {
            QCoreApplication::exit(0);
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Vergleichsfenster"));
    auto* spalten = new QVBoxLayout(&fenster);

    // The results: six captions and fields in a group, and the "?" button.
    auto* ergebnisse = new QGroupBox;
    auto* raster = new QGridLayout(ergebnisse);
    for (int zeile = 0; zeile < 6; ++zeile) {
        raster->addWidget(new QLabel(QStringLiteral("Ergebnis %1").arg(zeile + 1)), zeile, 0);
        raster->addWidget(new QLineEdit(QStringLiteral("1234,56")), zeile, 1);
    }
    raster->addWidget(new QPushButton(QStringLiteral("?")), 0, 2);
    spalten->addWidget(ergebnisse);

    // The inputs: gross, a second field, the hours list and the regular hours.
    auto* eingaben = new QGridLayout;
    eingaben->addWidget(new QLabel(QStringLiteral("Bruttomonatsentgelt")), 0, 0);
    eingaben->addWidget(new QLineEdit(QStringLiteral("0")), 0, 1);
    eingaben->addWidget(new QLabel(QStringLiteral("Netto")), 1, 0);
    eingaben->addWidget(new QLineEdit, 1, 1);
    eingaben->addWidget(new QLabel(QStringLiteral("Stundenreduktion")), 2, 0);
    auto* stunden = new QComboBox;
    for (int h = 0; h <= 35; ++h) {
        stunden->addItem(QString::number(h));
    }
    eingaben->addWidget(stunden, 2, 1);
    auto* regel = new QHBoxLayout;
    regel->addWidget(new QRadioButton(QStringLiteral("35 Stunden")));
    regel->addWidget(new QRadioButton(QStringLiteral("40 Stunden")));
    eingaben->addLayout(regel, 3, 0, 1, 2);
    spalten->addLayout(eingaben);

    // The region in a group, the picture, a caption and the three buttons.
    auto* unten = new QHBoxLayout;
    auto* gebiet = new QGroupBox(QStringLiteral("Gebiet"));
    auto* gebietszeile = new QHBoxLayout(gebiet);
    gebietszeile->addWidget(new QRadioButton(QStringLiteral("Ost")));
    gebietszeile->addWidget(new QRadioButton(QStringLiteral("West")));
    unten->addWidget(gebiet);
    unten->addWidget(new QLabel(QStringLiteral("Bild")));
    unten->addWidget(new QLabel(QStringLiteral("Hinweis")));
    auto* knoepfe = new QVBoxLayout;
    for (const char* text : {"Beispiel speichern", "Details", "Belegschaft…"}) {
        knoepfe->addWidget(new QPushButton(QString::fromUtf8(text)));
    }
    unten->addLayout(knoepfe);
    spalten->addLayout(unten);

    fenster.setFixedSize(fenster.sizeHint());
    fenster.show();
    Sichtbarwaechter waechter;
    fenster.windowHandle()->installEventFilter(&waechter);
    return app.exec();
}
