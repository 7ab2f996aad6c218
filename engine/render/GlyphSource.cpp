#include "engine/render/GlyphSource.h"

namespace bh {
namespace {

GlyphSource* g_default = nullptr;

}  // namespace

GlyphSource* GlyphSource::Default() {
    return g_default;
}
void GlyphSource::SetDefault(GlyphSource* source) {
    g_default = source;
}

}  // namespace bh
