#pragma once
// Reflection: each component, record and content struct describes its fields once. That one
// table drives JSON loading of scenes and templates, cloning with reference remapping, and
// the developer overlay's inspector.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bh {

class Object;
class GameObject;
struct LoadContext;

// Old object -> its clone, filled while a tree is cloned.
class CloneMap {
public:
    void Add(const Object* original, Object* clone) { map_[original] = clone; }
    // The clone of `original` when it belongs to the cloned tree, else `original` itself.
    Object* Remap(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? const_cast<Object*>(original) : it->second;
    }
    bool Contains(const Object* original) const { return map_.count(original) != 0; }

private:
    std::unordered_map<const Object*, Object*> map_;
};

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Quaternion,
    Color,
    Enum,
    ObjectRef,  // a scene object or component (remapped when cloned)
    AssetRef,   // a content asset or template (shared, never remapped)
    List,
    Struct,
};

// `owner` is the address of the object holding the field: for Object-derived types the
// Object* of the instance (converted to void*), for plain structs the struct's address.
// The values a field accepts from content, both ends included. A field without limits takes
// whatever its type can hold.
struct FieldLimits {
    double min;
    double max;
};

struct FieldInfo {
    std::string name;
    FieldKind kind;
    // Called, not stored: a type's own fields may name the type before it is built.
    std::string (*typeName)();
    std::function<void*(void* owner)> address;
    std::function<void(void* owner, const nlohmann::json& value, LoadContext& ctx)> load;
    std::function<void(void* dst, const void* src, const CloneMap& map)> copy;
    // A short text of the value, for the developer overlay.
    std::function<std::string(const void* owner)> describe;
};

class TypeInfo {
public:
    using Factory = Object* (*)();
    // What dynamic_cast says of an object for this type (whether it is one).
    using CastCheck = bool (*)(const Object&);

    TypeInfo(std::string name, const TypeInfo* base, Factory factory);
    // Its line of bases points at it.
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    bool CanCreate() const { return factory_ != nullptr; }
    Object* Create() const { return factory_ ? factory_() : nullptr; }
    // This type or one derived from it. Constant time: each type keeps its line of bases, so
    // a component look-up by type costs a compare rather than a dynamic_cast.
    bool IsA(const TypeInfo& other) const {
        return other.depth_ < lineage_.size() && lineage_[other.depth_] == &other;
    }
    // Whether the language's own cast takes `object` to this type; set for object types. The
    // declared bases must say the same as the classes do (tests compare the two).
    bool CastsTo(const Object& object) const { return castCheck_ && castCheck_(object); }
    void SetCastCheck(CastCheck check) { castCheck_ = check; }

    const std::vector<FieldInfo>& ownFields() const { return fields_; }
    // Base fields first, then this type's own.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view name) const;

    void AddField(FieldInfo field) { fields_.push_back(std::move(field)); }
    FieldInfo& LastField() { return fields_.back(); }

    // Assets of this type only dress things up (a sprite): one that cannot be loaded is
    // reported and left empty, and the file naming it still loads.
    bool optionalReference() const { return optionalReference_; }
    void SetOptionalReference() { optionalReference_ = true; }

private:
    std::string name_;
    const TypeInfo* base_;
    Factory factory_;
    CastCheck castCheck_ = nullptr;
    // The root type first, this one last; depth_ is this one's place in it.
    std::vector<const TypeInfo*> lineage_;
    size_t depth_ = 0;
    std::vector<FieldInfo> fields_;
    bool optionalReference_ = false;
};

class TypeRegistry {
public:
    static void Register(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

struct TypeRegistrar {
    explicit TypeRegistrar(const TypeInfo& (*get)()) { TypeRegistry::Register(get()); }
};

// A content file that does not say what the game needs. The message names the file, the
// object path and the field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace bh

// In a class: declares its reflection. Base is the class it derives from.
#define BH_TYPE(Type, Base)                          \
public:                                              \
    using Super = Base;                              \
    using OwnType = Type;                            \
    static const ::bh::TypeInfo& StaticType();       \
    const ::bh::TypeInfo& GetType() const override { \
        return Type::StaticType();                   \
    }                                                \
                                                     \
private:

// In a plain content struct (no base, no virtuals): declares its field table.
#define BH_STRUCT(Type)                        \
public:                                        \
    static const ::bh::TypeInfo& StaticType(); \
                                               \
private:
