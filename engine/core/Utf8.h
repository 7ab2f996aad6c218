#pragma once
// UTF-8 as texts arrive from content and the keyboard: the one decoder of the engine, used
// by the interface labels, the 3D labels and the fonts alike, so a text reads the same
// wherever it is drawn. Malformed bytes never stop a text, they read as U+FFFD so a broken
// record shows a box instead of vanishing:
// - a byte that cannot start a sequence (a stray continuation byte, 0xF8..0xFF), a lead byte
//   whose tail is cut short by the end or by a byte that is not a continuation: one U+FFFD
//   for that one byte, and decoding goes on at the next byte;
// - a complete sequence that is not text (an overlong form, a surrogate U+D800..U+DFFF, a
//   value past U+10FFFF): one U+FFFD for the whole sequence.
#include <cstddef>
#include <string>
#include <string_view>

namespace bh::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at `pos`, moving `pos` past it (by 1 to 4 bytes). `pos` must be
// < s.size().
char32_t Next(std::string_view s, size_t& pos);
std::u32string Decode(std::string_view s);
// Decodes into `out` (cleared first), reusing its storage.
void DecodeInto(std::string_view s, std::u32string& out);
void Append(std::string& out, char32_t cp);
std::string Encode(std::u32string_view s);
// Start of the code point that ends at `pos` (for a backspace), 0 at the front.
size_t PreviousBoundary(std::string_view s, size_t pos);
size_t CountCodePoints(std::string_view s);

}  // namespace bh::utf8
