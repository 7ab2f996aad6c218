#pragma once
// Not a phone: no activity, no classes, no fields. A call only leaves a debug line.
#include "engine/services/AndroidBridge.h"

namespace bh {

class DesktopAndroidBridge : public AndroidBridge {
public:
    bool IsAndroid() const override { return false; }
    AndroidObject CurrentActivity() override { return 0; }
    AndroidClass FindClass(std::string_view) override { return 0; }
    void ReleaseClass(AndroidClass) override {}
    std::optional<int> GetStaticInt(AndroidClass, std::string_view) override {
        return std::nullopt;
    }
    AndroidObject CallObjectMethod(AndroidObject target, std::string_view method,
                                   AndroidArgs args) override;
    AndroidObject CallStaticObjectMethod(AndroidClass cls, std::string_view method,
                                         AndroidArgs args) override;
    void CallVoidMethod(AndroidObject target, std::string_view method, AndroidArgs args) override;
};

}  // namespace bh
