#pragma once
// Pointer events of an object as bindable events: put it on an interface element or on a 3D
// object with a collider, and add listeners (or scene bindings) for the events wanted.
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace bh {

class EventTrigger final : public Component,
                           public IPointerGate,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
    BH_TYPE(EventTrigger, Component)
public:
    UiEvent<PointerEventData&> onPointerDown;
    UiEvent<PointerEventData&> onPointerUp;
    UiEvent<PointerEventData&> onPointerClick;
    UiEvent<PointerEventData&> onBeginDrag;
    UiEvent<PointerEventData&> onDrag;
    UiEvent<PointerEventData&> onEndDrag;
    // As for controls: false lets game code's Input calls see a press this takes.
    bool consumePointer = true;

    bool AcceptsPointer() const override { return true; }
    bool ConsumesPointer() const override { return consumePointer; }
    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
    void OnEnable() override;
};

}  // namespace bh
