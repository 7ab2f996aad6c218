#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

namespace bh::test {
namespace {

using Lines_ = std::vector<std::string>;

enum class Kind { Static, Kinematic, Dynamic };

struct TriggerCase {
    const char* name;
    Kind zone;     // the trigger
    Kind visitor;  // what moves through it
    bool visitorIsTrigger;
    bool expected;
};

class TriggerPairTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {
protected:
    // A trigger box at the origin; the visitor starts 3 units to the left and crosses it.
    void Run(const TriggerCase& c) {
        GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<BoxCollider>()->isTrigger = true;
        Rigidbody* zoneBody =
            c.zone == Kind::Static ? nullptr : Body(zone, c.zone == Kind::Kinematic, false);
        GameObject* visitor = Box("visitor", {-3, 0, 0});
        visitor->GetComponent<BoxCollider>()->isTrigger = c.visitorIsTrigger;
        Rigidbody* body = c.visitor == Kind::Static
                              ? nullptr
                              : Body(visitor, c.visitor == Kind::Kinematic, false);
        if (body && c.visitor == Kind::Dynamic) body->SetVelocity({5, 0, 0});
        for (int i = 0; i < 30; ++i) {
            if (!body) {
                // A static collider moved by hand (and a moving trigger when the zone has a body).
                if (zoneBody) {
                    zoneBody->MovePosition(zone->transform()->position() + Vector3{-0.1f, 0, 0});
                } else {
                    visitor->transform()->Translate({0.1f, 0, 0}, Space::World);
                }
            } else if (c.visitor == Kind::Kinematic) {
                body->MovePosition(visitor->transform()->position() + Vector3{0.1f, 0, 0});
            }
            Steps(1);
        }
    }
};

TEST_P(TriggerPairTest, EntersNeedABodyOnOneSideAndNoTwoTriggers) {
    const TriggerCase& c = GetParam();
    Run(c);
    if (c.expected) {
        EXPECT_EQ(Lines(), (Lines_{"zone<-visitor", "visitor<-zone"}));
        for (const auto& e : ContactLog::Journal()) EXPECT_TRUE(e.trigger);
    } else {
        EXPECT_EQ(Lines(), Lines_{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPairTest,
    ::testing::Values(
        TriggerCase{"DynamicThroughStatic", Kind::Static, Kind::Dynamic, false, true},
        TriggerCase{"KinematicThroughStatic", Kind::Static, Kind::Kinematic, false, true},
        TriggerCase{"StaticMovedIntoStatic", Kind::Static, Kind::Static, false, false},
        TriggerCase{"KinematicZoneOverStatic", Kind::Kinematic, Kind::Static, false, true},
        TriggerCase{"TriggerThroughTrigger", Kind::Static, Kind::Dynamic, true, false},
        TriggerCase{"TriggerBodiesBothSides", Kind::Kinematic, Kind::Dynamic, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

class TriggerTest : public PhysicsTest {
protected:
    GameObject* Zone() {
        GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<BoxCollider>()->isTrigger = true;
        return zone;
    }
    // A dynamic box floating (no gravity) at x, kept there by hand.
    Rigidbody* Floater(const std::string& name, float x) {
        return Body(Box(name, {x, 0, 0}, {0.5f, 0.5f, 0.5f}), false, false);
    }
};

TEST_F(TriggerTest, OverlapEntersOnceAndAgainAfterLeaving) {
    Zone();
    Rigidbody* body = Floater("visitor", 0);
    Steps(20);
    EXPECT_EQ(Lines(), (Lines_{"zone<-visitor", "visitor<-zone"}));

    body->transform()->SetPosition({5, 0, 0});
    Steps(5);
    body->transform()->SetPosition({0.5f, 0, 0});
    Steps(5);
    EXPECT_EQ(Lines(),
              (Lines_{"zone<-visitor", "visitor<-zone", "zone<-visitor", "visitor<-zone"}));
}

TEST_F(TriggerTest, DisabledTriggerReportsNothingUntilEnabledAgain) {
    GameObject* zone = Zone();
    auto* collider = zone->GetComponent<BoxCollider>();
    collider->SetEnabled(false);
    Rigidbody* body = Floater("visitor", 0);
    Steps(10);
    EXPECT_TRUE(ContactLog::Journal().empty());
    EXPECT_EQ(physics->counts().triggers, 0);

    collider->SetEnabled(true);  // the visitor is inside: that is a new overlap
    Steps(2);
    // The zone joined the world again after the visitor, so the visitor hears first.
    EXPECT_EQ(Lines(), (Lines_{"visitor<-zone", "zone<-visitor"}));
    (void)body;
}

TEST_F(TriggerTest, GateSwitchedOffByItsFirstEntryIgnoresTheRestOfTheStep) {
    GameObject* zone = Zone();
    auto* collider = zone->GetComponent<BoxCollider>();
    zone->GetComponent<ContactLog>()->onTrigger = [&](Collider&) { collider->SetEnabled(false); };
    // Three cubes enter in the same step; once the gate is off, no side of its later entries
    // (nor c1's own side of the first) is told.
    Floater("c1", 0.6f);
    Floater("c2", -0.6f);
    Floater("c3", 0.0f);
    Steps(3);
    EXPECT_EQ(Lines(), (Lines_{"zone<-c1"}));
}

TEST_F(TriggerTest, TriggerOnABodyTellsTheBodysObjectToo) {
    // A cube with its body on the parent and a sensor child: both objects hear the entry.
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<ContactLog>();
    Body(parent, true);
    GameObject* sensor = Box("sensor", {0, 0, 0}, {1, 1, 1}, parent->transform());
    sensor->GetComponent<BoxCollider>()->isTrigger = true;
    Box("wall", {0.5f, 0, 0});
    Steps(2);
    // The sensor joined first: its side is told first, its own object before its body's.
    EXPECT_EQ(Lines(), (Lines_{"sensor<-wall", "parent<-wall", "wall<-sensor"}));
}

}  // namespace
}  // namespace bh::test
