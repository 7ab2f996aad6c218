#pragma once
// The game's content with a shop catalogue behind the stage controller, for benchmarks that
// play with a ball skin and a background selected. When the game scene already references a
// catalogue, that is the content used, as it is. Until it does, a scratch copy of the assets
// gets a stand-in catalogue: ball looks from the catalogue's own paths where those templates
// exist, else the placeholder spheres the skin finish ball shows (one per skin of the theme
// catalogue), and for backgrounds a row of blocks lining both sides of the track.
#include <string>

namespace benchsupport {

// Which look the skinned benchmarks select. From --ball-skin=N / --bg-skin=N on the command
// line (taken out of argv) or BH_BENCH_BALL_SKIN / BH_BENCH_BG_SKIN; 2 and 2 otherwise.
struct SkinChoice {
    int ball = 2;
    int bg = 2;
};
SkinChoice TakeSkinChoice(int& argc, char** argv);
const SkinChoice& ChosenSkins();

// Points the assets directory at content with a catalogue for as long as it lives, and back
// again after. ok() is false (why() says why) when no such content could be made.
class SkinnedAssets {
public:
    SkinnedAssets();
    ~SkinnedAssets();
    SkinnedAssets(const SkinnedAssets&) = delete;
    SkinnedAssets& operator=(const SkinnedAssets&) = delete;

    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    // True when the catalogue is the stand-in (today's content has none).
    bool standIn() const { return !scratch_.empty(); }

private:
    std::string previous_;
    std::string scratch_;
    std::string why_;
};

}  // namespace benchsupport
