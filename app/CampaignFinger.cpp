#include "CampaignFinger.h"

#include <cstdio>

#include "TapPoint.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Driver.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace app {
namespace {
constexpr int kReadFrames = 30;
}  // namespace

void Pointer::Step(bh::Vector2& position, bool& held) {
    if (tapAt) {
        position = *tapAt;
        held = tapFrame == 0;
        if (++tapFrame > 1) tapAt.reset();
        return;
    }
    if (bot) {
        bot->Step(position, held);
    } else {
        held = false;
    }
}

CampaignFinger::CampaignFinger(bh::World& world, bh::Driver& driver, std::string shotsDir)
    : world_(world), driver_(driver), shotsDir_(std::move(shotsDir)) {
    bh::InputSystem::Get().SetScript(
        [this](bh::Vector2& p, bool& held) { pointer_.Step(p, held); });
}

CampaignFinger::~CampaignFinger() {
    if (bh::World::Current()) bh::InputSystem::Get().SetScript(nullptr);
}

bool CampaignFinger::Frame() {
    if (ended_) return false;
    if (!driver_.RunOneFrame(world_)) ended_ = true;
    return !ended_;
}

bool CampaignFinger::Wait(double seconds) {
    const double until = bh::Time::timeAsDouble() + seconds;
    while (bh::Time::timeAsDouble() < until)
        if (!Frame()) return false;
    return true;
}

std::optional<bh::Vector2> CampaignFinger::WaitFor(const std::function<bh::GameObject*()>& find,
                                                   double seconds) {
    return WaitForPoint([&find] { return TapPointOf(find()); }, seconds);
}

std::optional<bh::Vector2> CampaignFinger::WaitForPoint(
    const std::function<std::optional<bh::Vector2>()>& point, double seconds) {
    const double until = bh::Time::timeAsDouble() + seconds;
    int seen = 0;
    for (;;) {
        const std::optional<bh::Vector2> at = point();
        seen = at ? seen + 1 : 0;
        if (at && seen >= kReadFrames) return at;
        if (bh::Time::timeAsDouble() > until || !Frame()) return std::nullopt;
    }
}

bool CampaignFinger::Tap(bh::Vector2 at, const std::string& shot) {
    if (!shotsDir_.empty() && !shot.empty()) {
        char name[64];
        std::snprintf(name, sizeof name, "%03d_", ++shots_);
        driver_.RequestScreenshot(bh::fs::Join(shotsDir_, name + shot + ".png"));
        if (!Frame()) return false;  // the look is of the screen the press lands on
    }
    pointer_.tapAt = at;
    pointer_.tapFrame = 0;
    return Frame() && Frame();
}

}  // namespace app
