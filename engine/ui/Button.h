#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace bh {

// A control that reports a click: a press and release on it without a drag taken elsewhere.
class Button final : public Selectable, public IPointerClickHandler {
    BH_TYPE(Button, Selectable)
public:
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // What a click does, for code that presses the button itself.
    void Press();
};

}  // namespace bh
