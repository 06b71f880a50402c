/*
 * Composes the sheet as rich text and paints it with the chart onto a single page. blattText
 * strings together sections made by the helpers above it, which read the Detailstand and return
 * pieces of HTML. blattZeichnen lays that text out for the device, searches for a scale at which
 * text and chart fit the page together, and then draws the text and, right below it, the chart
 * with the same painter. Texts from the data are escaped on their way into the markup, either by
 * the table builders or where they are inserted.
 */
#include "Blatt.h"

#include "Verlaufsdiagramm.h"
#include "fensterhilfen/Bildschirmtext.h"
#include "fensterhilfen/Programmangaben.h"
#include "zahltext/Anzeigetext.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace brivano {

namespace {

// Escaping makes a "<" or "&" in a text appear as that character instead of being read as markup.
// The result must not be escaped a second time, or "&" would print as "&amp;".
QString html(const std::string& utf8) {
    return qtText(utf8).toHtmlEscaped();
}

QString html(const QString& text) {
    return text.toHtmlEscaped();
}

QString jaNein(bool wert) {
    return wert ? QStringLiteral("ja") : QStringLiteral("nein");
}

// A two-column table of captions and values.
QString liste(const std::vector<std::pair<QString, QString>>& zeilen) {
    QString t = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    for (const auto& [titel, wert] : zeilen) {
        // Both texts go in with one call of arg, so a "%2" inside a caption is not taken for the
        // place of the value. The empty middle cell is the gap between the columns.
        t += QStringLiteral("<tr><td style=\"white-space:nowrap\">%1</td><td "
                            "width=\"12\"></td><td>%2</td></tr>")
                 .arg(html(titel), html(wert));
    }
    return t + QStringLiteral("</table>");
}

// The text goes in unescaped; the callers here pass fixed headings without markup characters.
QString ueberschrift(const QString& text) {
    return QStringLiteral("<h3 style=\"margin-top:10px; margin-bottom:3px\">%1</h3>").arg(text);
}

QString eingaben(const Detailstand& s) {
    const Details& d = s.details;
    return liste({
        {QStringLiteral("Bruttomonatsentgelt"),
         qtText(s.rechnung.Bruttomonatsentgelt).trimmed() + QStringLiteral(" €")},
        {QStringLiteral("Regelarbeitszeit"), QStringLiteral("%1 Stunden").arg(d.Regelarbeitszeit)},
        {QStringLiteral("Stundenreduktion"), QStringLiteral("%1 Stunden (%2 Stunden gearbeitet)")
                                                 .arg(d.Stundenreduktion)
                                                 .arg(d.Reststunden)},
        {QStringLiteral("Beitragsbemessungsgrenze"),
         s.BBGZ_Ost ? QStringLiteral("Ost = 4550€") : QStringLiteral("West = 5400€")},
    });
}

// The settings under the settings dialog's captions.
QString einstellungen(const Steuereinstellungen& e) {
    // The monthly contribution appears only with private insurance, as in "privat versichert, 250
    // € im Monat"; under statutory insurance the field is left out.
    return liste({
        {QStringLiteral("Steuerklasse"), qtText(e.Steuerklasse)},
        {QStringLiteral("Kinderfreibetrag"), qtText(e.Kindfrei)},
        {QStringLiteral("Kirchensteuer in %"), qtText(e.Kirche)},
        {QStringLiteral("Lohnsteuertabelle"),
         e.LSTTAB == 0 ? QStringLiteral("allgemeine Tabelle") : QStringLiteral("besondereTabelle")},
        {QStringLiteral("Krankenkassenbeitrag"),
         e.KV ? QStringLiteral("Gesetzlich versichert")
              : QStringLiteral("privat versichert, %1 € im Monat").arg(qtText(e.KV_Beitrag))},
        {QStringLiteral("Eingetragener Freibetrag"), qtText(e.Freibetrag)},
        {QStringLiteral("aktuelle Einmalzahlung"), qtText(e.Einmal)},
        {QStringLiteral("bisherige Einmalzahlungen"), qtText(e.Summe_Einmal)},
        {QStringLiteral("über 23 Jahre alt"), jaNein(e.Pflegezu)},
        {QStringLiteral("Sonderregel Pflegebeitrag Sachsen"), jaNein(e.Sachsen)},
    });
}

// The six results under the main window's captions.
QString ergebnisse(const Detailstand& s) {
    // The captions carry the hours: with 40 regular hours and 35 left, the two net rows read
    // "Netto für 35 Stunden" and "Netto für 40 Stunden". The values are passed unescaped because
    // liste escapes them.
    const Ergebnisfelder& f = s.rechnung.felder;
    const int M = s.details.Reststunden;
    const int N = s.details.Regelarbeitszeit;
    return liste({
        {QStringLiteral("Brutto für %1 Stunden").arg(M), qtText(alsBetrag(f.BME_OUT_2))},
        {QStringLiteral("KUG (Nettobetrag)"), qtText(alsBetrag(f.KUG_OUT))},
        {QStringLiteral("Netto für %1 Stunden").arg(M), qtText(alsBetrag(f.ETV_NETTO))},
        {QStringLiteral("Netto für %1 Stunden").arg(N), qtText(alsBetrag(f.VOLL_NETTO))},
        {QStringLiteral("Überweisungsbetrag"), qtText(alsBetrag(f.Ueberweisung))},
        {QStringLiteral("Nettoeinbuße"), qtText(alsBetrag(f.NETTOVERLUST))},
    });
}

QString abgabentabelle(const Details& d) {
    // The widths are meant for the captions and three columns of figures: 34 + 3 × 22 = 100. The
    // rows below write exactly three figures, so another entry in `spalten` would need another
    // cell there and new widths.
    QString t = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">"
                               "<tr><th width=\"34%\"></th>");
    for (const std::string& spalte : d.spalten) {
        t += QStringLiteral("<th width=\"22%\" align=\"right\">%1</th>").arg(html(spalte));
    }
    t += QStringLiteral("</tr>");
    for (const Abgabenzeile& z : d.abgaben) {
        // A pattern rather than a finished cell: arg returns a new string and leaves `zelle` as it
        // is, so it serves all three figures. Only the figures of a sum row turn bold, not its
        // caption.
        const QString zelle = z.summe ? QStringLiteral("<td align=\"right\"><b>%1</b></td>")
                                      : QStringLiteral("<td align=\"right\">%1</td>");
        t += QStringLiteral("<tr><td>%1</td>").arg(html(z.titel)) +
             zelle.arg(html(alsBetrag(z.voll))) + zelle.arg(html(alsBetrag(z.reduziert))) +
             zelle.arg(html(alsBetrag(z.differenz))) + QStringLiteral("</tr>");
    }
    return t + QStringLiteral("</table>");
}

