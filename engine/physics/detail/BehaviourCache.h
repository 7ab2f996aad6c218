#pragma once
// Which of an object's components are behaviours, remembered by component (instance ids are
// never reused), so that handing a contact or trigger event to an object does not ask the type
// of every component again. Reads the component list fresh each time, so a list that changed
// is followed exactly.
#include <array>
#include <cstddef>
#include <cstdint>

namespace bh {
class Behaviour;
class GameObject;
}  // namespace bh

namespace bh::phys {

class BehaviourCache {
public:
    // Components past this many are asked each time.
    static constexpr size_t kSlots = 6;

    // The behaviour at index i of the object's components, or nullptr when that one is not a
    // behaviour.
    Behaviour* At(const GameObject& go, size_t i);

private:
    struct Slot {
        uint64_t id = ~uint64_t{0};
        Behaviour* behaviour = nullptr;
    };
    std::array<Slot, kSlots> slots_{};
};

}  // namespace bh::phys
