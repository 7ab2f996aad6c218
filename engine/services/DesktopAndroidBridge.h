#pragma once
// Not a phone: no vibrator, API level 0. A vibration request only leaves a debug line.
#include "engine/services/AndroidBridge.h"

namespace bh {

class DesktopAndroidBridge : public AndroidBridge {
public:
    bool IsAndroid() const override { return false; }
    int ApiLevel() override { return 0; }
    bool HasVibrator() override { return false; }
    int DefaultAmplitude() override { return 0; }
    void Vibrate(int milliseconds) override;
    void VibrateOneShot(int milliseconds, int amplitude) override;
};

}  // namespace bh
