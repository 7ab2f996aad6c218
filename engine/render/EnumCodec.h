#pragma once
// JSON for the renderer's enumerations: content may write the name ("Transparent") or the
// number. Include only in .cpp files that register types (it pulls in Reflect.h).
#include <initializer_list>
#include <string>

#include "engine/scene/Reflect.h"

namespace bh::detail {

template <class E>
void LoadNamedEnum(E& v, const Json& j, LoadContext& ctx,
                   std::initializer_list<const char*> names) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        int i = 0;
        for (const char* n : names) {
            if (s == n) {
                v = static_cast<E>(i);
                return;
            }
            ++i;
        }
        std::string known;
        for (const char* n : names) known += (known.empty() ? "" : ", ") + std::string(n);
        ctx.Fail("unknown value '" + s + "' (expected one of " + known + ")");
    }
    const int64_t n = ReadInteger(j, ctx);
    if (n < 0 || n >= static_cast<int64_t>(names.size())) ctx.Fail("value out of range");
    v = static_cast<E>(n);
}

template <class E>
std::string DescribeNamedEnum(E v, std::initializer_list<const char*> names) {
    const auto i = static_cast<size_t>(v);
    return i < names.size() ? std::string(names.begin()[i]) : std::to_string(static_cast<int>(v));
}

}  // namespace bh::detail

// Declares the codec of `E`, whose values are 0..n-1 in the order of the names given.
#define BH_NAMED_ENUM_CODEC(E, ...)                                    \
    namespace bh {                                                     \
    template <>                                                        \
    struct FieldCodec<E> {                                             \
        static constexpr FieldKind kind = FieldKind::Enum;             \
        static std::string TypeName() { return "enum"; }               \
        static void Load(E& v, const Json& j, LoadContext& ctx) {      \
            detail::LoadNamedEnum(v, j, ctx, {__VA_ARGS__});           \
        }                                                              \
        static void Copy(E& d, const E& s, const CloneMap&) { d = s; } \
        static std::string Describe(const E& v) {                      \
            return detail::DescribeNamedEnum(v, {__VA_ARGS__});        \
        }                                                              \
    };                                                                 \
    }
