#pragma once
// An interface event: listeners added from code, plus bindings written in the scene file
// (target object, component type, method name, optional fixed argument). Invoke calls the
// scene bindings first, then the code listeners, each in the order they were added.
// Cloning a widget copies its scene bindings (retargeted into the clone when they point
// inside it) but not the code listeners, as with the usual engines.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/UiArgument.h"

namespace bh {

// One scene binding. In JSON: {"target": "Canvas/Manager", "type": "UIManager",
// "method": "onSettingClick", "argument": "2"}; "type" may be left out (the first component
// of the target with that method), and without "argument" the event's own value is passed.
struct UiBinding {
    BH_STRUCT(UiBinding)
public:
    Ref<GameObject> target;
    std::string type;
    std::string method;
    std::string argument;
};

namespace detail {
// Calls one binding; false (and a warning, once per binding text) when it cannot be reached.
bool CallBinding(const UiBinding& binding, const UiArgument& eventValue);
}  // namespace detail

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        for (auto& l : listeners_) {
            if (l.first == id) l.second = nullptr;
        }
        Compact();
    }
    // Code listeners only; scene bindings stay, as they are part of the content.
    void RemoveAllListeners() {
        for (auto& l : listeners_) l.second = nullptr;
        Compact();
    }
    int listenerCount() const {
        int n = 0;
        for (const auto& l : listeners_) n += l.second ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        const UiArgument value = ValueOf(args...);
        for (size_t i = 0; i < bindings.size(); ++i) detail::CallBinding(bindings[i], value);
        ++invoking_;
        // Listeners added while invoking wait for the next call; removed ones are skipped.
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
            if (listeners_[i].second) listeners_[i].second(args...);
        }
        --invoking_;
        Compact();
    }

    std::vector<UiBinding> bindings;

private:
    static UiArgument ValueOf() { return UiArgument::None(); }
    template <class A>
    static UiArgument ValueOf(const A& a) {
        return UiArgument::Of(a);
    }
    template <class A, class B, class... Rest>
    static UiArgument ValueOf(const A& a, const B&, const Rest&...) {
        return UiArgument::Of(a);
    }
    void Compact() {
        if (invoking_ > 0) return;
        std::erase_if(listeners_, [](const auto& l) { return !l.second; });
    }

    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
    int invoking_ = 0;
};

}  // namespace bh
