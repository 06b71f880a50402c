#pragma once

#include "frmBelegschaft.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace brivano {

// Which file "Belegschaft…" opens: a seam, so that the tests answer without a dialog.
class Dateiwahl {
public:
    virtual ~Dateiwahl() = default;
    // The chosen file, empty when the user cancels.
    virtual QString belegschaftWaehlen(QWidget* parent) = 0;
};

// The file dialog for .xlsx, .ods, .csv, .tsv and .txt.
class Fensterdateiwahl : public Dateiwahl {
public:
    QString belegschaftWaehlen(QWidget* parent) override;
};

// The main window's handle on its "Belegschaft" windows: one per open file, none blocking the
// main window. A row's example goes to `uebernehmen`.
class Belegschaftsfenster {
public:
    Belegschaftsfenster(QWidget* hauptfenster,
                        std::function<void(const Beispieleingabe&)> uebernehmen)
        : hauptfenster_(hauptfenster), uebernehmen_(std::move(uebernehmen)),
          wahl_(std::make_unique<Fensterdateiwahl>()) {}
    ~Belegschaftsfenster();
    Belegschaftsfenster(const Belegschaftsfenster&) = delete;
    Belegschaftsfenster& operator=(const Belegschaftsfenster&) = delete;

    // Asks for a file and opens it.
    void waehlen();
    // Opens the window of `pfad`, or brings the one open on that file to the front.
    frmBelegschaft* oeffnen(const QString& pfad);

    void dateiwahl(std::unique_ptr<Dateiwahl> wahl) { wahl_ = std::move(wahl); }
    // The open windows.
    std::vector<frmBelegschaft*> offene() const;

private:
    QWidget* hauptfenster_;
    std::function<void(const Beispieleingabe&)> uebernehmen_;
    std::unique_ptr<Dateiwahl> wahl_;
    std::map<QString, QPointer<frmBelegschaft>> offen_; // by the file's canonical path
};

} // namespace brivano
