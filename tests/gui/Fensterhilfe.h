#pragma once

#include "engines/kug/KUG_Satz.h"
#include "engines/lohnsteuer/Nettolohn.h"
#include "settings/Steuereinstellungen.h"
#include "zahltext/Zahltext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cstdint>
#include <string>

// Shared by the window tests: finding controls by their names, acting as a user would, and
// the figures the engines give for a calculation.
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

// What the main window's result fields show after a calculation.
struct Ergebnis {
    QString BME_OUT_2, KUG_OUT, VOLL_NETTO, ETV_NETTO, Ueberweisung, NETTOVERLUST;
};

inline Ergebnis angezeigt(const QObject& form) {
    const auto text = [&](const char* name) { return kind<QLineEdit>(form, name)->text(); };
    return {text("txt_BME_OUT_2"), text("txt_KUG_OUT"),      text("txt_VOLL_NETTO"),
            text("txt_ETV_NETTO"), text("txt_Ueberweisung"), text("txt_NETTOVERLUST")};
}

// The allowance from the engine: the full and the uncut reduced gross, each share cut before
// the difference.
inline std::string kugAusDerEngine(const std::string& brutto,
                                   const std::string& reduziertUngekuerzt,
                                   const brivano::Steuereinstellungen& e, bool ost) {
    using namespace brivano;
    const auto satz = [&](const std::string& text) {
        return textZuZahl(KUERZEN(zahlZuText(KUG_Satz(text, e, ost))));
    };
    return KUERZEN(zahlZuText(satz(brutto) - satz(reduziertUngekuerzt)));
}

// The fields from the engines themselves; the net pays from the whole-euro grosses.
inline Ergebnis ausDenEngines(const std::string& brutto, const std::string& reduziertUngekuerzt,
                              std::int16_t reduziertGanz, const brivano::Steuereinstellungen& e,
                              bool ost) {
    using namespace brivano;
    const std::string kug = kugAusDerEngine(brutto, reduziertUngekuerzt, e, ost);
    Abgaben a;
    const std::string voll = zahlZuText(Nettolohn(textZuGanzzahl(brutto), e, ost, a));
    const double nettoReduziert = Nettolohn(reduziertGanz, e, ost, a);
    const std::string ueberweisung = zahlZuText(textZuZahl(kug) + nettoReduziert);
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    return {q(KUERZEN(reduziertUngekuerzt)),
            q(kug),
            q(voll),
            q(zahlZuText(nettoReduziert)),
            q(ueberweisung),
            q(KUERZEN(zahlZuText(textZuZahl(voll) - textZuZahl(ueberweisung))))};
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
