#pragma once
// Fades and switches off a whole branch of the interface: alpha multiplies every graphic
// below, interactable false turns the controls below off, blocksRaycasts false lets the
// pointer pass through the branch.
#include "engine/scene/Component.h"

namespace bh {

class CanvasGroup final : public Component {
    BH_TYPE(CanvasGroup, Component)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Starts afresh instead of combining with the groups above.
    bool ignoreParentGroups = false;
};

}  // namespace bh
