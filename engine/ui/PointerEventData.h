#pragma once
// What a pointer handler is told: where the pointer is, where the press began, and which
// objects took the press and the drag. Positions are window pixels, origin bottom-left.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Vector2.h"
#include "engine/scene/Vector3.h"

namespace bh {

struct PointerEventData {
    Vector2 position;
    Vector2 delta;  // movement since the last frame
    Vector2 pressPosition;
    // The object under the pointer when it went down, and the objects whose handlers took
    // the press and the drag (they may be parents of the one hit).
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    // The object under the pointer now (an interface element or a 3D object).
    Ref<GameObject> pointerCurrent;
    // For a 3D object: the world point the ray hit.
    Vector3 worldPosition;
    // True while the press started on the interface rather than on a 3D object.
    bool pressOnInterface = false;
    bool dragging = false;
    bool eligibleForClick = false;
    // A handler of InitializePotentialDrag may clear it to start dragging at once (sliders).
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
};

}  // namespace bh
