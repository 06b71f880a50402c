/*
 * Sorts the command line of the window program in two passes around the construction of
 * QApplication. The first pass answers the help and version options and yields an exit code, or
 * nothing when the window should start. The second pass picks out the files and must see the
 * arguments only after Qt has removed its own: before that, the value in "-stylesheet
 * groesser.qss" would count as a file.
 */
#include "Aufruf.h"

#include "fensterhilfen/Version.h"

namespace brivano {

std::string fensterHilfetext() {
    return R"(Aufruf:
  brivano [QT-OPTIONEN] [DATEI …]
  brivano --help | --version

Öffnet das Fenster des Rechners für das Kurzarbeitergeld nach den Regeln von 2009 (vor
Konjunkturpaket 2). "Beispiel speichern" hängt das Beispiel an KUG.txt und ABGABEN.txt an, im
Ordner des Programms, wenn es nicht installiert ist und dort schreiben darf, sonst im Ordner
"Brivano" im Dokumentenordner. Dieselbe Rechnung auf der Befehlszeile rechnet
brivano-rechner.

Ohne Desktop rechnet dieselbe Rechnung im Browser: /usr/share/brivano/seite/index.html (wo das
Paket die Seite enthält; gebaut mit cmake --preset web) im Browser öffnen, auch als Datei, oder
den Ordner auf einen Webserver legen. Die Seite rechnet ohne Netz, Beispiele bleiben im Browser.

Optionen:
  --help, -h
      diese Hilfe
  --version
      Name und Version des Programms
  --
      beendet die Optionen
  QT-OPTIONEN
      die Optionen jedes Qt-Programms, etwa -stylesheet DATEI oder -platform offscreen
  DATEI
      eine Liste der Beschäftigten (.xlsx, .ods, .csv oder die TAB-Datei von brivano-rechner
      --stapel), die das Fenster "Belegschaft" neben dem Hauptfenster öffnet und rechnet

Beispiele:
  brivano
      öffnet das Fenster
  brivano Kurzarbeit-März.xlsx
      öffnet das Fenster und die Belegschaft der Tabelle
  brivano -stylesheet groesser.qss
      alle Fenster in der Schrift, die groesser.qss festlegt, etwa mit der Zeile
      "QWidget { font-size: 11pt; }"
)";
}

// The first match in order decides, so "--version --help" prints only the version. Arguments are
// compared whole, and unknown ones are passed over without a message.
std::optional<int> aufrufBeantworten(std::span<const std::string_view> argumente,
                                     std::ostream& aus) {
    for (const std::string_view argument : argumente) {
        if (argument == "--") {
            // In "-- --help" the second argument is a file name, which belegschaftsdateien returns
            // later.
            break;
        }
        if (argument == "--version") {
            aus << "brivano " << version::Major << '.' << version::Minor << '.' << version::Revision
                << '\n';
            // Flushing here brings a failed write to light while the exit code can still report it
            // as 1.
            return aus.flush() ? 0 : 1;
        }
        if (argument == "--help" || argument == "-h") {
            aus << fensterHilfetext();
            return aus.flush() ? 0 : 1;
        }
    }
    return std::nullopt;
}

// Keeps the order given: "a.ods -x -- -b.csv" yields "a.ods" and "-b.csv".
std::vector<std::string> belegschaftsdateien(std::span<const std::string_view> argumente) {
    std::vector<std::string> dateien;
    bool optionen = true;
    for (const std::string_view argument : argumente) {
        // Only the first "--" is dropped; a second one counts as a file, as does an empty
        // argument.
        if (optionen && argument == "--") {
            optionen = false;
        } else if (!optionen || !argument.starts_with('-')) {
            dateien.emplace_back(argument);
        }
    }
    return dateien;
}

} // namespace brivano
