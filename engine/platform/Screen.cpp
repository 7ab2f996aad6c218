#include "engine/platform/Screen.h"

#include "engine/core/EngineContext.h"

namespace bh {
namespace {

struct ScreenState : ContextState {
    static constexpr ContextPart kPart = ContextPart::Screen;
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = 0.0f;
};

ScreenState& State() {
    return EngineContext::Current().Get<ScreenState>();
}

}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}

float Screen::referenceScale() {
    const ScreenState& s = State();
    return static_cast<float>(s.width < s.height ? s.width : s.height) / kReferenceShortSide;
}

void Screen::Set(int width, int height, float dpi) {
    // A minimised window reports 0 x 0; keep at least one pixel so aspect ratios stay finite.
    State().width = width > 0 ? width : 1;
    State().height = height > 0 ? height : 1;
    State().dpi = dpi;
}

}  // namespace bh
