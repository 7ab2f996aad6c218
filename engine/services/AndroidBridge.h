#pragma once
// The game's door to the phone, shaped like the platform's bridge to Android classes: handles
// to classes and objects, static fields read by name, methods called by name with boxed
// arguments. On the phone each call is one synchronous JNI call on the main thread; off the
// phone there is nothing behind it (IsAndroid() is false and every handle is none).
//
// Handles are plain numbers, 0 for none. A class handle from FindClass is the caller's to
// release; object handles belong to the bridge.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace bh {

using AndroidClass = std::uint64_t;
using AndroidObject = std::uint64_t;

// One boxed argument: a Java long, int, object or string. Texts are views: the call does
// not keep them.
struct AndroidArg {
    enum class Kind { Long, Int, Object, Text };
    Kind kind = Kind::Int;
    long long longValue = 0;
    int intValue = 0;
    AndroidObject object = 0;
    std::string_view text;

    static AndroidArg Long(long long v) { return {Kind::Long, v, 0, 0, {}}; }
    static AndroidArg Int(int v) { return {Kind::Int, 0, v, 0, {}}; }
    static AndroidArg Object(AndroidObject v) { return {Kind::Object, 0, 0, v, {}}; }
    static AndroidArg Text(std::string_view v) { return {Kind::Text, 0, 0, 0, v}; }
};

using AndroidArgs = std::initializer_list<AndroidArg>;

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    virtual bool IsAndroid() const = 0;
    // The running activity, or none.
    virtual AndroidObject CurrentActivity() = 0;
    // "android.os.VibrationEffect", "android.os.Build$VERSION", ...; none when the phone has
    // no such class.
    virtual AndroidClass FindClass(std::string_view name) = 0;
    virtual void ReleaseClass(AndroidClass cls) = 0;
    // Nothing when the class or the field is not there.
    virtual std::optional<int> GetStaticInt(AndroidClass cls, std::string_view field) = 0;
    virtual AndroidObject CallObjectMethod(AndroidObject target, std::string_view method,
                                           AndroidArgs args) = 0;
    virtual AndroidObject CallStaticObjectMethod(AndroidClass cls, std::string_view method,
                                                 AndroidArgs args) = 0;
    virtual void CallVoidMethod(AndroidObject target, std::string_view method,
                                AndroidArgs args) = 0;
};

}  // namespace bh
