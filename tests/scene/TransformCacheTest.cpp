// The cached world pose must be the pose worked out from scratch, to the bit: play is
// replayed from seeds, so a cache that drifts by one rounding changes games. A hierarchy is
// read after every write (and so keeps reusing what it cached); a copy made at the end from its
// local poses, read for the first time, is the pose from scratch.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Quaternion.h"
#include "support/WorldFixture.h"

namespace bh::test {
namespace {

struct Chain {
    Transform* root;
    Transform* mid;
    Transform* leaf;
};

Chain MakeChain() {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    root->transform()->SetPositionAndRotation({1.5f, 0.25f, -3}, Quaternion::Euler({0, 33, 0}));
    mid->transform()->SetLocalPosition({0.7f, 0, 1.3f});
    mid->transform()->SetLocalScale({1.1f, 0.9f, 1.3f});
    leaf->transform()->SetLocalPosition({-0.4f, 0.5f, 0.2f});
    leaf->transform()->SetLocalRotation(Quaternion::Euler({10, 0, 25}));
    return {root->transform(), mid->transform(), leaf->transform()};
}

// A new hierarchy with the same local poses and parents, none of it read yet.
Chain CopyOf(const Chain& c) {
    const Chain copy{GameObject::Create("root copy")->transform(),
                     GameObject::Create("mid copy")->transform(),
                     GameObject::Create("leaf copy")->transform()};
    const std::pair<const Transform*, Transform*> pairs[] = {
        {c.root, copy.root}, {c.mid, copy.mid}, {c.leaf, copy.leaf}};
    for (const auto& [from, to] : pairs) {
        to->SetLocalPosition(from->localPosition());
        to->SetLocalRotation(from->localRotation());
        to->SetLocalScale(from->localScale());
    }
    for (const auto& [from, to] : pairs) {
        for (const auto& [parent, parentCopy] : pairs) {
            if (from->parent() == parent) to->SetParent(parentCopy, false);
        }
    }
    return copy;
}

void Read(const Chain& c) {
    for (const Transform* t : {c.root, c.mid, c.leaf}) {
        (void)t->localToWorldMatrix();
        (void)t->rotation();
    }
}

void ExpectSame(const Transform* a, const Transform* b, const char* name) {
    const Matrix4x4& x = a->localToWorldMatrix();
    const Matrix4x4& y = b->localToWorldMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(x.m[i], y.m[i]) << name << " element " << i;
    const Quaternion p = a->rotation(), q = b->rotation();
    EXPECT_EQ(p.x, q.x) << name;
    EXPECT_EQ(p.y, q.y) << name;
    EXPECT_EQ(p.z, q.z) << name;
    EXPECT_EQ(p.w, q.w) << name;
}

using TransformCacheTest = WorldTest;

TEST_F(TransformCacheTest, ReadingBetweenWritesGivesThePoseWorkedOutFromScratch) {
    // Moves alone (the cheap path), then turns, scales and new parents in between them.
    const std::vector<std::function<void(const Chain&)>> writes = {
        [](const Chain& c) {
            c.root->SetPosition({2.1f, 0.25f, -2.2f});
        },
        [](const Chain& c) {
            c.root->SetPosition({2.7f, 0.25f, -1.6f});
        },
        [](const Chain& c) {
            c.mid->SetLocalPosition({0.9f, 0.1f, 1.1f});
        },
        [](const Chain& c) {
            c.leaf->SetPosition({4, 1, 0.5f});
        },
        [](const Chain& c) {
            c.root->SetLocalRotation(Quaternion::Euler({0, 47, 5}));
        },
        [](const Chain& c) {
            c.root->SetPosition({3.3f, 0.3f, -1.1f});
        },
        [](const Chain& c) {
            c.mid->SetLocalScale({0.8f, 1.2f, 1.0f});
        },
        [](const Chain& c) {
            c.root->Translate({0.2f, 0, 0.4f});
        },
        [](const Chain& c) { c.leaf->SetParent(c.root, true); },
        [](const Chain& c) {
            c.root->SetPosition({3.9f, 0.3f, -0.5f});
        },
        [](const Chain& c) { c.leaf->SetParent(c.mid, false); },
        [](const Chain& c) {
            c.root->SetPosition({4.4f, 0.3f, 0.1f});
        },
        [](const Chain& c) {
            c.mid->SetPositionAndRotation({5, 0, 1}, Quaternion::Euler({0, 0, 90}));
        },
        [](const Chain& c) {
            c.root->SetPosition({5.1f, 0.3f, 0.6f});
        },
        // Written back as a body is, with the rotation it has: often a move alone.
        [](const Chain& c) {
            c.root->SetPositionAndRotation({5.3f, 0.3f, 0.7f}, c.root->localRotation());
        },
        [](const Chain& c) {
            c.leaf->SetPositionAndRotation({5.6f, 1.1f, 0.9f}, c.leaf->rotation());
        },
        [](const Chain& c) {
            c.root->SetPosition({5.1f, 0.3f, 0.6f});
        },
    };
    const Chain chain = MakeChain();
    for (const auto& write : writes) {
        write(chain);
        Read(chain);
    }
    // Then a drive of many small moves, the group's every step, each one a rounding apart.
    for (int i = 1; i <= 60; ++i) {
        const float f = static_cast<float>(i);
        chain.root->SetPosition({5.1f + 0.137f * f, 0.3f, 0.6f + 0.0917f * f * f});
        Read(chain);
    }
    const Chain fresh = CopyOf(chain);
    ExpectSame(chain.root, fresh.root, "root");
    ExpectSame(chain.mid, fresh.mid, "mid");
    ExpectSame(chain.leaf, fresh.leaf, "leaf");
}

}  // namespace
}  // namespace bh::test
