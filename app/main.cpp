#include "Aufruf.h"
#include "Form1.h"

#include "fensterhilfen/QtTexte.h"

#include <QApplication>
#include <QString>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    // Before QApplication, which needs a display: a packager's tools ask for --version.
    const std::vector<std::string_view> argumente(argv + 1, argv + argc);
    if (const auto ausgang = brivano::aufrufBeantworten(argumente, std::cout)) {
        return *ausgang;
    }
    QApplication app(argc, argv);
    // The window's class on X11, whatever name the program was started under: the desktop
    // entry's StartupWMClass. On Wayland the desktop entry's name is the window's app id; with
    // both, the desktop shows the entry's icon and name for the window.
    QCoreApplication::setApplicationName(QStringLiteral("brivano"));
    QGuiApplication::setDesktopFileName(QStringLiteral("de.brivano.brivano"));
    brivano::qtTexteAufDeutsch(app);
    brivano::Form1 hauptfenster;
    hauptfenster.show();
    // QApplication took its own options out of argv.
    const std::vector<std::string_view> rest(argv + 1, argv + argc);
    for (const std::string& datei : brivano::belegschaftsdateien(rest)) {
        hauptfenster.belegschaftOeffnen(QString::fromLocal8Bit(datei));
    }
    return app.exec();
}
