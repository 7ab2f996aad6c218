// Colour codes typed into the picker or left in the save: every form a designer types reads,
// everything else reads as white with one log line, and nothing throws.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Color.h"
#include "game/dev/DevelopPanel.h"
#include "support/LogCapture.h"

namespace {

const char* kWrongFormat =
    "hex value is in the wrong format, valid formats are: #RGB, #RGBA, #RRGGBB and #RRGGBBAA "
    "(# is optional)";

void ExpectColor(const bh::Color& got, const bh::Color& want, const std::string& text) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << text;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << text;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << text;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << text;
}

TEST(UpdateColor, ReadsEveryCodeFormWithOrWithoutTheHash) {
    struct Case {
        const char* text;
        bh::Color want;
    };
    const Case cases[] = {
        {"#FF8000", {1, 128 / 255.0f, 0, 1}},
        {"FF8000", {1, 128 / 255.0f, 0, 1}},  // six digits, no "#"
        {"ff8000", {1, 128 / 255.0f, 0, 1}},  // lower case
        {"#F80", {1, 136 / 255.0f, 0, 1}},    // short form repeats each digit
        {"F80", {1, 136 / 255.0f, 0, 1}},
        {"#F808", {1, 136 / 255.0f, 0, 136 / 255.0f}},
        {"#00000080", {0, 0, 0, 128 / 255.0f}},
        {"336699CC", {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0xCC / 255.0f}},
    };
    for (const Case& c : cases) {
        bh::test::LogCapture log;
        ExpectColor(DevelopPanel::UpdateColor(c.text), c.want, c.text);
        EXPECT_FALSE(log.Contains("wrong format")) << c.text;
    }
}

TEST(UpdateColor, AnythingElseIsWhiteAndLogged) {
    const char* bad[] = {
        "",        // a missing key reads empty
        "#",       // the hash alone
        "red",     // colour names are not codes
        "#12",     // too short
        "#12345",  // between the lengths
        "#1234567", "#123456789",
        "#GG0000",   // not hexadecimal
        "##FF0000",  // a second hash
        " FF0000",   // stray space
        "FF0000 ",  "0xFF0000",   "-12345",
        "\xFF\xFE",  // bytes that are not even text
    };
    for (const char* text : bad) {
        bh::test::LogCapture log;
        ExpectColor(DevelopPanel::UpdateColor(text), bh::Color::white(), text);
        EXPECT_TRUE(log.Contains(kWrongFormat)) << '"' << text << '"';
    }
}

}  // namespace
