// The contrast rule for labels: a text reads when its face or its rim stands out from what is
// behind it by the minimum of its size.
#include "game/content/LabelContrast.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const bh::Color kWhite{1, 1, 1, 1};
const bh::Color kPaleGreenSky{0.847f, 0.961f, 0.635f, 1};  // #D8F5A2
const bh::Color kNavyFloor{0.16f, 0.26f, 0.52f, 1};
const bh::Color kMidBlueSky{0.153f, 0.624f, 0.929f, 1};  // #279FED
const bh::Color kDeepRim{0.1f, 0.1f, 0.1f, 1};

struct TextCase {
    const char* what;
    palette::TextColours text;
    bh::Color behind;
    bool readsAsLargeText;  // 3:1
    bool readsAsSmallText;  // 4.5:1
};

TEST(LabelContrast, TheFaceOrTheRimMustStandOut) {
    const TextCase cases[] = {
        {"white title on a pale sky, no rim", {kWhite, {}, false}, kPaleGreenSky, false, false},
        {"the same with a deep rim", {kWhite, kDeepRim, true}, kPaleGreenSky, true, true},
        {"white on a navy floor, no rim", {kWhite, {}, false}, kNavyFloor, true, true},
        // A mid-tone sky: neither white (3.0:1) nor a grey rim is enough for small text.
        {"white on a mid blue sky", {kWhite, {}, false}, kMidBlueSky, false, false},
        {"white with a grey rim there",
         {kWhite, {0.2f, 0.2f, 0.2f, 1}, true},
         kMidBlueSky,
         true,
         false},
        // A rim half see-through counts for what it shows over the sky.
        {"a faint rim on a pale sky", {kWhite, {0, 0, 0, 0.2f}, true}, kPaleGreenSky, false, false},
        {"yellow with a dark olive rim on a pale sky",
         {{1, 0.88f, 0.3f, 1}, {0.16f, 0.14f, 0, 1}, true},
         kPaleGreenSky,
         true,
         true},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        const float r = palette::TextContrast(c.text, c.behind);
        EXPECT_EQ(r >= palette::TextMinimum(true), c.readsAsLargeText) << r;
        EXPECT_EQ(r >= palette::TextMinimum(false), c.readsAsSmallText) << r;
    }
}

TEST(LabelContrast, PanelsCompositeInOrderOverWhatIsBehind) {
    // A half black cover over white is mid grey; an opaque panel above it hides both.
    const std::vector<bh::Color> cover = {{0, 0, 0, 0.5f}};
    const bh::Color grey = palette::Composite(kWhite, cover);
    EXPECT_NEAR(grey.r, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(grey.a, 1);
    const std::vector<bh::Color> covered = {{0, 0, 0, 0.5f}, {0.2f, 0.7f, 0.3f, 1}};
    EXPECT_EQ(palette::Composite(kWhite, covered), palette::Composite(kNavyFloor, covered));
}

TEST(LabelContrast, LargeTextIsFourteenPointBoldOrEighteenPoint) {
    // On a 1080-wide screen: a 49 px bold em is large, a 49 px regular one is not.
    EXPECT_TRUE(palette::IsLargeText(49.0f / 1080, true));
    EXPECT_FALSE(palette::IsLargeText(49.0f / 1080, false));
    EXPECT_TRUE(palette::IsLargeText(64.0f / 1080, false));
    EXPECT_FALSE(palette::IsLargeText(40.0f / 1080, true));
}

}  // namespace