QString leistung(const Details& d) {
    std::vector<std::pair<QString, QString>> zeilen;
    for (const Leistungszeile& z : d.leistung) {
        // qtText and not html, since liste does the escaping.
        zeilen.emplace_back(qtText(z.titel), qtText(alsBetrag(z.wert)));
    }
    return liste(zeilen);
}

// A table of figures under column captions; a row that could not be calculated shows its
// cause across the figures.
struct Blattzeile {
    QString titel;
    bool vollstaendig;
    std::string abbruch;
    // Raw number texts in the order of the column captions; zahlentabelle turns them into amounts.
    std::vector<std::string> werte;
    bool fett;
};

// `spalten` names the figures only; the column of row titles gets an empty header cell. Each
// complete row must bring as many values as there are captions, because nothing here evens them
// out.
QString zahlentabelle(const QStringList& spalten, const std::vector<Blattzeile>& zeilen) {
    QString t =
        QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" width=\"100%\"><tr><th></th>");
    for (const QString& spalte : spalten) {
        t += QStringLiteral("<th align=\"right\">%1</th>").arg(html(spalte));
    }
    t += QStringLiteral("</tr>");
    for (const Blattzeile& z : zeilen) {
        const QString muster = z.fett ? QStringLiteral("<b>%1</b>") : QStringLiteral("%1");
        t += QStringLiteral("<tr><td>%1</td>").arg(muster.arg(html(z.titel)));
        // The cause spans as many columns as there are captions, five for the tax classes, so the
        // row stays as wide as the others.
        if (!z.vollstaendig) {
            t += QStringLiteral("<td colspan=\"%1\">%2</td>")
                     .arg(spalten.size())
                     .arg(muster.arg(html(z.abbruch)));
        }
        // The first condition keeps an incomplete row from adding figures behind its cause.
        for (std::size_t i = 0; z.vollstaendig && i < z.werte.size(); ++i) {
            t += QStringLiteral("<td align=\"right\">%1</td>")
                     .arg(muster.arg(html(alsBetrag(z.werte[i]))));
        }
        t += QStringLiteral("</tr>");
    }
    return t + QStringLiteral("</table>");
}

