#pragma once
// UTF-8 as texts arrive from content and the keyboard. Malformed bytes never stop a text:
// each one reads as U+FFFD, so a broken record shows a box instead of vanishing.
#include <cstddef>
#include <string>
#include <string_view>

namespace bh::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at `pos`, moving `pos` past it. `pos` must be < s.size().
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
