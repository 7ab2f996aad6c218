/*
 * Gives a one-millisecond vibration through calls into Android's Java API. SetupVibrator has to
 * run first, since the tick uses the handles it stores and does nothing while there is no
 * vibrator. PlayVibration checks the switch, AndroidVibration checks the platform and the
 * throttle, and VibrationRelease lifts the throttle again from a coroutine on the owner.
 */
#include "game/play/Haptics.h"

#include <optional>

#include "engine/scene/Behaviour.h"
#include "engine/services/Services.h"

void Haptics::SetupVibrator() {
    bh::AndroidBridge& bridge = bh::Services::Android();
    ca = bridge.CurrentActivity();
    vibrator =
        ca ? bridge.CallObjectMethod(ca, "getSystemService", {bh::AndroidArg::Text("vibrator")})
           : 0;
    if (getSDKInt() >= 26) {
        vibrationEffectClass = bridge.FindClass("android.os.VibrationEffect");
        const int amp = bridge.GetStaticInt(vibrationEffectClass, "DEFAULT_AMPLITUDE").value_or(0);
        // The platform refuses an amplitude of 0, so a zero or a failed read becomes 1, the
        // weakest it takes.
        defaultAmplitude = amp == 0 ? 1 : amp;
    }
}

void Haptics::ReleaseVibrator() {
    if (vibrationEffectClass) bh::Services::Android().ReleaseClass(vibrationEffectClass);
    vibrationEffectClass = 0;
    vibrator = 0;
    ca = 0;
}

int Haptics::getSDKInt() {
    bh::AndroidBridge& bridge = bh::Services::Android();
    const bh::AndroidClass version = bridge.FindClass("android.os.Build$VERSION");
    const std::optional<int> level = bridge.GetStaticInt(version, "SDK_INT");
    // Released whether the read worked or not: a tick asks every time, a leak would add up.
    if (version) bridge.ReleaseClass(version);
    // A failed read counts as level 0, which sends the tick down the older path.
    return level.value_or(0);
}

void Haptics::PlayVibration() {
    if (on) AndroidVibration();
}

void Haptics::AndroidVibration() {
    bh::AndroidBridge& bridge = bh::Services::Android();
    if (!bridge.IsAndroid()) return;
    const int level = getSDKInt();
    // A tick asked for during the wait is dropped, not queued.
    if (!vibrator || isAndroidPlayVibration) return;
    if (level >= 26) {
        const bh::AndroidObject effect = bridge.CallStaticObjectMethod(
            vibrationEffectClass, "createOneShot",
            {bh::AndroidArg::Long(1), bh::AndroidArg::Int(defaultAmplitude)});
        bridge.CallVoidMethod(vibrator, "vibrate", {bh::AndroidArg::Object(effect)});
    } else {
        bridge.CallVoidMethod(vibrator, "vibrate", {bh::AndroidArg::Long(1)});
    }
    isAndroidPlayVibration = true;
    owner_.StartCoroutine(VibrationRelease());
}

bh::Coroutine Haptics::VibrationRelease() {
    co_await bh::WaitForSeconds(0.07f);
    isAndroidPlayVibration = false;
}
