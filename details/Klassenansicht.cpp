/*
 * Fills the two tables of the tax-class comparison from a Klassenvergleich: one has a row for each
 * class, the other is turned round, with a column for each choice of the couple.
 * klassentabellenEinrichten fixes the row and column counts that both fill functions rely on, and
 * these can then run again for every new comparison. A row or column without a complete
 * calculation becomes one spanned cell that holds the cause, and the span is taken back once
 * figures return.
 */
#include "Klassenansicht.h"

#include "Tabellenzellen.h"

#include "fensterhilfen/Bildschirmtext.h"
#include "zahltext/Anzeigetext.h"

#include <string>
#include <vector>

namespace brivano {

namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// One row of figures, or the cause across all cells of a row that was not calculated.
void zeileFuellen(QTableWidget& t, int zeile, bool vollstaendig, const std::string& abbruch,
                  const std::vector<std::string>& werte, bool fett) {
    const int spalten = t.columnCount();
    if (vollstaendig) {
        // Qt warns when a span of one cell is set where none exists, so this runs only if an
        // earlier cause left a span.
        if (t.columnSpan(zeile, 0) != 1) {
            t.setSpan(zeile, 0, 1, 1);
        }
        for (int s = 0; s < spalten; ++s) {
            zelle(t, zeile, s, qtText(alsBetrag(werte[static_cast<std::size_t>(s)])),
                  Qt::AlignRight, fett);
        }
        return;
    }
    // The cells the span will cover are emptied, or figures of an earlier calculation would stay
    // in them unseen.
    for (int s = 1; s < spalten; ++s) {
        zelle(t, zeile, s, QString(), Qt::AlignRight);
    }
    if (t.columnSpan(zeile, 0) != spalten) {
        t.setSpan(zeile, 0, 1, spalten);
    }
    zelle(t, zeile, 0, text(abbruch), Qt::AlignLeft, fett);
}

} // namespace

void klassentabellenEinrichten(QTableWidget& klassen, QTableWidget& paare) {
    klassen.setColumnCount(5);
    klassen.setRowCount(6);
    paare.setColumnCount(3);
    paare.setRowCount(7);
    // The counts must be set by now, as the fill functions loop over them; the default comparison
    // brings in the captions.
    klassentabelleFuellen(klassen, Klassenvergleich{});
    paartabelleFuellen(paare, Klassenvergleich{});
}

void klassentabelleFuellen(QTableWidget& t, const Klassenvergleich& v) {
    const QString rest = QString::number(v.Reststunden);
    const QString regel = QString::number(v.Regelarbeitszeit);
    // Captions in two lines, so that the columns fit the window's width.
    spaltentitel(t, 0, QStringLiteral("KUG\n(Nettobetrag)"));
    spaltentitel(t, 1, QStringLiteral("Netto für\n%1 Stunden").arg(rest));
    spaltentitel(t, 2, QStringLiteral("Überweisungs-\nbetrag"));
    spaltentitel(t, 3, QStringLiteral("Netto für\n%1 Stunden").arg(regel));
    spaltentitel(t, 4, QStringLiteral("Netto-\neinbuße"));
    for (int i = 0; i < 6; ++i) {
        const Klassenzeile& k = v.klassen[static_cast<std::size_t>(i)];
        const bool aktuell = k.eingestellt;
        zeilentitel(t, i,
                    aktuell ? text(k.titel) + QStringLiteral(" (eingestellt)") : text(k.titel),
                    aktuell);
        const Ergebnisfelder& f = k.felder;
        // The values stand in the order of the column captions, and zeileFuellen reads one for
        // each column: a further column needs a further value here.
        zeileFuellen(t, i, k.vollstaendig, k.abbruch,
                     {f.KUG_OUT, f.ETV_NETTO, f.Ueberweisung, f.VOLL_NETTO, f.NETTOVERLUST},
                     aktuell);
    }
}

// One column per choice of classes, the figures as rows: seven figures side by side would not
// fit the window's width.
void paartabelleFuellen(QTableWidget& t, const Klassenvergleich& v) {
    const char* titel[] = {"KUG (Nettobetrag)",      "Lohnsteuer",     "Überweisungsbetrag",
                           "Lohnsteuer Ehegatte",    "Netto Ehegatte", "Haushalt",
                           "Abstand zur besten Wahl"};
    const int zeilen = t.rowCount();
    // `titel` holds seven entries, so the table must not have more rows than that.
    for (int i = 0; i < zeilen; ++i) {
        zeilentitel(t, i, QString::fromUtf8(titel[i]), i == 5);
    }
    // The smaller of the two counts ends the loop; with no choices only the row captions are set.
    for (int s = 0; s < t.columnCount() && s < static_cast<int>(v.paare.size()); ++s) {
        const Paarzeile& p = v.paare[static_cast<std::size_t>(s)];
        spaltentitel(t, s, text(p.titel));
        if (!p.vollstaendig) {
            // The cause across the column.
            for (int i = 1; i < zeilen; ++i) {
                zelle(t, i, s, QString(), Qt::AlignRight);
            }
            if (t.rowSpan(0, s) != zeilen) {
                t.setSpan(0, s, zeilen, 1);
            }
            zelle(t, 0, s, text(p.abbruch), Qt::AlignLeft);
            continue;
        }
        if (t.rowSpan(0, s) != 1) {
            t.setSpan(0, s, 1, 1);
        }
        // Same order as `titel`, so that index 5, the bold row, is Haushalt in both.
        const std::string* werte[] = {
            &p.KUG,           &p.Lohnsteuer, &p.Ueberweisung, &p.LohnsteuerEhegatte,
            &p.NettoEhegatte, &p.Haushalt,   &p.Abstand};
        for (int i = 0; i < zeilen; ++i) {
            zelle(t, i, s, qtText(alsBetrag(*werte[i])), Qt::AlignRight, i == 5);
        }
    }
}

} // namespace brivano
