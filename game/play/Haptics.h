#pragma once
// The stage's haptics: a very short tick through the Android vibrator service, with one path
// for API level 26 and up and one for older devices, at most one every 0.07 seconds. The
// handles are taken once per game scene, before the first frame, and live as long as the
// stage controller that owns this.
#include "engine/scene/Coroutine.h"
#include "engine/services/AndroidBridge.h"

namespace bh {
class Behaviour;
}

class Haptics {
public:
    // `owner` runs the throttle's sequence.
    explicit Haptics(bh::Behaviour& owner) : owner_(owner) {}

    // The activity, its vibrator service and the VibrationEffect class (API 26 and up), each
    // none when absent.
    bh::AndroidObject ca = 0;
    bh::AndroidObject vibrator = 0;
    bh::AndroidClass vibrationEffectClass = 0;
    int defaultAmplitude = 1;
    // A tick was given less than 0.07 seconds ago.
    bool isAndroidPlayVibration = false;
    // Haptics switched on ("Vibration").
    bool on = false;

    void SetupVibrator();
    // The effect class handle lives as long as the controller.
    void ReleaseVibrator();
    int getSDKInt();
    // One tick if haptics are on.
    void PlayVibration();
    // The tick itself.
    void AndroidVibration();

private:
    bh::Coroutine VibrationRelease();

    bh::Behaviour& owner_;
};
