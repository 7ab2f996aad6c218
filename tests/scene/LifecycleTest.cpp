/*
 * Pins down the order in which the world calls a behaviour's lifecycle methods. Recorder appends a
 * line to one static journal from each callback, Step drives whole frames, and Take hands back the
 * lines gathered since the last call and empties the journal. Tests therefore call Take once to
 * drop the setup lines, then compare the exact sequence that follows. Because the journal is
 * shared by the recorders, it also shows the order between objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Time.h"
#include "support/WorldFixture.h"

namespace bh::test {

// Writes every lifecycle call into a shared journal as "name:Call".
class Recorder : public Behaviour {
    BH_TYPE(Recorder, Behaviour)
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    void Note(const char* what) { Journal().push_back(gameObject()->name + ":" + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (spawnInUpdate) {
            // Cleared so that one child is made rather than one per frame; the child's own flag
            // starts false, so it spawns nothing itself.
            spawnInUpdate = false;
            GameObject::Create("child")->AddComponent<Recorder>();
        }
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    bool spawnInUpdate = false;
};

BH_REFLECT(Recorder) {}

class LifecycleTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The journal is static, so lines left by an earlier test would otherwise show up in this
        // one.
        Recorder::Journal().clear();
    }
    std::vector<std::string> Take() {
        auto out = Recorder::Journal();
        Recorder::Journal().clear();
        return out;
    }
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndOnEnableAtCreationStartBeforeFirstUpdate) {
    GameObject::Create("a")->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Lines{"a:Awake", "a:OnEnable"}));
    Step(1, 0.01f);  // shorter than a fixed step: no FixedUpdate yet
    EXPECT_EQ(Take(), (Lines{"a:Start", "a:Update"}));
}

TEST_F(LifecycleTest, ObjectCreatedInUpdateStartsNextFrame) {
    GameObject::Create("a")->AddComponent<Recorder>()->spawnInUpdate = true;
    Step(1, 0.01f);
    EXPECT_EQ(Take(), (Lines{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "child:Awake",
                             "child:OnEnable"}));
    Step(1, 0.0f);
    // The child's Start comes ahead of a:Update, though a is older: pending Starts run before the
    // frame's Updates.
    EXPECT_EQ(Take(), (Lines{"child:Start", "a:Update", "child:Update"}));
}

TEST_F(LifecycleTest, FixedStepsRunBeforeUpdateAndFollowScaledTime) {
    GameObject::Create("a")->AddComponent<Recorder>();
    Step(1, 0.01f);
    Take();
    Step(1, 0.05f);  // 0.01 left over + 0.05 = 3 fixed steps of 0.02
    EXPECT_EQ(Take(), (Lines{"a:FixedUpdate", "a:FixedUpdate", "a:FixedUpdate", "a:Update"}));
    Time::SetTimeScale(0);
    // At scale 0 no scaled time builds up, so fixed steps cease while Update still runs once per
    // frame.
    Step(3, 0.05f);
    EXPECT_EQ(Take(), (Lines{"a:Update", "a:Update", "a:Update"}));
}

TEST_F(LifecycleTest, CatchUpIsCappedPerFrame) {
    GameObject::Create("a")->AddComponent<Recorder>();
    Step(1, 0.0f);
    Take();
    Step(1, 5.0f);  // a long stall catches up 0.34 s at most: 17 steps
    const auto lines = Take();
    // 0.34 / 0.02 = 17, where the full 5 seconds would have asked for 250 steps.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "a:FixedUpdate"), 17);
}

TEST_F(LifecycleTest, InactiveObjectGetsAwakeOnlyWhenActivated) {
    GameObject* go = GameObject::Create("a");
    // Switched off before the component is added; the other way round, Awake would already have
    // run inside AddComponent.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a:Awake", "a:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    GameObject::Create("b", go->transform())->AddComponent<Recorder>();
    Step(1, 0.0f);
    Take();
    Ref<GameObject> ref = go;
    Object::Destroy(go);
    EXPECT_TRUE(ref);  // still there for the rest of the frame
    Step(1, 0.0f);
    EXPECT_FALSE(ref);
    // Both objects still get their Update, then both are disabled, parent first, before either
    // gets OnDestroy.
    EXPECT_EQ(Take(), (Lines{"a:Update", "b:Update", "a:OnDisable", "b:OnDisable", "a:OnDestroy",
                             "b:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesScaledTime) {
    Ref<GameObject> go = GameObject::Create("a");
    Object::Destroy(go, 0.5f);
    // 29 frames are about 0.483 s and 31 about 0.517 s; frame 30 lands on the limit, where float
    // rounding could tip it either way, so it is not checked.
    Step(29, 1.0f / 60.0f);
    EXPECT_TRUE(go);
    Step(2, 1.0f / 60.0f);
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildren) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>();
    Take();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Take(), (Lines{"c:OnDisable"}));
    parent->SetActive(true);
    // Coming back on brings OnEnable alone: Awake is not repeated.
    EXPECT_EQ(Take(), (Lines{"c:OnEnable"}));
}

}  // namespace bh::test
