#pragma once

#include "berechnung/Details.h"

#include <QChart>
#include <QString>
#include <QValueAxis>

#include <vector>

class QLineSeries;
class QScatterSeries;

namespace brivano {

// The series over every hours cut as a chart: the amount paid out, the net pay for the hours
// worked and the allowance, with the full net pay as a reference line and the current cut
// marked. Hovering a line shows the figures of the nearest cut. The window and the sheet each
// hold one.
class Verlaufsdiagramm : public QChart {
    Q_OBJECT
public:
    Verlaufsdiagramm();

    // Replaces every point by those of `details`; cuts whose calculation stopped are left out.
    void zeigen(const Details& details);

    // The width the legend needs to name every line in full in one row.
    int legendenbreite() const;

    // The figures of one cut as the hover shows them, one line each.
    static QString punkttext(const Verlaufspunkt& punkt);

    // The figures of the cut under the mouse as the hover shows them; empty while the mouse is
    // on no line.
    const QString& hinweis() const { return hinweis_; }

    QLineSeries* ueberweisung() const { return ueberweisung_; }
    QLineSeries* netto() const { return netto_; }
    QLineSeries* kug() const { return kug_; }
    QLineSeries* vollesNetto() const { return vollesNetto_; }
    QScatterSeries* marke() const { return marke_; }
    QValueAxis* euro() const { return euro_; }

    // Shows `text` as the tooltip at `ort` over `ansicht` until the mouse moves on: Qt would
    // take a long tooltip away after some seconds while the mouse still rests on the line.
    static void hinweisZeigen(const QPoint& ort, const QString& text, QWidget* ansicht = nullptr);

private:
    void beruehrt(const QPointF& punkt, bool drauf);

    QLineSeries* ueberweisung_;
    QLineSeries* netto_;
    QLineSeries* kug_;
    QLineSeries* vollesNetto_;
    QScatterSeries* marke_;
    QValueAxis* stunden_;
    QValueAxis* euro_;
    std::vector<Verlaufspunkt> verlauf_;
    QString hinweis_;
};

} // namespace brivano
