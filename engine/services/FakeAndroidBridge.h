#pragma once
// A scriptable phone for tests: set the answers, then read back every vibration asked for.
#include <vector>

#include "engine/services/AndroidBridge.h"

namespace bh {

class FakeAndroidBridge : public AndroidBridge {
public:
    struct Vibration {
        int milliseconds = 0;
        bool oneShot = false;  // VibrateOneShot rather than the plain Vibrate
        int amplitude = 0;     // one-shot only
    };

    // Answers; the defaults describe a current phone with a vibrator.
    bool isAndroid = true;
    int apiLevel = 30;
    bool hasVibrator = true;
    int defaultAmplitude = -1;  // what VibrationEffect.DEFAULT_AMPLITUDE reads on devices

    // What was asked.
    std::vector<Vibration> vibrations;
    int apiLevelQueries = 0;

    bool IsAndroid() const override { return isAndroid; }
    int ApiLevel() override {
        ++apiLevelQueries;
        return apiLevel;
    }
    bool HasVibrator() override { return hasVibrator; }
    int DefaultAmplitude() override { return defaultAmplitude; }
    void Vibrate(int milliseconds) override { vibrations.push_back({milliseconds, false, 0}); }
    void VibrateOneShot(int milliseconds, int amplitude) override {
        vibrations.push_back({milliseconds, true, amplitude});
    }
};

}  // namespace bh
