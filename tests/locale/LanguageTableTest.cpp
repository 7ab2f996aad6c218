// Which text record a player gets: the language tags platforms report, the POSIX locale
// names of a desktop without a window, the command line's code, and the fallbacks; the
// list's rules on a list of their own.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SystemLocale.h"
#include "engine/resources/Resources.h"
#include "game/locale/LanguageList.h"
#include "game/locale/LanguageTable.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

namespace {

const std::string kAssets = std::string(BH_SOURCE_DIR) + "/assets";

// A world on the committed content: the language list the game ships.
class CommittedList : public bh::test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        bh::Paths::SetAssetsDirectory(kAssets);
    }
};

struct TagCase {
    const char* tag;
    const char* record;
};

void PrintTo(const TagCase& c, std::ostream* os) {
    *os << "'" << c.tag << "'";
}

class RecordForTag : public CommittedList, public ::testing::WithParamInterface<TagCase> {};

TEST_P(RecordForTag, PicksTheRecordOfTheList) {
    EXPECT_EQ(LanguageTable::RecordPath(GetParam().tag), GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, RecordForTag,
    ::testing::Values(TagCase{"en", "LanguageData/EN"}, TagCase{"en-GB", "LanguageData/EN"},
                      TagCase{"fr-FR", "LanguageData/FR"}, TagCase{"fr-CA", "LanguageData/FR"},
                      TagCase{"de-AT", "LanguageData/DE"}, TagCase{"it", "LanguageData/IT"},
                      TagCase{"ja-JP", "LanguageData/JA"}, TagCase{"pt-BR", "LanguageData/PT"},
                      TagCase{"pt-PT", "LanguageData/PT"}, TagCase{"ru-RU", "LanguageData/RU"},
                      TagCase{"es-419", "LanguageData/ES"},
                      // Upper case and underscores, as codes are typed by hand.
                      TagCase{"JA", "LanguageData/JA"}, TagCase{"ZH_tw", "LanguageData/ZH-TW"}));

// Chinese by script first, then by a region that writes one script; without either there is
// no telling which script a player reads, and English is the safe choice.
INSTANTIATE_TEST_SUITE_P(
    Chinese, RecordForTag,
    ::testing::Values(
        TagCase{"zh-Hans", "LanguageData/ZH-CN"}, TagCase{"zh-CN", "LanguageData/ZH-CN"},
        TagCase{"zh-SG", "LanguageData/ZH-CN"}, TagCase{"zh-Hans-CN", "LanguageData/ZH-CN"},
        TagCase{"zh-Hant", "LanguageData/ZH-TW"}, TagCase{"zh-TW", "LanguageData/ZH-TW"},
        TagCase{"zh-HK", "LanguageData/ZH-TW"}, TagCase{"zh-MO", "LanguageData/ZH-TW"},
        TagCase{"zh-Hant-TW", "LanguageData/ZH-TW"},
        // The script wins over the region.
        TagCase{"zh-Hans-HK", "LanguageData/ZH-CN"}, TagCase{"zh-Hant-CN", "LanguageData/ZH-TW"},
        TagCase{"zh", "LanguageData/EN"}, TagCase{"zh-US", "LanguageData/EN"}));

// Tags no list will ever have a row for: "qaa" to "qtz" are kept for private use.
INSTANTIATE_TEST_SUITE_P(Fallbacks, RecordForTag,
                         ::testing::Values(TagCase{"qaa-QM", "LanguageData/EN"},
                                           TagCase{"qtz", "LanguageData/EN"},
                                           TagCase{"", "LanguageData/EN"},
                                           TagCase{"xx", "LanguageData/EN"},
                                           TagCase{"-ja", "LanguageData/EN"}));

// A phone in a language the list has no row for (Korean, Dutch, ... as long as nobody adds
// them) reads the list's first record, English.
TEST_F(CommittedList, LanguagesWithoutARowReadTheFirstRecord) {
    const auto* list = bh::Resources::Load<LanguageList>(LanguageTable::kListPath);
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->languages.empty());
    EXPECT_EQ(list->languages.front().code, "EN");
    int checked = 0;
    for (const char* tag : {"ko-KR", "nl-NL", "sv-SE", "qaa"}) {
        const std::string language = std::string(tag).substr(0, 2);
        bool listed = false;
        for (const LanguageEntry& e : list->languages) listed = listed || e.language == language;
        if (listed) continue;
        ++checked;
        EXPECT_EQ(LanguageTable::RecordPath(tag), "LanguageData/EN") << tag;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(CommittedList, EveryRecordIsReadByItsOwnGlyphLanguage) {
    const std::vector<LanguageRecord> records = LanguageTable::Records();
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records.front().path, "LanguageData/EN");
    for (const LanguageRecord& r : records) {
        EXPECT_EQ(LanguageTable::RecordFor(r.textLanguage).path, r.path) << r.path;
        EXPECT_TRUE(bh::fs::Exists(kAssets + "/" + r.path + ".json")) << r.path;
    }
}

// The rules on a list of their own: a language written in two scripts, one whose regions
// differ, and one whose rows all want a script or region.
struct MatchCase {
    const char* tag;
    const char* code;  // nullptr: the fallback's turn
    bool undecided;
};

void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << "'" << c.tag << "'";
}

