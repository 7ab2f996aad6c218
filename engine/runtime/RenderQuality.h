#pragma once
// How much the GPU is asked to draw each frame: a ladder of levels from the best picture down
// to the cheapest, and the rule that moves along it with the measured frame rate. A phone at
// 3x asks for nine times the pixels of 1x, and a slow GPU spends its frame filling them; so
// the cheapest savings for the look go first:
//   1. multisampling off (at two or more buffer pixels per CSS pixel its edges are small);
//   2. a shadow map of half the texels a side;
//   3. the world drawn at fewer pixels, in steps of x0.85 a side, down to one pixel per CSS
//      pixel; it is scaled up under the interface, which keeps the full density, so text
//      and buttons stay as sharp as ever;
//   4. the sun's shadows off;
//   5. last, the drawing buffer itself (the interface with it) in steps of x0.8 down to 1x.
// The top level draws the buffer at a cap: the device's own ratio, at most 2x, and within a
// budget of pixels for large screens. Where the platform owns the buffer (a desktop
// window), the cap is its own ratio and the ladder has no buffer steps.
//
// The rule, on windows of half a second of frames:
//   - slow (under kSlowFps): down the ladder, as many levels as a rough guess of what each saves
//     says it takes to reach kTargetFps (never past a quarter of the frame's cost in one
//     go), unless the last step down bought no frames (the GPU is not what limits): then
//     that step is undone and no step down is tried for kHoldSeconds;
//   - smooth (kSmoothFps or more) for kSmoothWindows windows in a row: one level up, unless
//     that level was slow before;
//   - the first window after a change is not judged (the change itself costs a frame);
//     frames longer than kLongFrameSeconds (a hidden tab, a load) do not count, nor frames
//     the game's own work takes most of (a scene built, a busy stretch of physics): fewer
//     pixels would not make those shorter.
// Pure arithmetic: the window driver feeds it frame times and applies the level it answers.
#include <cstddef>
#include <string>
#include <vector>

namespace bh {

// One level of the ladder: what a frame draws.
struct QualityLevel {
    int samples = 0;          // multisampling: samples a pixel, 0 or 1 for none
    int shadowMap = 0;        // texels a side of the sun's shadow map, 0: no shadows
    float worldDensity = 1;   // pixels per CSS pixel the world (the cameras) is drawn at
    float bufferDensity = 1;  // pixels per CSS pixel of the drawing buffer (the interface)
    // The share of the frame's cost this level keeps from the one above (a guess, for how
    // far one step goes; the measured frame rate decides).
    float costFromAbove = 1;
    // The world's share of the buffer's size, each side.
    float worldScale() const { return bufferDensity > 0 ? worldDensity / bufferDensity : 1.0f; }
    // "world 1.45x, no multisampling, shadows 1024" (the buffer's density said apart)
    std::string Describe() const;
};

// What the command line and the page may ask for: the ladder, or one fixed level.
enum class QualityMode { Auto, High, Medium, Low };
// "auto", "high", "medium", "low"; false for anything else.
bool ParseQualityMode(const std::string& text, QualityMode& out);
// Whether the GPU a driver names is a software rasteriser (SwiftShader, llvmpipe, ...): the
// processor fills every pixel, so the ladder starts at its bottom there.
bool IsSoftwareRenderer(const std::string& renderer);

class RenderQuality {
public:
    static constexpr float kMaxDensity = 2.0f;
    static constexpr double kPixelBudget = 1.6e6;  // drawing-buffer pixels at most
    static constexpr float kMinDensity = 1.0f;
    static constexpr int kSamples = 4;
    static constexpr int kShadowMap = 2048;
    static constexpr int kSmallShadowMap = 1024;
    static constexpr float kWorldStep = 0.85f;
    static constexpr float kBufferStep = 0.8f;
    static constexpr double kSlowFps = 50.0;
    static constexpr double kSmoothFps = 57.0;
    static constexpr double kTargetFps = 58.0;
    static constexpr int kSmoothWindows = 8;
    static constexpr double kWindowSeconds = 0.5;
    static constexpr double kLongFrameSeconds = 0.25;
    static constexpr double kWarmUpSeconds = 1.0;  // start-up frames say nothing of play
    // One step down keeps at least this share of the frame's cost, by the guesses.
    static constexpr double kDeepestStep = 0.25;
    // A step down that raises the frame rate by less than this share did not help.
    static constexpr double kHelpedBy = 0.08;
    static constexpr double kHoldSeconds = 15.0;
    // The share of a frame the game's own work may take before the frame counts as the
    // game's rather than the GPU's.
    static constexpr double kBusyShare = 0.6;

    // The device: its pixels per CSS pixel, the page's size in CSS pixels, and whether the
    // drawing buffer is ours to size (a browser page) or the platform's (a window). Builds
    // the ladder and starts at its top (High, Auto), or at the level the mode fixes;
    // forgets what it learnt (a rotation or a new screen is a new question).
    void SetDevice(float deviceRatio, int cssWidth, int cssHeight, bool bufferIsOurs = true);
    void SetMode(QualityMode mode);
    // A software rasteriser: the ladder (auto) starts at its cheapest level and climbs while
    // frames are smooth, rather than starting at the top, whose frames there take so long
    // the page stops answering for the seconds the way down takes.
    void SetSoftwareRenderer(bool software);
    // One frame of `seconds`, of which the game's own work (its update and its draw calls)
    // took `busySeconds`; true when the level changed. A fixed mode never changes.
    bool OnFrame(double seconds, double busySeconds = 0.0);

    const QualityLevel& level() const { return ladder_[rung_]; }
    size_t rung() const { return rung_; }
    const std::vector<QualityLevel>& ladder() const { return ladder_; }
    // The buffer density at the top: the device's own ratio, at most kMaxDensity, within the
    // pixel budget, never under 1 (nor over the device's own).
    float cap() const { return cap_; }
    float floor() const { return floor_; }
    // No step down is tried while this is above 0 (seconds).
    double holding() const { return hold_; }
    // The highest level smooth frames may climb back to (slow there before).
    size_t ceiling() const { return ceiling_; }

private:
    enum class Step { None, Down, Up };
    void Build(bool bufferIsOurs);
    size_t RungFor(QualityMode mode) const;
    void Change(size_t to, Step step);
    void Judge(double fps);
    // How far down a window at `fps` goes, by the guesses.
    size_t StepDownFrom(double fps) const;

    QualityMode mode_ = QualityMode::Auto;
    bool software_ = false;
    bool bufferIsOurs_ = true;
    float cap_ = 1.0f, floor_ = 1.0f;
    std::vector<QualityLevel> ladder_ = std::vector<QualityLevel>(1);
    size_t rung_ = 0, before_ = 0, ceiling_ = 0;
    double fpsBefore_ = 0.0;  // the frame rate that led to the last step down
    Step last_ = Step::None;
    int smooth_ = 0;         // smooth windows in a row
    bool skipNext_ = false;  // the window after a change is not judged
    double warmUp_ = 0.0;    // seconds of frames seen so far, up to kWarmUpSeconds
    double windowSeconds_ = 0.0;
    int windowFrames_ = 0;
    double hold_ = 0.0;
};

}  // namespace bh
