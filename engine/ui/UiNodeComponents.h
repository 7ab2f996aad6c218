#pragma once
// The components the interface pass draws a node with, looked up once per node and kept on
// the node until one of its components is added or removed, so a frame of the interface
// looks none up (a node would otherwise be searched for seven types every frame).
#include "engine/scene/ComponentCache.h"

namespace bh {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class GridLayoutGroup;
class RectMask2D;
class RectTransform;
class Selectable;

struct UiNodeComponents {
    RectTransform* rect = nullptr;
    GridLayoutGroup* grid = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    RectMask2D* mask = nullptr;
    Canvas* canvas = nullptr;
    Selectable* selectable = nullptr;  // a control that may be drawn pressed

    // What GetComponent<T>() answers for each of them on `go` now; filled on first use and
    // after a change of the node's components, from the node's cache slot otherwise.
    static UiNodeComponents Of(const GameObject& go);
};

}  // namespace bh