class MatchTag : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchTag, ScriptThenRegionThenTheLanguagesOwnRow) {
    const auto row = [](const char* code, const char* language, std::vector<std::string> scripts,
                        std::vector<std::string> regions) {
        LanguageEntry e;
        e.code = code;
        e.language = language;
        e.scripts = std::move(scripts);
        e.regions = std::move(regions);
        e.textLanguage = language;
        return e;
    };
    const std::vector<LanguageEntry> rows = {
        row("EN", "en", {}, {}),
        row("SR-LATN", "sr", {"Latn"}, {"ME"}),
        row("SR", "sr", {}, {}),
        row("PT-PT", "pt", {}, {"PT", "AO"}),
        row("PT", "pt", {}, {}),
        row("ZH-CN", "zh", {"Hans"}, {"CN"}),
        row("ZH-TW", "zh", {"Hant"}, {"TW"}),
    };
    const MatchCase& c = GetParam();
    bool undecided = true;
    const LanguageEntry* e = LanguageTable::Match(rows, c.tag, &undecided);
    EXPECT_EQ(e ? e->code : "", c.code ? c.code : "");
    EXPECT_EQ(undecided, c.undecided);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MatchTag,
    ::testing::Values(MatchCase{"sr-Latn-RS", "SR-LATN", false},
                      MatchCase{"sr-ME", "SR-LATN", false}, MatchCase{"sr-Cyrl-ME", "SR", false},
                      MatchCase{"sr-RS", "SR", false}, MatchCase{"sr", "SR", false},
                      MatchCase{"pt-PT", "PT-PT", false}, MatchCase{"pt_ao", "PT-PT", false},
                      MatchCase{"pt-BR", "PT", false}, MatchCase{"zh-Hant-CN", "ZH-TW", false},
                      MatchCase{"zh-CN", "ZH-CN", false}, MatchCase{"zh", nullptr, true},
                      MatchCase{"zh-Latn-US", nullptr, true}, MatchCase{"de-DE", nullptr, false},
                      MatchCase{"", nullptr, false}));

// Without a list (it did not load) every tag reads English, and the load is a content error.
TEST_F(CommittedList, WithoutAListEveryTagReadsEnglish) {
    bh::Paths::SetAssetsDirectory(TempDir());
    bh::test::LogCapture log;
    EXPECT_EQ(LanguageTable::RecordPath("ja-JP"), "LanguageData/EN");
    ASSERT_EQ(LanguageTable::Records().size(), 1u);
    EXPECT_EQ(LanguageTable::Records()[0].textLanguage, "en");
    EXPECT_GT(world->contentErrorCount(), 0);
    EXPECT_TRUE(log.Contains("Data/Languages")) << log.text();
}

