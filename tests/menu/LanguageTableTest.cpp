// Which text record a player gets: the language tags platforms report, the POSIX locale
// names of a desktop without a window, the command line's code, and the fallbacks.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/platform/SystemLocale.h"
#include "game/menu/LanguageTable.h"
#include "support/LogCapture.h"

namespace {

// One parameter set: a language tag and the record path it must lead to. Both members point at
// string literals, which outlive the copies that googletest keeps of each case.
struct TagCase {
    const char* tag;
    const char* record;
};

// Googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of TagCase; without it a failure would show the raw bytes of the struct. The quotes keep the
// empty tag visible.
void PrintTo(const TagCase& c, std::ostream* os) {
    *os << "'" << c.tag << "'";
}

class RecordForTag : public ::testing::TestWithParam<TagCase> {};

// Two steps are checked at once, tag to SystemLanguage and SystemLanguage to path, so a failure
// here can come from either.
TEST_P(RecordForTag, PicksTheRecordOfTheTable) {
    EXPECT_EQ(LanguageTable::RecordPath(SystemLanguageOf(GetParam().tag)), GetParam().record);
}

// The region does not matter for these languages: "fr-CA" ends at the same record as "fr-FR", and
// the numeric region of "es-419" is accepted like a lettered one.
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

// In "-ja" the language part before the hyphen is empty. The "ja" behind it must not be picked up
// as the language, so the case ends at English like an unknown tag.
INSTANTIATE_TEST_SUITE_P(Fallbacks, RecordForTag,
                         ::testing::Values(TagCase{"ko-KR", "LanguageData/EN"},
                                           TagCase{"nl-NL", "LanguageData/EN"},
                                           TagCase{"", "LanguageData/EN"},
                                           TagCase{"xx", "LanguageData/EN"},
                                           TagCase{"-ja", "LanguageData/EN"}));

TEST(LanguageTable, TenRecordsEachForItsOwnLanguage) {
    // A new record has to raise this number too.
    ASSERT_EQ(LanguageTable::Records().size(), 10u);
    for (const LanguageRecord& r : LanguageTable::Records()) {
        // RecordFor gives one record for a language, so if two records with different paths shared
        // a language, one of them would fail here. The std::string makes the comparison go by
        // content and not by pointer.
        EXPECT_EQ(LanguageTable::RecordFor(r.language).path, std::string(r.path));
        // The record's glyph language reads as its own language again.
        EXPECT_EQ(SystemLanguageOf(r.textLanguage), r.language) << r.path;
    }
}

// The locale name as the environment spells it and the tag it must become; an empty tag means that
// the name tells no language.
struct PosixCase {
    const char* name;
    const char* tag;
};

void PrintTo(const PosixCase& c, std::ostream* os) {
    *os << "'" << c.name << "'";
}

class PosixLocale : public ::testing::TestWithParam<PosixCase> {};

// No environment is read here; the name goes straight into the conversion.
TEST_P(PosixLocale, ReadsAsATag) {
    EXPECT_EQ(bh::SystemLocale::TagFromPosix(GetParam().name), GetParam().tag);
}

// The encoding behind the dot is dropped, and so is "@euro". "@latin" is kept, as a script between
// language and region: "sr_RS@latin" becomes "sr-Latn-RS". "C" and "POSIX" give an empty tag, with
// or without an encoding.
INSTANTIATE_TEST_SUITE_P(
    Names, PosixLocale,
    ::testing::Values(PosixCase{"ja_JP.UTF-8", "ja-JP"}, PosixCase{"zh_TW.Big5", "zh-TW"},
                      PosixCase{"zh_CN.GB18030", "zh-CN"}, PosixCase{"zh_HK.UTF-8", "zh-HK"},
                      PosixCase{"de_DE@euro", "de-DE"}, PosixCase{"sr_RS@latin", "sr-Latn-RS"},
                      PosixCase{"pt_BR", "pt-BR"}, PosixCase{"ru", "ru"}, PosixCase{"C", ""},
                      PosixCase{"C.UTF-8", ""}, PosixCase{"POSIX", ""}, PosixCase{"", ""}));

// The environment of a headless run, set per case and put back.
class LocaleEnvironment : public ::testing::Test {
protected:
    // The index of a name here is also its index in saved_.
    static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    // Clears all three variables so that the locale of the machine running the tests cannot decide
    // a case. The value is copied into a string before unsetenv, because the pointer from getenv
    // need not survive a change of the environment.
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            const char* v = getenv(kVars[i]);
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
            unsetenv(kVars[i]);
        }
    }
    // A variable that was set to an empty string is put back as empty, and one that was not set is
    // removed again, even if the test has set it meanwhile.
    void TearDown() override {
        for (int i = 0; i < 3; ++i) {
            if (saved_[i]) {
                setenv(kVars[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kVars[i]);
            }
        }
    }

    std::optional<std::string> saved_[3];
};

TEST_F(LocaleEnvironment, LangAloneGivesItsLanguage) {
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(bh::SystemLocale::Preferred(false), "ja-JP");
    EXPECT_EQ(LanguageTable::RecordPath(SystemLanguageOf(bh::SystemLocale::Preferred(false))),
              "LanguageData/JA");
}

// The weakest variable is set first and stays set, so each stronger one has to win against a value
// that would also be usable.
TEST_F(LocaleEnvironment, LcAllThenLcMessagesThenLang) {
    setenv("LANG", "ja_JP.UTF-8", 1);
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(bh::SystemLocale::FromEnvironment(), "fr-FR");
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(bh::SystemLocale::FromEnvironment(), "zh-TW");
}

// "C.UTF-8" converts to an empty tag, so the search has to go on past a variable that is set, and
// not stop at the first one found.
TEST_F(LocaleEnvironment, AVariableThatNamesNoLanguageLetsTheNextSpeak) {
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(bh::SystemLocale::FromEnvironment(), "de-DE");
}

// The environment lookup reports nothing as an empty string; the English default is added one
// level up, in Preferred.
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

class RequestedLanguage : public ::testing::TestWithParam<RequestCase> {};

// A case without a warning must leave the log wholly empty, so an unrelated line written during
// the check fails it as well. A warning has to quote the code as it was typed, not the "en" that
// replaces it.
TEST_P(RequestedLanguage, UnknownCodesWarnByNameAndFallToEnglish) {
    const RequestCase& c = GetParam();
    bh::test::LogCapture log;
    EXPECT_EQ(LanguageTable::CheckRequestedLanguage(c.code), c.used);
    EXPECT_EQ(!log.text().empty(), c.warns) << log.text();
    if (c.warns) {
        EXPECT_TRUE(log.Contains(std::string("'") + c.code + "'")) << log.text();
    }
}

// Accepted codes come back in normal form: "pt_BR" as "pt-BR", "ZH-hant" as "zh-Hant". A bare "zh"
// warns here because it leaves the script open.
INSTANTIATE_TEST_SUITE_P(
    Codes, RequestedLanguage,
    ::testing::Values(RequestCase{"ja", "ja", false}, RequestCase{"pt_BR", "pt-BR", false},
                      RequestCase{"ZH-hant", "zh-Hant", false}, RequestCase{"en", "en", false},
                      RequestCase{"ko", "en", true}, RequestCase{"zh", "en", true},
                      RequestCase{"klingon", "en", true}, RequestCase{"12", "en", true}));

}  // namespace
