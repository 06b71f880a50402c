// The .ods workbook (OpenDocument): the sheets are the tables of content.xml, read as a stream,
// row by row; repeated rows and columns are taken as often as they are repeated, covered cells
// (those a merged cell spans) keep their place, empty.
#include "Datumsformat.h"
#include "Mappenleser.h"
#include "Paket.h"
#include "Xmlstrom.h"
#include "Zeilenbau.h"
#include "Zellzahl.h"

#include <charconv>
#include <cmath>

namespace brivano::tabelle {

namespace {

// Part name handed to Paket, which compares names without regard to case.
constexpr const char* inhaltsteil = "content.xml";

// How often a row or cell is repeated: at least once; a count past the sheet's end is counted
// to one past it, which is never reached by a cell that is not empty.
std::size_t wiederholung(const char* text) {
    // Stays 1 when the attribute is absent. Text that is no whole number ("3x", "-2") and "0" also
    // end at 1, so callers may subtract 1 from the result without wrapping below zero.
    std::size_t mal = 1;
    if (text != nullptr) {
        const std::string_view t = text;
        const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), mal);
        if (fehler == std::errc::result_out_of_range) {
            mal = hoechstensZeilen + 1;
        } else if (fehler != std::errc{} || ende != t.data() + t.size() || mal == 0) {
            mal = 1;
        }
    }
    // The cap keeps the sums and products formed with this count small enough not to overflow.
    return std::min(mal, hoechstensZeilen + 1);
}

// An ISO 8601 date or date and time as the sheet shows it, to the second.
std::string datumstext(std::string text) {
    // Cutting at the point takes a "Z" behind the fraction along: "2009-03-18T00:00:00.000Z"
    // becomes "2009-03-18T00:00:00" here and "2009-03-18" below. Only a text without a fraction
    // still has its "Z" for the next step.
    if (const std::size_t punkt = text.find('.'); punkt != std::string::npos) {
        text.erase(punkt);
    }
    if (text.ends_with('Z')) {
        text.pop_back();
    }
    // Midnight counts as a date without a time; the 9 is the length of "T00:00:00".
    if (text.ends_with("T00:00:00")) {
        text.erase(text.size() - 9);
    }
    return text;
}

// A duration "PT12H30M00S" (or "P1DT2H…") as "12:30:00"; "" when it is none.
std::string zeittext(std::string_view text) {
    if (!text.starts_with('P')) {
        return {};
    }
    text.remove_prefix(1);
    double stunden = 0;
    double minuten = 0;
    double sekunden = 0;
    bool zeitteil = false;
    // Each turn takes either the "T" or one number with its unit letter. "PT12H30M00S" gives 12 h,
    // 30 min and 0 s, so 45000 seconds; "P1DT2H" gives 24 + 2 hours and comes out as "26:00:00",
    // since days are folded into the hours.
    while (!text.empty()) {
        if (text.front() == 'T') {
            zeitteil = true;
            text.remove_prefix(1);
            continue;
        }
        double zahl = 0;
        const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), zahl);
        // A number with nothing behind it has no unit, and *ende below would read past the text.
        if (fehler != std::errc{} || ende == text.data() + text.size()) {
            return {};
        }
        const char einheit = *ende;
        text.remove_prefix(static_cast<std::size_t>(ende - text.data()) + 1);
        // The "T" decides what a letter means: an "M" before it would be months, which have no
        // fixed length, so it ends in the refusal below, as do years.
        if (einheit == 'D' && !zeitteil) {
            stunden += zahl * 24;
        } else if (einheit == 'H' && zeitteil) {
            stunden += zahl;
        } else if (einheit == 'M' && zeitteil) {
            minuten += zahl;
        } else if (einheit == 'S' && zeitteil) {
            sekunden += zahl;
        } else {
            return {};
        }
    }
    // Rounded once over the whole sum, so that seconds carry over: "PT59.6S" becomes "00:01:00",
    // not "00:00:60".
    const double gesamt = std::round(stunden * 3600 + minuten * 60 + sekunden);
    // from_chars also takes "inf", "nan" and a minus sign. The upper bound keeps the value within
    // long and the text well within the buffer.
    if (!std::isfinite(gesamt) || gesamt < 0 || gesamt > 1e9) {
        return {};
    }
    const auto s = static_cast<long>(gesamt);
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return puffer;
}

