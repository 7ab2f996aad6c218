#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/audio/WavFile.h"
#include "engine/core/EngineContext.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

namespace bh {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A fresh sound service per test on a scratch content folder.
class AudioServiceTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        context_ = std::make_unique<EngineContext>();
        Paths::SetAssetsDirectory(TempDir());
    }
    void TearDown() override {
        context_.reset();
        WorldTest::TearDown();
    }
    // A mono 440 Hz tone of `seconds` at half scale, as a WAV file under Audio/.
    void WriteTone(const std::string& name, double seconds) {
        std::vector<std::int16_t> s;
        const int frames = static_cast<int>(seconds * 48000);
        for (int i = 0; i < frames; ++i)
            s.push_back(static_cast<std::int16_t>(
                16000 * std::sin(2 * std::numbers::pi * 440.0 * i / 48000.0)));
        WriteFile("Audio/" + name + ".wav", EncodeWav16(s.data(), frames, 1, 48000));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Audio::Advance(kFrame);
    }
    // The game's own sound `name` (assets/Audio/NAME.ogg) under Audio/ here.
    void CopySound(const std::string& name) {
        const auto ogg =
            fs::ReadFile(std::string(BH_SOURCE_DIR) + "/assets/Audio/" + name + ".ogg");
        ASSERT_TRUE(ogg);
        WriteFile("Audio/" + name + ".ogg", *ogg);
    }
    // The WAV bytes of what `play` makes heard, on a fresh service.
    std::string Recorded(const std::string& file, const std::function<void()>& play) {
        Audio::Reset();
        EXPECT_TRUE(Audio::StartRecording());
        play();
        std::string why;
        const std::string path = fs::Join(TempDir(), file);
        EXPECT_TRUE(Audio::WriteRecording(path, why)) << why;
        const auto bytes = fs::ReadFile(path);
        return bytes ? *bytes : std::string();
    }

private:
    std::unique_ptr<EngineContext> context_;
};

TEST_F(AudioServiceTest, LoadsOggAndWavOnceAndRefusesWhatIsNotASound) {
    const auto ogg = fs::ReadFile(std::string(BH_SOURCE_DIR) + "/assets/Audio/JoinPop.ogg");
    ASSERT_TRUE(ogg);
    WriteFile("Audio/Pop.ogg", *ogg);
    WriteTone("Tone", 0.25);
    WriteFile("Audio/Broken.ogg", "OggS but nothing after it");
    test::LogCapture log;

    const SoundId pop = Audio::Load("Audio/Pop");
    const SoundId tone = Audio::Load("Audio/Tone");
    ASSERT_NE(pop, 0);
    ASSERT_NE(tone, 0);
    EXPECT_NE(pop, tone);
    EXPECT_EQ(Audio::Load("Audio/Pop"), pop);  // decoded once
    EXPECT_NEAR(Audio::LengthOf(pop), 0.14, 0.001);
    EXPECT_NEAR(Audio::LengthOf(tone), 0.25, 0.001);
    EXPECT_EQ(Audio::PathOf(tone), "Audio/Tone");
    EXPECT_TRUE(log.Errors().empty());

    EXPECT_EQ(Audio::Load("Audio/Broken"), 0);
    EXPECT_EQ(Audio::Load("Audio/Broken"), 0);
    EXPECT_EQ(Audio::Load("Audio/Missing"), 0);
    EXPECT_EQ(Audio::Load("../outside"), 0);
    ASSERT_EQ(log.Errors().size(), 3u);  // each reported once
    EXPECT_NE(log.Errors()[0].find("Audio/Broken"), std::string::npos);
    Audio::Play(0);  // none: nothing happens
    EXPECT_EQ(Audio::totalPlays(), 0);
}

TEST_F(AudioServiceTest, NullDeviceMixesEachFramesTimeAndTheSwitchesSilence) {
    WriteTone("Tone", 2.0);
    const SoundId tone = Audio::Load("Audio/Tone");
    Audio::Play(tone, 1.0f, 1.0f, -1.0f);
    Frames(1);
    EXPECT_EQ(Audio::levels().frames, 800);
    EXPECT_NEAR(Audio::levels().peak, 16000 / 32768.0, 0.01);
    EXPECT_EQ(Audio::playCount(tone), 1);

    Audio::SetEffectsOn(false);
    Frames(2);  // the one playing fades out within a frame or two
    Frames(1);
    EXPECT_EQ(Audio::levels().peak, 0.0f);
    Audio::Play(tone);
    EXPECT_EQ(Audio::playCount(tone), 1);  // dropped, not played
    Audio::SetEffectsOn(true);

    Audio::PlayMusic(tone, 0);
    EXPECT_EQ(Audio::music(), tone);
    Frames(1);
    const float musicAlone = Audio::levels().peak;
    EXPECT_NEAR(musicAlone, 16000 / 32768.0, 0.01);
    Audio::Play(tone, 0.5f, 1.0f, -1.0f);
    Audio::SetMusicOn(false);
    Frames(2);
    Frames(1);
    EXPECT_NEAR(Audio::levels().peak, 8000 / 32768.0, 0.01);  // the effect alone
    Audio::SetMusicOn(true);
    Frames(2);
    // The music is back (the two tones meet at some phase; more than the effect alone).
    EXPECT_GT(Audio::levels().peak, 8000 / 32768.0 + 0.1);
}

