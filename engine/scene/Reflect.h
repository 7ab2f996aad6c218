#pragma once
// Field codecs and the BH_REFLECT macro. Include this only in .cpp files that register types:
// it brings in the whole JSON library.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Object.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/TypeInfo.h"
#include "engine/scene/Vector2.h"
#include "engine/scene/Vector3.h"

namespace bh {

using Json = nlohmann::json;

template <class T>
struct FieldCodec;

template <class T>
concept ReflectedStruct = requires {
    T::StaticType();
}
&&!std::is_base_of_v<Object, T>;

namespace detail {
float ReadFloat(const Json& j, const LoadContext& ctx);
int64_t ReadInteger(const Json& j, const LoadContext& ctx);
// A whole number that must fit in [min, max] (the type's range, or a field's own limits).
int64_t ReadInteger(const Json& j, const LoadContext& ctx, int64_t min, int64_t max);
[[noreturn]] void FailOutOfRange(double value, const FieldLimits& limits, const LoadContext& ctx);
// A whole number that fits the integer type I.
template <class I>
int64_t ReadIntegerOf(const Json& j, const LoadContext& ctx) {
    return ReadInteger(
        j, ctx, std::numeric_limits<I>::min(),
        static_cast<int64_t>(std::min<uint64_t>(std::numeric_limits<I>::max(), INT64_MAX)));
}
Vector3 ReadVector3(const Json& j, const LoadContext& ctx);
Vector2 ReadVector2(const Json& j, const LoadContext& ctx);
Quaternion ReadRotation(const Json& j, const LoadContext& ctx);
Color ReadColor(const Json& j, const LoadContext& ctx);
void LoadStructFields(const TypeInfo& type, void* owner, const Json& j, LoadContext& ctx);
void CopyStructFields(const TypeInfo& type, void* dst, const void* src, const CloneMap& map);
std::string FormatFloat(float v);
std::string Quoted(const std::string& text, char quote);
std::string Format(const Vector2& v);
std::string Format(const Vector3& v);
std::string Format(const Quaternion& v);
std::string Format(const Color& v);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static std::string TypeName() { return "bool"; }
    static void Load(bool& v, const Json& j, LoadContext& ctx) {
        if (j.is_boolean()) {
            v = j.get<bool>();
        } else if (j.is_number_integer()) {
            v = j.get<int64_t>() != 0;
        } else {
            ctx.Fail("expected true or false");
        }
    }
    static void Copy(bool& d, const bool& s, const CloneMap&) { d = s; }
    static std::string Describe(const bool& v) { return v ? "true" : "false"; }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
    static constexpr FieldKind kind = FieldKind::Int;
    static std::string TypeName() { return "int"; }
    static void Load(T& v, const Json& j, LoadContext& ctx) {
        // Checked against the type before the conversion, which would otherwise wrap.
        v = static_cast<T>(detail::ReadIntegerOf<T>(j, ctx));
    }
    static void Copy(T& d, const T& s, const CloneMap&) { d = s; }
    static std::string Describe(const T& v) { return std::to_string(v); }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldCodec<T> {
    static constexpr FieldKind kind = FieldKind::Float;
    static std::string TypeName() { return "float"; }
    static void Load(T& v, const Json& j, LoadContext& ctx) {
        v = static_cast<T>(detail::ReadFloat(j, ctx));
    }
    static void Copy(T& d, const T& s, const CloneMap&) { d = s; }
    static std::string Describe(const T& v) { return detail::FormatFloat(static_cast<float>(v)); }
};

template <class T>
requires std::is_enum_v<T>
struct FieldCodec<T> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static std::string TypeName() { return "enum"; }
    static void Load(T& v, const Json& j, LoadContext& ctx) {
        v = static_cast<T>(detail::ReadIntegerOf<std::underlying_type_t<T>>(j, ctx));
    }
    static void Copy(T& d, const T& s, const CloneMap&) { d = s; }
    static std::string Describe(const T& v) { return std::to_string(static_cast<long long>(v)); }
};

template <>
struct FieldCodec<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static std::string TypeName() { return "string"; }
    static void Load(std::string& v, const Json& j, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a string");
        v = j.get<std::string>();
    }
    static void Copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
    static std::string Describe(const std::string& v) { return detail::Quoted(v, '"'); }
};

