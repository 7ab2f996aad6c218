#include "engine/ui/EventTrigger.h"

#include "engine/scene/Reflect.h"
#include "engine/ui/UiEventCodec.h"
#include "engine/ui/UiSystem.h"

namespace bh {

BH_REFLECT(EventTrigger) {
    b.Field("onPointerDown", &EventTrigger::onPointerDown);
    b.Field("onPointerUp", &EventTrigger::onPointerUp);
    b.Field("onPointerClick", &EventTrigger::onPointerClick);
    b.Field("onBeginDrag", &EventTrigger::onBeginDrag);
    b.Field("onDrag", &EventTrigger::onDrag);
    b.Field("onEndDrag", &EventTrigger::onEndDrag);
    b.Field("consumePointer", &EventTrigger::consumePointer);
}

// 3D objects with a trigger need the pointer routing even in a scene without a canvas.
void EventTrigger::OnEnable() {
    UiSystem::Get();
}

}  // namespace bh
