#include "engine/runtime/RenderQuality.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace bh {
namespace {

// What a step saves, guessed from where a frame's cost goes: multisampling fills four
// samples a pixel; a smaller shadow map is a smaller depth pass; the world's pixels carry most
// of a frame (its vertices, the interface and the scaling up do not shrink with them); the
// shadows' pass and their filtering; the buffer's own pixels are only the interface's, the
// scaling up and the page's compositing.
constexpr float kMultisamplingCost = 0.55f;
constexpr float kSmallShadowMapCost = 0.9f;
constexpr float kWorldFillShare = 0.75f;
constexpr float kShadowsCost = 0.75f;
constexpr float kBufferFillShare = 0.3f;
// A step that would land this close above the floor goes to the floor instead.
constexpr float kCloseToFloor = 1.1f;

float FillCost(float share, float from, float to) {
    const float r = to / from;
    return (1.0f - share) + share * r * r;
}

// Densities from `from` down to `floor` in steps of `step`, the last one the floor itself.
std::vector<float> StepsDown(float from, float floor, float step) {
    std::vector<float> out;
    float d = from;
    while (d > floor) {
        d *= step;
        if (d < floor * kCloseToFloor) d = floor;
        out.push_back(d);
    }
    return out;
}

}  // namespace

std::string QualityLevel::Describe() const {
    std::ostringstream s;
    s << "world " << worldDensity << "x, ";
    if (samples > 1) {
        s << samples << "x multisampling, ";
    } else {
        s << "no multisampling, ";
    }
    if (shadowMap > 0) {
        s << "shadows " << shadowMap;
    } else {
        s << "no shadows";
    }
    return s.str();
}

bool ParseQualityMode(const std::string& text, QualityMode& out) {
    if (text == "auto") {
        out = QualityMode::Auto;
    } else if (text == "high") {
        out = QualityMode::High;
    } else if (text == "medium") {
        out = QualityMode::Medium;
    } else if (text == "low") {
        out = QualityMode::Low;
    } else {
        return false;
    }
    return true;
}

