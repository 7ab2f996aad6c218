#pragma once
// Base of the controls (buttons, toggles, sliders, input fields): whether it reacts to the
// pointer, the colour tint of its target graphic in each state, and whether a press it
// takes is hidden from game code. consumePointer false lets a full-screen "tap to start"
// control start the run while the same press goes on to steer.
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiTickable.h"

namespace bh {

class Selectable : public Component,
                   public IPointerGate,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public UiTickable {
    BH_TYPE(Selectable, Component)
public:
    enum class Transition { None = 0, ColorTint = 1 };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    // The graphic tinted by state; when unset, the graphic on this object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    bool consumePointer = true;
    // Press feedback: while held the control and everything on it is drawn shrunk to this
    // scale (reached in pressInSeconds) and, released, springs back with a slight overshoot
    // (over pressOutSeconds). Drawing only: the transform, its tweens and clips are untouched.
    // 1 (the default): no press animation.
    float pressScale = 1.0f;
    float pressInSeconds = 0.06f;
    float pressOutSeconds = 0.15f;

    // Its own flag and every CanvasGroup above it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Graphic* tintTarget() const;
    // The scale the control is drawn at this frame (1 at rest).
    float visualScale() const { return visualScale_; }

    bool AcceptsPointer() const override { return IsInteractable(); }
    bool ConsumesPointer() const override { return consumePointer; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnUiTick(float dt) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void AnimatePress(float dt);

    bool pressed_ = false;
    enum class PressPhase { Rest, In, Out } phase_ = PressPhase::Rest;
    float visualScale_ = 1.0f;
    float phaseFrom_ = 1.0f;  // the scale the current phase started at
    float phaseTime_ = 0.0f;
};

}  // namespace bh
