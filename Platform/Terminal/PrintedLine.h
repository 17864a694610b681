#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How the terminal prints a line, whatever kind it is (a line of the screen, a refusal, a hand-off
// to the phone, the echo of a command, why the program does not start): every character that
// would break the line, move or rewrite what stands before it is escaped as
// escapingControlCharacters writes it ("\u001b", "\u2028", "\u202e"); then each quoted text longer
// than kLongestQuotedText characters is cut there with "…" inside its quotes, as a label cut to its
// bounds shows it, so that what follows it still shows; a line still longer than kLongestLine
// characters is cut there with "…".
//
// A character is what a person sees as one (a grapheme: "🇨🇳", "é"), and an escape ("\"",
// "\u001b") counts as one and is never cut in two. A character counts as one for its first
// kLongestCharacter code points only: each further one (marks piled on one letter) counts as a
// character of its own, so that the cuts bound the bytes of a line.
//
//   printedLine("table index \"A\" \"" + std::string(10000, 'B') + "\" \"C\"");
//   // "table index \"A\" \"BBB…B…\" \"C\"", the B's cut to kLongestQuotedText
inline constexpr size_t kLongestQuotedText = 512;
inline constexpr size_t kLongestLine = 4096;
// The longest emoji a person sees as one (a kiss of two people of given skin tones) takes ten.
inline constexpr size_t kLongestCharacter = 10;

std::string printedLine(std::string_view line);