struct PosixCase {
    const char* name;
    const char* tag;
};

void PrintTo(const PosixCase& c, std::ostream* os) {
    *os << "'" << c.name << "'";
}

class PosixLocale : public ::testing::TestWithParam<PosixCase> {};

TEST_P(PosixLocale, ReadsAsATag) {
    EXPECT_EQ(bh::SystemLocale::TagFromPosix(GetParam().name), GetParam().tag);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PosixLocale,
    ::testing::Values(PosixCase{"ja_JP.UTF-8", "ja-JP"}, PosixCase{"zh_TW.Big5", "zh-TW"},
                      PosixCase{"zh_CN.GB18030", "zh-CN"}, PosixCase{"zh_HK.UTF-8", "zh-HK"},
                      PosixCase{"de_DE@euro", "de-DE"}, PosixCase{"sr_RS@latin", "sr-Latn-RS"},
                      PosixCase{"pt_BR", "pt-BR"}, PosixCase{"ru", "ru"}, PosixCase{"C", ""},
                      PosixCase{"C.UTF-8", ""}, PosixCase{"POSIX", ""}, PosixCase{"", ""}));

// The environment of a headless run, set per case and put back.
class LocaleEnvironment : public CommittedList {
protected:
    static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        CommittedList::SetUp();
        for (int i = 0; i < 3; ++i) {
            const char* v = getenv(kVars[i]);
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
            unsetenv(kVars[i]);
        }
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            if (saved_[i]) {
                setenv(kVars[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kVars[i]);
            }
        }
        CommittedList::TearDown();
    }

    std::optional<std::string> saved_[3];
};

TEST_F(LocaleEnvironment, LangAloneGivesItsLanguage) {
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(bh::SystemLocale::Preferred(false), "ja-JP");
    EXPECT_EQ(LanguageTable::RecordPath(bh::SystemLocale::Preferred(false)), "LanguageData/JA");
}

TEST_F(LocaleEnvironment, LcAllThenLcMessagesThenLang) {
    setenv("LANG", "ja_JP.UTF-8", 1);
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(bh::SystemLocale::FromEnvironment(), "fr-FR");
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(bh::SystemLocale::FromEnvironment(), "zh-TW");
}

TEST_F(LocaleEnvironment, AVariableThatNamesNoLanguageLetsTheNextSpeak) {
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(bh::SystemLocale::FromEnvironment(), "de-DE");
}

TEST_F(LocaleEnvironment, NothingSetIsEnglish) {
    EXPECT_EQ(bh::SystemLocale::FromEnvironment(), "");
    EXPECT_EQ(bh::SystemLocale::Preferred(false), "en");
}

struct RequestCase {
    const char* code;
    const char* used;
    bool warns;
};

void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << "'" << c.code << "'";
}

class RequestedLanguage : public CommittedList,
                          public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestedLanguage, UnknownCodesWarnByNameAndFallToEnglish) {
    const RequestCase& c = GetParam();
    bh::test::LogCapture log;
    EXPECT_EQ(LanguageTable::CheckRequestedLanguage(c.code), c.used);
    EXPECT_EQ(!log.text().empty(), c.warns) << log.text();
    if (c.warns) {
        EXPECT_TRUE(log.Contains(std::string("'") + c.code + "'")) << log.text();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, RequestedLanguage,
    ::testing::Values(RequestCase{"ja", "ja", false}, RequestCase{"pt_BR", "pt-BR", false},
                      RequestCase{"ZH-hant", "zh-Hant", false}, RequestCase{"en", "en", false},
                      RequestCase{"qaa", "en", true}, RequestCase{"zh", "en", true},
                      RequestCase{"klingon", "en", true}, RequestCase{"12", "en", true}));

}  // namespace
