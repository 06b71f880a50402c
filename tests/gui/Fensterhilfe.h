#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMetaType>
#include <QSet>
#include <QStringList>
#include <QTest>

// Shared by the window tests: finding controls by their names, acting as a user would, and
// comparing the result fields with the figures a calculation must show.
namespace fensterhilfe {

template <class T> T* kind(const QObject& fenster, const char* name) {
    T* gefunden = fenster.findChild<T*>(QString::fromLatin1(name));
    if (gefunden == nullptr) {
        qFatal("control %s not found", name);
    }
    return gefunden;
}

// The settings dialog has no parent window; it is found among the top-level windows.
inline QWidget& fensterNamens(const char* name) {
    for (QWidget* fenster : QApplication::topLevelWidgets()) {
        if (fenster->objectName() == QLatin1String(name)) {
            return *fenster;
        }
    }
    qFatal("window %s not found", name);
}

// Clicks an option or a check box on its indicator, where a user clicks it.
inline void klicke(QAbstractButton* knopf) {
    QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(6, knopf->height() / 2));
}

// Replaces the whole text of a field by typing, one key at a time.
inline void tippe(QLineEdit* feld, const QString& text) {
    feld->selectAll();
    QTest::keyClicks(feld, text);
}

// The names of the controls the focus visits on `schritte` presses of Tab, or of Shift+Tab.
inline QStringList tabFolge(int schritte, bool rueckwaerts = false) {
    QStringList namen;
    for (int i = 0; i < schritte; ++i) {
        QWidget* jetzt = QApplication::focusWidget();
        if (jetzt == nullptr) {
            namen << QStringLiteral("(no focus)");
            break;
        }
        QTest::keyClick(jetzt, Qt::Key_Tab, rueckwaerts ? Qt::ShiftModifier : Qt::NoModifier);
        namen << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                              : QStringLiteral("(no focus)"));
    }
    return namen;
}

// The controls of a window that a user can reach with the keyboard: those that are enabled,
// shown and take the focus; of an option group only its selected option, since the arrow
// keys move inside the group.
inline QSet<QString> erreichbar(const QWidget& fenster) {
    QSet<QString> namen;
    for (const QWidget* w : fenster.findChildren<QWidget*>()) {
        const auto* knopf = qobject_cast<const QAbstractButton*>(w);
        const bool abgewaehlt =
            knopf && knopf->group() && knopf->group()->exclusive() && !knopf->isChecked();
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) &&
            w->isVisibleTo(&fenster) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus &&
            !abgewaehlt) {
            namen << w->objectName();
        }
    }
    return namen;
}

// What the main window's result fields show after a calculation.
struct Ergebnis {
    QString BME_OUT_2, KUG_OUT, VOLL_NETTO, ETV_NETTO, Ueberweisung, NETTOVERLUST;
};

inline Ergebnis angezeigt(const QObject& form) {
    const auto text = [&](const char* name) { return kind<QLineEdit>(form, name)->text(); };
    return {text("txt_BME_OUT_2"), text("txt_KUG_OUT"),      text("txt_VOLL_NETTO"),
            text("txt_ETV_NETTO"), text("txt_Ueberweisung"), text("txt_NETTOVERLUST")};
}

inline void vergleiche(const Ergebnis& ist, const Ergebnis& soll) {
    QCOMPARE(ist.BME_OUT_2, soll.BME_OUT_2);
    QCOMPARE(ist.KUG_OUT, soll.KUG_OUT);
    QCOMPARE(ist.VOLL_NETTO, soll.VOLL_NETTO);
    QCOMPARE(ist.ETV_NETTO, soll.ETV_NETTO);
    QCOMPARE(ist.Ueberweisung, soll.Ueberweisung);
    QCOMPARE(ist.NETTOVERLUST, soll.NETTOVERLUST);
}

} // namespace fensterhilfe

Q_DECLARE_METATYPE(fensterhilfe::Ergebnis)
