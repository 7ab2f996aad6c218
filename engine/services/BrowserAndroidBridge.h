#pragma once
// The browser build's bridge: a phone whose one service is the vibrator, behind which sits
// the browser's navigator.vibrate. It answers the game's vibrator calls as a phone of API
// level 26 would (the activity, getSystemService("vibrator"), VibrationEffect.createOneShot,
// vibrate), so the ticks, their throttle and the "Vibration" switch work unchanged. Where
// the browser has no vibrator, IsAndroid() is false and, as off any phone, nothing is asked.
#include <array>
#include <functional>
#include <memory>

#include "engine/services/AndroidBridge.h"

namespace bh {

class BrowserAndroidBridge : public AndroidBridge {
public:
    using Vibrate = std::function<void(int milliseconds)>;
    // `hasVibrator`: the browser offers navigator.vibrate; `vibrate` makes one vibration.
    BrowserAndroidBridge(bool hasVibrator, Vibrate vibrate);
    // The browser's own vibrator (engine/platform/BrowserPage).
    static std::unique_ptr<BrowserAndroidBridge> ForThisBrowser();

    static constexpr int kApiLevel = 26;
    static constexpr AndroidObject kActivity = 1;
    static constexpr AndroidObject kVibrator = 2;
    static constexpr AndroidClass kVersionClass = 10;
    static constexpr AndroidClass kEffectClass = 11;

    bool IsAndroid() const override { return hasVibrator_; }
    AndroidObject CurrentActivity() override { return hasVibrator_ ? kActivity : 0; }
    AndroidClass FindClass(std::string_view name) override;
    void ReleaseClass(AndroidClass) override {}
    std::optional<int> GetStaticInt(AndroidClass cls, std::string_view field) override;
    AndroidObject CallObjectMethod(AndroidObject target, std::string_view method,
                                   AndroidArgs args) override;
    AndroidObject CallStaticObjectMethod(AndroidClass cls, std::string_view method,
                                         AndroidArgs args) override;
    void CallVoidMethod(AndroidObject target, std::string_view method, AndroidArgs args) override;

private:
    bool hasVibrator_;
    Vibrate vibrate_;
    // One-shot effects made and not yet played: a few slots reused in turn, so a tick
    // allocates nothing. Effect handle kFirstEffect + k is slot k.
    static constexpr AndroidObject kFirstEffect = 100;
    std::array<int, 8> effects_{};
    size_t nextEffect_ = 0;
};

}  // namespace bh
