// The notice that progress is not being saved: hidden while the save takes every write, shown
// in the record's words once it does not (a stand-in store from the start, or a write that
// failed in play), and it stays for the rest of the run.
#include "game/ui/SaveNotice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "UiTestSupport.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/locale/LocalizateData.h"
#include "game/locale/LocalizationController.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/UiNodes.h"

namespace {

class SaveNoticeTest : public bh::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        record = std::make_unique<LocalizateData>();
        record->SaveFailedString = "NOT SAVED (test words)";
        bh::Canvas* canvas = MakeCanvas();
        bh::GameObject* holder = bh::test::UiNode("SaveNotice", canvas->transform());
        strip = bh::test::UiNode("Strip", holder->transform(), false);
        label = bh::test::UiLabel("Label", strip->transform(), true, "designer words");
        texts = bh::GameObject::Create("Localization")->AddComponent<LocalizationController>();
        notice = holder->AddComponent<SaveNotice>();
        notice->noticeObject = strip;
        notice->noticeLabel = label;
        notice->texts = texts;
    }
    void TearDown() override {
        bh::PlayerPrefs::Install(nullptr);
        UiTest::TearDown();
    }

    std::unique_ptr<LocalizateData> record;
    bh::GameObject* strip = nullptr;
    bh::Text* label = nullptr;
    LocalizationController* texts = nullptr;
    SaveNotice* notice = nullptr;
    bh::test::TempDir dir;
};

TEST_F(SaveNoticeTest, HiddenWhileEveryWriteIsSaved) {
    bh::PlayerPrefs::Install(bh::KeyValueStore::Open(dir.File("save.db")));
    Step(3);
    texts->localData = record.get();
    bh::PlayerPrefs::SetInt("Stage", 2);
    Step(3);
    EXPECT_FALSE(strip->activeSelf());
    EXPECT_EQ(label->text, "designer words");
}

TEST_F(SaveNoticeTest, AStandInStoreShowsItFromTheStartInTheRecordsWords) {
    const std::string path = dir.File("save.db");
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    {
        bh::test::LogCapture quiet;
        bh::PlayerPrefs::Install(bh::KeyValueStore::Open(path));
    }
    ASSERT_TRUE(bh::PlayerPrefs::Store().IsStandIn());
    Step(1);
    EXPECT_TRUE(strip->activeSelf());
    // The texts came later than the first frame: the designer's words until then.
    EXPECT_EQ(label->text, "designer words");
    texts->localData = record.get();
    Step(1);
    EXPECT_EQ(label->text, "NOT SAVED (test words)");
}

TEST_F(SaveNoticeTest, AWriteThatFailsInPlayShowsItAndItStays) {
    bh::PlayerPrefs::Install(bh::KeyValueStore::Open(dir.File("save.db")));
    bh::PlayerPrefs::SetInt("Stage", 2);
    Step(2);
    texts->localData = record.get();  // after the controller's own start
    ASSERT_FALSE(strip->activeSelf());
    bh::PlayerPrefs::Store().LimitSizeForTest(0);
    {
        bh::test::LogCapture quiet;
        bh::PlayerPrefs::SetString("Big", std::string(20000, '.'));
    }
    Step(1);
    EXPECT_TRUE(strip->activeSelf());
    EXPECT_EQ(label->text, "NOT SAVED (test words)");
    bh::PlayerPrefs::SetInt("Stage", 3);  // a later write that fits
    Step(3);
    EXPECT_TRUE(strip->activeSelf()) << "what was lost stays lost for this run";
}

}  // namespace
