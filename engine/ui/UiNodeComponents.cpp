#include "engine/ui/UiNodeComponents.h"

#include <memory>

#include "engine/platform/Guard.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace bh {
namespace {

class UiNodeCache final : public ComponentCache {
public:
    UiNodeComponents found;
};

void Fill(const GameObject& go, UiNodeComponents& c) {
    c.rect = go.GetComponent<RectTransform>();
    c.grid = go.GetComponent<GridLayoutGroup>();
    c.group = go.GetComponent<CanvasGroup>();
    c.graphic = go.GetComponent<Graphic>();
    c.mask = go.GetComponent<RectMask2D>();
    c.canvas = go.GetComponent<Canvas>();
    c.selectable = go.GetComponent<Selectable>();
}

}  // namespace

UiNodeComponents UiNodeComponents::Of(const GameObject& go) {
    auto* cache = static_cast<UiNodeCache*>(go.componentCache());
    // The slot is the interface pass's alone; another keeper would make this cast wrong.
    BH_ASSERT(!cache || dynamic_cast<UiNodeCache*>(go.componentCache()), "the component cache of '",
              go.name, "' holds something else");
    if (!cache) {
        auto made = std::make_unique<UiNodeCache>();
        cache = made.get();
        go.SetComponentCache(std::move(made));
        Fill(go, cache->found);
        cache->version = go.componentsVersion();
    } else if (cache->version != go.componentsVersion()) {
        Fill(go, cache->found);
        cache->version = go.componentsVersion();
    }
    return cache->found;
}

}  // namespace bh
