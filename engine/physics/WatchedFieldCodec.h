#pragma once
// Watched fields load, copy and show as the plain fields they stand for. Include after
// engine/scene/Reflect.h, in the .cpp that registers the type.
#include "engine/physics/WatchedField.h"
#include "engine/scene/Reflect.h"

namespace bh {

template <class T>
struct FieldCodec<Watched<T>> {
    static_assert(sizeof(Watched<T>) == sizeof(T), "the field's address is the value's");
    static constexpr FieldKind kind = FieldCodec<T>::kind;
    static std::string TypeName() { return FieldCodec<T>::TypeName(); }
    static void Load(Watched<T>& v, const Json& j, LoadContext& ctx) {
        T value = v.get();
        FieldCodec<T>::Load(value, j, ctx);
        v = value;
    }
    static void Copy(Watched<T>& d, const Watched<T>& s, const CloneMap&) { d = s.get(); }
    static std::string Describe(const Watched<T>& v) { return FieldCodec<T>::Describe(v.get()); }
};

}  // namespace bh
