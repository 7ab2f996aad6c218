// A stage of the committed game played by the bot, heard through the null device: the
// moments of play make their sounds, and what was mixed is not silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AutoplayBot.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FileSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/SaveKeys.h"
#include "game/play/GameManager.h"
#include "game/track/GameState.h"
#include "support/CommittedContent.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class StageSoundTest : public bh::test::CommittedContentTest {
protected:
    void SetUp() override {
        CommittedContentTest::SetUp();
        bh::Audio::Reset();
        world->AddSystem<bh::AudioSystem>();
    }
    void TearDown() override {
        app::AutoplayBot::Uninstall();
        bh::Audio::Reset();
        CommittedContentTest::TearDown();
    }
    static std::int64_t Plays(const char* path) {
        return bh::Audio::playCount(bh::Audio::Load(path));
    }
    // Frames until `done`, at most `limit`.
    template <class Done>
    bool RunUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step(1, kFrame);
        }
        return done();
    }
};

TEST_F(StageSoundTest, JoinsPopABombBoomsAndAClearPlaysTheFanfare) {
    ASSERT_TRUE(bh::Audio::StartRecording());
    app::AutoplayBot bot(1);
    bot.Install();
    bh::PlayerPrefs::SetInt(SaveKeys::Stage, 1);
    bh::SceneManager::LoadScene("GameScene");

    // The bot picks cubes up; the third one in the group is where the bomb goes off.
    ASSERT_TRUE(RunUntil(
        [] {
            const GameManager* gm = GameManager::Instance();
            return gm && gm->_state == GameState::Playing && gm->BlockCount() >= 3;
        },
        1200));
    EXPECT_EQ(bh::Audio::PathOf(bh::Audio::music()), "Audio/MusicPlay");
    EXPECT_GT(Plays("Audio/JoinPop"), 0);
    EXPECT_EQ(Plays("Audio/BombBoom"), 0);
    GameManager* gm = GameManager::Instance();
    const int before = gm->BlockCount();
    auto* bomb = bh::Resources::Load<bh::GameObject>("Prefabs/Track/Bomb");
    ASSERT_NE(bomb, nullptr);
    bh::Instantiate(bomb, gm->m_AddBlockList.back()->transform()->position(),
                    bh::Quaternion::identity());
    ASSERT_TRUE(RunUntil([&] { return gm->BlockCount() < before; }, 30));
    // The bomb stays and may take a second cube in the same moment: one boom, a thud each.
    EXPECT_EQ(Plays("Audio/BombBoom"), 1);
    EXPECT_EQ(Plays("Audio/KnockOff"), before - gm->BlockCount());

    ASSERT_TRUE(RunUntil([&] { return gm->_state == GameState::GameEnd; }, 60 * 90));
    ASSERT_TRUE(gm->isClear());
    EXPECT_EQ(Plays("Audio/GoalGate"), 1);
    EXPECT_GT(Plays("Audio/HolePlink"), 0);
    EXPECT_EQ(Plays("Audio/ClearFanfare"), 1);
    EXPECT_EQ(Plays("Audio/FailSting"), 0);
    EXPECT_TRUE(bh::Audio::musicDucked());
    // Balls into the hole climb the scale.
    float lastPlink = 0, highest = 0;
    for (int i = 0; i < bh::Audio::recentCount(); ++i) {
        const bh::PlayedSound p = bh::Audio::recent(i);
        if (bh::Audio::PathOf(p.sound) != "Audio/HolePlink") continue;
        highest = std::max(highest, p.pitch);
        lastPlink = p.pitch;
    }
    EXPECT_GT(highest, 1.0f);
    EXPECT_GT(lastPlink, 0.0f);

    // What the null device mixed of the stage is sound, and never clipped.
    Step(60, kFrame);
    std::string why;
    const std::string wav = TempDir() + "/stage.wav";
    ASSERT_TRUE(bh::Audio::WriteRecording(wav, why)) << why;
    const auto bytes = bh::fs::ReadFile(wav);
    ASSERT_TRUE(bytes);
    bh::DecodedSound sound;
    ASSERT_TRUE(bh::DecodeSound(*bytes, sound, why)) << why;
    EXPECT_EQ(sound.channels, 2);
    EXPECT_NEAR(static_cast<double>(sound.frames) / sound.sampleRate, bh::Time::unscaledTime(),
                0.05);
    double squares = 0;
    int peak = 0;
    for (std::int16_t x : sound.samples) {
        squares += static_cast<double>(x) * x;
        peak = std::max(peak, std::abs(static_cast<int>(x)));
    }
    const double rms = std::sqrt(squares / static_cast<double>(sound.samples.size())) / 32768.0;
    EXPECT_GT(rms, 0.01);                              // about -40 dBFS or louder
    EXPECT_LE(peak, static_cast<int>(0.892 * 32767));  // the limiter's ceiling
}

}  // namespace

// A music loop is decoded when the first scene that plays it starts: a run lands in the game
// scene, which has no use for the menu's loop until the menu opens.
TEST_F(StageSoundTest, EachMusicLoopIsDecodedWhenItsSceneFirstStarts) {
    auto loaded = [] {
        std::vector<std::string> paths;
        for (bh::SoundId id = 1; !bh::Audio::PathOf(id).empty(); ++id)
            paths.emplace_back(bh::Audio::PathOf(id));
        return paths;
    };
    auto has = [](const std::vector<std::string>& paths, const char* path) {
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    };
    bh::PlayerPrefs::SetInt(SaveKeys::Stage, 1);
    bh::SceneManager::LoadScene("GameScene");
    ASSERT_TRUE(RunUntil([] { return GameManager::Instance() != nullptr; }, 60));
    Step(2, kFrame);
    const std::vector<std::string> inGame = loaded();
    EXPECT_TRUE(has(inGame, "Audio/JoinPop")) << "the effects are decoded with the scene";
    EXPECT_TRUE(has(inGame, "Audio/MusicPlay"));
    EXPECT_FALSE(has(inGame, "Audio/MusicMenu"));
    EXPECT_EQ(bh::Audio::PathOf(bh::Audio::music()), "Audio/MusicPlay");

    bh::SceneManager::LoadScene("MainScene");
    ASSERT_TRUE(
        RunUntil([] { return bh::Audio::PathOf(bh::Audio::music()) == "Audio/MusicMenu"; }, 120));
    EXPECT_GT(bh::Audio::LengthOf(bh::Audio::music()), 1.0);
}
