#pragma once
// Interfaces a component implements to hear the primary pointer, on interface elements and
// on 3D objects (through their colliders) alike. The handler is looked for on the object
// hit and then up its parents; the first object with one takes the event.
//
// Order for one press: Down; then, once the pointer has moved past the drag threshold,
// BeginDrag and Drag every frame it moves; at the release Up, Click (when the release is on
// the object that took the press) and then EndDrag. When the drag is taken by another object
// than the press (a list scrolled from one of its buttons), the pressed object gets its Up as
// the drag begins and no Click.
#include "engine/ui/PointerEventData.h"

namespace bh {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

// Lets a handler decline the pointer (a disabled button is skipped as if it were not there)
// and decide whether a press it takes is hidden from game code's Input calls.
class IPointerGate {
public:
    virtual ~IPointerGate() = default;
    virtual bool AcceptsPointer() const = 0;
    virtual bool ConsumesPointer() const { return true; }
};

}  // namespace bh
