#pragma once
// An on/off control. Changing its state from code fires onValueChanged just as a tap does
// (when the state really changes), so listeners such as a settings store stay in step with
// what is shown; SetIsOnWithoutNotify changes it quietly. In a ToggleGroup, turning one on
// turns the others off (each reporting its change), and unless the group allows it, a tap
// cannot turn off the one that is on.
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace bh {

template <class T>
class TypeBuilder;
class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
    BH_TYPE(Toggle, Selectable)
public:
    // Shown while on (a check mark), hidden while off.
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& e) override;
    void OnUiTick(float dt) override;
    void OnEnable() override;
    void OnDisable() override;

    static void RegisterFields(TypeBuilder<Toggle>& b);

private:
    void Set(bool on, bool notify);
    bool isOn_ = true;
};

class ToggleGroup final : public Component {
    BH_TYPE(ToggleGroup, Component)
public:
    bool allowSwitchOff = false;
    // The toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void TurnedOn(Toggle* t);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace bh
