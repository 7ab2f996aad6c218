#pragma once
// A value between minValue and maxValue, shown by a fill rectangle (its anchors follow the
// value) and a handle, and set by pressing or dragging along it. Setting the value from code
// fires onValueChanged when it changes, as dragging does; SetValueWithoutNotify is quiet.
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace bh {

template <class T>
class TypeBuilder;

class Slider final : public Selectable,
                     public IDragHandler,
                     public IInitializePotentialDragHandler {
    BH_TYPE(Slider, Selectable)
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnUiTick(float dt) override;
    void OnEnable() override;

    static void RegisterFields(TypeBuilder<Slider>& b);

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& e);
    float value_ = 0;
};

}  // namespace bh
