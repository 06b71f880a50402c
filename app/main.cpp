#include "Form1.h"

#include "fensterhilfen/QtTexte.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    brivano::qtTexteAufDeutsch(app);
    brivano::Form1 hauptfenster;
    hauptfenster.show();
    return app.exec();
}