TEST_F(AudioServiceTest, RecordingHoldsTheRunsLengthAsA16BitWav) {
    WriteTone("Tone", 0.2);
    const SoundId tone = Audio::Load("Audio/Tone");
    ASSERT_TRUE(Audio::StartRecording());
    Audio::Play(tone);
    Frames(30);  // half a second
    Audio::SetPaused(true);
    Frames(30);  // paused: not part of the run's sound
    Audio::SetPaused(false);
    const std::string path = fs::Join(TempDir(), "run.wav");
    std::string why;
    ASSERT_TRUE(Audio::WriteRecording(path, why)) << why;
    const auto bytes = fs::ReadFile(path);
    ASSERT_TRUE(bytes);
    DecodedSound wav;
    ASSERT_TRUE(DecodeSound(*bytes, wav, why)) << why;
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.sampleRate, 48000);
    EXPECT_EQ(wav.frames, 24000);
    int loud = 0;
    for (std::int64_t i = 0; i < wav.frames; ++i) loud += std::abs(wav.samples[2 * i]) > 3000;
    // The tone is 0.2 s of the 0.5 s, about two thirds of its samples above a tenth.
    EXPECT_GT(loud, 5000);
    EXPECT_LT(loud, 9600);
}

// A loop decoded as it plays sounds exactly as the same loop decoded whole, through its first
// seconds, a cross-fade to another loop and back, and past its wrap.
TEST_F(AudioServiceTest, MusicDecodedAsItPlaysSoundsAsTheWholeDecode) {
    CopySound("MusicPlay");
    CopySound("MusicMenu");
    auto run = [&](bool streamed) {
        auto load = [streamed](std::string_view path) {
            return streamed ? Audio::LoadMusic(path) : Audio::Load(path);
        };
        return Recorded(streamed ? "streamed.wav" : "whole.wav", [&] {
            const SoundId play = load("Audio/MusicPlay");
            const SoundId menu = load("Audio/MusicMenu");
            Audio::PlayMusic(play, 0.5f);
            Frames(90);
            Audio::PlayMusic(menu, 1.0f);
            Frames(120);
            Audio::PlayMusic(play, 1.0f);
            Frames(static_cast<int>((Audio::LengthOf(play) + 1.0) * 60));
        });
    };
    const std::string whole = run(false);
    const std::string streamed = run(true);
    ASSERT_GT(whole.size(), 48000u * 4 * 10);  // more than ten seconds of sound
    EXPECT_TRUE(whole == streamed);
}

// Effects loaded for later sound exactly as effects decoded at once: played before any slice
// was decoded, while slices are being decoded, and after.
TEST_F(AudioServiceTest, EffectsLoadedForLaterSoundAsThoseDecodedAtOnce) {
    const char* names[] = {"JoinPop", "ClearFanfare", "GoalGate", "GemTick"};
    for (const char* name : names) CopySound(name);
    auto run = [&](bool later) {
        return Recorded(later ? "later.wav" : "now.wav", [&] {
            SoundId ids[4];
            for (int i = 0; i < 4; ++i) {
                const std::string path = std::string("Audio/") + names[i];
                ids[i] = later ? Audio::LoadLater(path) : Audio::Load(path);
            }
            Frames(5);  // not asked to decode yet
            Audio::Play(ids[3], 0.8f, 1.5f, 0.2f);
            Audio::DecodeLaterSounds();
            Frames(2);
            Audio::Play(ids[1]);  // a slice or two in
            Frames(3);
            Audio::Play(ids[0], 1.0f, 0.9f, -0.3f);
            Frames(60);
            Audio::Play(ids[2]);  // long since decoded
            Audio::Play(ids[3]);
            Frames(60);
        });
    };
    const std::string now = run(false);
    const std::string later = run(true);
    ASSERT_GT(now.size(), 48000u * 4);
    EXPECT_TRUE(now == later);
    EXPECT_NEAR(Audio::LengthOf(Audio::LoadLater("Audio/JoinPop")), 0.14, 0.001);
}

// The service may end with an effect half decoded (a run that quits in the game scene's first
// frames): its decoder is closed before the memory it works in goes.
TEST_F(AudioServiceTest, EndsCleanlyWithAnEffectHalfDecoded) {
    CopySound("ClearFanfare");
    CopySound("JoinPop");
    const SoundId fanfare = Audio::LoadLater("Audio/ClearFanfare");
    Audio::LoadLater("Audio/JoinPop");
    Audio::DecodeLaterSounds();
    Frames(1);
    EXPECT_GT(Audio::LengthOf(fanfare), 0.25);  // so one slice leaves it half done
    Audio::Reset();
    Audio::LoadLater("Audio/ClearFanfare");
    Audio::DecodeLaterSounds();
    Frames(1);
}  // and the service ends with the fixture

TEST_F(AudioServiceTest, PauseHoldsEverySoundWhereItWas) {
    WriteTone("Tone", 0.1);
    const SoundId tone = Audio::Load("Audio/Tone");
    Audio::Play(tone);
    Frames(3);  // 50 ms of 100
    Audio::SetPaused(true);
    EXPECT_TRUE(Audio::paused());
    Frames(60);
    EXPECT_EQ(Audio::levels().frames, 0);
    Audio::SetPaused(false);
    Frames(2);  // the second half is still there
    EXPECT_GT(Audio::levels().peak, 0.3f);
    Frames(2);
    EXPECT_EQ(Audio::levels().peak, 0.0f);  // and then it is over
}

}  // namespace
}  // namespace bh