// Builds rows from the stream of XML events. anfang opens sheets, rows and cells and notes their
// attributes, text gathers paragraph text, and ende closes them: zelleBeenden turns the noted
// state into a Zelle in bau_, and the row's end hands bau_ over. Everything below a sheet counts
// only while imBlatt_ is set and exactly one table is open.
class Inhaltsleser final : public Xmlleser {
public:
    Inhaltsleser(std::string_view blatt, std::size_t teilgroesse,
                 const std::function<void(Tabellenzeile&&)>& ziel)
        : gesucht_(blatt), bau_(ziel, teilgroesse),
          // Repetition may multiply what a file holds; beyond this it is no list of people.
          hoechstensWiederholt_(100000 + teilgroesse / 8) {}

    void anfang(std::string_view name, const char** a) override;
    void ende(std::string_view name) override;
    // Appends, since the text of one cell may be broken up by elements such as spaces and spans.
    // Text between paragraphs, which is mere layout of the XML, and text of notes is left out.
    void text(std::string_view s) override {
        if (inZelle_ && notiz_ == 0 && absatz_ > 0 && textGebraucht_) {
            text_.append(s);
        }
    }
    // With nurNamen it stays false, so that the names of the sheets behind the first are met too.
    bool fertig() const override { return gelesen_ && !nurNamen_; }

    // Reads past every sheet, only to learn their names.
    void nurNamen() { nurNamen_ = true; }

    bool gefunden() const { return gelesen_; }
    const std::vector<std::string>& namen() const { return namen_; }

private:
    void zelleAnfangen(std::string_view l, const char** a);
    void zelleBeenden();
    // Relies on a sheet having been entered, so that namen_ is not empty, and on zeile_ and
    // spalte_ still pointing at the cell complained of.
    [[noreturn]] void fehler(const std::string& grund) const {
        zellfehler(namen_.back(), zeile_, spalte_, grund);
    }

    std::string gesucht_;
    Zeilenbau bau_;
    std::size_t hoechstensWiederholt_;
    // Copies counted so far across the sheet, from repeated cells and repeated rows together;
    // checked against hoechstensWiederholt_ before the copies are made.
    std::size_t wiederholt_ = 0;
    // Sheets met so far, in order; the last is the one being passed through. Complete only when
    // the stream was read to its end.
    std::vector<std::string> namen_;
    int tabellen_ = 0;     // tables open, a table in a table counted too
    bool imBlatt_ = false; // in the sheet that is read
    bool gelesen_ = false;
    bool nurNamen_ = false;
    // Number of the current row, from 1; for a repeated row, of its first copy.
    std::size_t zeile_ = 1;
    std::size_t zeilenMal_ = 1;
    // Column of the current cell, from 0.
    std::size_t spalte_ = 0;
    // The cell being read.
    bool inZelle_ = false;
    bool verdeckt_ = false;
    std::size_t spaltenMal_ = 1;
    int absatz_ = 0;   // open <text:p>
    int absaetze_ = 0; // paragraphs of the cell so far
    int notiz_ = 0;    // open <office:annotation>
    std::string text_;
    std::string typ_;
    std::string wert_;
    std::string datum_;
    std::string zeit_;
    std::string wahrheit_;
    bool hatTextwert_ = false;
    std::string textwert_;
    bool fehlerwert_ = false;
    bool hatFormel_ = false;
    bool summe_ = false;
    bool textGebraucht_ = false; // a number's paragraph only shows it formatted
};

void Inhaltsleser::anfang(std::string_view name, const char** a) {
    const std::string_view l = lokal(name);
    // The namespace is looked at as well, because other vocabularies may have an element with the
    // local name "table".
    if (l == "table" && namensraum(name).find(":table:") != std::string_view::npos) {
        ++tabellen_;
        // Only an outermost table is a sheet; one nested in a cell adds no name and leaves the row
        // count alone.
        if (tabellen_ == 1) {
            const char* n = attribut(a, "name");
            namen_.emplace_back(n == nullptr ? "" : n);
            // gelesen_ keeps a later sheet from being taken after the wanted one: with "" only the
            // first table is read, although the empty name would fit every one.
            imBlatt_ = !gelesen_ && (gesucht_.empty() || namen_.back() == gesucht_);
            zeile_ = 1;
        }
        return;
    }
    if (!imBlatt_ || tabellen_ != 1) {
        return;
    }
    if (l == "table-row") {
        // Read at the row's start, because zelleBeenden already needs it to count copies before
        // the row ends.
        zeilenMal_ = wiederholung(attribut(a, "number-rows-repeated"));
        spalte_ = 0;
    } else if (l == "table-cell" || l == "covered-table-cell") {
        zelleAnfangen(l, a);
    } else if (!inZelle_) {
        return;
    } else if (l == "annotation") {
        // From here to the matching end, paragraphs belong to the note and must not reach the
        // cell's text.
        ++notiz_;
    } else if (notiz_ > 0) {
        return;
    } else if (l == "p" || l == "h") {
        // Paragraphs are joined by a line break: two holding "A" and "B" give "A\nB", a single one
        // gets none.
        if (absaetze_++ > 0) {
            text_ += '\n';
        }
        ++absatz_;
    } else if (absatz_ > 0 && l == "s") {
        // OpenDocument writes runs of blanks as an element with a count, 1 when the count is
        // absent. The limit keeps many tiny elements from each adding up to hoechstensZeilen + 1
        // blanks.
        const std::size_t mal = wiederholung(attribut(a, "c"));
        if (mal > 1000) {
            fehler("mehr als 1000 Leerzeichen in Folge");
        }
        text_.append(mal, ' ');
    } else if (absatz_ > 0 && l == "tab") {
        text_ += '\t';
    } else if (absatz_ > 0 && l == "line-break") {
        text_ += '\n';
    }
}

