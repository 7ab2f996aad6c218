#include "engine/ui/UiMethods.h"

#include <map>
#include <vector>

namespace bh {
namespace {

std::map<const TypeInfo*, std::vector<UiMethod>>& Table() {
    static std::map<const TypeInfo*, std::vector<UiMethod>> table;
    return table;
}

}  // namespace

void UiMethods::Register(const TypeInfo& type, UiMethod method) {
    auto& list = Table()[&type];
    for (UiMethod& m : list) {
        if (m.name == method.name) {
            m = std::move(method);  // a later overload of the same name wins
            return;
        }
    }
    list.push_back(std::move(method));
}

const UiMethod* UiMethods::Find(const TypeInfo& type, std::string_view name) {
    for (const TypeInfo* t = &type; t; t = t->base()) {
        auto it = Table().find(t);
        if (it == Table().end()) continue;
        for (const UiMethod& m : it->second) {
            if (m.name == name) return &m;
        }
    }
    return nullptr;
}

}  // namespace bh
