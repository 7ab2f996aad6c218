// The shared manager's life: made on first use in the active scene, gone with it, and the
// fate of records whose target or scene goes away.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace tween_test {

// Pops its own object in from scale zero as soon as it exists, as an interface panel does.
class TweenRequester : public bh::Behaviour {
    BH_TYPE(TweenRequester, bh::Behaviour)
public:
    static inline int ends = 0;
    void Awake() override {
        TweenManager::GetSharedInstance()->ScaleEase(gameObject(), EaseType::EaseOutBack, {0, 0, 0},
                                                     {1, 1, 1}, 0.5f, [] { ++ends; });
    }
};

BH_REFLECT(TweenRequester) {}

namespace {

using bh::Vector3;
using Calls = std::vector<std::string>;

using TweenLifecycleTest = TweenTest;

TEST_F(TweenLifecycleTest, SharedInstanceIsMadeOnceOnItsOwnObjectOfTheActiveScene) {
    TweenManager* first = Tweens();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Tweens(), first);
    EXPECT_EQ(TweenManager::_tweenManager.get(), first);
    EXPECT_EQ(first->gameObject()->name, "TweenManager");
    EXPECT_EQ(first->gameObject()->scene(), &bh::SceneManager::GetActiveScene());
    EXPECT_EQ(first->gameObject()->transform()->parent(), nullptr);
    EXPECT_FALSE(first->isPause());
    EXPECT_TRUE(Records().empty());
}

// Destroying the manager drops its records without their callbacks; the next use makes a
// fresh manager with an empty list and no pause.
TEST_F(TweenLifecycleTest, DestroyedManagerIsReplacedWithAnEmptyList) {
    bh::GameObject* box = Make("box");
    TweenManager* old = Tweens();
    old->ScaleEase(box, EaseType::Linear, {0, 0, 0}, {1, 1, 1}, 0.5f, Log("old"));
    old->RotationEaseDelay(box, EaseType::Linear, bh::Quaternion::Euler(0, 90, 0), 0.1f, 0.1f, true,
                           Log("old rotation"));
    old->SetIsPause(true);
    bh::Object::Destroy(old->gameObject());
    Frame(0.25f);
    EXPECT_FALSE(TweenManager::_tweenManager);
    EXPECT_TRUE(Records().empty());
    TweenManager* fresh = Tweens();
    EXPECT_FALSE(fresh->isPause());
    fresh->ScaleEase(box, EaseType::Linear, {2, 2, 2}, 0.0f, Log("fresh"));
    Step(10, 0.25f);
    EXPECT_EQ(calls, Calls{"fresh"});
    EXPECT_EQ(box->transform()->localRotation(), bh::Quaternion::identity());
}

// Taking over always starts from an empty list, even if records were left in it with no
// manager alive (made through a manager reference kept past its scene, say).
TEST_F(TweenLifecycleTest, NewManagerStartsFromAnEmptyListWhateverWasLeft) {
    bh::Object::Destroy(Tweens()->gameObject());
    Frame(0.25f);
    bh::GameObject* box = Make("box");
    TweenInformation& stale = Records().emplace_back();
    const std::array<TweenInformation::ChannelPair, 3> pairs = {{{0, 1}, {0, 1}, {0, 1}}};
    stale.SetTweenValue(EaseType::Linear, TweenType::Scale, box, 0.0f, 0.0f, true, false,
                        Log("stale"), pairs);
    Tweens();
    EXPECT_TRUE(Records().empty());
    Step(2, 0.25f);
    EXPECT_TRUE(calls.empty());
}

