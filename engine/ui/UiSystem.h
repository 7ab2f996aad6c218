#pragma once
// Runs the interface: routes the primary pointer to interface elements and 3D objects, hands
// the keyboard to the focused input field, and every frame lays every canvas out and fills
// the draw list the renderer draws after the 3D cameras.
//
// Pointer routing (BeginFrame, right after input is sampled): the top-most element that is a
// raycast target (in draw order, canvases by sortingOrder) is hit first; only when no element
// is there does a ray from the main camera find a 3D object. The handlers of the object hit,
// or of its nearest parent that has them, receive the events (see PointerHandlers.h). A press
// that an interface control takes (a button, a toggle, a list, an event trigger) is marked
// consumed, so Input::GetMouseButton* never see it; an element without handlers still hides
// what is behind it from the pointer but leaves the press to game code, and presses on 3D
// objects are never hidden.
#include <functional>
#include <vector>

#include "engine/render/UiDrawList.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Matrix4x4.h"
#include "engine/scene/Object.h"
#include "engine/scene/Vector2.h"
#include "engine/scene/Vector3.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiDrawBuilder.h"
#include "engine/ui/UiRect.h"

namespace bh {

class Canvas;
class GameObject;
class InputField;
class Selectable;
class UiTickable;
struct PointerFrame;

class UiSystem final : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;

    int Order() const override { return -80; }  // right after input (-90)
    void BeginFrame() override;
    void AfterUpdate() override;
    void OnSceneChanged() override;

    // The system of the current world, made on first use.
    static UiSystem& Get();
    static UiSystem* Find();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddTickable(UiTickable* t);
    void RemoveTickable(UiTickable* t);

    // Layout and draw list now (AfterUpdate does it once a frame; pointer presses too).
    void Rebuild();
    const UiDrawList& drawList() const { return drawList_; }

    // The top-most raycast target under a window pixel, or nullptr.
    GameObject* RaycastInterface(Vector2 pixels) const;
    // What a press at a window pixel reaches: the top-most interface element there, else the
    // 3D object the pointer ray hits; nullptr when neither.
    GameObject* PressTargetAt(Vector2 pixels) const;
    // Is the primary pointer over an interface element that stops the pointer?
    bool IsPointerOverInterface() const;
    const PointerEventData& pointer() const { return pointer_; }
    // Distance in pixels the pointer must move before a drag begins.
    float dragThreshold() const;

    InputField* focusedField() const;
    void SetFocus(InputField* field);
    // A field is being edited (the window driver raises the on-screen keyboard).
    bool wantsTextInput() const { return focusedField() != nullptr; }

    // The 3D side. The raycaster answers the object under a window pixel (and the world
    // point hit); the camera answers the view-projection matrix that world-space canvases are
    // seen through. Both default to the main camera and the physics world.
    using WorldRaycaster = std::function<GameObject*(Vector2 pixels, Vector3& hitPoint)>;
    using WorldCamera = std::function<bool(Matrix4x4& viewProjection)>;
    void SetWorldRaycaster(WorldRaycaster r) { raycaster_ = std::move(r); }
    void SetWorldCamera(WorldCamera c) { camera_ = std::move(c); }

    struct Stats {
        int canvases = 0;
        int elements = 0;
        int quads = 0;
        int commands = 0;
        int hitTargets = 0;
    };
    const Stats& stats() const { return stats_; }

    // Told of every control the player clicks (a button released on where it was pressed, a
    // toggle switched), after the control has acted: where the game hears its taps.
    using ClickListener = void (*)(Selectable& control);
    void SetClickListener(ClickListener listener) { clickListener_ = listener; }
    void NotifyClick(Selectable& control) {
        if (clickListener_) clickListener_(control);
    }

private:
    ClickListener clickListener_ = nullptr;
    struct Group {
        float alpha = 1;
        bool blocks = true;
    };
    struct Hit {
        Ref<GameObject> object;
        Vector2 quad[4];
        int clip;
    };
    struct CanvasPass {
        Matrix4x4 base;
        bool perspective = false;
        float screenScale = 1;
    };
    void Pass();
    // `canvas` is the nearest canvas at or above `go` (what GetComponentInParent<Canvas>
    // would find), handed down so labels need not search for it.
    void Visit(GameObject* go, const UiRect& parentRect, Group group, int clip,
               const CanvasPass& pass, const Canvas* canvas, bool isRoot);
    void ProcessPress(PointerFrame& frame);
    void ProcessMove();
    void ProcessRelease();
    GameObject* HitAt(Vector2 pixels, bool& onInterface, Vector3& worldPoint) const;

    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<UiTickable*> tickables_;
    std::vector<Hit> hits_;
    std::vector<UiRect> clips_;
    UiDrawList drawList_;
    UiDrawBuilder builder_;
    PointerEventData pointer_;
    Ref<InputField> focused_;
    WorldRaycaster raycaster_;
    WorldCamera camera_;
    Stats stats_;
    bool built_ = false;
    bool pointerHeld_ = false;
};

namespace detail {
// The default 3D side: Camera::main and Physics::Raycast.
GameObject* DefaultWorldRaycast(Vector2 pixels, Vector3& hitPoint);
bool DefaultWorldCamera(Matrix4x4& viewProjection);
}  // namespace detail

}  // namespace bh
