#pragma once
// A world with a portrait window, a scripted pointer and helpers to build interface trees.
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/WorldFixture.h"

namespace bh::test {

class UiTest : public WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    Canvas* MakeCanvas(const std::string& name = "Canvas");
    // An element of `size` at `anchored` with the given anchors (and pivot 0.5, 0.5).
    RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 size,
                            Vector2 anchored = {0, 0}, Vector2 anchorMin = {0.5f, 0.5f},
                            Vector2 anchorMax = {0.5f, 0.5f});

    // Pointer scripting: each call runs one frame.
    void Press(Vector2 p);
    void MoveTo(Vector2 p);
    void Release();
    void Tap(Vector2 p);
    // The window pixel at an element's centre (after the last layout).
    Vector2 CenterOf(const RectTransform* rt) const;

    InputSystem* input = nullptr;
    UiSystem* ui = nullptr;
    Vector2 pointer{0, 0};
    bool pointerHeld = false;
};

}  // namespace bh::test