#define BH_VALUE_CODEC(Type, Kind, Reader)                                                 \
    template <>                                                                            \
    struct FieldCodec<Type> {                                                              \
        static constexpr FieldKind kind = FieldKind::Kind;                                 \
        static std::string TypeName() { return #Type; }                                    \
        static void Load(Type& v, const Json& j, LoadContext& ctx) { v = Reader(j, ctx); } \
        static void Copy(Type& d, const Type& s, const CloneMap&) { d = s; }               \
        static std::string Describe(const Type& v) { return detail::Format(v); }           \
    };
BH_VALUE_CODEC(Vector2, Vector2, detail::ReadVector2)
BH_VALUE_CODEC(Vector3, Vector3, detail::ReadVector3)
BH_VALUE_CODEC(Quaternion, Quaternion, detail::ReadRotation)
BH_VALUE_CODEC(Color, Color, detail::ReadColor)
#undef BH_VALUE_CODEC

// A scene object or component. In JSON: null, a path "Root/Child" inside the same file, or
// {"asset": "Prefabs/X"} for a template. Cloning points references into the cloned tree at
// the clone's own objects.
template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
    static std::string TypeName() { return "ref<" + T::StaticType().name() + ">"; }

    static T* FromObject(GameObject* go, const LoadContext& ctx, const std::string& what) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return go;
        } else {
            T* c = go->GetComponent<T>();
            if (!c) ctx.Fail("'" + what + "' has no " + T::StaticType().name());
            return c;
        }
    }

    static void Load(Ref<T>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
        } else if (j.is_string()) {
            LoadContext where;  // keep only what an error message needs
            where.file = ctx.file;
            where.objectPath = ctx.objectPath;
            where.field = ctx.field;
            const std::string path = j.get<std::string>();
            const std::vector<GameObject*>* roots = &ctx.roots;
            ctx.fixups.push_back([&v, path, where, roots]() mutable {
                where.roots = *roots;
                v = FromObject(ResolveObjectPath(path, where), where, path);
            });
        } else if (j.is_object() && j.contains("asset") && j["asset"].is_string()) {
            const std::string path = j["asset"].get<std::string>();
            Object* asset = ResolveAsset(path, GameObject::StaticType(), ctx);
            v = FromObject(static_cast<GameObject*>(asset), ctx, path);
        } else {
            ctx.Fail("expected null, an object path or {\"asset\": path}");
        }
    }
    static void Copy(Ref<T>& d, const Ref<T>& s, const CloneMap& map) {
        T* original = s.get();
        if (!original) {
            d = nullptr;
            return;
        }
        d = static_cast<T*>(map.Remap(original));
    }
    static std::string Describe(const Ref<T>& v) {
        T* o = v.get();
        if (!o) return "null";
        if constexpr (std::is_same_v<T, GameObject>) {
            return detail::Quoted(o->name, '\'');
        } else {
            return detail::Quoted(o->gameObject()->name, '\'')
                .append(" ")
                .append(o->GetType().name());
        }
    }
};

// A content asset (record, material, ...), shared and never cloned. In JSON: its path.
template <class T>
requires std::is_base_of_v<Object, T>
struct FieldCodec<T*> {
    static constexpr FieldKind kind = FieldKind::AssetRef;
    static std::string TypeName() { return "asset<" + T::StaticType().name() + ">"; }
    static void Load(T*& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
        } else if (j.is_string()) {
            const TypeInfo& type = T::StaticType();
            v = static_cast<T*>(type.optionalReference()
                                    ? ResolveOptionalAsset(j.get<std::string>(), type, ctx)
                                    : ResolveAsset(j.get<std::string>(), type, ctx));
        } else {
            ctx.Fail("expected null or an asset path");
        }
    }
    static void Copy(T*& d, T* const& s, const CloneMap&) { d = s; }
    static std::string Describe(T* const& v) { return v ? v->GetType().name() : "null"; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr FieldKind kind = FieldKind::List;
    static std::string TypeName() { return "list<" + FieldCodec<T>::TypeName() + ">"; }
    static void Load(std::vector<T>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list");
        v.clear();
        // Elements are loaded in place: path references keep the element's address, so it
        // must not move afterwards.
        v.resize(j.size());
        const std::string field = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Load(v[i], j[i], ctx);
        }
        ctx.field = field;
    }
    static void Copy(std::vector<T>& d, const std::vector<T>& s, const CloneMap& map) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(d[i], s[i], map);
    }
    static std::string Describe(const std::vector<T>& v) {
        return "[" + std::to_string(v.size()) + " items]";
    }
};

template <ReflectedStruct T>
struct FieldCodec<T> {
    static constexpr FieldKind kind = FieldKind::Struct;
    static std::string TypeName() { return T::StaticType().name(); }
    static void Load(T& v, const Json& j, LoadContext& ctx) {
        detail::LoadStructFields(T::StaticType(), &v, j, ctx);
    }
    static void Copy(T& d, const T& s, const CloneMap& map) {
        detail::CopyStructFields(T::StaticType(), &d, &s, map);
    }
    static std::string Describe(const T&) { return "{" + T::StaticType().name() + "}"; }
};

namespace detail {

template <class M>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

// A loaded value (or every element of a loaded list) against a field's limits.
template <class M>
void CheckLimits(const M& v, const FieldLimits& limits, LoadContext& ctx) {
    if constexpr (IsVector<M>::value) {
        const std::string field = ctx.field;
        for (size_t i = 0; i < v.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            CheckLimits(v[i], limits, ctx);
        }
        ctx.field = field;
    } else if constexpr (std::is_enum_v<M>) {
        CheckLimits(static_cast<std::underlying_type_t<M>>(v), limits, ctx);
    } else {
        static_assert(std::is_arithmetic_v<M> && !std::is_same_v<M, bool>,
                      "limits are for numbers, enums and lists of them");
        const double x = static_cast<double>(v);
        if (!(x >= limits.min && x <= limits.max)) FailOutOfRange(x, limits, ctx);
    }
}

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // See TypeInfo::optionalReference.
    void OptionalReference() { info_.SetOptionalReference(); }

