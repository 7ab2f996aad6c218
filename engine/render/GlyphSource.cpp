#include "engine/render/GlyphSource.h"

#include "engine/core/EngineContext.h"

namespace bh {
namespace {

// Set by a static initialiser of the layer that has glyphs to give (text), before main.
GlyphSource* (*g_provider)() = nullptr;

struct DefaultGlyphs : ContextState {
    static constexpr ContextPart kPart = ContextPart::Glyphs;
    GlyphSource* source = nullptr;
    bool chosen = false;  // SetDefault(nullptr) stays null
};

}  // namespace

GlyphSource* GlyphSource::Default() {
    DefaultGlyphs& d = EngineContext::Current().Get<DefaultGlyphs>();
    if (!d.chosen) {
        d.source = g_provider ? g_provider() : nullptr;
        d.chosen = true;
    }
    return d.source;
}
void GlyphSource::SetDefault(GlyphSource* source) {
    DefaultGlyphs& d = EngineContext::Current().Get<DefaultGlyphs>();
    d.source = source;
    d.chosen = true;
}
void GlyphSource::SetDefaultProvider(GlyphSource* (*provider)()) {
    g_provider = provider;
}

}  // namespace bh
