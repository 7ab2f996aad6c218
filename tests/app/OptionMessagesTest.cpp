// What both commands say about a bad option, word for word: the two parsers share one reader,
// so a message that changes for one changes for both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"
#include "ContentCheckCommand.h"

namespace {

using Args = std::vector<std::string>;

struct MessageCase {
    Args args;
    const char* error;
};

// Each case is refused with its message, word for word.
template <class Options, class Parse>
void ExpectRefused(const std::vector<MessageCase>& cases, Parse parse) {
    for (const MessageCase& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(OptionMessagesTest, GameCommandNamesTheOptionAndTheValue) {
    ExpectRefused<app::Options>(
        {
            {{"--frames"}, "--frames needs a value"},
            {{"--frames", "-1"}, "--frames takes a whole number of frames, not '-1'"},
            {{"--frame-time", "0"}, "--frame-time takes seconds in (0, 1], not '0'"},
            {{"--seed", "x"}, "--seed takes a whole number from 0 to 4294967295, not 'x'"},
            {{"--shadows", "maybe"}, "--shadows takes on or off, not 'maybe'"},
            {{"--ads", "some"}, "--ads takes available, none or fail, not 'some'"},
            {{"--window", "10x10"}, "--window takes WIDTHxHEIGHT (64 to 8192 each), not '10x10'"},
            {{"--data-dir", ""}, "--data-dir needs a folder"},
            {{"--record-audio", ""}, "--record-audio needs a file name"},
            {{"--set", "=3"}, "--set takes KEY=N (letters, digits, _; a whole number), not '=3'"},
            {{"--headless", "--bogus"}, "unknown option '--bogus'"},
        },
        app::ParseCommandLine);
}

TEST(OptionMessagesTest, ContentCheckNamesTheOptionAndTheValue) {
    ExpectRefused<app::ContentCheckOptions>(
        {
            {{"--seeds"}, "--seeds needs a value"},
            {{"--seeds", "0"}, "--seeds takes a count from 1 to 1000, not '0'"},
            {{"--jobs", "2000"}, "--jobs takes a count from 1 to 1024, not '2000'"},
            {{"--stages", "9-3"}, "--stages takes A-B (or one stage) within 1-120, not '9-3'"},
            {{"--assets", ""}, "--assets needs a folder"},
            {{"--play", "--bogus"}, "unknown option '--bogus'"},
        },
        app::ParseContentCheckArgs);
}

}  // namespace
