#include "engine/platform/WindowHooks.h"

#include <algorithm>

namespace bh {
namespace {

std::vector<WindowHook*>& List() {
    static std::vector<WindowHook*> hooks;
    return hooks;
}

}  // namespace

void WindowHooks::Add(WindowHook* hook) {
    if (std::find(List().begin(), List().end(), hook) == List().end()) List().push_back(hook);
}

void WindowHooks::Remove(WindowHook* hook) {
    List().erase(std::remove(List().begin(), List().end(), hook), List().end());
}

const std::vector<WindowHook*>& WindowHooks::All() { return List(); }

}  // namespace bh
