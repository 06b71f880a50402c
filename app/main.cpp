#include "Form1.h"

#include "fensterhilfen/QtTexte.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The name of the installed desktop entry, so that the desktop shows its icon and name for
    // the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.brivano.brivano"));
    brivano::qtTexteAufDeutsch(app);
    brivano::Form1 hauptfenster;
    hauptfenster.show();
    return app.exec();
}
