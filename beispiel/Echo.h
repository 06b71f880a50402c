#pragma once

#include "zahltext/Rechenfehler.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace brivano {

// Characters of an input that a message shows; a character is counted once, however many
// bytes it takes.
inline constexpr std::size_t echoZeichen = 60;

// The longest text echo() returns, in bytes: every character a C1 control shown as two
// escapes ("\xC2\x85", 8 bytes), then "…" (3 bytes).
inline constexpr std::size_t echoBytesHoechstens = echoZeichen * 8 + 3;

// The longest line of a message, in bytes: the program's name, at most one echo and the fixed
// text around it, the longest of which ("--details gilt nur …") takes under 200 bytes.
inline constexpr std::size_t meldungszeileHoechstens = echoBytesHoechstens + 256;

// Input as a message on the terminal may show it: at most echoZeichen characters, then "…"; control
// characters and bytes that are no UTF-8 written as \xNN, so that no input can move the cursor,
// recolour the terminal or flood it.
std::string echo(std::string_view eingabe);

// What went wrong in a calculation, with the text at fault shown as echo() shows input.
std::string rechenfehlertext(const Rechenfehler& fehler);

} // namespace brivano
