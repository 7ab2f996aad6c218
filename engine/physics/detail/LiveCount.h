#pragma once
// How many colliders (by shape) and bodies exist in the process, shown or hidden. A component
// carries one LiveCount member, so copies and clones are counted too. The physics world reads
// the counts before each step and makes room in advance for all of them, so a pooled object
// that is shown in play does not allocate. No Bullet in here: public headers include it.
#include <array>
#include <cstddef>

namespace bh::phys {

enum class Counted : int { SphereCollider, BoxCollider, Rigidbody, kKinds };

class LiveCounts {
public:
    static std::size_t Of(Counted kind) { return counts_[static_cast<int>(kind)]; }

private:
    template <Counted>
    friend class LiveCount;
    static inline std::array<std::size_t, static_cast<int>(Counted::kKinds)> counts_{};
};

template <Counted Kind>
class LiveCount {
public:
    LiveCount() noexcept { ++LiveCounts::counts_[static_cast<int>(Kind)]; }
    LiveCount(const LiveCount&) noexcept : LiveCount() {}
    LiveCount& operator=(const LiveCount&) noexcept { return *this; }
    ~LiveCount() { --LiveCounts::counts_[static_cast<int>(Kind)]; }
};

}  // namespace bh::phys
