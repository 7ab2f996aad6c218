#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Reflect.h"
#include "engine/ui/RectMask2D.h"

namespace bh {

BH_REFLECT(CanvasGroup) {
    b.Field("alpha", &CanvasGroup::alpha);
    b.Field("interactable", &CanvasGroup::interactable);
    b.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    b.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

BH_REFLECT(RectMask2D) {}

}  // namespace bh