// One column per choice of classes and the figures as rows, as in the window: seven figures
// side by side would break their headers mid-word on the page. A choice that could not be
// calculated shows its cause in its column.
QString paartabelle(const std::vector<Paarzeile>& paare) {
    // The order must match `werte` below, as one index picks both caption and figure. The captions
    // hold umlauts, hence the conversion from UTF-8.
    const char* titel[] = {"KUG (Nettobetrag)",      "Lohnsteuer",     "Überweisungsbetrag",
                           "Lohnsteuer Ehegatte",    "Netto Ehegatte", "Haushalt",
                           "Abstand zur besten Wahl"};
    QString t = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">"
                               "<tr><th width=\"34%\"></th>");
    for (const Paarzeile& p : paare) {
        t += QStringLiteral("<th width=\"22%\" align=\"right\">%1</th>").arg(html(p.titel));
    }
    t += QStringLiteral("</tr>");
    for (std::size_t i = 0; i < std::size(titel); ++i) {
        // Index 5 is "Haushalt", the row set in bold; it moves if a caption is inserted before it.
        const bool haushalt = i == 5;
        const QString muster = haushalt ? QStringLiteral("<b>%1</b>") : QStringLiteral("%1");
        t += QStringLiteral("<tr><td>%1</td>").arg(muster.arg(html(QString::fromUtf8(titel[i]))));
        for (const Paarzeile& p : paare) {
            const std::string* werte[] = {
                &p.KUG,           &p.Lohnsteuer, &p.Ueberweisung, &p.LohnsteuerEhegatte,
                &p.NettoEhegatte, &p.Haushalt,   &p.Abstand};
            // The cause stands in the first row only and the rest of the column stays blank. That
            // holds even for figures that were reached, such as the employee's KUG when only the
            // spouse's run failed.
            const QString zelle = p.vollstaendig ? html(alsBetrag(*werte[i]))
                                  : i == 0       ? html(p.abbruch)
                                                 : QString();
            t += QStringLiteral("<td align=\"right\">%1</td>").arg(muster.arg(zelle));
        }
        t += QStringLiteral("</tr>");
    }
    return t + QStringLiteral("</table>");
}

QString steuerklassen(const Detailstand& s) {
    const Klassenvergleich& v = s.klassen;
    std::vector<Blattzeile> klassen;
    for (const Klassenzeile& k : v.klassen) {
        const bool aktuell = k.eingestellt;
        const Ergebnisfelder& f = k.felder;
        // The figures follow the captions passed to zahlentabelle below; changing one order means
        // changing the other. The class of the settings is both tagged and bold; with none chosen,
        // no row stands out.
        klassen.push_back(
            {qtText(k.titel) + (aktuell ? QStringLiteral(" (eingestellt)") : QString()),
             k.vollstaendig,
             k.abbruch,
             {f.KUG_OUT, f.ETV_NETTO, f.Ueberweisung, f.VOLL_NETTO, f.NETTOVERLUST},
             aktuell});
    }
    QString t = zahlentabelle({QStringLiteral("KUG (Nettobetrag)"),
                               QStringLiteral("Netto für %1 Stunden").arg(v.Reststunden),
                               QStringLiteral("Überweisungsbetrag"),
                               QStringLiteral("Netto für %1 Stunden").arg(v.Regelarbeitszeit),
                               QStringLiteral("Nettoeinbuße")},
                              klassen);
    t += QStringLiteral("<p>Für das KUG zählt die Steuerklasse auf der Lohnsteuerkarte im Monat. "
                        "Der Vergleich zeigt Beträge, keine Empfehlung.</p>");
    if (v.paare.empty()) {
        return t;
    }
    // An empty church-tax rate of the spouse shows the employee's, the same rule by which
    // ehegatteneinstellungen calculates.
    t += QStringLiteral("<p>Ehepaar: Bruttomonatsentgelt Ehegatte %1 €, Kirchensteuer Ehegatte "
                        "%2 %</p>")
             .arg(html(qtText(s.ehegatte.Bruttomonatsentgelt).trimmed()),
                  html(s.ehegatte.Kirche.empty() ? s.einstellungen.Kirche : s.ehegatte.Kirche));
    t += paartabelle(v.paare);
    t += QStringLiteral("<p>Das KUG bleibt; die Lohnsteuer beider wird in der Veranlagung zur "
                        "Einkommensteuer ausgeglichen.</p>");
    return t;
}

} // namespace

