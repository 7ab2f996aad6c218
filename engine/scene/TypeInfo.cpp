#include "engine/scene/TypeInfo.h"

#include <map>

#include "engine/scene/Object.h"

namespace bh {

TypeInfo::TypeInfo(std::string name, const TypeInfo* base, Factory factory)
    : name_(std::move(name)), base_(base), factory_(factory) {
    if (base_) lineage_ = base_->lineage_;
    depth_ = lineage_.size();
    lineage_.push_back(this);
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    if (base_) out = base_->AllFields();
    for (const FieldInfo& f : fields_) out.push_back(&f);
    return out;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        for (const FieldInfo& f : t->fields_) {
            if (f.name == name) return &f;
        }
    }
    return nullptr;
}

namespace {

std::map<std::string, const TypeInfo*, std::less<>>& Registry() {
    static std::map<std::string, const TypeInfo*, std::less<>> registry;
    return registry;
}

}  // namespace

void TypeRegistry::Register(const TypeInfo& type) {
    Registry()[type.name()] = &type;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, type] : Registry()) out.push_back(type);
    return out;
}

}  // namespace bh
