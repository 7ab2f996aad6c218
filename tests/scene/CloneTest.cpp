/*
 * Checks what a clone shares with its original and what it gets anew. The tests build a small
 * tree, often as a template so that no lifecycle call runs on it, pass it to Instantiate and
 * compare the Holder fields, transforms and awake counts of both sides. References into the tree
 * must move to the copy, while references out of it stay as they are.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/scene/Instantiate.h"
#include "support/WorldFixture.h"

namespace bh::test {

using CloneTest = WorldTest;

// A template whose references point inside (child, its own holder) and outside (a scene
// object) the tree.
TEST_F(CloneTest, InsideReferencesPointAtTheCloneOutsideOnesStay) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* root = GameObject::CreateTemplate("root");
    GameObject* child = GameObject::CreateTemplate("child");
    child->transform()->SetParent(root->transform(), false);
    child->transform()->SetLocalPosition({1, 2, 3});
    auto* h = root->AddComponent<Holder>();
    auto* ch = child->AddComponent<Holder>();
    h->target = child;
    h->peer = ch;
    // One reference down, one out of the tree and one to the root; the checks on the clone's list
    // rely on this order.
    h->objects = {Ref<GameObject>(child), Ref<GameObject>(outside), Ref<GameObject>(root)};
    h->count = 7;
    h->label.assign(1, 'x');
    // Together with h->peer this makes a cycle, so whichever object is copied first, one reference
    // points at something that is copied later.
    ch->peer = h;
    ch->SetEnabled(false);
    EXPECT_EQ(h->awakeCount, 0);  // templates have no lifecycle

    GameObject* clone = Instantiate(root);
    auto* ch2 = clone->transform()->GetChild(0)->gameObject()->GetComponent<Holder>();
    auto* h2 = clone->GetComponent<Holder>();
    ASSERT_TRUE(h2 && ch2);
    EXPECT_EQ(h2->target.get(), ch2->gameObject());
    EXPECT_EQ(h2->peer.get(), ch2);
    EXPECT_EQ(ch2->peer.get(), h2);
    ASSERT_EQ(h2->objects.size(), 3u);
    EXPECT_EQ(h2->objects[0].get(), ch2->gameObject());
    EXPECT_EQ(h2->objects[1].get(), outside);
    EXPECT_EQ(h2->objects[2].get(), clone);
    EXPECT_EQ(h2->count, 7);
    EXPECT_EQ(h2->label, "x");
    EXPECT_FALSE(ch2->enabled());
    EXPECT_EQ(h2->awakeCount, 1);
    EXPECT_EQ(ch2->gameObject()->transform()->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_FALSE(clone->isTemplate());
    // The template is untouched.
    EXPECT_EQ(h->target.get(), child);
}

TEST_F(CloneTest, UnderAParentKeepsLocalPoseUnlessAskedForWorldSpace) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* original = GameObject::Create("o");
    original->transform()->SetPosition({1, 0, 0});

    GameObject* local = Instantiate(original, parent->transform());
    // The local x of 1 is kept under a parent at 10, giving 10 + 1 = 11 in the world.
    EXPECT_NEAR(local->transform()->position().x, 11.0f, 1e-5f);
    // With the flag set the world x stays 1, so the local x becomes 1 - 10 = -9.
    GameObject* world = Instantiate(original, parent->transform(), true);
    EXPECT_NEAR(world->transform()->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(world->transform()->localPosition().x, -9.0f, 1e-5f);
}

TEST_F(CloneTest, ComponentCloneAnswersTheClonesCounterpart) {
    GameObject* root = GameObject::CreateTemplate("root");
    GameObject* child = GameObject::CreateTemplate("child");
    child->transform()->SetParent(root->transform(), false);
    auto* h = child->AddComponent<Holder>();
    h->speed = 2.5f;
    // Cloning a component clones its object (the child alone, as the usual engines do).
    Holder* copy = Instantiate(h);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, h);
    EXPECT_EQ(copy->speed, 2.5f);
    EXPECT_EQ(copy->gameObject()->name, "child");
}

TEST_F(CloneTest, InactiveTemplateClonesInactiveWithoutAwake) {
    GameObject* root = GameObject::CreateTemplate("root");
    auto* h = root->AddComponent<Holder>();
    root->SetActive(false);
    GameObject* clone = Instantiate(root);
    EXPECT_FALSE(clone->activeSelf());
    auto* h2 = clone->GetComponent<Holder>();
    // Awake is held back while the clone is inactive and runs once on its first activation. The
    // template's own count stays 0 throughout.
    EXPECT_EQ(h2->awakeCount, 0);
    clone->SetActive(true);
    EXPECT_EQ(h2->awakeCount, 1);
    EXPECT_EQ(h->awakeCount, 0);
}

}  // namespace bh::test
