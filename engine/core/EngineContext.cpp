#include "engine/core/EngineContext.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace bh {

EngineContext::EngineContext() : previous_(current_), bound_(true) {
    current_ = this;
}

EngineContext::EngineContext(DefaultTag) {}

EngineContext::~EngineContext() {
    // Parts go while this context is still current, so what they release finds its table.
    EngineContext* const outer = current_;
    current_ = this;
    for (size_t i = parts_.size(); i-- > 0;) parts_[i].reset();
    for (const auto& part : parts_) {
        // A part remade while the ones after it went reached forward: the order is broken.
        if (part) {
            std::fprintf(stderr, "engine context: a part was remade during teardown\n");
            std::abort();
        }
    }
    if (bound_) {
        assert(outer == this && "engine contexts end in reverse order of making");
        current_ = previous_;
    } else {
        current_ = outer;
    }
}

EngineContext& EngineContext::Default() {
    // Never torn down: static initialisers and the destructors of statics may still reach it.
    static EngineContext* const fallback = new EngineContext(DefaultTag{});
    return *fallback;
}

}  // namespace bh
