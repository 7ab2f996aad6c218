#include "engine/scene/Inspector.h"

#include "engine/scene/Object.h"

namespace bh {

std::vector<InspectedField> Inspect(Object& object) {
    std::vector<InspectedField> out;
    void* owner = static_cast<void*>(&object);
    for (const FieldInfo* f : object.GetType().AllFields()) {
        out.push_back({f, owner, f->name, f->typeName()});
    }
    return out;
}

std::string DescribeValue(const InspectedField& field) { return field.info->describe(field.owner); }

void* FieldAddress(const InspectedField& field) { return field.info->address(field.owner); }

}  // namespace bh
