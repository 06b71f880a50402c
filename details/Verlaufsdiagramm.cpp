/*
 * Draws the pay figures over the hours cut as four lines with a marker series, and explains the
 * point under the mouse in a tooltip. The constructor builds series, axes and legend once; zeigen
 * then only exchanges points and, where needed, captions and ranges. It also keeps a copy of the
 * points, in which beruehrt looks up the cut nearest to the mouse. The text found there stays in
 * hinweis_ while a line is hovered, so that the window can show it again in place of the view's
 * own tooltip.
 */
#include "Verlaufsdiagramm.h"

#include "Achse.h"
#include "fensterhilfen/Bildschirmtext.h"
#include "zahltext/Anzeigetext.h"

#include <QCursor>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace brivano {

namespace {

// The decimals that the labels of an axis in steps of `schritt` need: none for whole steps.
int nachkommastellen(double schritt) {
    // Counts how often the step must be multiplied by ten to become whole, three times at most:
    // 200 gives 0, 2.5 gives 1 and 0.25 gives 2. The tolerance absorbs the rounding error of
    // binary fractions.
    int stellen = 0;
    while (stellen < 3 && std::fabs(schritt - std::round(schritt)) > 1e-9) {
        schritt *= 10;
        ++stellen;
    }
    return stellen;
}

// The chart is the parent and so deletes the series. Adding it here means that the order in which
// the members are initialised is also the order of the lines in the chart.
QLineSeries* linie(QChart& chart, const QString& name) {
    auto* serie = new QLineSeries(&chart);
    serie->setName(name);
    chart.addSeries(serie);
    return serie;
}

} // namespace

Verlaufsdiagramm::Verlaufsdiagramm()
    : ueberweisung_(linie(*this, QStringLiteral("Überweisungsbetrag"))),
      netto_(linie(*this, QStringLiteral("Netto für gearbeitete Stunden"))),
      kug_(linie(*this, QStringLiteral("KUG (Nettobetrag)"))),
      vollesNetto_(linie(*this, QStringLiteral("Netto ohne Kurzarbeit"))),
      marke_(new QScatterSeries(this)), stunden_(new QValueAxis(this)),
      euro_(new QValueAxis(this)) {
    QPen gestrichelt = vollesNetto_->pen();
    gestrichelt.setStyle(Qt::DashLine);
    gestrichelt.setColor(Qt::darkGray);
    vollesNetto_->setPen(gestrichelt);
    QPen breit = ueberweisung_->pen();
    breit.setWidthF(2.5);
    ueberweisung_->setPen(breit);
    marke_->setName(QStringLiteral("gewählte Stundenreduktion"));
    marke_->setMarkerSize(9);
    addSeries(marke_);

    stunden_->setTitleText(QStringLiteral("Stundenreduktion in Stunden je Woche"));
    stunden_->setLabelFormat(QStringLiteral("%d"));
    euro_->setTitleText(QStringLiteral("Euro im Monat"));
    euro_->setLabelFormat(QStringLiteral("%.0f"));
    addAxis(stunden_, Qt::AlignBottom);
    addAxis(euro_, Qt::AlignLeft);
    // A series can be attached only to an axis the chart already holds, and only once it is in the
    // chart itself, so this follows every addSeries and addAxis.
    for (QAbstractSeries* serie : series()) {
        serie->attachAxis(stunden_);
        serie->attachAxis(euro_);
    }
    for (QLineSeries* serie : {ueberweisung_, netto_, kug_, vollesNetto_}) {
        connect(serie, &QLineSeries::hovered, this, &Verlaufsdiagramm::beruehrt);
    }
    legend()->setAlignment(Qt::AlignBottom);
    // The marked points explain themselves on the axis title; the legend keeps the four lines.
    for (QLegendMarker* eintrag : legend()->markers(marke_)) {
        eintrag->setVisible(false);
    }
    setMargins(QMargins(4, 4, 4, 4));
}

