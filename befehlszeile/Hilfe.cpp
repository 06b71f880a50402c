/*
 * Builds the text of --help from a fixed opening, one entry per example option, and a fixed rest.
 * The entries come from eingabefelder(), the table in which auftragLesen also finds these options,
 * so their names, values and defaults are not written down a second time. The text has two
 * readers: the user at the terminal, and handbuchseite, which makes the manual page from its
 * layout. Margins, blank lines, colons and indentation are therefore part of a format and cannot
 * be changed for looks alone.
 */
#include "Hilfe.h"

#include "Fehler.h"
#include "beispiel/Eingabe.h"

namespace brivano::befehlszeile {

// A line at two blanks that is followed by a deeper one becomes an item of the manual page, with
// its words that begin with "-" in bold, and the deeper lines become its text. So an option goes
// at two blanks and its explanation at six; with three blanks before it, the option's line would
// be set as running text. The calls at the top are exempt and are copied line by line, without
// their indentation. An option that is not in eingabefelder() has to be added by hand both here
// and in auftragLesen.
std::string hilfetext() {
    // "Aufruf:" follows the opening bracket directly and is the first section, the one
    // handbuchseite sets between .nf and .fi so that each call keeps its own line. A section put
    // before it would take that place, and the calls would run together as a paragraph. The blank
    // line after the last call ends this mode. The literal stops after the newline of the
    // Beispieloptionen heading, so that the loop's first entry starts on its own line; on the page
    // that heading is cut at " (", and the part in brackets opens the section as its first
    // paragraph.
    std::string text = R"(Aufruf:
  brivano-rechner [BEISPIELOPTIONEN]            ein Beispiel, Ergebnis wie im Fenster
  brivano-rechner [BEISPIELOPTIONEN] --details  dazu die Abgaben beider Läufe und das KUG
  brivano-rechner [BEISPIELOPTIONEN] --verlauf [--kopf]
  brivano-rechner [BEISPIELOPTIONEN] --klassenvergleich [--kopf] [--ehegatte-brutto BETRAG [--ehegatte-kirchensteuer 0|8|9]]
  brivano-rechner [BEISPIELOPTIONEN] --tsv kug|abgaben [--kopf] [--windows-1252]
  brivano-rechner [BEISPIELOPTIONEN] --dateien ORDNER [--windows-1252]
  brivano-rechner [BEISPIELOPTIONEN] --tabelle DATEI.xlsx
  brivano-rechner --stapel DATEI [--blatt NAME] [--spalte "KOPF=OPTION"]... (--tsv kug|abgaben | --dateien ORDNER | --tabelle DATEI.xlsx) [--threads N] [--ab-zeile N] [BEISPIELOPTIONEN]
  brivano-rechner --beispiele ORDNER --tabelle DATEI.xlsx
  brivano-rechner --zellen DATEI [--blatt NAME]
  brivano-rechner --satztabelle [--gebiet west|ost]
  brivano-rechner --help | --version

Rechnet das Kurzarbeitergeld nach den Regeln von 2009 (vor Konjunkturpaket 2) genau wie
das Fenster des Programms. Optionen stehen als "--name WERT" oder "--name=WERT".

Beispieloptionen (fehlt eine, gilt der Zustand des Fensters direkt nach dem Start):
)";
    // The entries stand in the order of the table, with no blank line between them. The manual
    // page needs none either: the next name is back at two blanks with a deeper line below it,
    // which is enough to start a new .TP item. A field added to the table shows up here, on the
    // manual page and, through findeEingabefeld, among the options auftragLesen accepts, without a
    // change in this function. Its name has to differ from those auftragLesen compares one by one,
    // since they are tried first and would hide the field.
    for (const Eingabefeld& feld : eingabefelder()) {
        // Two lines per field: the name with its values at two blanks, then the meaning with the
        // default in brackets at six. The dashes are added here because the table's names have
        // none, as the search for "gebiet" in zusammenpruefen shows: that field's entry begins "
        // --gebiet ", which the page prints as \fB\-\-gebiet\fR. A line break inside bedeutung
        // would let the rest start at the left margin, the place of headings and description, so a
        // meaning has to be a single line.
        text += "  --" + std::string(feld.name) + " " + std::string(feld.werte) + "\n      " +
                std::string(feld.bedeutung) + " (Vorgabe: " + std::string(feld.vorgabe) + ")\n";
    }
    // The literal begins with a newline, which makes the blank line after the last entry; without
    // it handbuchseite would run the note on amounts into that entry's text instead of opening a
    // paragraph with .PP. In the exit codes the two blanks after the number matter: "0  alles
    // gerechnet" is an item, with one blank it would be a plain paragraph. Limits such as 1 to
    // 1024 for --threads are copies of the checks in Optionen.cpp and do not follow them by
    // themselves. A closing bracket directly followed by a double quote would end the literal, so
    // the text must not hold that pair.
    text += R"(
  Beträge (--kv-beitrag, --freibetrag, --einmalzahlung, --bisherige-einmalzahlungen) werden
  wie im Einstellungsdialog geprüft: ein Text, der keine Zahl ist, ist ein Aufruffehler; eine
  Zahl, die abgerundet 0 ergibt (0 bis unter 1), wird zu "0"; alles andere bleibt wie
  eingegeben. --sachsen ja wählt das Gebiet ost; zusammen mit --gebiet west ist es ein Fehler.

Ausgabe:
  (ohne --tsv und --dateien)
      die Ergebnisfelder unter ihren Beschriftungen im Fenster, danach die Abgaben unter den
      Spaltennamen von ABGABEN.txt (UTF-8)
  --tsv kug|abgaben
      statt dessen die Datenzeile von KUG.txt oder von ABGABEN.txt, genau wie "Beispiel
      speichern" sie schreibt; eine Zeile je Beispiel
  --details
      ohne --tsv und --dateien: unter dem Ergebnis die Abgaben beider Lohnsteuerläufe
      (Brutto für die Regelarbeitszeit, Brutto für die verbleibenden Stunden, Differenz)
      mit Summe und Netto, dann das KUG: der Leistungssatz (67 % mit Kinderfreibetrag,
      sonst 60 %), Leistungssatz × Pauschalnetto beider Bruttos, auf zwei Stellen gekürzt
      wie im Fenster, und ihre Differenz
  --verlauf
      statt des Ergebnisses eine Zeile je Stundenreduktion von 0 bis zur Regelarbeitszeit,
      mit Tabulatoren getrennt: Stundenreduktion, reduzierte Arbeitszeit, reduziertes
      Brutto, KUG, Netto für die verbleibenden Stunden, Überweisungsbetrag, Nettoeinbuße;
      jede Zeile wie ein Beispiel mit dieser Stundenreduktion (UTF-8)
  --klassenvergleich
      statt des Ergebnisses eine Zeile je Steuerklasse I bis VI, mit Tabulatoren getrennt:
      Steuerklasse, KUG (Nettobetrag), Netto für die verbleibenden Stunden,
      Überweisungsbetrag, Netto für die Regelarbeitszeit, Nettoeinbuße; jede Zeile wie ein
      Beispiel mit dieser Steuerklasse, alle anderen Angaben wie gegeben (UTF-8). Es zählt
      die Steuerklasse auf der Lohnsteuerkarte im Monat; der Vergleich zeigt Beträge, er rät
      zu keiner Wahl
  --ehegatte-brutto BETRAG
      mit --klassenvergleich: drei Zeilen mehr für ein Ehepaar, III/V, IV/IV und V/III
      (zuerst die Klasse des Beispiels): Überweisungsbetrag des Beispiels, Netto des
      Ehegatten mit diesem Bruttomonatsentgelt in voller Arbeitszeit und der Partnerklasse,
      sonst mit denselben Angaben (ohne die Einmalzahlungen und den Freibetrag des
      Beispiels), und die Summe, das Geld des Haushalts im Monat. Das KUG
      bleibt; die Lohnsteuer beider wird in der Veranlagung zur Einkommensteuer
      ausgeglichen
  --ehegatte-kirchensteuer 0|8|9
      mit --ehegatte-brutto: die Kirchensteuer des Ehegatten (Vorgabe: die des Beispiels)
  --kopf
      mit --tsv: zuerst die Kopfzeile der gewählten Datei; mit --verlauf: zuerst die
      Kopfzeile des Verlaufs; mit --klassenvergleich: vor den Steuerklassen und vor den
      Zeilen des Ehepaars je eine Kopfzeile
  --dateien ORDNER
      hängt die Zeilen an ORDNER/KUG.txt und ORDNER/ABGABEN.txt an wie das Programm: gibt
      es KUG.txt noch nicht, bekommen beide Dateien zuerst ihre Kopfzeile. Jedes Beispiel
      kommt in beide Dateien oder in keine; ein Stapel schreibt in Blöcken, während andere
      Schreiber warten (höchstens 5 Sekunden, sonst wird nichts geschrieben). Scheitert ein
      Stapel mittendrin, bleiben seine fertigen Blöcke stehen, und die Meldung nennt sie
      ("Zeilen 2 bis 14484 stehen in beiden Dateien; ab Zeile 14485 nichts"); --ab-zeile
      setzt ihn dort fort. Mit --tsv dazu bekommt die Standardausgabe einen Block erst,
      wenn beide Dateien ihn haben
  --windows-1252
      Zeichensatz Windows-1252 und Zeilenende CR LF wie die Dateien des Programms; ohne
      diese Option UTF-8 und LF
  --tabelle DATEI.xlsx
      schreibt die Zeilen von KUG.txt und ABGABEN.txt als Arbeitsmappe mit den Blättern
      "KUG" und "ABGABEN": dieselben Spalten, Zahlen als Zahlen mit den Ziffern der
      Dateien (Beträge mit zwei Nachkommastellen), Namen und alle anderen Texte als Text,
      nie als Formel; Kopfzeile fett und fixiert, Autofilter, Spaltenbreiten nach Inhalt,
      unter den Beträgen eine Summenzeile mit SUMME-Formeln. Was nicht auf ein Blatt passt
      (1.048.574 Beispiele), geht auf den Blättern KUG (2), KUG (3) usw. weiter. Die Mappe
      entsteht als Datei ohne Namen im Ordner von DATEI und ersetzt DATEI erst, wenn sie
      fertig ist; scheitert das Schreiben oder wird das Programm abgebrochen, bleibt keine
      halbe Datei (Rückgabewert 3). Eine vorhandene DATEI behält ihre Zugriffsrechte, ein
      symbolischer Verweis bleibt und die Datei, auf die er zeigt, wird ersetzt; eine
      schreibgeschützte DATEI wird nicht ersetzt (Rückgabewert 3). DATEI endet auf .xlsx
      und ist nicht die Liste von --stapel, die sonst durch die Ergebnisse ersetzt würde.
      Dazu kommt das Blatt "Eingaben": die Eingaben jedes Beispiels als Text, eine Spalte
      je Beispieloption mit ihrem Namen als Kopf, das --stapel wieder liest
  --beispiele ORDNER
      mit --tabelle: die gespeicherten Beispiele aus ORDNER/KUG.txt und ORDNER/ABGABEN.txt
      (Windows-1252 oder UTF-8, gelesen unter der Sperre des Anhängens) als Arbeitsmappe;
      die beiden Dateien bleiben Byte für Byte, wie sie sind. Gehören ihre Zeilen nicht
      mehr paarweise zusammen (verschieden viele Beispiele, eine abgerissene Zeile, eine
      Zeile ohne Zeilenende, Name oder Brutto einer Zeile anders als in der anderen Datei),
      wird das gemeldet und keine Mappe geschrieben (Rückgabewert 1)

Stapel:
  --stapel DATEI
      rechnet viele Beispiele aus einer Tabelle: .xlsx, .ods, CSV oder eine Datei mit
      Tabulatoren als Trenner, erkannt am Inhalt, nicht am Namen ("-" liest die
      Standardeingabe, nur mit Tabulatoren; eine Zeile, die kein UTF-8 ist, gilt als
      Windows-1252; eine Zeile über 1 MiB wird gemeldet und übersprungen). CSV: Trenner ";"
      oder "," nach der Kopfzeile, Anführungszeichen wie RFC 4180, Dezimalkomma. In .xlsx
      und .ods zählt das Blatt "Eingaben", sonst das erste; eine Zahl jedes Formats gilt
      als ihr deutscher Zahlentext (2500,5), eine Formel mit ihrem gespeicherten Ergebnis,
      ein Prozentwert nur in kirchensteuer (9 % als 9), ein Wahrheitswert als ja/nein nur
      in ueber-23 und sachsen, ein Text wie "3.100,00 €" in den Betragsspalten als Betrag;
      ein Datum, ein Fehlerwert und eine Formel ohne gespeichertes Ergebnis werden mit
      Zeile und Spalte gemeldet. Die erste Zeile nennt die Spalten mit
      den Namen der Beispieloptionen, mit oder ohne "--" und in beliebiger Schreibung
      (z. B. name, Brutto, --stundenreduktion, steuerklasse), oder mit den Bezeichnungen
      des Fensters (z. B. Bruttomonatsentgelt, Kinderfreibetrag); eine andere Spalte wird
      abgelehnt, bis --spalte sie zuordnet oder auslässt. Jede weitere Zeile ist ein
      Beispiel, leere Zeilen werden übersprungen. Eine Spalte ohne Namen in der Kopfzeile
      bleibt außen vor; eine nicht leere Zelle darin, oder rechts der letzten Spalte der
      Kopfzeile, wird gemeldet. Ist die letzte Zeile einer Tabelle eine
      Summenzeile (Name "Summe", "Summen", "Gesamt", "Gesamtsumme" oder "Total", oder eine
      SUMME-Formel als Brutto), wird sie mit einem Hinweis übergangen, nicht gerechnet.
      Fehlende Spalten und leere Felder nehmen den Wert der Beispieloptionen auf der
      Befehlszeile. Eine Zeile, die sich nicht rechnen lässt, wird mit Zeilennummer und
      Spalte auf der Fehlerausgabe gemeldet; die übrigen Zeilen werden weiter gerechnet.
      Eine Datei, die sich nicht als Tabelle lesen lässt, gibt den Rückgabewert 3
  --spalte "KOPF=OPTION"
      liest die Spalte KOPF der Kopfzeile als die Beispieloption OPTION; "KOPF=" lässt die
      Spalte aus (etwa --spalte "Personalnummer="). Darf mehrmals stehen
  --blatt NAME
      liest das Blatt NAME einer .xlsx- oder .ods-Tabelle statt des ersten (mit --stapel
      oder --zellen); ohne --blatt liest --stapel ein Blatt "Eingaben" vor dem ersten, wie
      es die Mappen von --tabelle und des Fensters tragen, so dass eine gespeicherte Mappe
      wieder dieselben Zahlen gibt
  --ab-zeile N
      rechnet den Stapel ab seiner Zeile N (Zeile 1 ist die Kopfzeile), etwa um einen
      gescheiterten Stapel dort fortzusetzen, wo seine Meldung "ab Zeile N nichts" sagt;
      die Zeilen davor werden nur gelesen
  --threads N
      rechnet den Stapel in N Threads (1 bis 1024; Vorgabe: einer je Prozessorkern), ab
      zweien liest und schreibt einer davon und rechnet mit, wenn er warten müsste, die
      übrigen rechnen; Ausgabe und Meldungen sind dieselben wie mit --threads 1, in
      derselben Reihenfolge

