#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace brivano::befehlszeile {

// `--zellen DATEI [--blatt NAME]`: what the batch reads from a spreadsheet, one line per row of
// the sheet (an empty row an empty line, so that line N is row N), its cells up to the last one
// that is not empty, TAB-separated, each as its text (tabelle::Zelle::text) with TAB, CR, LF
// and other control characters as blanks. A formula without a stored result is an empty field
// and a line on `fehler` naming its cell. Rows go out as they are read. Throws EinAusgabefehler
// for a file that cannot be read or is no spreadsheet, Aufruffehler for a sheet that is not
// there; `name` is the file as the messages name it.
int zellenZeigen(const std::string& pfad, std::string_view blatt, const std::string& name,
                 std::ostream& aus, std::ostream& fehler);

} // namespace brivano::befehlszeile
