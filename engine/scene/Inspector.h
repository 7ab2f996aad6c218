#pragma once
// The registered fields of an object as the developer overlay lists them: name, type and a
// pointer to the value, with a short text of the value for display.
#include <string>
#include <vector>

#include "engine/scene/TypeInfo.h"

namespace bh {

class Object;

struct InspectedField {
    const FieldInfo* info;
    void* owner;  // the object, as the field's functions take it
    std::string name;
    std::string typeName;
};

std::vector<InspectedField> Inspect(Object& object);
// "3", "1.5", "true", "(1, 2, 3)", "#FF8000FF", "'Cube'", "null", "[4 items]", ...
std::string DescribeValue(const InspectedField& field);
// The value itself, of the C++ type the field was registered with (for editing: a float
// field's address is a float*, a bool field's a bool*).
void* FieldAddress(const InspectedField& field);

}  // namespace bh
