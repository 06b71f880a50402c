/*
 * Turns the text of --help into a manual page in roff and writes it to a file. zeilen cuts the
 * text into lines with their indentation; handbuchseite goes through them once, keeps a few flags
 * about where it is, and picks the roff requests from a line's indentation, its ending and the
 * line after it. roff, eintragsname and grossbuchstaben prepare the words between the requests.
 * The branches of that loop are tried in order, so moving one changes how lines are read.
 */
#include "Handbuch.h"

#include <cstddef>
#include <fstream>
#include <iostream>
#include <vector>

namespace brivano::befehlszeile {

namespace {

struct Zeile {
    std::size_t einzug; // leading blanks
    std::string_view text;
};

// The lines are views into hilfetext, which has to outlive the result. A newline at the very end
// adds no further line: "a\n" gives one.
std::vector<Zeile> zeilen(std::string_view hilfetext) {
    std::vector<Zeile> ergebnis;
    while (!hilfetext.empty()) {
        const std::size_t ende = hilfetext.find('\n');
        std::string_view zeile = hilfetext.substr(0, ende);
        // Without the npos case the last line would remove npos + 1 = 0 characters and the loop
        // would not end.
        hilfetext.remove_prefix(ende == std::string_view::npos ? hilfetext.size() : ende + 1);
        const std::size_t einzug = zeile.find_first_not_of(' ');
        // A line of blanks becomes an empty one, so that the caller can test for text.empty()
        // alone.
        ergebnis.push_back(einzug == std::string_view::npos ? Zeile{0, {}}
                                                            : Zeile{einzug, zeile.substr(einzug)});
    }
    return ergebnis;
}

// Text as roff prints it: backslashes and hyphens escaped (so that options stay plain "-"
// for copying), a leading dot or quote kept from being read as a request, and the ellipsis
// as three dots, which every output device has (a terminal in the C locale lacks "…").
std::string roff(std::string_view text) {
    constexpr std::string_view ellipse = "\u2026";
    std::string ergebnis;
    if (!text.empty() && (text.front() == '.' || text.front() == '\'')) {
        ergebnis += "\\&";
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The ellipsis is three bytes in UTF-8: i moves on by two here and by one in the loop's
        // ++i.
        if (text.substr(i, ellipse.size()) == ellipse) {
            ergebnis += ".\\|.\\|.";
            i += ellipse.size() - 1;
        } else if (c == '\\') {
            ergebnis += "\\e";
        } else if (c == '-') {
            ergebnis += "\\-";
        } else {
            ergebnis += c;
        }
    }
    return ergebnis;
}

// An item's name with its options in bold: "--help, -h" gives "\fB\-\-help\fR, \fB\-h\fR".
std::string eintragsname(std::string_view text) {
    std::string ergebnis;
    std::size_t anfang = 0;
    while (anfang <= text.size()) {
        std::size_t ende = text.find(' ', anfang);
        if (ende == std::string_view::npos) {
            ende = text.size();
        }
        std::string_view wort = text.substr(anfang, ende - anfang);
        if (!ergebnis.empty()) {
            ergebnis += ' ';
        }
        if (!wort.empty() && wort.front() == '-') {
            const bool komma = wort.back() == ',';
            if (komma) {
                wort.remove_suffix(1);
            }
            ergebnis += "\\fB" + roff(wort) + "\\fR" + (komma ? "," : "");
        } else {
            ergebnis += roff(wort);
        }
        anfang = ende + 1;
    }
    return ergebnis;
}

// Section titles are capitals, umlauts included (UTF-8: "ü" C3 BC becomes "Ü" C3 9C).
std::string grossbuchstaben(std::string_view text) {
    std::string ergebnis(text);
    for (std::size_t i = 0; i < ergebnis.size(); ++i) {
        auto& c = reinterpret_cast<unsigned char&>(ergebnis[i]);
        if (c >= 'a' && c <= 'z') {
            c = static_cast<unsigned char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < ergebnis.size()) {
            // The second byte is used up with the first; "ß" (C3 9F) and "é" (C3 A9) stay as they
            // are.
            auto& folge = reinterpret_cast<unsigned char&>(ergebnis[++i]);
            if (folge == 0xA4 || folge == 0xB6 || folge == 0xBC) {
                folge = static_cast<unsigned char>(folge - 0x20);
            }
        }
    }
    return ergebnis;
}

} // namespace

std::string handbuchseite(std::string_view hilfetext, const Seitenkopf& kopf) {
    // groff's preconv looks for the coding tag in the first two lines, so this comment has to open
    // the page for the umlauts to come out right.
    std::string seite = "'\\\" -*- coding: UTF-8 -*-\n"
                        ".\\\" Made from the text of " +
                        std::string(kopf.programm) + " --help.\n" + ".TH " +
                        grossbuchstaben(roff(kopf.programm)) + " 1 \"" + std::string(kopf.datum) +
                        "\" \"Brivano " + std::string(kopf.version) +
                        "\" \"Benutzerbefehle\"\n"
                        // Left-aligned and unhyphenated, so that no option is split.
                        ".nh\n"
                        ".ad l\n"
                        ".SH BEZEICHNUNG\n" +
                        roff(kopf.programm) + " \\- " + roff(kopf.bezeichnung) + "\n";
    const std::vector<Zeile> alle = zeilen(hilfetext);
    int abschnitte = 0;
    bool aufrufe = false; // inside the first section: lines stand as they are
    bool beschreibung = false;
    bool absatz = false; // inside a paragraph or an item's text
    for (std::size_t i = 0; i < alle.size(); ++i) {
        const Zeile& zeile = alle[i];
        if (zeile.text.empty()) {
            // An empty line has to end the first section: .nf is switched off only here and at the
            // end of the text.
            if (aufrufe) {
                seite += ".fi\n";
                aufrufe = false;
            }
            absatz = false;
            continue;
        }
        if (zeile.einzug == 0 && zeile.text.back() == ':') {
            std::string_view titel = zeile.text.substr(0, zeile.text.size() - 1);
            std::string_view klammer;
            // From "Beispiele (kurz):" the title is "Beispiele" and klammer is "(kurz)", since auf
            // + 1 skips only the blank.
            if (const std::size_t auf = titel.find(" ("); auf != std::string_view::npos) {
                klammer = titel.substr(auf + 1);
                titel = titel.substr(0, auf);
            }
            seite += ".SH " + grossbuchstaben(titel) + "\n";
            absatz = false;
            if (!klammer.empty()) {
                seite += roff(klammer) + "\n";
                absatz = true;
            }
            if (++abschnitte == 1) {
                seite += ".nf\n";
                aufrufe = true;
            }
            continue;
        }
        if (aufrufe) {
            seite += roff(zeile.text) + "\n";
            continue;
        }
        if (zeile.einzug == 0) {
            if (!beschreibung) {
                seite += ".SH BESCHREIBUNG\n";
                beschreibung = true;
            } else if (!absatz) {
                seite += ".PP\n";
            }
            seite += roff(zeile.text) + "\n";
            absatz = true;
            continue;
        }
        const bool oberste = zeile.einzug <= 2;
        const std::size_t doppel = zeile.text.find("  ");
        // Both searches meeting means one word and then a gap: in "0  alles gerechnet" both are 1.
        // A line with a double blank further on has a single blank earlier and is no item of this
        // kind.
        if (oberste && doppel != std::string_view::npos && zeile.text.find(' ') == doppel) {
            seite += ".TP\n" + eintragsname(zeile.text.substr(0, doppel)) + "\n" +
                     roff(zeile.text.substr(zeile.text.find_first_not_of(' ', doppel))) + "\n";
            absatz = true;
        } else if (oberste && i + 1 < alle.size() && !alle[i + 1].text.empty() &&
                   alle[i + 1].einzug > zeile.einzug) {
            seite += ".TP\n" + eintragsname(zeile.text) + "\n";
            // Set so that the deeper lines follow without .PP, which would end the item's
            // indentation.
            absatz = true;
        } else {
            if (oberste && !absatz) {
                seite += ".PP\n";
            }
            seite += roff(zeile.text) + "\n";
            absatz = true;
        }
    }
    if (aufrufe) {
        seite += ".fi\n";
    }
    return seite + ".SH SIEHE AUCH\n.BR " + roff(kopf.siehe) + " (1)\n";
}

// kopf is a copy, so version and datum can be pointed at argv, which lives longer than the call.
// The result is 0 for success, 1 for a failed write, 2 for a wrong number of arguments.
int handbuchSchreiben(int argc, char** argv, std::string_view hilfetext, Seitenkopf kopf) {
    if (argc != 4) {
        std::cerr << "Aufruf: " << argv[0] << " VERSION DATUM DATEI\n";
        return 2;
    }
    kopf.version = argv[1];
    kopf.datum = argv[2];
    // Binary, so that line ends stay LF on Windows too.
    std::ofstream datei(argv[3], std::ios::binary);
    datei << handbuchseite(hilfetext, kopf);
    // Closing flushes the buffer, and an error such as a full disk may show only then. A failed
    // open leaves the stream failed as well, so one test covers both.
    datei.close();
    if (!datei) {
        std::cerr << argv[0] << ": " << argv[3] << " konnte nicht geschrieben werden\n";
        return 1;
    }
    return 0;
}

} // namespace brivano::befehlszeile
