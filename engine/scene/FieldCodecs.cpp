#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "engine/scene/Reflect.h"

namespace bh::detail {

namespace {

std::string Text(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

float ReadFloat(const Json& j, const LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    const double v = j.get<double>();
    if (!std::isfinite(v)) ctx.Fail("expected a finite number");
    // Beyond a float's range the conversion is undefined, not just inexact.
    if (std::fabs(v) > std::numeric_limits<float>::max()) {
        ctx.Fail(Text(v) + " is out of range for a float");
    }
    return static_cast<float>(v);
}

int64_t ReadInteger(const Json& j, const LoadContext& ctx) {
    return ReadInteger(j, ctx, INT64_MIN, INT64_MAX);
}

int64_t ReadInteger(const Json& j, const LoadContext& ctx, int64_t min, int64_t max) {
    int64_t v = 0;
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(max)) {
            ctx.Fail(std::to_string(u) + " is out of range (" + std::to_string(min) + " to " +
                     std::to_string(max) + ")");
        }
        v = static_cast<int64_t>(u);
    } else if (j.is_number_integer()) {
        v = j.get<int64_t>();
    } else if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) ctx.Fail("expected a whole number");
        // Compared as doubles first: converting a double outside int64 is undefined.
        if (d < static_cast<double>(min) || d > static_cast<double>(max) ||
            d >= 9223372036854775808.0) {
            ctx.Fail(Text(d) + " is out of range (" + std::to_string(min) + " to " +
                     std::to_string(max) + ")");
        }
        v = static_cast<int64_t>(d);
    } else {
        ctx.Fail("expected a whole number");
    }
    if (v < min || v > max) {
        ctx.Fail(std::to_string(v) + " is out of range (" + std::to_string(min) + " to " +
                 std::to_string(max) + ")");
    }
    return v;
}

void FailOutOfRange(double value, const FieldLimits& limits, const LoadContext& ctx) {
    ctx.Fail(Text(value) + " is out of range (" + Text(limits.min) + " to " + Text(limits.max) +
             ")");
}

namespace {

void ReadFloats(const Json& j, const LoadContext& ctx, float* out, size_t minCount, size_t maxCount,
                const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.Fail(std::string("expected ") + what);
    }
    for (size_t i = 0; i < j.size(); ++i) out[i] = ReadFloat(j[i], ctx);
}

}  // namespace

Vector3 ReadVector3(const Json& j, const LoadContext& ctx) {
    if (j.is_object()) {
        Vector3 v;
        if (j.contains("x")) v.x = ReadFloat(j["x"], ctx);
        if (j.contains("y")) v.y = ReadFloat(j["y"], ctx);
        if (j.contains("z")) v.z = ReadFloat(j["z"], ctx);
        return v;
    }
    float f[3] = {0, 0, 0};
    ReadFloats(j, ctx, f, 3, 3, "[x, y, z]");
    return {f[0], f[1], f[2]};
}

Vector2 ReadVector2(const Json& j, const LoadContext& ctx) {
    float f[2] = {0, 0};
    ReadFloats(j, ctx, f, 2, 2, "[x, y]");
    return {f[0], f[1]};
}

Quaternion ReadRotation(const Json& j, const LoadContext& ctx) {
    float f[4] = {0, 0, 0, 1};
    ReadFloats(j, ctx, f, 3, 4, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    if (j.size() == 3) return Quaternion::Euler(f[0], f[1], f[2]);
    return Quaternion(f[0], f[1], f[2], f[3]).normalized();
}

Color ReadColor(const Json& j, const LoadContext& ctx) {
    if (j.is_string()) {
        auto c = Color::FromHex(j.get<std::string>());
        if (!c) ctx.Fail("expected a colour code like \"#RRGGBB\" or \"#RRGGBBAA\"");
        return *c;
    }
    float f[4] = {0, 0, 0, 1};
    ReadFloats(j, ctx, f, 3, 4, "a colour [r, g, b] or [r, g, b, a] or \"#RRGGBB\"");
    return {f[0], f[1], f[2], f[3]};
}

void LoadStructFields(const TypeInfo& type, void* owner, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object of " + type.name());
    const std::string field = ctx.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = type.FindField(it.key());
        ctx.field = field.empty() ? it.key() : field + "." + it.key();
        if (!f) ctx.Fail(type.name() + " has no such field");
        f->load(owner, it.value(), ctx);
    }
    ctx.field = field;
}

void CopyStructFields(const TypeInfo& type, void* dst, const void* src, const CloneMap& map) {
    for (const FieldInfo* f : type.AllFields()) f->copy(dst, src, map);
}

std::string FormatFloat(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string Quoted(const std::string& text, char quote) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back(quote);
    out.append(text);
    out.push_back(quote);
    return out;
}

std::string Format(const Vector2& v) {
    std::ostringstream out;
    out << '(' << v.x << ", " << v.y << ')';
    return out.str();
}

std::string Format(const Vector3& v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string Format(const Quaternion& v) {
    return Format(v.eulerAngles());
}

std::string Format(const Color& v) {
    std::string out = "#";
    out.append(v.ToHex(true));
    return out;
}

}  // namespace bh::detail
