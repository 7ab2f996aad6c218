#pragma once
// Methods that scene files may bind to interface events by name (a button's "onClick" that
// calls UIManager.onSettingClick, a toggle that calls onVibrateToggle with its new state).
// A component type lists them once, next to its reflection:
//     BH_UI_METHODS(UIManager) {
//         m.Add("onSettingClick", &UIManager::onSettingClick);
//         m.Add("onVibrateToggle", &UIManager::onVibrateToggle);
//     }
// Supported signatures: void(), void(bool), void(int), void(float), void(std::string) and
// void(const std::string&).
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/UiArgument.h"

namespace bh {

struct UiMethod {
    std::string name;
    bool takesArgument = false;
    std::function<void(Component*, const UiArgument&)> call;
};

class UiMethods {
public:
    static void Register(const TypeInfo& type, UiMethod method);
    // The method of `type` or of one of its bases.
    static const UiMethod* Find(const TypeInfo& type, std::string_view name);
};

template <class T>
class UiMethodBuilder {
public:
    UiMethodBuilder& Add(const char* name, void (T::*m)()) {
        return Put(name, false, [m](Component* c, const UiArgument&) { (Self(c)->*m)(); });
    }
    UiMethodBuilder& Add(const char* name, void (T::*m)(bool)) {
        return Put(name, true,
                   [m](Component* c, const UiArgument& a) { (Self(c)->*m)(a.AsBool()); });
    }
    UiMethodBuilder& Add(const char* name, void (T::*m)(int)) {
        return Put(name, true,
                   [m](Component* c, const UiArgument& a) { (Self(c)->*m)(a.AsInt()); });
    }
    UiMethodBuilder& Add(const char* name, void (T::*m)(float)) {
        return Put(name, true,
                   [m](Component* c, const UiArgument& a) { (Self(c)->*m)(a.AsFloat()); });
    }
    UiMethodBuilder& Add(const char* name, void (T::*m)(std::string)) {
        return Put(name, true,
                   [m](Component* c, const UiArgument& a) { (Self(c)->*m)(a.AsString()); });
    }
    UiMethodBuilder& Add(const char* name, void (T::*m)(const std::string&)) {
        return Put(name, true,
                   [m](Component* c, const UiArgument& a) { (Self(c)->*m)(a.AsString()); });
    }

private:
    static T* Self(Component* c) { return static_cast<T*>(c); }
    UiMethodBuilder& Put(const char* name, bool takes,
                         std::function<void(Component*, const UiArgument&)> f) {
        UiMethods::Register(T::StaticType(), UiMethod{name, takes, std::move(f)});
        return *this;
    }
};

template <class T>
struct UiMethodRegistrar {
    explicit UiMethodRegistrar(void (*fill)(UiMethodBuilder<T>&)) {
        UiMethodBuilder<T> builder;
        fill(builder);
    }
};

}  // namespace bh

#define BH_UI_METHODS(Type)                                                    \
    static void bh_ui_methods_##Type(::bh::UiMethodBuilder<Type>& m);          \
    static const ::bh::UiMethodRegistrar<Type> bh_ui_methods_registrar_##Type( \
        &bh_ui_methods_##Type);                                                \
    static void bh_ui_methods_##Type([[maybe_unused]] ::bh::UiMethodBuilder<Type>& m)