// Resets the state of the previous cell, then notes the attributes by local name; they come as
// name and value in turn, ended by a null pointer. Nothing is judged here, since the attributes
// may come in any order; zelleBeenden does that.
void Inhaltsleser::zelleAnfangen(std::string_view l, const char** a) {
    inZelle_ = true;
    verdeckt_ = l == "covered-table-cell";
    spaltenMal_ =
        std::min(wiederholung(attribut(a, "number-columns-repeated")), hoechstensSpalten + 1);
    absatz_ = 0;
    absaetze_ = 0;
    notiz_ = 0;
    text_.clear();
    typ_.clear();
    hatTextwert_ = false;
    fehlerwert_ = false;
    hatFormel_ = false;
    summe_ = false;
    // A covered cell needs only its column count; it ends as an empty cell, whatever it holds.
    if (verdeckt_) {
        return;
    }
    for (const char** p = a; *p != nullptr; p += 2) {
        const std::string_view n = p[0];
        const std::string_view k = lokal(n);
        if (k == "value-type") {
            // Only here does the namespace tell two attributes apart.
            if (namensraum(n, false).find("calcext") != std::string_view::npos) {
                // An error cell carries an ordinary value type as well; this flag is kept apart
                // from typ_ so that it wins in either order.
                fehlerwert_ = std::string_view(p[1]) == "error";
            } else {
                typ_ = p[1];
            }
        } else if (k == "value") {
            wert_ = p[1];
        } else if (k == "date-value") {
            datum_ = p[1];
        } else if (k == "time-value") {
            zeit_ = p[1];
        } else if (k == "boolean-value") {
            wahrheit_ = p[1];
        } else if (k == "string-value") {
            hatTextwert_ = true;
            textwert_ = p[1];
        } else if (k == "formula") {
            hatFormel_ = true;
            summe_ = istSumme(p[1], zeile_);
        }
    }
    // Settled only after the loop, when both the type and the error flag are known, and before the
    // first paragraph arrives.
    textGebraucht_ = fehlerwert_ || typ_.empty() || typ_ == "string";
}

void Inhaltsleser::ende(std::string_view name) {
    const std::string_view l = lokal(name);
    if (l == "table" && namensraum(name).find(":table:") != std::string_view::npos) {
        --tabellen_;
        if (tabellen_ == 0 && imBlatt_) {
            imBlatt_ = false;
            gelesen_ = true;
        }
        return;
    }
    if (!imBlatt_ || tabellen_ != 1) {
        return;
    }
    if (l == "table-row") {
        // Only filled rows are checked. Sheets commonly end in one empty row repeated down to the
        // last line, which must pass.
        if (!bau_.leer()) {
            // The last copy must still fit: from row 1048570 on, 7 copies end at 1048576 and pass,
            // 8 are refused.
            if (zeile_ + zeilenMal_ - 1 > hoechstensZeilen) {
                fehler("liegt unter der letzten Zeile 1048576, die eine Tabelle haben kann");
            }
            // The first copy is not counted: 5 filled cells in a row repeated 100 times add 5 * 99
            // = 495.
            wiederholt_ += bau_.gefuellt() * (zeilenMal_ - 1);
            if (wiederholt_ > hoechstensWiederholt_) {
                fehler("wiederholt Zellen öfter, als eine Tabelle es braucht");
            }
        }
        if (!bau_.abgeben(zeile_, zeilenMal_)) {
            fehler(Zeilenbau::zuBreit);
        }
        // Capped so that many empty repeated rows cannot let the number grow without end; a filled
        // row at a capped position still fails the check above.
        zeile_ = std::min(zeile_ + zeilenMal_, hoechstensZeilen + 2);
    } else if ((l == "table-cell" || l == "covered-table-cell") && inZelle_) {
        zelleBeenden();
    } else if (l == "annotation" && notiz_ > 0) {
        --notiz_;
    } else if ((l == "p" || l == "h") && absatz_ > 0) {
        --absatz_;
    }
}

