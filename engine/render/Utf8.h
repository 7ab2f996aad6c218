#pragma once
#include <string_view>

namespace bh {

// Decodes the code point at `i` and moves `i` past it. Malformed bytes read as U+FFFD, one
// byte at a time, so bad text never stops a layout.
char32_t NextCodePoint(std::string_view s, size_t& i);

}  // namespace bh
