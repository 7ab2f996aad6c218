#pragma once
// The value an interface event hands a bound method: nothing, a flag, a number or a text.
// Conversions are lenient (a number from a text, a flag from a number) because scene
// bindings store their fixed arguments as text.
#include <string>

#include "engine/scene/Color.h"

namespace bh {

struct UiArgument {
    enum class Kind { None, Bool, Number, String };
    Kind kind = Kind::None;
    bool flag = false;
    double number = 0;
    std::string text;

    static UiArgument None() { return {}; }
    static UiArgument Of(bool v) {
        UiArgument a;
        a.kind = Kind::Bool;
        a.flag = v;
        return a;
    }
    static UiArgument Of(int v) { return Number(v); }
    static UiArgument Of(float v) { return Number(v); }
    static UiArgument Of(double v) { return Number(v); }
    static UiArgument Of(const std::string& v) {
        UiArgument a;
        a.kind = Kind::String;
        a.text = v;
        return a;
    }
    static UiArgument Of(const Color& c) { return Of(c.ToHex(true)); }
    template <class T>
    static UiArgument Of(const T&) {
        return {};
    }
    static UiArgument Number(double v) {
        UiArgument a;
        a.kind = Kind::Number;
        a.number = v;
        return a;
    }

    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    std::string AsString() const;
};

}  // namespace bh
