// The SOUND and MUSIC switches of both committed settings drawers: they show what is stored,
// store what the player sets, silence their own part of the sound at once, and are
// captioned in the player's language.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/SaveKeys.h"
#include "support/CommittedContent.h"

namespace {

struct DrawerCase {
    const char* name;
    const char* scene;
    const char* switches;  // the vibration switch's object, the other two hang under it
};

class SoundSwitchesTest : public bh::test::CommittedContentTest,
                          public ::testing::WithParamInterface<DrawerCase> {
protected:
    void SetUp() override {
        CommittedContentTest::SetUp();
        bh::Audio::Reset();
    }
    void TearDown() override {
        bh::Audio::Reset();
        CommittedContentTest::TearDown();
    }
    void Load() {
        bh::SceneManager::LoadScene(GetParam().scene);
        Step(3);
    }
    bh::Toggle* Switch(const char* name) {
        const std::string path = std::string(GetParam().switches) + "/" + name;
        bh::GameObject* go = bh::GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<bh::Toggle>() : nullptr;
    }
    std::string Caption(const char* name) {
        const std::string path = std::string(GetParam().switches) + "/" + name + "/Label";
        bh::GameObject* go = bh::GameObject::Find(path);
        bh::Text* t = go ? go->GetComponent<bh::Text>() : nullptr;
        return t ? t->text : "";
    }
};

TEST_P(SoundSwitchesTest, ShowTheSaveStoreThePlayersChoiceAndSilenceAtOnce) {
    // Music stored off by an earlier session; sound never touched (on by default).
    bh::PlayerPrefs::SetInt(SaveKeys::Music, 0);
    Load();
    bh::Toggle* sound = Switch("Sound");
    bh::Toggle* music = Switch("Music");
    ASSERT_TRUE(sound && music);
    EXPECT_TRUE(sound->isOn());
    EXPECT_FALSE(music->isOn());
    EXPECT_TRUE(bh::Audio::effectsOn());
    EXPECT_FALSE(bh::Audio::musicOn());

    sound->SetIsOn(false);  // as a tap does: the scene's binding runs
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Sound, 1), 0);
    EXPECT_FALSE(bh::Audio::effectsOn());
    const std::int64_t played = bh::Audio::totalPlays();
    bh::Audio::Play(bh::Audio::Load("Audio/ButtonClick"));
    EXPECT_EQ(bh::Audio::totalPlays(), played);

    music->SetIsOn(true);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Music, 0), 1);
    EXPECT_TRUE(bh::Audio::musicOn());
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::Vibration, 1), 1);  // left alone

    // The next scene reads the same keys.
    Load();
    EXPECT_FALSE(Switch("Sound")->isOn());
    EXPECT_TRUE(Switch("Music")->isOn());
    EXPECT_FALSE(bh::Audio::effectsOn());
}

TEST_P(SoundSwitchesTest, CaptionsAreInThePlayersLanguage) {
    bh::Application::SetSystemLanguage("ja-JP");
    Load();
    // Japanese texts carry the zero-width marks that say where a line may break.
    const std::string mark = "\u200b";
    EXPECT_EQ(Caption("Sound"), "効果音" + mark);
    EXPECT_EQ(Caption("Music"), "BGM");
    const std::string vibrate = std::string(GetParam().switches) + "/Label";
    bh::GameObject* go = bh::GameObject::Find(vibrate);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<bh::Text>()->text, "振動" + mark);
}

INSTANTIATE_TEST_SUITE_P(
    Drawers, SoundSwitchesTest,
    ::testing::Values(DrawerCase{"GameScene", "GameScene", "HUD/Settings/Vibrate"},
                      DrawerCase{"MainMenu", "MainScene", "Menu/Settings/Vibrate"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