bool IsSoftwareRenderer(const std::string& renderer) {
    std::string lower(renderer);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"swiftshader", "llvmpipe", "softpipe", "software", "basic render"}) {
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

void RenderQuality::SetDevice(float deviceRatio, int cssWidth, int cssHeight, bool bufferIsOurs) {
    const float ratio = deviceRatio > 0.0f ? deviceRatio : 1.0f;
    if (bufferIsOurs) {
        const double area = std::max(1.0, static_cast<double>(cssWidth) * cssHeight);
        const float budget = static_cast<float>(std::sqrt(kPixelBudget / area));
        cap_ = std::min({ratio, kMaxDensity, budget});
        // Never under one buffer pixel per CSS pixel, unless the device itself has fewer.
        cap_ = std::max(cap_, std::min(kMinDensity, ratio));
    } else {
        cap_ = ratio;
    }
    floor_ = std::min(kMinDensity, cap_);
    Build(bufferIsOurs);
    rung_ = before_ = RungFor(mode_);
    ceiling_ = 0;
    last_ = Step::None;
    smooth_ = 0;
    skipNext_ = false;
    warmUp_ = windowSeconds_ = hold_ = 0.0;
    windowFrames_ = 0;
}

void RenderQuality::SetMode(QualityMode mode) {
    mode_ = mode;
    rung_ = before_ = RungFor(mode);
    ceiling_ = 0;
    last_ = Step::None;
    smooth_ = 0;
}

void RenderQuality::SetSoftwareRenderer(bool software) {
    software_ = software;
    SetMode(mode_);
}

void RenderQuality::Build(bool bufferIsOurs) {
    bufferIsOurs_ = bufferIsOurs;
    ladder_.clear();
    QualityLevel top;
    top.samples = kSamples;
    top.shadowMap = kShadowMap;
    top.worldDensity = top.bufferDensity = cap_;
    ladder_.push_back(top);
    QualityLevel l = top;
    l.samples = 0;
    l.costFromAbove = kMultisamplingCost;
    ladder_.push_back(l);
    l.shadowMap = kSmallShadowMap;
    l.costFromAbove = kSmallShadowMapCost;
    ladder_.push_back(l);
    for (float d : StepsDown(cap_, floor_, kWorldStep)) {
        l.costFromAbove = FillCost(kWorldFillShare, l.worldDensity, d);
        l.worldDensity = d;
        ladder_.push_back(l);
    }
    l.shadowMap = 0;
    l.costFromAbove = kShadowsCost;
    ladder_.push_back(l);
    if (!bufferIsOurs) return;
    for (float d : StepsDown(cap_, floor_, kBufferStep)) {
        l.costFromAbove = FillCost(kBufferFillShare, l.bufferDensity, d);
        l.bufferDensity = d;
        ladder_.push_back(l);
    }
}

size_t RenderQuality::RungFor(QualityMode mode) const {
    switch (mode) {
        case QualityMode::Medium:
            return std::min<size_t>(2, ladder_.size() - 1);  // no multisampling, small map
        case QualityMode::Low:
            return ladder_.size() - 1;
        case QualityMode::Auto:
            return software_ ? ladder_.size() - 1 : 0;
        case QualityMode::High:
            break;
    }
    return 0;
}

bool RenderQuality::OnFrame(double seconds, double busySeconds) {
    if (mode_ != QualityMode::Auto) return false;
    if (seconds <= 0.0 || seconds > kLongFrameSeconds) return false;
    // A frame the game's own work filled (a scene built, a stage set up) says nothing of the
    // GPU: fewer pixels would not have made it shorter. Left in, one such frame makes its
    // window read slow and sends the ladder down for nothing.
    if (busySeconds > kBusyShare * seconds) return false;
    if (warmUp_ < kWarmUpSeconds) {
        warmUp_ += seconds;
        return false;
    }
    windowSeconds_ += seconds;
    ++windowFrames_;
    if (windowSeconds_ < kWindowSeconds) return false;
    const double fps = windowFrames_ / windowSeconds_;
    hold_ = std::max(0.0, hold_ - windowSeconds_);
    windowSeconds_ = 0.0;
    windowFrames_ = 0;
    if (skipNext_) {
        skipNext_ = false;
        return false;
    }
    const size_t was = rung_;
    Judge(fps);
    return rung_ != was;
}

size_t RenderQuality::StepDownFrom(double fps) const {
    const double keep = fps / kTargetFps;
    double cost = 1.0;
    size_t to = rung_;
    while (to + 1 < ladder_.size()) {
        const double next = cost * ladder_[to + 1].costFromAbove;
        if (to > rung_ && next < kDeepestStep) break;
        ++to;
        cost = next;
        if (cost <= keep) break;
    }
    return to;
}

void RenderQuality::Judge(double fps) {
    const size_t bottom = ladder_.size() - 1;
    if (fps < kSlowFps) {
        smooth_ = 0;
        if (last_ == Step::Down && fps < fpsBefore_ * (1.0 + kHelpedBy)) {
            // Less drawing bought no frames: keep the better picture for a while.
            hold_ = kHoldSeconds;
            Change(before_, Step::None);
        } else if (last_ == Step::Up) {
            // The step up was too much: back, and no higher from now on.
            ceiling_ = before_;
            Change(before_, Step::None);
        } else if (hold_ <= 0.0 && rung_ < bottom) {
            fpsBefore_ = fps;
            Change(StepDownFrom(fps), Step::Down);
        } else {
            last_ = Step::None;
        }
        return;
    }
    last_ = Step::None;
    if (fps < kSmoothFps) {
        smooth_ = 0;
        return;
    }
    if (++smooth_ >= kSmoothWindows && rung_ > ceiling_) {
        smooth_ = 0;
        Change(rung_ - 1, Step::Up);
    }
}

void RenderQuality::Change(size_t to, Step step) {
    before_ = rung_;
    rung_ = to;
    last_ = step;
    skipNext_ = true;
}

}  // namespace bh
