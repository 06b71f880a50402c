/*
 * Turns untrusted text into a bounded, printable form for messages. The loop in echo() takes one
 * character per round, decides from its first byte whether to copy or escape it, and stops at the
 * character limit; rechenfehlertext() passes the text at fault through the same loop.
 */
#include "Echo.h"

#include "textbasis/Windows1252.h"

namespace brivano {

namespace {

void roh(std::string& ziel, unsigned char byte) {
    constexpr char ziffern[] = "0123456789ABCDEF";
    ziel += "\\x";
    ziel += ziffern[byte >> 4];
    ziel += ziffern[byte & 0x0F];
}

// The length of the UTF-8 character at text[i], 0 when there is none.
std::size_t zeichenlaenge(std::string_view text, std::size_t i) {
    const auto erstes = static_cast<unsigned char>(text[i]);
    // 0x80 to 0xC1 never start a character. 0xF5 and above still get length 4 here and are left
    // for istUtf8 to refuse.
    const std::size_t laenge = erstes >= 0xF0 ? 4 : erstes >= 0xE0 ? 3 : erstes >= 0xC2 ? 2 : 0;
    if (laenge == 0 || i + laenge > text.size() || !istUtf8(text.substr(i, laenge))) {
        return 0;
    }
    return laenge;
}

} // namespace

std::string echo(std::string_view eingabe) {
    std::string text;
    std::size_t zeichen = 0;
    std::size_t i = 0;
    while (i < eingabe.size()) {
        // Tested only while input remains, so exactly 60 characters come back without "…" and 61
        // with it.
        if (zeichen == echoZeichen) {
            return text + "…";
        }
        const auto byte = static_cast<unsigned char>(eingabe[i]);
        std::size_t laenge = 1;
        if (byte < 0x20 || byte == 0x7F) {
            roh(text, byte);
        } else if (byte < 0x80) {
            text += eingabe[i];
        } else if ((laenge = zeichenlaenge(eingabe, i)) == 0) {
            // Only the bad byte is consumed; the next round looks at the following byte afresh.
            laenge = 1;
            roh(text, byte);
        } else if (byte == 0xC2 && static_cast<unsigned char>(eingabe[i + 1]) < 0xA0) {
            roh(text, byte); // the C1 controls, among them the terminal's CSI
            roh(text, static_cast<unsigned char>(eingabe[i + 1]));
        } else {
            text.append(eingabe.substr(i, laenge));
        }
        i += laenge;
        ++zeichen;
    }
    return text;
}

std::string rechenfehlertext(const Rechenfehler& fehler) {
    std::string text(fehler.was());
    if (fehler.text()) {
        text += ": " + echo(*fehler.text());
    }
    return text;
}

} // namespace brivano
