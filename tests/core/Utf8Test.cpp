#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bh::test {
namespace {

struct Step {
    char32_t cp;
    size_t bytes;  // how far Next moved
};

// Every step Next takes through `s`, so a case pins both what is read and where decoding
// picks up again.
std::vector<Step> Steps(const std::string& s) {
    std::vector<Step> out;
    for (size_t i = 0; i < s.size();) {
        const size_t before = i;
        const char32_t cp = utf8::Next(s, i);
        out.push_back({cp, i - before});
    }
    return out;
}

bool operator==(const Step& a, const Step& b) {
    return a.cp == b.cp && a.bytes == b.bytes;
}

void PrintTo(const Step& s, std::ostream* os) {
    *os << "U+" << std::hex << static_cast<unsigned>(s.cp) << "/" << std::dec << s.bytes;
}

constexpr char32_t R = utf8::kReplacement;

struct Case {
    const char* what;
    std::string bytes;
    std::vector<Step> want;
};

// Text typed by the player and text from content reach the same decoder, for interface
// labels and 3D labels alike; broken bytes must read as replacement characters, never run
// past the end, and never turn into a different character than the one written.
TEST(Utf8Test, DecodesWellFormedTextAndReplacesMalformedBytes) {
    const Case cases[] = {
        {"ascii", "Go!", {{U'G', 1}, {U'o', 1}, {U'!', 1}}},
        {"two, three and four bytes",
         "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x92\x8E",
         {{U'\u00E9', 2}, {U'\u65E5', 3}, {U'\U0001F48E', 4}}},
        {"first and last of each length",
         "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         {{0x80, 2}, {0x7FF, 2}, {0x800, 3}, {0xFFFF, 3}, {0x10000, 4}, {0x10FFFF, 4}}},
        {"cut short at the end", "a\xE6\x97", {{U'a', 1}, {R, 1}, {R, 1}}},
        {"four-byte lead alone at the end", "\xF0", {{R, 1}}},
        {"stray continuation byte", "\x80z", {{R, 1}, {U'z', 1}}},
        {"run of continuation bytes", "\xBF\x80\xBF", {{R, 1}, {R, 1}, {R, 1}}},
        {"lead byte without its tail", "\xC3z", {{R, 1}, {U'z', 1}}},
        {"tail broken by a new lead", "\xE6\xC3\xA9", {{R, 1}, {U'\u00E9', 2}}},
        {"invalid lead bytes", "\xFF\xF8\xFE", {{R, 1}, {R, 1}, {R, 1}}},
        {"overlong slash in two bytes", "\xC0\xAF/", {{R, 2}, {U'/', 1}}},
        {"overlong NUL in two bytes", "\xC0\x80", {{R, 2}}},
        {"overlong in three bytes", "\xE0\x80\xAF", {{R, 3}}},
        {"overlong in four bytes", "\xF0\x80\x80\xAF", {{R, 4}}},
        {"largest overlong of three bytes", "\xE0\x9F\xBF", {{R, 3}}},
        {"first surrogate", "\xED\xA0\x80", {{R, 3}}},
        {"last surrogate", "\xED\xBF\xBF", {{R, 3}}},
        {"encoded surrogate pair", "\xED\xA0\xBD\xED\xB2\x8E", {{R, 3}, {R, 3}}},
        {"just past the last plane", "\xF4\x90\x80\x80", {{R, 4}}},
        {"lead past the last plane", "\xF7\xBF\xBF\xBF", {{R, 4}}},
        {"good text resumes after each fault",
         "\xC0\xAF"
         "a\x80"
         "b\xED\xA0\x80"
         "c",
         {{R, 2}, {U'a', 1}, {R, 1}, {U'b', 1}, {R, 3}, {U'c', 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Steps(c.bytes), c.want);
    }
}

// Whatever bytes arrive, the decoded text encodes back to valid UTF-8 that decodes to the
// same code points: the store, the input field and the atlas all see one reading.
TEST(Utf8Test, DecodedTextRoundTripsThroughEncode) {
    const std::string inputs[] = {"a\xC0\xAF", "\xED\xA0\x80z", "\xF4\x90\x80\x80", "\xE6\x97",
                                  "\xE6\x97\xA5\xE6\x9C\xAC"};
    for (const std::string& in : inputs) {
        SCOPED_TRACE(in);
        const std::u32string decoded = utf8::Decode(in);
        const std::string encoded = utf8::Encode(decoded);
        EXPECT_EQ(utf8::Decode(encoded), decoded);
        EXPECT_EQ(utf8::CountCodePoints(encoded), decoded.size());
    }
}

}  // namespace
}  // namespace bh::test
