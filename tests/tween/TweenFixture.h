#pragma once
// A fresh world per test with helpers for making tween targets and reading the record list.
// Frames go through the whole world loop, so the manager reads the scaled frame time as it
// does in the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Vector3.h"
#include "game/tween/EventHandler.h"
#include "game/tween/TweenInformation.h"
#include "game/tween/TweenManager.h"
#include "support/WorldFixture.h"

namespace tween_test {

class TweenTest : public bh::test::WorldTest {
protected:
    static TweenManager* Tweens() { return TweenManager::GetSharedInstance(); }
    static std::vector<TweenInformation>& Records() { return TweenManager::_tweenObjectList; }

    static bh::GameObject* Make(const std::string& name, const bh::Vector3& position = {},
                                bh::Transform* parent = nullptr) {
        bh::GameObject* go = bh::GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(position);
        return go;
    }

    // An end callback that appends `name` to the call log.
    EventHandler Log(const std::string& name) {
        return [this, name] { calls.push_back(name); };
    }

    // One frame of `dt` seconds of real time (scaled by the time scale in the world).
    void Frame(float dt) { Step(1, dt); }

    std::vector<std::string> calls;
};

inline void ExpectNear(const bh::Vector3& a, const bh::Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace tween_test
