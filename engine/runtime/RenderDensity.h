#pragma once
// How many drawing-buffer pixels a browser page gives each CSS pixel: the phone's own density
// where the frame rate allows it, less where it does not. A phone at 3x asks for nine times
// the pixels of 1x, and a slow GPU spends its frame filling them; so the density starts at a
// cap (at most 2x, and within a budget of pixels for large screens) and follows the measured
// frame rate between that cap and 1x. The interface is laid out in CSS pixels and drawn into
// the same buffer, so its text is rasterised at the density drawn, never scaled up from a
// smaller picture of itself.
//
// The rule, on windows of half a second of frames:
//   - slow (under kSlowFps) while the game's own work takes most of each frame (a scene
//     loading, a busy stretch of physics): fewer pixels would not help, nothing changes;
//   - slow otherwise: a step down to where the frame rate would reach kTargetFps if the time
//     of a frame went with its pixels (density x sqrt(fps / kTargetFps), between x0.5 and
//     x0.9), unless the last step down bought no frames (the fill rate is not what limits):
//     then that step is undone and no step down is tried for kHoldSeconds;
//   - smooth (kSmoothFps or more) for kSmoothWindows windows in a row: one step up (x1.25),
//     unless a step up to there was slow before;
//   - the first window after a change is not judged (the resize itself costs a frame), and
//     frames longer than kLongFrameSeconds (a hidden tab, a load) do not count.
// Pure arithmetic: the window driver feeds it frame times and applies what it answers.

namespace bh {

class RenderDensity {
public:
    static constexpr float kMaxDensity = 2.0f;
    static constexpr double kPixelBudget = 1.6e6;  // drawing-buffer pixels at most
    static constexpr float kMinDensity = 1.0f;
    static constexpr double kSlowFps = 50.0;
    static constexpr double kSmoothFps = 57.0;
    static constexpr double kTargetFps = 58.0;
    static constexpr int kSmoothWindows = 8;
    static constexpr double kWindowSeconds = 0.5;
    static constexpr double kLongFrameSeconds = 0.25;
    static constexpr double kWarmUpSeconds = 1.0;  // start-up frames say nothing of play
    static constexpr float kLeastStep = 0.9f;
    static constexpr float kMostStep = 0.5f;
    static constexpr float kStepUp = 1.25f;
    // A step down that raises the frame rate by less than this share did not help.
    static constexpr double kHelpedBy = 0.08;
    static constexpr double kHoldSeconds = 15.0;
    // The share of a frame the game's own work may take before the frame counts as the
    // game's rather than the pixels'.
    static constexpr double kBusyShare = 0.6;

    // The device: its pixels per CSS pixel and the page's size in CSS pixels. Starts at the
    // cap, and forgets what it learnt (a rotation or a new screen is a new question).
    void SetDevice(float deviceRatio, int cssWidth, int cssHeight);
    // One frame of `seconds`, of which the game's own work (its update and its draw calls)
    // took `busySeconds`; true when the density changed.
    bool OnFrame(double seconds, double busySeconds = 0.0);

    float density() const { return density_; }
    // The highest density this device gets: its own ratio, at most kMaxDensity, within the
    // pixel budget, never under 1 (nor over the device's own).
    float cap() const { return cap_; }
    float floor() const { return floor_; }
    // No step down is tried while this is above 0 (seconds).
    double holding() const { return hold_; }

private:
    enum class Step { None, Down, Up };
    void Change(float to, Step step);
    void Judge(double fps, double busyShare);

    float deviceRatio_ = 1.0f;
    float cap_ = 1.0f, floor_ = 1.0f, ceiling_ = 1.0f, density_ = 1.0f;
    float before_ = 1.0f;     // the density before the last step
    double fpsBefore_ = 0.0;  // the frame rate that led to the last step down
    Step last_ = Step::None;
    int smooth_ = 0;         // smooth windows in a row
    bool skipNext_ = false;  // the window after a change is not judged
    double warmUp_ = 0.0;    // seconds of frames seen so far, up to kWarmUpSeconds
    double windowSeconds_ = 0.0, windowBusy_ = 0.0;
    int windowFrames_ = 0;
    double hold_ = 0.0;
};

}  // namespace bh
