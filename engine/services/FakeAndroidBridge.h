#pragma once
// A scriptable phone for tests: set the answers, then read back every vibration asked for and
// how the classes were opened and released. It knows the few classes, fields and methods the
// vibrator needs, as a real phone of the given API level would answer them.
#include <string>
#include <vector>

#include "engine/services/AndroidBridge.h"

namespace bh {

class FakeAndroidBridge : public AndroidBridge {
public:
    struct Vibration {
        int milliseconds = 0;
        bool oneShot = false;  // a VibrationEffect.createOneShot rather than the plain call
        int amplitude = 0;     // one-shot only
    };

    // Answers; the defaults describe a current phone with a vibrator.
    bool isAndroid = true;
    int apiLevel = 30;
    bool hasVibrator = true;
    int defaultAmplitude = -1;     // what VibrationEffect.DEFAULT_AMPLITUDE reads on devices
    bool staticReadsFail = false;  // every static field read fails (a broken bridge)

    // What was asked.
    std::vector<Vibration> vibrations;
    int apiLevelQueries = 0;                // reads of Build.VERSION.SDK_INT
    std::vector<std::string> classesFound;  // names of the classes handed out, in order
    int classesOpen = 0;                    // handed out and not released yet

    // Handles this phone hands out.
    static constexpr AndroidObject kActivity = 1;
    static constexpr AndroidObject kVibrator = 2;
    static constexpr AndroidClass kVersionClass = 10;
    static constexpr AndroidClass kEffectClass = 11;

    bool IsAndroid() const override { return isAndroid; }
    AndroidObject CurrentActivity() override { return isAndroid ? kActivity : 0; }
    AndroidClass FindClass(std::string_view name) override;
    void ReleaseClass(AndroidClass cls) override;
    std::optional<int> GetStaticInt(AndroidClass cls, std::string_view field) override;
    AndroidObject CallObjectMethod(AndroidObject target, std::string_view method,
                                   AndroidArgs args) override;
    AndroidObject CallStaticObjectMethod(AndroidClass cls, std::string_view method,
                                         AndroidArgs args) override;
    void CallVoidMethod(AndroidObject target, std::string_view method, AndroidArgs args) override;

private:
    struct Effect {
        int milliseconds = 0;
        int amplitude = 0;
    };
    std::vector<Effect> effects_;  // effect object k is handle kFirstEffect + k
    static constexpr AndroidObject kFirstEffect = 100;
};

}  // namespace bh