// Turns the noted attributes and text into one Zelle and places it spaltenMal_ times. The order of
// the cases matters: the error flag comes before the type, and a missing type means text or
// emptiness without a formula, but a missing result with one.
void Inhaltsleser::zelleBeenden() {
    inZelle_ = false;
    Zelle z;
    if (!verdeckt_) {
        if (fehlerwert_) {
            z.art = Zellart::fehlerwert;
            z.text = text_;
        } else if (typ_ == "float" || typ_ == "currency" || typ_ == "percentage") {
            if (!zahlLesen(wert_, z.wert)) {
                fehler("ist keine lesbare Zahl: \"" + wert_.substr(0, 40) + "\"");
            }
            z.art = Zellart::zahl;
            z.text = zahlAlsText(z.wert);
            z.prozent = typ_ == "percentage";
        } else if (typ_ == "date") {
            z.art = Zellart::datum;
            z.text = datumstext(datum_);
        } else if (typ_ == "time") {
            z.art = Zellart::datum;
            z.text = zeittext(zeit_);
            if (z.text.empty()) {
                fehler("ist keine lesbare Uhrzeit: \"" + zeit_.substr(0, 40) + "\"");
            }
        } else if (typ_ == "boolean") {
            z.art = Zellart::wahrheit;
            z.wert = wahrheit_ == "true" ? 1 : 0;
            if (wahrheit_ != "true" && wahrheit_ != "false") {
                fehler("ist kein lesbarer Wahrheitswert: \"" + wahrheit_.substr(0, 40) + "\"");
            }
            z.text = z.wert != 0 ? "WAHR" : "FALSCH";
        } else if (typ_ == "string" || (typ_.empty() && !hatFormel_)) {
            // An explicit string-value is the cell's real content and goes before the paragraphs,
            // which only display it.
            z.text = hatTextwert_ ? textwert_ : text_;
            z.art = z.text.empty() ? Zellart::leer : Zellart::text;
        } else if (typ_.empty()) {
            z.art = Zellart::ohneErgebnis;
        } else {
            // Refused rather than passed on as text, so that no value is taken for something it is
            // not.
            fehler("unbekannte Zellart \"" + typ_.substr(0, 20) + "\"");
        }
        z.summe = hatFormel_ && summe_;
    }
    const std::size_t mal = spaltenMal_;
    // Empty cells only move the column on, so a long empty run at a row's end takes no storage and
    // cannot be too wide.
    if (z.art != Zellart::leer) {
        if (spalte_ + mal > hoechstensSpalten) {
            // Moves the position to the first column beyond the sheet, so that the message points
            // there and not at the cell's start, which may still lie within it.
            spalte_ = std::max(spalte_, hoechstensSpalten);
            fehler("liegt rechts der letzten Spalte XFD, die eine Tabelle haben kann");
        }
        // Counts the extra copies for all repeats of the row: a cell repeated 4 times in a row
        // repeated 10 times adds 3 * 10 = 30.
        wiederholt_ += (mal - 1) * zeilenMal_;
        if (wiederholt_ > hoechstensWiederholt_) {
            fehler("wiederholt Zellen öfter, als eine Tabelle es braucht");
        }
        // All places but the last get a copy; the last takes the cell itself, which for the usual
        // count of 1 saves copying its text.
        for (std::size_t i = 0; i + 1 < mal; ++i) {
            bau_.zelle(spalte_ + i) = z;
        }
        bau_.zelle(spalte_ + mal - 1) = std::move(z);
    }
    spalte_ = std::min(spalte_ + mal, hoechstensSpalten + 1);
}

} // namespace

// The empty name selects the first sheet, so its rows are built as well and dropped by `nichts`;
// of the others only the names are taken.
std::vector<std::string> odsBlaetter(const Paket& paket) {
    const std::function<void(Tabellenzeile &&)> nichts = [](Tabellenzeile&&) {};
    Inhaltsleser leser("", paket.groesse(inhaltsteil), nichts);
    leser.nurNamen();
    xmlLesen(paket, inhaltsteil, leser);
    return leser.namen();
}

// Rows go out while the stream is read. A missing sheet shows only after the whole part has been
// passed, by which time namen() lists every sheet for the message.
void odsLesen(const Paket& paket, std::string_view blatt,
              const std::function<void(Tabellenzeile&&)>& zeile) {
    Inhaltsleser leser(blatt, paket.groesse(inhaltsteil), zeile);
    xmlLesen(paket, inhaltsteil, leser);
    if (!leser.gefunden()) {
        blattFehlt(blatt, leser.namen());
    }
}

} // namespace brivano::tabelle
