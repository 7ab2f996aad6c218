#include "engine/services/FakeAndroidBridge.h"

namespace bh {
namespace {

// The k-th argument when it has the given kind.
const AndroidArg* ArgOf(AndroidArgs args, size_t k, AndroidArg::Kind kind) {
    if (args.size() <= k) return nullptr;
    const AndroidArg* a = args.begin() + k;
    return a->kind == kind ? a : nullptr;
}

}  // namespace

AndroidClass FakeAndroidBridge::FindClass(std::string_view name) {
    if (!isAndroid) return 0;
    AndroidClass cls = 0;
    if (name == "android.os.Build$VERSION") cls = kVersionClass;
    // VibrationEffect came with API 26: older phones do not have the class.
    if (name == "android.os.VibrationEffect" && apiLevel >= 26) cls = kEffectClass;
    if (cls) {
        classesFound.emplace_back(name);
        ++classesOpen;
    }
    return cls;
}

void FakeAndroidBridge::ReleaseClass(AndroidClass cls) {
    if (cls) --classesOpen;
}

std::optional<int> FakeAndroidBridge::GetStaticInt(AndroidClass cls, std::string_view field) {
    if (cls == kVersionClass && field == "SDK_INT") {
        ++apiLevelQueries;
        if (staticReadsFail) return std::nullopt;
        return apiLevel;
    }
    if (staticReadsFail) return std::nullopt;
    if (cls == kEffectClass && field == "DEFAULT_AMPLITUDE") return defaultAmplitude;
    return std::nullopt;
}

AndroidObject FakeAndroidBridge::CallObjectMethod(AndroidObject target, std::string_view method,
                                                  AndroidArgs args) {
    const AndroidArg* service = ArgOf(args, 0, AndroidArg::Kind::Text);
    if (target == kActivity && method == "getSystemService" && args.size() == 1 && service &&
        service->text == "vibrator")
        return hasVibrator ? kVibrator : 0;
    return 0;
}

AndroidObject FakeAndroidBridge::CallStaticObjectMethod(AndroidClass cls, std::string_view method,
                                                        AndroidArgs args) {
    const AndroidArg* ms = ArgOf(args, 0, AndroidArg::Kind::Long);
    const AndroidArg* amplitude = ArgOf(args, 1, AndroidArg::Kind::Int);
    if (cls != kEffectClass || method != "createOneShot" || args.size() != 2 || !ms || !amplitude)
        return 0;
    effects_.push_back({static_cast<int>(ms->longValue), amplitude->intValue});
    return kFirstEffect + effects_.size() - 1;
}

void FakeAndroidBridge::CallVoidMethod(AndroidObject target, std::string_view method,
                                       AndroidArgs args) {
    if (target != kVibrator || method != "vibrate" || args.size() != 1) return;
    if (const AndroidArg* ms = ArgOf(args, 0, AndroidArg::Kind::Long)) {
        vibrations.push_back({static_cast<int>(ms->longValue), false, 0});
        return;
    }
    const AndroidArg* effect = ArgOf(args, 0, AndroidArg::Kind::Object);
    if (!effect || effect->object < kFirstEffect ||
        effect->object >= kFirstEffect + effects_.size())
        return;
    const Effect& e = effects_[effect->object - kFirstEffect];
    vibrations.push_back({e.milliseconds, true, e.amplitude});
}

}  // namespace bh