// A record whose target is destroyed is dropped at the next pass without a write or its
// callback, whether waiting, running or due to finish; the other records go on.
TEST_F(TweenLifecycleTest, DestroyedTargetDropsItsRecordsAndLeavesTheOthersRunning) {
    bh::GameObject* doomed = Make("doomed");
    bh::GameObject* child = Make("child", {}, doomed->transform());
    bh::GameObject* keeper = Make("keeper");
    Tweens()->ScaleEase(doomed, EaseType::Linear, {0, 0, 0}, {1, 1, 1}, 1.0f, Log("running"));
    Tweens()->PositionEaseDelay(child, EaseType::Linear, {1, 0, 0}, 1.0f, 5.0f, true, false,
                                Log("waiting"));
    Tweens()->PositionEase(keeper, EaseType::Linear, {0, 0, 0}, {4, 0, 0}, 1.0f, true, false,
                           Log("keeper"));
    // Still waiting when its target goes: it makes no record.
    Tweens()->RotationEaseDelay(doomed, EaseType::Linear, bh::Quaternion::Euler(0, 90, 0), 1.0f,
                                1.0f, true, Log("rotation"));
    Frame(0.25f);
    // Due to finish in the first pass that sees its target gone.
    Tweens()->ScaleEase(child, EaseType::Linear, {2, 2, 2}, 0.25f, Log("due"));
    bh::Object::Destroy(doomed);
    Frame(0.25f);  // the objects go at the end of this frame
    EXPECT_EQ(Records().size(), 4u);
    Frame(0.25f);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0]._targetObject.get(), keeper);
    EXPECT_FLOAT_EQ(keeper->transform()->localPosition().x, 2.0f);
    Step(10, 0.25f);
    EXPECT_EQ(calls, Calls{"keeper"});
    EXPECT_EQ(keeper->transform()->localPosition(), Vector3(4, 0, 0));
}

class TweenSceneTest : public TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        TweenRequester::ends = 0;
        bh::Paths::SetAssetsDirectory(TempDir());
        WriteFile("Scenes/Menu.json", R"({"objects": [{"name": "Title"}]})");
        WriteFile("Scenes/Game.json", R"({"objects": [
            {"name": "Popup", "components": [{"type": "TweenRequester"}]}]})");
        WriteFile("Scenes/Empty.json", R"({"objects": []})");
        bh::SceneManager::SetBuildList({"Menu", "Game", "Empty"}, TempDir() + "/Scenes");
        bh::SceneManager::LoadScene("Menu");
        Frame(0.0f);
    }
};

// A scene switch drops every record and waiting rotation of the old scene without a call;
// the new scene's first request, made from an Awake during the switch, finds a fresh
// manager with an empty list and nothing of the old scene's pause.
TEST_F(TweenSceneTest, SwitchDropsOldRecordsWithoutCallbacks) {
    bh::GameObject* title = bh::GameObject::Find("Title");
    ASSERT_NE(title, nullptr);
    TweenManager* old = Tweens();
    old->PositionEase(title, EaseType::Linear, {0, 5, 0}, 1.0f, true, false, Log("position"));
    old->ScaleEaseDelay(title, EaseType::Linear, {2, 2, 2}, 1.0f, 0.5f, Log("scale"));
    old->RotationEaseDelay(title, EaseType::Linear, bh::Quaternion::Euler(0, 90, 0), 0.5f, 0.5f,
                           true, Log("rotation"));
    old->TimeScaleEase(EaseType::Linear, 1.0f, 1.0f, 10.0f);
    old->SetIsPause(true);
    bh::SceneManager::LoadScene("Game");
    Frame(0.25f);
    EXPECT_EQ(bh::SceneManager::GetActiveScene().name(), "Game");
    TweenManager* fresh = TweenManager::_tweenManager.get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->scene(), &bh::SceneManager::GetActiveScene());
    EXPECT_FALSE(fresh->isPause());
    bh::GameObject* popup = bh::GameObject::Find("Popup");
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0]._targetObject.get(), popup);
    Step(20, 0.25f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(TweenRequester::ends, 1);
    EXPECT_EQ(popup->transform()->localScale(), Vector3(1, 1, 1));
}

// From a scene where nothing asks for a tween, the next request still finds an empty list.
TEST_F(TweenSceneTest, FirstRequestAfterASwitchFindsAnEmptyList) {
    Tweens()->TimeScaleEase(EaseType::Linear, 1.0f, 0.5f, 10.0f);
    Tweens()->AmbientLightEase(EaseType::Linear, {0, 0, 0, 1}, {1, 1, 1, 1}, 10.0f);
    bh::SceneManager::LoadScene("Empty");
    Frame(0.25f);
    EXPECT_FALSE(TweenManager::_tweenManager);
    EXPECT_TRUE(Records().empty());
    bh::GameObject* box = Make("box");
    Tweens()->ScaleEase(box, EaseType::Linear, {3, 3, 3}, 0.0f, Log("new"));
    EXPECT_EQ(Records().size(), 1u);
    Frame(0.25f);
    EXPECT_EQ(calls, Calls{"new"});
}

}  // namespace
}  // namespace tween_test
