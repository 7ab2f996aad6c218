#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Utf8.h"

namespace bh::test {

std::vector<char32_t> Decode(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) out.push_back(NextCodePoint(s, i));
    return out;
}

// Text typed by the player reaches 3D labels; broken bytes must read as replacement
// characters, never run past the end.
TEST(Utf8Test, DecodesWellFormedTextAndReplacesBrokenBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<char32_t> want;
    };
    const Case cases[] = {
        {"ascii", "Go!", {U'G', U'o', U'!'}},
        {"two, three and four bytes",
         "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x92\x8E",
         {U'\u00E9', U'\u65E5', U'\U0001F48E'}},
        {"cut short at the end", "a\xE6\x97", {U'a', 0xFFFD, 0xFFFD}},
        {"stray continuation byte", "\x80z", {0xFFFD, U'z'}},
        {"lead byte without its tail", "\xC3z", {0xFFFD, U'z'}},
        {"invalid lead byte", "\xFF", {0xFFFD}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Decode(c.bytes), c.want);
    }
}

}  // namespace bh::test
