#pragma once
// A small notice on screen while this run's progress is not reaching the save: the store
// stands in for a save it cannot write (read-only, held by another copy of the game, not a
// file) or a write failed (a full disk). The log says why; the player sees it here, in their
// language. It sits on an object that stays active and shows or hides its notice object.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace bh {
class Text;
}  // namespace bh
class LocalizationController;

class SaveNotice : public bh::Behaviour {
    BH_TYPE(SaveNotice, bh::Behaviour)
public:
    bh::Ref<bh::GameObject> noticeObject;  // hidden until progress is lost
    bh::Ref<bh::Text> noticeLabel;         // takes the record's SaveFailedString
    bh::Ref<LocalizationController> texts;

    void Start() override;
    void Update() override;

private:
    void Localize();
    bool shown_ = false;
    bool localized_ = false;
};