    // The field added last, for a type that keeps something worked out from a field (a mesh
    // found by its name) and replaces its load or copy to keep that in step.
    FieldInfo& LastField() { return info_.LastField(); }

    // A field whose content values must lie within `limits` (a count that sizes memory, an
    // index, a speed): anything else is refused with the file and the field.
    template <class M>
    TypeBuilder& Field(const char* name, M T::*member, FieldLimits limits) {
        Field(name, member);
        FieldInfo& f = info_.LastField();
        f.load = [member, limits](void* owner, const Json& j, LoadContext& ctx) {
            FieldCodec<M>::Load(Self(owner)->*member, j, ctx);
            detail::CheckLimits(Self(owner)->*member, limits, ctx);
        };
        return *this;
    }

    template <class M>
    TypeBuilder& Field(const char* name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.kind = FieldCodec<M>::kind;
        f.typeName = &FieldCodec<M>::TypeName;
        f.address = [member](void* owner) -> void* { return &(Self(owner)->*member); };
        f.load = [member](void* owner, const Json& j, LoadContext& ctx) {
            FieldCodec<M>::Load(Self(owner)->*member, j, ctx);
        };
        f.copy = [member](void* dst, const void* src, const CloneMap& map) {
            FieldCodec<M>::Copy(Self(dst)->*member, Self(const_cast<void*>(src))->*member, map);
        };
        f.describe = [member](const void* owner) {
            return FieldCodec<M>::Describe(Self(const_cast<void*>(owner))->*member);
        };
        info_.AddField(std::move(f));
        return *this;
    }

    // A field the type keeps in one of its parts and forwards to: `at` finds it in an instance
    // ([](Stage& s) -> float& { return s.boosts.speed; }). Content, cloning and the inspector
    // see it under the type's own name, as if the type held it itself.
    template <class At>
    TypeBuilder& Forward(const char* name, At at) {
        using M = std::remove_reference_t<std::invoke_result_t<At, T&>>;
        static_assert(
            std::is_lvalue_reference_v<std::invoke_result_t<At, T&>> && !std::is_const_v<M>,
            "a forwarded field is reached by a reference it can write through");
        FieldInfo f;
        f.name = name;
        f.kind = FieldCodec<M>::kind;
        f.typeName = &FieldCodec<M>::TypeName;
        f.address = [at](void* owner) -> void* { return &at(*Self(owner)); };
        f.load = [at](void* owner, const Json& j, LoadContext& ctx) {
            FieldCodec<M>::Load(at(*Self(owner)), j, ctx);
        };
        f.copy = [at](void* dst, const void* src, const CloneMap& map) {
            FieldCodec<M>::Copy(at(*Self(dst)), at(*Self(const_cast<void*>(src))), map);
        };
        f.describe = [at](const void* owner) {
            return FieldCodec<M>::Describe(at(*Self(const_cast<void*>(owner))));
        };
        info_.AddField(std::move(f));
        return *this;
    }

    static T* Self(void* owner) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(static_cast<Object*>(owner));
        } else {
            return static_cast<T*>(owner);
        }
    }

private:
    TypeInfo& info_;
};

template <class T>
const TypeInfo& BuildTypeInfo(const char* name, void (*reflect)(TypeBuilder<T>&)) {
    const TypeInfo* base = nullptr;
    if constexpr (requires { typename T::Super; }) {
        static_assert(std::is_base_of_v<typename T::Super, T>, "BH_TYPE names a class it is not");
        base = &T::Super::StaticType();
    }
    TypeInfo::Factory factory = nullptr;
    if constexpr (std::is_base_of_v<Object, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>) {
        factory = []() -> Object* { return new T(); };
    }
    // Type descriptions live as long as the program.
    auto* info = new TypeInfo(name, base, factory);
    if constexpr (std::is_base_of_v<Object, T>) {
        info->SetCastCheck([](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; });
    }
    TypeBuilder<T> builder(*info);
    reflect(builder);
    return *info;
}

}  // namespace bh

// In a .cpp, inside the type's namespace: defines the type's description and registers it.
//     BH_REFLECT(Player) { b.Field("speed", &Player::speed); }
#define BH_REFLECT(Type)                                                     \
    static void bh_reflect_fields_##Type(::bh::TypeBuilder<Type>& b);        \
    const ::bh::TypeInfo& Type::StaticType() {                               \
        static const ::bh::TypeInfo& info =                                  \
            ::bh::BuildTypeInfo<Type>(#Type, &bh_reflect_fields_##Type);     \
        return info;                                                         \
    }                                                                        \
    static const ::bh::TypeRegistrar bh_registrar_##Type(&Type::StaticType); \
    static void bh_reflect_fields_##Type([[maybe_unused]] ::bh::TypeBuilder<Type>& b)
