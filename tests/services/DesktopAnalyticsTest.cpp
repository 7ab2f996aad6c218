/*
 * Checks the event file written by the desktop analytics and publisher classes: one JSON object
 * per line, appended in the order of the calls. Tests send events to a file in a temporary folder,
 * read it back with ReadEvents and compare the parsed objects, so text that needs escaping is
 * tested by a full round trip. FormatLine is also called directly where the exact bytes or the
 * time matter.
 */
#include "engine/services/DesktopAnalytics.h"
#include "engine/services/DesktopPublisherSdk.h"

#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "support/TempDir.h"

namespace bh {
namespace {

// "2024-05-01T12:00:00.125Z": UTC to the millisecond.
bool IsIsoTime(const std::string& text) {
    const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    // Equal lengths are required first, so the loop can index text by positions in shape.
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        // isdigit is undefined for negative values, which a plain char above 127 can be, hence the
        // cast.
        const bool ok = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0
                                        : text[i] == shape[i];
        if (!ok) return false;
    }
    return true;
}

std::vector<nlohmann::json> ReadEvents(const std::string& path) {
    std::vector<nlohmann::json> events;
    // A file that cannot be read counts as empty, so the caller's check on the number of events is
    // what fails.
    std::istringstream in(fs::ReadFile(path).value_or(""));
    for (std::string line; std::getline(in, line);) {
        events.push_back(nlohmann::json::parse(line));  // throws, failing the test, if invalid
    }
    return events;
}

TEST(DesktopAnalyticsTest, EachEventIsOneValidJsonLineAppendedAcrossRuns) {
    test::TempDir dir;
    const std::string path = dir.File("analytics.jsonl");
    struct Sent {
        ProgressionStatus status;
        std::string name;
        const char* statusText;
    };
    // Names hold quotes, a backslash, line breaks, non-ASCII text and a zero byte. The last one is
    // built with an explicit length of 7, since a plain literal would end at the zero byte and
    // lose "end".
    const std::vector<Sent> sent = {
        {ProgressionStatus::Start, "12", "start"},
        {ProgressionStatus::Complete, "say \"12\" \\ done", "complete"},
        {ProgressionStatus::Fail, "two\nlines\r\tand a tab", "fail"},
        {ProgressionStatus::Start, "ステージ 7", "start"},
        {ProgressionStatus::Complete, std::string("nul\0end", 7), "complete"},
    };
    // Two runs of the game: the second must add to the file, not replace it.
    {
        DesktopAnalytics analytics(path);
        for (size_t i = 0; i < 3; ++i) analytics.ProgressionEvent(sent[i].status, sent[i].name);
    }
    {
        DesktopAnalytics analytics(path);
        for (size_t i = 3; i < sent.size(); ++i) {
            analytics.ProgressionEvent(sent[i].status, sent[i].name);
        }
    }

    const std::vector<nlohmann::json> events = ReadEvents(path);
    // A line break written unescaped would split its event in two, and ReadEvents would throw on
    // the broken halves.
    ASSERT_EQ(events.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(events[i].at("event"), "progression") << i;
        EXPECT_EQ(events[i].at("status"), sent[i].statusText) << i;
        // Comparing as std::string covers the full length, including what follows the zero byte.
        EXPECT_EQ(events[i].at("progression").get<std::string>(), sent[i].name) << i;
        EXPECT_TRUE(IsIsoTime(events[i].at("time").get<std::string>())) << events[i].at("time");
    }
}

TEST(DesktopAnalyticsTest, NameThatIsNotUtf8IsWrittenReplacedInsteadOfThrowing) {
    const std::string line =
        DesktopAnalytics::FormatLine(0, ProgressionStatus::Fail, "bad \xff\xfe byte");
    const nlohmann::json event = nlohmann::json::parse(line);
    // EF BF BD is U+FFFD in UTF-8, the replacement character; the two bad bytes become one apiece
    // and the text around them is kept.
    EXPECT_EQ(event.at("progression").get<std::string>(), "bad \xEF\xBF\xBD\xEF\xBF\xBD byte");
}

TEST(DesktopAnalyticsTest, LineHasTimeEventStatusProgressionInThatOrder) {
    // Compared as raw text because parsing would hide the key order and the closing newline. The
    // last three digits of the time, 005, must keep their leading zeros.
    EXPECT_EQ(DesktopAnalytics::FormatLine(1714564800005LL, ProgressionStatus::Complete, "3"),
              "{\"time\":\"2024-05-01T12:00:00.005Z\",\"event\":\"progression\","
              "\"status\":\"complete\",\"progression\":\"3\"}\n");
}

// What the stage log sends at a stage's start and end, through both desktop stand-ins into
// one file: each notice is its own line, in the order sent, with its own fields.
TEST(DesktopAnalyticsTest, PublisherNoticesAndProgressionEventsShareTheFileInOrder) {
    test::TempDir dir;
    const std::string path = dir.File("analytics.jsonl");
    DesktopPublisherConfig config;
    config.eventLogPath = path;
    DesktopPublisherSdk publisher(config);
    // Both objects are alive on the same path and take turns, so a line held back by one of them
    // would appear out of order.
    DesktopAnalytics analytics(path);
    publisher.GameStarted("7");
    analytics.ProgressionEvent(ProgressionStatus::Start, "7");
    publisher.GameFinished(false, 7, "7");
    analytics.ProgressionEvent(ProgressionStatus::Fail, "7");
    publisher.GameFinished(true, 7, "7");
    analytics.ProgressionEvent(ProgressionStatus::Complete, "7");

    const std::vector<nlohmann::json> events = ReadEvents(path);
    const std::vector<nlohmann::json> expected = {
        {{"event", "game_started"}, {"level", "7"}},
        {{"event", "progression"}, {"status", "start"}, {"progression", "7"}},
        {{"event", "game_finished"}, {"level_completed", false}, {"score", 7}, {"level", "7"}},
        {{"event", "progression"}, {"status", "fail"}, {"progression", "7"}},
        {{"event", "game_finished"}, {"level_completed", true}, {"score", 7}, {"level", "7"}},
        {{"event", "progression"}, {"status", "complete"}, {"progression", "7"}},
    };
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        nlohmann::json fields = events[i];
        ASSERT_TRUE(fields.contains("time")) << i;
        EXPECT_TRUE(IsIsoTime(fields.at("time").get<std::string>())) << i;
        // The time differs from run to run, so it is checked for shape and removed; comparing the
        // rest as a whole also catches a missing or surplus field.
        fields.erase("time");
        EXPECT_EQ(fields, expected[i]) << i;
    }
}

TEST(DesktopAnalyticsTest, WithoutAFileEventsGoToTheDataFolderOfTheMoment) {
    test::TempDir dir;
    const std::string previous = Paths::DataDirectory();
    // Built before the folder is switched: the event must land in the new folder, so the path has
    // to be worked out when sending, not in the constructor.
    DesktopAnalytics analytics;
    Paths::SetDataDirectory(dir.Path());
    analytics.ProgressionEvent(ProgressionStatus::Start, "1");
    // The data folder is a process-wide setting; it is put back before the checks, so a failing
    // one cannot leave later tests pointing at the temporary folder.
    Paths::SetDataDirectory(previous);

    const std::vector<nlohmann::json> events = ReadEvents(dir.File("analytics.jsonl"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].at("progression"), "1");
}

}  // namespace
}  // namespace bh
