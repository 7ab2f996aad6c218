// --record-audio: the sound of a headless bot run as the program writes it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "CommandLine.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/platform/FileSystem.h"
#include "support/TempDir.h"

namespace {

TEST(RecordAudioTest, ABotsStageIsHeardForTheRunsWholeLength) {
    bh::test::TempDir tmp;
    const std::string wav = tmp.File("stage.wav");
    const std::string cmd = "timeout -s KILL 120 '" BH_GAME_BINARY
                            "' --headless --autoplay --stage 2 --seed 1 --record-audio '" +
                            wav + "' > '" + tmp.File("line.json") + "' 2>/dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const auto line = bh::fs::ReadFile(tmp.File("line.json"));
    ASSERT_TRUE(line);
    const size_t at = line->find("\"sim_seconds\":");
    ASSERT_NE(at, std::string::npos) << *line;
    const double seconds = std::atof(line->c_str() + at + 14);

    const auto bytes = bh::fs::ReadFile(wav);
    ASSERT_TRUE(bytes);
    bh::DecodedSound sound;
    std::string why;
    ASSERT_TRUE(bh::DecodeSound(*bytes, sound, why)) << why;
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.sampleRate, 48000);
    // One frame of 1/60 s more or less: the run's length, from the first frame to the last.
    EXPECT_NEAR(static_cast<double>(sound.frames) / sound.sampleRate, seconds, 0.02);
    double squares = 0;
    int silentSeconds = 0, quiet = 0;
    for (std::int64_t i = 0; i < sound.frames; ++i) {
        const double l = sound.samples[2 * i] / 32768.0;
        squares += l * l;
        quiet = std::abs(l) < 1e-3 ? quiet + 1 : 0;
        if (quiet == sound.sampleRate) {
            ++silentSeconds;
            quiet = 0;
        }
    }
    // Music under everything: no second of silence, a level well above the noise floor.
    EXPECT_EQ(silentSeconds, 0);
    EXPECT_GT(std::sqrt(squares / static_cast<double>(sound.frames)), 0.01);
}

TEST(RecordAudioTest, RecordingNeedsAHeadlessRun) {
    app::Options o;
    std::string error;
    EXPECT_FALSE(app::ParseCommandLine({"--record-audio", "x.wav"}, o, error));
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_FALSE(app::ParseCommandLine({"--headless", "--record-audio"}, o, error));
    ASSERT_TRUE(app::ParseCommandLine({"--headless", "--record-audio", "x.wav"}, o, error))
        << error;
    EXPECT_EQ(o.recordAudio, "x.wav");
}

}  // namespace
