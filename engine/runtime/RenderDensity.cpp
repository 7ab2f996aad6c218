#include "engine/runtime/RenderDensity.h"

#include <algorithm>
#include <cmath>

namespace bh {

void RenderDensity::SetDevice(float deviceRatio, int cssWidth, int cssHeight) {
    deviceRatio_ = deviceRatio > 0.0f ? deviceRatio : 1.0f;
    const double area = std::max(1.0, static_cast<double>(cssWidth) * cssHeight);
    const float budget = static_cast<float>(std::sqrt(kPixelBudget / area));
    cap_ = std::min({deviceRatio_, kMaxDensity, budget});
    // Never under one buffer pixel per CSS pixel, unless the device itself has fewer.
    cap_ = std::max(cap_, std::min(kMinDensity, deviceRatio_));
    floor_ = std::min(kMinDensity, cap_);
    ceiling_ = cap_;
    density_ = before_ = cap_;
    last_ = Step::None;
    smooth_ = 0;
    skipNext_ = false;
    warmUp_ = windowSeconds_ = windowBusy_ = hold_ = 0.0;
    windowFrames_ = 0;
}

bool RenderDensity::OnFrame(double seconds, double busySeconds) {
    if (seconds <= 0.0 || seconds > kLongFrameSeconds) return false;
    if (warmUp_ < kWarmUpSeconds) {
        warmUp_ += seconds;
        return false;
    }
    windowSeconds_ += seconds;
    windowBusy_ += std::min(busySeconds, seconds);
    ++windowFrames_;
    if (windowSeconds_ < kWindowSeconds) return false;
    const double fps = windowFrames_ / windowSeconds_;
    const double busyShare = windowBusy_ / windowSeconds_;
    hold_ = std::max(0.0, hold_ - windowSeconds_);
    windowSeconds_ = windowBusy_ = 0.0;
    windowFrames_ = 0;
    if (skipNext_) {
        skipNext_ = false;
        return false;
    }
    const float was = density_;
    Judge(fps, busyShare);
    return density_ != was;
}

void RenderDensity::Judge(double fps, double busyShare) {
    if (fps < kSlowFps) {
        smooth_ = 0;
        if (busyShare > kBusyShare) {
            last_ = Step::None;  // the game's own work: pixels are not the question
        } else if (last_ == Step::Down && fps < fpsBefore_ * (1.0 + kHelpedBy)) {
            // Fewer pixels bought no frames: keep the sharper picture for a while.
            hold_ = kHoldSeconds;
            Change(before_, Step::None);
        } else if (last_ == Step::Up) {
            // The step up was too much: back, and no higher from now on.
            ceiling_ = before_;
            Change(before_, Step::None);
        } else if (hold_ <= 0.0 && density_ > floor_) {
            fpsBefore_ = fps;
            const float step =
                std::clamp(static_cast<float>(std::sqrt(fps / kTargetFps)), kMostStep, kLeastStep);
            Change(std::max(floor_, density_ * step), Step::Down);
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
    if (++smooth_ >= kSmoothWindows && density_ < ceiling_) {
        smooth_ = 0;
        Change(std::min(ceiling_, density_ * kStepUp), Step::Up);
    }
}

void RenderDensity::Change(float to, Step step) {
    before_ = density_;
    density_ = to;
    last_ = step;
    skipNext_ = true;
}

}  // namespace bh
