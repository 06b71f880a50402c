/*
 * Brings text to UTF-8 with uniform line ends and splits TAB files into rows. The encoding is
 * judged line by line, so one file may mix both.
 */
#include "Textzeilen.h"

#include "textbasis/Windows1252.h"

namespace brivano::tabelle {

std::string alsUtf8(std::string_view text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.starts_with(bom)) {
        text.remove_prefix(bom.size());
    }
    std::string ergebnis;
    // The extra eighth leaves room for Windows-1252 characters that grow in UTF-8.
    ergebnis.reserve(text.size() + text.size() / 8);
    while (!text.empty()) {
        const std::string_view zeile = zeileAbnehmen(text);
        if (nurAscii(zeile) || istUtf8(zeile)) {
            ergebnis.append(zeile);
        } else {
            ergebnis += ausWindows1252(zeile);
        }
        ergebnis += '\n';
    }
    return ergebnis;
}

void tabLesen(std::string_view inhalt, const std::function<void(Tabellenzeile&&)>& zeile) {
    const std::string text = alsUtf8(inhalt);
    std::string_view rest = text;
    std::vector<std::string_view> felder;
    // Blank lines are skipped but counted: "a\n\nb" gives rows 1 and 3. The fields are views into
    // `text`, which therefore lives until the last row is handed over.
    for (std::size_t nummer = 1; !rest.empty(); ++nummer) {
        const std::string_view teil = zeileAbnehmen(rest);
        if (teil.empty()) {
            continue;
        }
        tabTeilen(teil, felder);
        Tabellenzeile z{nummer, {}};
        z.zellen.reserve(felder.size());
        for (const std::string_view feld : felder) {
            z.zellen.push_back(textzelle(feld));
        }
        zeile(std::move(z));
    }
}

} // namespace brivano::tabelle
