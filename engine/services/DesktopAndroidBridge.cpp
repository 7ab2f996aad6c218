#include "engine/services/DesktopAndroidBridge.h"

#include "engine/platform/Log.h"

namespace bh {

void DesktopAndroidBridge::Vibrate(int milliseconds) {
    Log::Debug("vibrate ", milliseconds, " ms (no vibrator on this platform)");
}

void DesktopAndroidBridge::VibrateOneShot(int milliseconds, int amplitude) {
    Log::Debug("vibrate one-shot ", milliseconds, " ms, amplitude ", amplitude,
               " (no vibrator on this platform)");
}

}  // namespace bh
