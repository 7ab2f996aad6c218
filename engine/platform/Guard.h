#pragma once
// Two kinds of checks, so a fault is never swallowed in silence.
//
// BH_GUARD(condition, message parts...) is for caller and content errors: a public engine
// call asked to do something it cannot (a null template, a layer outside 0..31, a missing
// world). When `condition` is false it logs an error naming the condition, the message, and
// the file and line of the guard, then returns from the calling function.
// BH_GUARD_OR(condition, value, message parts...) does the same and returns `value`. Both are
// on in every build: the game keeps running, and the log says what went wrong and where.
//
//     void GameObject::SetLayer(int layer) {
//         BH_GUARD(layer >= 0 && layer <= 31, "layer ", layer, " is outside 0..31");
//         layer_ = layer;
//     }
//
// A system can guard a whole family of calls with one condition of its own, e.g. a physics
// world refusing changes while it steps: BH_GUARD(!stepping_, "called during a step").
//
// BH_ASSERT(condition, message parts...) is for the engine's own invariants, the things no
// caller can break. In Debug and sanitizer builds (BH_ASSERTIONS is 1) a false condition
// logs the same kind of line and aborts, so a test or a sanitizer run stops at the fault. In
// Release it does nothing: the condition is compiled (it must stay valid code) but never
// evaluated, so an assertion may sit on a hot path.
#include <sstream>
#include <string>

#include "engine/platform/Log.h"

#ifndef BH_ASSERTIONS
#ifdef NDEBUG
#define BH_ASSERTIONS 0
#else
#define BH_ASSERTIONS 1
#endif
#endif

namespace bh::detail {

// "engine/scene/World.cpp" from a compiler's full path, for short log lines.
const char* ShortSourcePath(const char* file);
void GuardFailed(const char* condition, const std::string& message, const char* file, int line);
[[noreturn]] void AssertFailed(const char* condition, const std::string& message, const char* file,
                               int line);

template <class... Args>
std::string GuardMessage(const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return {};
    } else {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
}

}  // namespace bh::detail

#define BH_GUARD(condition, ...)                                                           \
    do {                                                                                   \
        if (!(condition)) [[unlikely]] {                                                   \
            ::bh::detail::GuardFailed(#condition, ::bh::detail::GuardMessage(__VA_ARGS__), \
                                      __FILE__, __LINE__);                                 \
            return;                                                                        \
        }                                                                                  \
    } while (false)

#define BH_GUARD_OR(condition, value, ...)                                                 \
    do {                                                                                   \
        if (!(condition)) [[unlikely]] {                                                   \
            ::bh::detail::GuardFailed(#condition, ::bh::detail::GuardMessage(__VA_ARGS__), \
                                      __FILE__, __LINE__);                                 \
            return value;                                                                  \
        }                                                                                  \
    } while (false)

#if BH_ASSERTIONS
#define BH_ASSERT(condition, ...)                                                           \
    do {                                                                                    \
        if (!(condition)) [[unlikely]] {                                                    \
            ::bh::detail::AssertFailed(#condition, ::bh::detail::GuardMessage(__VA_ARGS__), \
                                       __FILE__, __LINE__);                                 \
        }                                                                                   \
    } while (false)
#else
#define BH_ASSERT(condition, ...)                \
    do {                                         \
        if (false) static_cast<void>(condition); \
    } while (false)
#endif
