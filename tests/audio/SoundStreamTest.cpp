// Music decoded as it plays must be the sound a whole decode gives, sample for sample, however
// the pieces fall, and must never read past the bytes it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/SoundDecoder.h"
#include "engine/audio/SoundStream.h"
#include "engine/platform/FileSystem.h"

namespace bh {
namespace {

std::string Asset(const std::string& name) {
    const auto bytes = fs::ReadFile(std::string(BH_SOURCE_DIR) + "/assets/Audio/" + name);
    return bytes ? *bytes : std::string();
}

struct StreamCase {
    const char* file;
    std::int64_t step;  // frames asked for more at each call; 0 asks for all at once
    bool later;         // opened without starting the decoder
};

class SoundStreamTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(SoundStreamTest, PiecesMakeTheWholeDecode) {
    const std::string bytes = Asset(GetParam().file);
    ASSERT_FALSE(bytes.empty());
    DecodedSound whole;
    std::string why;
    ASSERT_TRUE(DecodeSound(bytes, whole, why)) << why;

    SoundStream stream;
    ASSERT_TRUE(GetParam().later ? stream.OpenLater(bytes, why) : stream.Open(bytes, why)) << why;
    EXPECT_FALSE(stream.finished());
    EXPECT_EQ(stream.frames(), whole.frames);
    EXPECT_EQ(stream.channels(), whole.channels);
    EXPECT_EQ(stream.sampleRate(), whole.sampleRate);
    EXPECT_EQ(stream.ready().load(), 0);  // opening decodes nothing
    const std::int64_t step = GetParam().step;
    std::int64_t asked = 0;
    std::int64_t calls = 0;
    const std::int64_t enough = stream.frames() / std::max<std::int64_t>(step, 1) + 1000;
    while (!stream.finished() && calls < enough) {
        asked = step > 0 ? asked + step : stream.frames();
        stream.DecodeTo(asked);
        ++calls;
        // Never less than asked for (whole packets at a time), never past the end.
        ASSERT_GE(stream.ready().load(), std::min(asked, stream.frames()));
        ASSERT_LE(stream.ready().load(), stream.frames());
    }
    ASSERT_TRUE(stream.finished());
    ASSERT_EQ(stream.ready().load(), whole.frames);
    const size_t n = static_cast<size_t>(whole.frames) * whole.channels;
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(stream.samples()[i], whole.samples[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SoundStreamTest,
    ::testing::Values(StreamCase{"MusicPlay.ogg", 800, false},
                      StreamCase{"MusicMenu.ogg", 1, false},
                      StreamCase{"MusicMenu.ogg", 48000, false},
                      StreamCase{"MusicPlay.ogg", 0, false}, StreamCase{"JoinPop.ogg", 100, false},
                      StreamCase{"JoinPop.ogg", 0, true},
                      StreamCase{"ClearFanfare.ogg", 12000, true},
                      StreamCase{"GemTick.ogg", 1, true}, StreamCase{"MusicPlay.ogg", 4800, true}),
    [](const auto& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        return name + "By" + std::to_string(info.param.step) + (info.param.later ? "Later" : "");
    });

// The shape read from the pages without the decoder is the decoder's for every sound the game
// has; pages that do not end the file, or a file cut short, are not read that way.
TEST(SoundStreamShape, PagesGiveTheDecodersShapeOrNothing) {
    for (const char* name :
         {"BombBoom.ogg",   "BoostWhoosh.ogg",  "ButtonBack.ogg",  "ButtonClick.ogg",
          "ChestOpen.ogg",  "ClearFanfare.ogg", "FailSting.ogg",   "GemTick.ogg",
          "GoalGate.ogg",   "HolePlink.ogg",    "JoinPop.ogg",     "KnockOff.ogg",
          "MapSnap.ogg",    "MusicMenu.ogg",    "MusicPlay.ogg",   "Purchase.ogg",
          "ReviveTick.ogg", "SkinReveal.ogg",   "SpeedPadZip.ogg", "SpinnerHit.ogg",
          "StarPop.ogg"}) {
        SCOPED_TRACE(name);
        const std::string bytes = Asset(name);
        ASSERT_FALSE(bytes.empty());
        std::string why;
        SoundStream opened, later;
        ASSERT_TRUE(opened.Open(bytes, why)) << why;
        ASSERT_TRUE(later.OpenLater(bytes, why)) << why;
        EXPECT_EQ(later.frames(), opened.frames());
        EXPECT_EQ(later.channels(), opened.channels());
        EXPECT_EQ(later.sampleRate(), opened.sampleRate());
        // Its decoder works in the arena the service gives it, to the same samples.
        std::vector<char> arena(SoundStream::kArenaBytes);
        later.DecodeTo(later.frames(), &arena);
        EXPECT_FALSE(later.arenaTooSmall());
        opened.DecodeTo(opened.frames());
        ASSERT_TRUE(later.finished());
        ASSERT_EQ(later.ready().load(), opened.ready().load());
        EXPECT_EQ(std::memcmp(later.samples(), opened.samples(),
                              static_cast<size_t>(later.frames()) * later.channels() * 2),
                  0);
        SoundStream refused;
        EXPECT_FALSE(refused.OpenLater(bytes + "OggS and more", why));
        EXPECT_FALSE(refused.OpenLater(bytes.substr(0, bytes.size() - 1), why));
        EXPECT_FALSE(refused.OpenLater(bytes.substr(0, 40), why));
    }
}

// What is not a whole Ogg Vorbis stream is refused at opening, or, cut short after its
// header, ends early with the rest left silent; neither reads past its bytes.
TEST(SoundStreamRefusal, RefusesWhatItCannotPlayAndEndsACutStreamEarly) {
    std::string why;
    SoundStream stream;
    EXPECT_FALSE(stream.Open("", why));
    EXPECT_FALSE(stream.Open("OggS but nothing after it", why));
    EXPECT_FALSE(stream.Open("RIFF....WAVE", why));
    EXPECT_TRUE(stream.finished());

    const std::string bytes = Asset("MusicPlay.ogg");
    ASSERT_FALSE(bytes.empty());
    SoundStream cut;
    if (!cut.Open(bytes.substr(0, bytes.size() / 2), why)) return;  // refused: fine too
    cut.DecodeTo(cut.frames());
    EXPECT_TRUE(cut.finished());
    EXPECT_LE(cut.ready().load(), cut.frames());
}

}  // namespace
}  // namespace bh
