#pragma once

#include <QString>
#include <QTableWidget>

namespace brivano {

// Sets the text of one cell, creating the cell on first use; touches nothing that is unchanged,
// so a table that follows every keystroke repaints only what changed.
void zelle(QTableWidget& tabelle, int zeile, int spalte, const QString& inhalt,
           Qt::Alignment ausrichtung, bool fett = false);

// The caption of a row or of a column.
void zeilentitel(QTableWidget& tabelle, int zeile, const QString& titel, bool fett = false);
void spaltentitel(QTableWidget& tabelle, int spalte, const QString& titel);

// Every column at least as wide as the widest text in it, its header's included (the widest line
// of a caption in two lines), so that no text is cut; the table no narrower than its columns
// (the window scrolls instead).
void spaltenPlatz(QTableWidget& tabelle);

// Rows of the height of one line of text; the table as high as its rows, without scrolling.
void kompakt(QTableWidget& tabelle);

} // namespace brivano
