#pragma once

#include "Fensterhilfe.h"

#include "app/Form1.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QTest>

#include <memory>

// What the tests of the main window share: a main window built anew for each test, as the
// program builds it at start, and its controls by name. Each test class holds its own
// Modalwaechter.
class Hauptfenstertest : public QObject {
protected:
    std::unique_ptr<brivano::Form1> form;

    // Builds and shows a new main window; false when it does not appear.
    [[nodiscard]] bool hauptfensterZeigen() {
        form = std::make_unique<brivano::Form1>();
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }

    QLineEdit* feld(const char* name) { return fensterhilfe::kind<QLineEdit>(*form, name); }
    QComboBox* stundenliste() { return fensterhilfe::kind<QComboBox>(*form, "cmb_Stundendelta"); }
    void waehleStunden(const QString& text) {
        stundenliste()->setCurrentIndex(stundenliste()->findText(text));
    }
    QWidget& dialog() { return fensterhilfe::fensterNamens("frm_Steuerdialog"); }
    // A click on the settings picture, as a user opens the dialog.
    void dialogOeffnen() {
        QTest::mouseClick(fensterhilfe::kind<QLabel>(*form, "Image1"), Qt::LeftButton);
    }
};
