/*
 * Answers calls meant for a phone with a debug line that names the method; the target and the
 * arguments are ignored. Calls that return an object give 0, the handle for none.
 */
#include "engine/services/DesktopAndroidBridge.h"

#include "engine/platform/Log.h"

namespace bh {

AndroidObject DesktopAndroidBridge::CallObjectMethod(AndroidObject, std::string_view method,
                                                     AndroidArgs) {
    Log::Debug("android: ", method, " (no phone on this platform)");
    return 0;
}

AndroidObject DesktopAndroidBridge::CallStaticObjectMethod(AndroidClass, std::string_view method,
                                                           AndroidArgs) {
    Log::Debug("android: ", method, " (no phone on this platform)");
    return 0;
}

void DesktopAndroidBridge::CallVoidMethod(AndroidObject, std::string_view method, AndroidArgs) {
    Log::Debug("android: ", method, " (no phone on this platform)");
}

}  // namespace bh
