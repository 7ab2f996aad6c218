#pragma once
// JSON for FloatRange. Include only in .cpp files that register types.
#include "engine/render/FloatRange.h"
#include "engine/scene/Reflect.h"

namespace bh {

template <>
struct FieldCodec<FloatRange> {
    // Two floats laid out as a Vector2, so the inspector can show and edit them as one.
    static constexpr FieldKind kind = FieldKind::Vector2;
    static std::string TypeName() { return "range"; }
    static void Load(FloatRange& v, const Json& j, LoadContext& ctx) {
        if (j.is_array()) {
            if (j.size() != 2) ctx.Fail("expected a number or [min, max]");
            v.min = detail::ReadFloat(j[0], ctx);
            v.max = detail::ReadFloat(j[1], ctx);
        } else {
            v.min = v.max = detail::ReadFloat(j, ctx);
        }
    }
    static void Copy(FloatRange& d, const FloatRange& s, const CloneMap&) { d = s; }
    static std::string Describe(const FloatRange& v) {
        return "[" + detail::FormatFloat(v.min) + ", " + detail::FormatFloat(v.max) + "]";
    }
};

}  // namespace bh