  --zellen DATEI
      zeigt, was der Stapel aus einer Tabelle liest (.xlsx, .ods, CSV oder Tabulatoren):
      eine Zeile je Zeile des Blatts, eine leere Zeile als leere Zeile, so dass Zeile N die
      Zeile N des Blatts ist; darin die Zellen bis zur letzten, die nicht leer ist, mit
      Tabulatoren getrennt: Zahlen als deutscher Zahlentext wie im Stapel (Dezimalkomma,
      höchstens 15 gültige Stellen, ohne Exponent und Tausenderpunkte), Texte wie sie sind
      (Tabulator und Zeilenumbruch als Leerzeichen), Wahrheitswerte als WAHR oder FALSCH,
      Datum und Uhrzeit nach ISO 8601 (2009-03-18, 2009-03-18T12:30:00, 12:30:00),
      Fehlerwerte als ihr Text (#DIV/0!). Eine Formel ohne gespeichertes Ergebnis ist ein
      leeres Feld und wird mit ihrer Zelle auf der Fehlerausgabe gemeldet. Rückgabewert 0,
      wenn das Blatt gelesen wurde

Tabelle:
  --satztabelle
      die KUG-Leistungssätze für jedes Brutto von 20 € in Schritten von 20 € bis zur
      Beitragsbemessungsgrenze des Gebiets (5400 € West, 4550 € Ost), für die
      Steuerklassen I/IV, II, III, V und VI, je mit 67 % und 60 %, auf zwei Stellen
      gekürzt wie im Fenster

  --help, -h
      diese Hilfe
  --version
      Name und Version des Programms
  --
      beendet die Optionen; danach darf nichts mehr folgen, da das Programm nur Optionen
      nimmt

In einer Tabellenkalkulation öffnen:
  Am einfachsten als Arbeitsmappe: brivano-rechner --beispiele ORDNER --tabelle
  beispiele.xlsx. KUG.txt und ABGABEN.txt selbst als Text importieren (in LibreOffice
  über den Dateityp "Text CSV"): Trenner Tabulator, kein Texttrenner, Zeichensatz
  Windows-1252 (Dateien des Fensters, --windows-1252) oder UTF-8, Sprache Deutsch für das
  Dezimalkomma, Spalte "Name" als Text.

Rückgabewert:
  0  alles gerechnet
  1  eine Rechnung ist gescheitert (ein Brutto, das keine Zahl ist, ein Betrag außerhalb
     -32768 bis 32767, private Versicherung ohne Beitrag) oder im Stapel mindestens eine
     Zeile; mit --beispiele: KUG.txt und ABGABEN.txt gehören nicht paarweise zusammen
  2  Aufruffehler: unbekannte Option, unerlaubter Wert, unbrauchbare Kopfzeile eines
     Stapels
  3  Ein- oder Ausgabe gescheitert: eine Datei ist nicht zu lesen oder zu schreiben (auch
     ein Ordner, eine FIFO oder ein Gerät statt einer Datei, ein Lesefehler mitten im
     Stapel, eine Datei für --stapel oder --zellen, die keine Tabelle ist, etwa ein Bild),
     die Standardausgabe nimmt nichts an, der Arbeitsspeicher reicht nicht

Beispiele:
  brivano-rechner --brutto 3000 --stundenreduktion 10 --steuerklasse 1 --kirchensteuer 9
      3000 € brutto, 10 von 35 Wochenstunden fallen aus, Steuerklasse I, 9 %
      Kirchensteuer: die Ergebnisfelder und die Abgaben wie im Fenster
  brivano-rechner --brutto 3000 --stundenreduktion 10 --tsv kug --kopf
      dasselbe Beispiel in Steuerklasse III als Kopf- und Datenzeile von KUG.txt
  brivano-rechner --stapel liste.tsv --dateien Auswertung --windows-1252
      jede Zeile von liste.tsv an Auswertung/KUG.txt und Auswertung/ABGABEN.txt
      angehängt, wie "Beispiel speichern" sie schreibt
)";
    // The text ends in one newline, so a caller can print it as it stands, and zeilen reads no
    // extra line from it. The result owns its characters: Handbuchprogramm.cpp passes it on as a
    // view of a temporary, which lasts until handbuchSchreiben has returned, and the page is a
    // string of its own. A caller that keeps a view for longer has to keep the string too.
    // grossbuchstaben expects the bytes to be UTF-8 when it raises the umlauts of section titles:
    // "Rückgabewert" becomes "RÜCKGABEWERT".
    return text;
}

} // namespace brivano::befehlszeile
