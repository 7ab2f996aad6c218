#pragma once
// The stage's revive: the offer after a fail, whose timer runs out in eight seconds, and the
// attempt that follows a rewarded one, which starts after a three-second countdown with a long
// boost instead of waiting for the tap. The stage controller asks each frame and moves the
// state when it answers.
#include "engine/scene/GameObject.h"

class StageScreen;

class Revive {
public:
    explicit Revive(const bh::Ref<StageScreen>& screen) : screen_(screen) {}

    // This attempt is the re-entry after a rewarded revive.
    bool IsRevive = false;
    // Time in the end state (the offer's timer), and in the countdown.
    float fReviveDuration = 0.0f;
    float fReviveStartDuration = 0.0f;
    // Length of the offer.
    const float fReviveTime = 8.0f;
    static constexpr const char* ReviveKey = "Revive";
    // The countdown's length, and the boost the revived run starts with: this share of the
    // stage's speed added for this long.
    static constexpr float kCountdownSeconds = 3.0f;
    static constexpr float kRunBoostShare = 1.6f;
    static constexpr float kRunBoostSeconds = 30.0f;

    // Set-up: whether this attempt follows a rewarded revive ("Revive"). The key goes back to
    // 0 at once, so the reload after this one is an ordinary attempt.
    bool TakeStored();
    // A frame of the countdown: the seconds left shown and heard; true once it has run out.
    bool CountDown(float dt);
    // A frame of the offer: its gauge shown; true once its time is up.
    bool OfferTimer(float dt);

private:
    const bh::Ref<StageScreen>& screen_;
};
