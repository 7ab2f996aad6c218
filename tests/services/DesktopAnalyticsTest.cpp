#include "engine/services/DesktopAnalytics.h"

#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/TempDir.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"

namespace bh {
namespace {

// "2024-05-01T12:00:00.125Z": UTC to the millisecond.
bool IsIsoTime(const std::string& text) {
    const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool ok = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0
                                        : text[i] == shape[i];
        if (!ok) return false;
    }
    return true;
}

std::vector<nlohmann::json> ReadEvents(const std::string& path) {
    std::vector<nlohmann::json> events;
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
    ASSERT_EQ(events.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(events[i].at("status"), sent[i].statusText) << i;
        EXPECT_EQ(events[i].at("progression").get<std::string>(), sent[i].name) << i;
        EXPECT_TRUE(IsIsoTime(events[i].at("time").get<std::string>())) << events[i].at("time");
    }
}

TEST(DesktopAnalyticsTest, NameThatIsNotUtf8IsWrittenReplacedInsteadOfThrowing) {
    const std::string line =
        DesktopAnalytics::FormatLine(0, ProgressionStatus::Fail, "bad \xff\xfe byte");
    const nlohmann::json event = nlohmann::json::parse(line);
    EXPECT_EQ(event.at("progression").get<std::string>(), "bad \xEF\xBF\xBD\xEF\xBF\xBD byte");
}

TEST(DesktopAnalyticsTest, LineHasTimeStatusProgressionInThatOrder) {
    EXPECT_EQ(DesktopAnalytics::FormatLine(1714564800005LL, ProgressionStatus::Complete, "3"),
              "{\"time\":\"2024-05-01T12:00:00.005Z\",\"status\":\"complete\","
              "\"progression\":\"3\"}\n");
}

TEST(DesktopAnalyticsTest, WithoutAFileEventsGoToTheDataFolderOfTheMoment) {
    test::TempDir dir;
    const std::string previous = Paths::DataDirectory();
    DesktopAnalytics analytics;
    Paths::SetDataDirectory(dir.Path());
    analytics.ProgressionEvent(ProgressionStatus::Start, "1");
    Paths::SetDataDirectory(previous);

    const std::vector<nlohmann::json> events = ReadEvents(dir.File("analytics.jsonl"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].at("progression"), "1");
}

}  // namespace
}  // namespace bh
