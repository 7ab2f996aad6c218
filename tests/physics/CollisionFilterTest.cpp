// The group bits a proxy carries are a shortcut for the pair filter: two kinds whose bits do not
// meet are turned down by the bits alone, so the bits must allow every pair the filter's rules
// allow, for every mix of kinds.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Actor.h"
#include "engine/physics/detail/CollisionFilter.h"
#include "engine/scene/GameObject.h"
#include "support/WorldFixture.h"

namespace bh::test {
namespace {

struct Kind {
    const char* name;
    phys::ActorKind kind;
    bool kinematic;
    bool onBody;  // a body of its own (a body's kind, or the body a trigger rides on)
};

constexpr std::array<Kind, 5> kKinds{{
    {"static", phys::ActorKind::Static, false, false},
    {"kinematic", phys::ActorKind::Body, true, true},
    {"dynamic", phys::ActorKind::Body, false, true},
    {"loose trigger", phys::ActorKind::Trigger, false, false},
    {"riding trigger", phys::ActorKind::Trigger, false, true},
}};

class CollisionFilterTest : public WorldTest {
protected:
    // An actor of `k`, on a body of its own where it has one, so two of them never share one.
    void Make(phys::Actor& a, const Kind& k, const std::string& name) {
        a.kind = k.kind;
        a.kinematic = k.kinematic;
        a.body = k.onBody ? GameObject::Create(name)->AddComponent<Rigidbody>() : nullptr;
    }

    static bool BitsMeet(const phys::Actor& a, const phys::Actor& b) {
        const auto x = phys::CollisionFilter::BitsOf(a);
        const auto y = phys::CollisionFilter::BitsOf(b);
        return (x.group & y.mask) != 0 && (y.group & x.mask) != 0;
    }
};

TEST_F(CollisionFilterTest, TheBitsLetThroughExactlyThePairsTheRulesAllow) {
    phys::CollisionFilter filter;
    for (const Kind& ka : kKinds) {
        for (const Kind& kb : kKinds) {
            phys::Actor a, b;
            Make(a, ka, std::string("a ") + ka.name);
            Make(b, kb, std::string("b ") + kb.name);
            const bool rules = filter.Pairs(a, b);
            // Turning down a pair the rules allow loses contacts; letting through one they
            // refuse only costs a look at both actors, but means the bits lag the rules.
            EXPECT_EQ(BitsMeet(a, b), rules) << ka.name << " with " << kb.name;
        }
    }
}

}  // namespace
}  // namespace bh::test
