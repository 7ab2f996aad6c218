#pragma once
// A list that scrolls by dragging, glides on when let go (inertia) and springs back when
// pulled past its ends (Elastic) or stops at them (Clamped). `content` must be a direct child
// of `viewport` (by default this object); give the viewport a RectMask2D to clip the list.
#include "engine/scene/Object.h"
#include "engine/scene/Vector2.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiTickable.h"

namespace bh {

class ScrollRect final : public Component,
                         public IPointerGate,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public UiTickable {
    BH_TYPE(ScrollRect, Component)
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    UiEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }
    // 0 at the bottom of the content, 1 at the top (vertical), as the usual engines count.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    bool isDragging() const { return dragging_; }

    bool AcceptsPointer() const override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnUiTick(float dt) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* View() const;
    // How far the content lies beyond the viewport's edges if moved by `delta` (0 inside).
    Vector2 Offset(Vector2 delta) const;
    bool LocalPointer(const PointerEventData& e, Vector2& local) const;
    void SetContentPosition(Vector2 p);

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 previousPosition_;
    Vector2 springVelocity_;
};

}  // namespace bh
