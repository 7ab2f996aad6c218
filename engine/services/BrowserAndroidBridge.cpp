#include "engine/services/BrowserAndroidBridge.h"

#include <memory>
#include <utility>

#include "engine/platform/BrowserPage.h"

namespace bh {

BrowserAndroidBridge::BrowserAndroidBridge(bool hasVibrator, Vibrate vibrate)
    : hasVibrator_(hasVibrator), vibrate_(std::move(vibrate)) {}

std::unique_ptr<BrowserAndroidBridge> BrowserAndroidBridge::ForThisBrowser() {
    return std::make_unique<BrowserAndroidBridge>(BrowserPage::CanVibrate(),
                                                  [](int ms) { BrowserPage::Vibrate(ms); });
}

AndroidClass BrowserAndroidBridge::FindClass(std::string_view name) {
    if (!hasVibrator_) return 0;
    if (name == "android.os.Build$VERSION") return kVersionClass;
    if (name == "android.os.VibrationEffect") return kEffectClass;
    return 0;
}

std::optional<int> BrowserAndroidBridge::GetStaticInt(AndroidClass cls, std::string_view field) {
    if (cls == kVersionClass && field == "SDK_INT") return kApiLevel;
    if (cls == kEffectClass && field == "DEFAULT_AMPLITUDE") return -1;  // as on a phone
    return std::nullopt;
}

AndroidObject BrowserAndroidBridge::CallObjectMethod(AndroidObject target, std::string_view method,
                                                     AndroidArgs args) {
    if (target == kActivity && method == "getSystemService" && args.size() == 1 &&
        args.begin()->kind == AndroidArg::Kind::Text && args.begin()->text == "vibrator") {
        return kVibrator;
    }
    return 0;
}

AndroidObject BrowserAndroidBridge::CallStaticObjectMethod(AndroidClass cls,
                                                           std::string_view method,
                                                           AndroidArgs args) {
    if (cls != kEffectClass || method != "createOneShot" || args.size() != 2 ||
        args.begin()->kind != AndroidArg::Kind::Long) {
        return 0;
    }
    // The browser has no amplitude: the effect keeps its length only.
    const size_t slot = nextEffect_++ % effects_.size();
    effects_[slot] = static_cast<int>(args.begin()->longValue);
    return kFirstEffect + slot;
}

void BrowserAndroidBridge::CallVoidMethod(AndroidObject target, std::string_view method,
                                          AndroidArgs args) {
    if (target != kVibrator || method != "vibrate" || args.size() != 1 || !vibrate_) return;
    const AndroidArg& a = *args.begin();
    if (a.kind == AndroidArg::Kind::Long) {
        vibrate_(static_cast<int>(a.longValue));
    } else if (a.kind == AndroidArg::Kind::Object && a.object >= kFirstEffect &&
               a.object < kFirstEffect + effects_.size()) {
        vibrate_(effects_[a.object - kFirstEffect]);
    }
}

}  // namespace bh
