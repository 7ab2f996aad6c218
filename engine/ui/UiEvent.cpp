#include "engine/ui/UiEvent.h"

#include <set>

#include "engine/core/EngineContext.h"
#include "engine/platform/Log.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/UiMethods.h"

namespace bh {

BH_REFLECT(UiBinding) {
    b.Field("target", &UiBinding::target);
    b.Field("type", &UiBinding::type);
    b.Field("method", &UiBinding::method);
    b.Field("argument", &UiBinding::argument);
}

namespace detail {
namespace {

struct Warned : ContextState {
    static constexpr ContextPart kPart = ContextPart::UiWarnings;
    std::set<std::string> said;
};

void WarnOnce(const UiBinding& binding, const char* why) {
    std::set<std::string>& said = EngineContext::Current().Get<Warned>().said;
    const std::string key = binding.type + "." + binding.method + ": " + why;
    if (said.insert(key).second) Log::Warning("Interface binding ", key);
}

}  // namespace

bool CallBinding(const UiBinding& binding, const UiArgument& eventValue) {
    GameObject* target = binding.target.get();
    if (!target) {
        WarnOnce(binding, "its target is gone");
        return false;
    }
    const UiArgument& value =
        binding.argument.empty() ? eventValue : UiArgument::Of(binding.argument);
    // The object itself: scenes show and hide panels straight from their buttons.
    if (binding.method == "SetActive" && (binding.type.empty() || binding.type == "GameObject")) {
        target->SetActive(value.AsBool());
        return true;
    }
    Component* component = nullptr;
    const UiMethod* method = nullptr;
    if (!binding.type.empty()) {
        const TypeInfo* type = TypeRegistry::Find(binding.type);
        component = type ? target->GetComponent(*type) : nullptr;
        if (component) method = UiMethods::Find(component->GetType(), binding.method);
    } else {
        for (Component* c : target->GetComponents<Component>()) {
            if ((method = UiMethods::Find(c->GetType(), binding.method))) {
                component = c;
                break;
            }
        }
    }
    if (!component || !method) {
        WarnOnce(binding, "no such component or method on the target");
        return false;
    }
    method->call(component, value);
    return true;
}

}  // namespace detail
}  // namespace bh