QString blattText(const Detailstand& s, const QDate& datum) {
    const Details& d = s.details;
    QString t = QStringLiteral("<h2 style=\"margin-bottom:2px\">Kurzarbeitergeld: "
                               "Beispielrechnung</h2>");
    t += QStringLiteral("<p style=\"margin-top:0px\">Stand: %1 &nbsp;·&nbsp; Regeln 2009 vor "
                        "Konjunkturpaket 2 &nbsp;·&nbsp; berechnet mit %2 %3</p>")
             .arg(datum.toString(QStringLiteral("dd.MM.yyyy")), html(programmtitel()),
                  html(programmversion()));
    // The cause is put ahead of the tables, which still follow, so the inputs that led to it
    // remain on the sheet.
    if (!d.abbruch.empty()) {
        t += QStringLiteral("<p style=\"color:#b00000\"><b>%1</b></p>").arg(html(d.abbruch));
    }
    // An outer table sets inputs and results beside the settings, so this part is as tall as the
    // taller side and not as both together.
    t += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\" width=\"100%\"><tr>"
                        "<td width=\"50%\" valign=\"top\">") +
         ueberschrift(QStringLiteral("Eingaben")) + eingaben(s) +
         ueberschrift(QStringLiteral("Ergebnis")) + ergebnisse(s) +
         QStringLiteral("</td><td width=\"24\"></td><td width=\"50%\" valign=\"top\">") +
         ueberschrift(QStringLiteral("Steuereinstellungen")) + einstellungen(s.einstellungen) +
         QStringLiteral("</td></tr></table>");
    t += ueberschrift(QStringLiteral("Abgaben beider Lohnsteuerläufe")) + abgabentabelle(d);
    t += ueberschrift(QStringLiteral("Kurzarbeitergeld")) + leistung(d);
    t += ueberschrift(QStringLiteral("Steuerklassen")) + steuerklassen(s);
    // The last heading has nothing below it in the text: blattZeichnen paints the chart there.
    t += ueberschrift(QStringLiteral("Verlauf über die Stundenreduktion"));
    return t;
}

bool blattZeichnen(QPagedPaintDevice& geraet, const Detailstand& stand, const QDate& datum) {
    // The same margins on paper and in the PDF, not the printer's narrow ones.
    geraet.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPainter maler;
    if (!maler.begin(&geraet)) {
        return false;
    }
    // Read after the margins are set, so this is the area inside them, in pixels of the device's
    // logical resolution, the unit of the layout below.
    const QSizeF seite = geraet.pageLayout().paintRectPixels(geraet.logicalDpiX()).size();

    QTextDocument text;
    // Fonts are measured for the device, not the screen. At 1200 dpi, 9 points are 150 pixels;
    // laid out for a screen of 96 dpi they would be 12 and the text tiny on the page.
    text.documentLayout()->setPaintDevice(&geraet);
    // The page already has its margins; the document's own would be added to them.
    text.setDocumentMargin(0);
    QFont schrift = text.defaultFont();
    schrift.setPointSizeF(9);
    text.setDefaultFont(schrift);
    text.setHtml(blattText(stand, datum));

    // The chart is laid out as on a screen of this size, then scaled onto the page.
    const QSizeF diagrammFlaeche(720, 330);
    // A sheet taller than the page is scaled down to it; it is laid out as much wider, so that
    // scaled it fills the page's width rather than leaving a strip empty. Its height shrinks as
    // its width grows, so the scale is worked out again until it holds.
    double breite = seite.width();
    double massstab = 1;
    double textHoehe = 0;
    double diagrammHoehe = 0;
    // On a page of 1000 by 1400, a text 1200 tall and a chart of 458 need a scale of 0.844, so the
    // width becomes 1185. If the text then takes 1050 and the chart 543, 0.879 would do; that is
    // no smaller than 0.844, so the search ends. A sheet that fits at once leaves in the first
    // pass with scale 1.
    for (int versuch = 0; versuch < 8; ++versuch) {
        text.setTextWidth(breite);
        textHoehe = text.size().height();
        diagrammHoehe = breite * diagrammFlaeche.height() / diagrammFlaeche.width();
        const double noetig = std::min(1.0, seite.height() / (textHoehe + diagrammHoehe));
        if (noetig >= massstab) {
            break;
        }
        massstab = noetig;
        breite = seite.width() / massstab;
    }
    // From here on coordinates are those of the layout; `breite` times the scale is the page's
    // width again.
    maler.scale(massstab, massstab);
    text.drawContents(&maler);

    QGraphicsScene szene;
    auto* diagramm = new Verlaufsdiagramm;
    // The scene takes ownership of the chart and deletes it when it goes out of scope.
    szene.addItem(diagramm);
    diagramm->zeigen(stand.details);
    diagramm->setGeometry(QRectF(QPointF(0, 0), diagrammFlaeche));
    // The layout would otherwise wait for the event loop, which does not run before the chart is
    // rendered below.
    diagramm->layout()->activate();
    // The target starts where the text ends and has the proportions of the source, so the chart
    // fills it without distortion.
    szene.render(&maler, QRectF(0, textHoehe, breite, diagrammHoehe),
                 QRectF(QPointF(0, 0), diagrammFlaeche));
    return maler.end();
}

// The gross goes in as typed, only trimmed: "2500,50" with a cut of 5 gives "KUG-Beispiel 2500,50
// Euro 5 Stunden.pdf".
QString pdfVorschlag(const Detailstand& stand) {
    return QStringLiteral("KUG-Beispiel %1 Euro %2 Stunden.pdf")
        .arg(qtText(stand.rechnung.Bruttomonatsentgelt).trimmed())
        .arg(stand.details.Stundenreduktion);
}

} // namespace brivano
