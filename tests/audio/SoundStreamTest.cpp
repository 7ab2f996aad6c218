// Music decoded as it plays must be the sound a whole decode gives, sample for sample, however
// the pieces fall, and must never read past the bytes it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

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
};

class SoundStreamTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(SoundStreamTest, PiecesMakeTheWholeDecode) {
    const std::string bytes = Asset(GetParam().file);
    ASSERT_FALSE(bytes.empty());
    DecodedSound whole;
    std::string why;
    ASSERT_TRUE(DecodeSound(bytes, whole, why)) << why;

    SoundStream stream;
    ASSERT_TRUE(stream.Open(bytes, why)) << why;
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

INSTANTIATE_TEST_SUITE_P(Files, SoundStreamTest,
                         ::testing::Values(StreamCase{"MusicPlay.ogg", 800},
                                           StreamCase{"MusicMenu.ogg", 1},
                                           StreamCase{"MusicMenu.ogg", 48000},
                                           StreamCase{"MusicPlay.ogg", 0},
                                           StreamCase{"JoinPop.ogg", 100}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             return name + "By" + std::to_string(info.param.step);
                         });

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