void Verlaufsdiagramm::zeigen(const Details& d) {
    // The copy includes the cuts whose calculation stopped; beruehrt checks for them itself.
    verlauf_ = d.verlauf;
    QList<QPointF> ueberweisung, netto, kug, voll, marke;
    // Both limits start at zero, so the range handed to schoeneAchse includes zero even if all
    // amounts are positive, and is 0 to 0 without any points.
    double unten = 0;
    double oben = 0;
    for (const Verlaufspunkt& p : d.verlauf) {
        if (!p.vollstaendig) {
            continue;
        }
        const double x = p.Stundenreduktion;
        const Ergebniswerte& v = p.werte;
        const double werte[] = {v.Ueberweisung, v.ETV_NETTO, v.KUG_OUT, v.VOLL_NETTO};
        ueberweisung.append({x, werte[0]});
        netto.append({x, werte[1]});
        kug.append({x, werte[2]});
        voll.append({x, werte[3]});
        // The full net pay gets no mark, being the reference line. If the chosen cut has no
        // complete calculation, `marke` stays empty and the old marks disappear.
        if (p.Stundenreduktion == d.Stundenreduktion) {
            marke = {{x, werte[0]}, {x, werte[1]}, {x, werte[2]}};
        }
        for (const double w : werte) {
            unten = std::min(unten, w);
            oben = std::max(oben, w);
        }
    }
    // replace exchanges all points of a series in one update, where clearing and appending would
    // notify the chart for each point.
    ueberweisung_->replace(ueberweisung);
    netto_->replace(netto);
    kug_->replace(kug);
    vollesNetto_->replace(voll);
    marke_->replace(marke);
    // Names, titles and ranges are set only when they change: each change lays out the whole
    // chart again, which would cost more than the rest of a keystroke.
    const QString name = QStringLiteral("Netto für %1 Stunden").arg(d.Regelarbeitszeit);
    if (vollesNetto_->name() != name) {
        vollesNetto_->setName(name);
    }
    const QString titel = QStringLiteral("Stundenreduktion in Stunden je Woche (gewählt: %1)")
                              .arg(d.Stundenreduktion);
    if (stunden_->titleText() != titel) {
        stunden_->setTitleText(titel);
    }
    if (stunden_->max() != d.Regelarbeitszeit) {
        stunden_->setRange(0, d.Regelarbeitszeit);
        // One tick every five hours, plus the one at zero: 40 hours give 40 / 5 + 1 = 9 ticks.
        stunden_->setTickCount(d.Regelarbeitszeit / 5 + 1);
    }
    const Achsteilung achse = schoeneAchse(unten, oben);
    if (achse.von != euro_->min() || achse.bis != euro_->max() ||
        achse.linien != euro_->tickCount()) {
        euro_->setRange(achse.von, achse.bis);
        euro_->setTickCount(achse.linien);
        // The precision is put into a printf format: a step of 0.5 turns it into "%.1f", a whole
        // step into "%.0f".
        euro_->setLabelFormat(QStringLiteral("%.%1f").arg(nachkommastellen(achse.schritt)));
    }
}

// Adds up the entries as they stand side by side. The hidden entry of the marker series takes no
// room, and the result changes with the hours named in the label of the full net pay.
int Verlaufsdiagramm::legendenbreite() const {
    const QFontMetrics masse(legend()->font());
    int breite = 0;
    for (const QLegendMarker* eintrag : legend()->markers()) {
        if (eintrag->isVisible()) {
            // The coloured box and the gaps around it take about three line heights.
            breite += masse.horizontalAdvance(eintrag->label()) + 3 * masse.height();
        }
    }
    return breite;
}

void Verlaufsdiagramm::hinweisZeigen(const QPoint& ort, const QString& text, QWidget* ansicht) {
    // An hour stands for "while the mouse rests": moving it off the line hides the tooltip.
    constexpr int eineStundeMs = 60 * 60 * 1000;
    QToolTip::showText(ort, text, ansicht, QRect(), eineStundeMs);
}

QString Verlaufsdiagramm::punkttext(const Verlaufspunkt& p) {
    const Ergebnisfelder& f = p.felder;
    // %2 occurs three times and a single arg call fills all of them. The amounts go in together
    // through one call, so a percent sign in one of them could not be taken for a placeholder.
    return QStringLiteral("Stundenreduktion %1 (%2 Stunden gearbeitet)\n"
                          "Brutto für %2 Stunden: %3\n"
                          "KUG (Nettobetrag): %4\n"
                          "Netto für %2 Stunden: %5\n"
                          "Überweisungsbetrag: %6\n"
                          "Nettoeinbuße: %7")
        .arg(p.Stundenreduktion)
        .arg(p.Reststunden)
        .arg(qtText(alsBetrag(f.BME_OUT_2)), qtText(alsBetrag(f.KUG_OUT)),
             qtText(alsBetrag(f.ETV_NETTO)), qtText(alsBetrag(f.Ueberweisung)),
             qtText(alsBetrag(f.NETTOVERLUST)));
}

void Verlaufsdiagramm::beruehrt(const QPointF& punkt, bool drauf) {
    // Cleared first, so that leaving a line or meeting a cut without figures leaves no old text
    // for the window's event filter to show.
    hinweis_.clear();
    if (!drauf) {
        QToolTip::hideText();
        return;
    }
    // The mouse is mostly between two cuts: with cuts at 12 and 13, an x of 12.4 picks 12. On a
    // tie the earlier entry wins, and an empty list yields end(), which is tested before the entry
    // is read.
    const auto naechster =
        std::min_element(verlauf_.begin(), verlauf_.end(), [&](const auto& a, const auto& b) {
            return std::fabs(a.Stundenreduktion - punkt.x()) <
                   std::fabs(b.Stundenreduktion - punkt.x());
        });
    if (naechster != verlauf_.end() && naechster->vollstaendig) {
        hinweis_ = punkttext(*naechster);
        hinweisZeigen(QCursor::pos(), hinweis_);
    }
}

} // namespace brivano
