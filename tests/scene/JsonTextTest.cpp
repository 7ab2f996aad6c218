// Where a content file's JSON breaks, said the way an editor counts (lines and characters from
// 1), and always in UTF-8 itself, whatever the file's bytes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"
#include "engine/scene/JsonText.h"

namespace bh::test {
namespace {

struct Broken {
    const char* name;
    std::string text;
    const char* error;  // the whole message
};

const Broken kBroken[] = {
    // Columns count characters: "é" is one column, two bytes.
    {"BadByteInAStringAfterAccents", "{\n  \"a\": \"h\xC3\xA9llo \xFF\"\n}",
     "line 2, column 15: invalid string: ill-formed UTF-8 (0xFF)"},
    // The parser notices a cut-short character at the quote after it; the column is the
    // character's own.
    {"CharacterCutShortBeforeTheQuote", "{\"a\": \"\xE2\x82\"}",
     "line 1, column 8: invalid string: ill-formed UTF-8 (0xE2)"},
    {"OverlongForm", "{\"a\": \"\xC0\xAF\"}",
     "line 1, column 8: invalid string: ill-formed UTF-8 (0xC0 0xAF)"},
    {"Latin1FileOutsideAString", "\xFF{}",
     "line 1, column 1: a byte that is not UTF-8 text (0xFF)"},
    {"ByteAfterTheDocument", "{\"a\": 1}\n\xE9",
     "line 2, column 1: a byte that is not UTF-8 text (0xE9)"},
    {"Empty", "", "line 1, column 1: unexpected end of input; expected '[', '{', or a literal"},
    {"CutShort", "{\n \"b\": [1, 2,\n",
     "line 3, column 1: unexpected end of input; expected '[', '{', or a literal"},
    {"CutAfterAComma", "{\"$type\": \"StageData\", ",
     "line 1, column 24: unexpected end of input; expected string literal (reading the object "
     "key)"},
    {"TrailingComma", "[1, 2,]",
     "line 1, column 7: unexpected ']'; expected '[', '{', or a literal"},
    {"NumberBeyondADouble", "{\"x\": 1e400}", "number overflow parsing '1e400'"},
};

void PrintTo(const Broken& b, std::ostream* os) {
    *os << b.name;
}

class JsonTextError : public ::testing::TestWithParam<Broken> {};

TEST_P(JsonTextError, NamesTheLineAndColumnInValidUtf8) {
    std::string error;
    EXPECT_FALSE(ParseJsonText(GetParam().text, error).has_value());
    EXPECT_EQ(error, GetParam().error);
    // Never the file's own bad bytes: the message goes to logs, terminals and JSON lines.
    EXPECT_EQ(utf8::Encode(utf8::Decode(error)), error);
}

INSTANTIATE_TEST_SUITE_P(Broken, JsonTextError, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonText, ParsesValidTextWithEscapesAndNonAsciiCharacters) {
    std::string error;
    const auto j = ParseJsonText(
        "{\"a\": \"h\xC3\xA9 \\u00e9 \xE2\x82\xAC \xEF\xBF\xBD\", \"b\": [1]}", error);
    ASSERT_TRUE(j.has_value()) << error;
    EXPECT_EQ((*j)["a"], "h\xC3\xA9 \xC3\xA9 \xE2\x82\xAC \xEF\xBF\xBD");
    EXPECT_TRUE(error.empty());
}

}  // namespace
}  // namespace bh::test
