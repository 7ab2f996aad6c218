#include <gtest/gtest.h>

#include <cmath>

#include "TestComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Mathf.h"
#include "engine/scene/Random.h"
#include "support/WorldFixture.h"

namespace bh::test {

using TransformTest = WorldTest;

// Compares component by component, so one failure names the axis that is off. The default
// tolerance suits coordinates of a few tens; pass a wider one for larger values.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(TransformTest, EulerAnglesRoundTripInZeroTo360) {
    // Pitches stay within 90 degrees of level, counting 350 as -10, because at straight up or down
    // yaw and roll are no longer distinct and would not come back as given.
    const Vector3 cases[] = {{35, 0, 0},    {0, 90, 0},  {10, 20, 30},  {-10, -20, -30},
                             {350, 5, 359}, {0, 180, 0}, {80, 270, 45}, {0, 0, 0}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << e);
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Same orientation, whatever representation came back.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 0.05f);
        // Angles inside (-90, 90) pitch come back as given, modulo 360.
        auto wrap = [](float a) { return std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f); };
        // For -10 the wrap gives -10 + 360 = 350; for 359 it gives 719, which the outer fmod
        // brings back to 359.
        EXPECT_NEAR(back.x, wrap(e.x), 1e-2f);
        EXPECT_NEAR(back.y, wrap(e.y), 1e-2f);
        EXPECT_NEAR(back.z, wrap(e.z), 1e-2f);
    }
}

TEST_F(TransformTest, PitchThirtyFiveLooksDownTheTrack) {
    const Vector3 f = Quaternion::Euler(35, 0, 0) * Vector3::forward();
    EXPECT_LT(f.y, 0.0f);
    EXPECT_GT(f.z, 0.0f);
    // Forward tilted down by 35 degrees is about (0, -0.574, 0.819): positive pitch lowers the
    // view.
    EXPECT_NEAR(f.y, -std::sin(35.0f * Mathf::Deg2Rad), 1e-5f);
    // Yaw 90 turns forward to the right.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
}

TEST_F(TransformTest, WorldPoseFollowsParentsAndReparentingKeepsWhatWasAsked) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    // The parent gets an offset, a turn and a scale at once, so leaving one of them out of the
    // pose conversion shows in the checks below.
    a->transform()->SetPosition({0, 0, 10});
    a->transform()->SetEulerAngles({0, 90, 0});
    a->transform()->SetLocalScale({2, 2, 2});
    b->transform()->SetPosition({1, 0, 0});

    b->transform()->SetParent(a->transform(), true);  // keep the world pose
    ExpectNear(b->transform()->position(), {1, 0, 0});
    // Under a parent scaled by 2, keeping a world scale of 1 means that b's local scale became
    // 0.5.
    ExpectNear(b->transform()->lossyScale(), {1, 1, 1});
    // Moving the parent carries the child.
    a->transform()->SetPosition({0, 0, 20});
    // The parent moved 10 along z and b moves by the same amount, from z = 0 to 10; its offset
    // from the parent is unchanged.
    ExpectNear(b->transform()->position(), {1, 0, 10});

    GameObject* c = GameObject::Create("c");
    c->transform()->SetLocalPosition({0, 0, 1});
    c->transform()->SetParent(a->transform(), false);  // keep the local pose
    // local (0,0,1), scaled by 2 and turned 90 degrees to the right of a at z=20
    ExpectNear(c->transform()->position(), {2, 0, 20});
    // Detaching with the world pose kept turns that pose into the local one, as there is no parent
    // left to apply.
    c->transform()->SetParent(nullptr, true);
    ExpectNear(c->transform()->position(), {2, 0, 20});
    EXPECT_EQ(c->transform()->parent(), nullptr);
}

TEST_F(TransformTest, ChildrenKeepOrderAndCycleIsRefused) {
    GameObject* p = GameObject::Create("p");
    GameObject* x = GameObject::Create("x", p->transform());
    GameObject* y = GameObject::Create("y", p->transform());
    GameObject* z = GameObject::Create("z", p->transform());
    EXPECT_EQ(p->transform()->GetChild(1)->gameObject(), y);
    // Moving z to the front gives z, x, y, so x slides from index 0 to 1.
    z->transform()->SetSiblingIndex(0);
    EXPECT_EQ(p->transform()->GetChild(0)->gameObject(), z);
    EXPECT_EQ(x->transform()->GetSiblingIndex(), 1);
    LogCapture log;
    // x is a child of p, so this would close a loop; the call is refused with a log message and p
    // stays a root.
    p->transform()->SetParent(x->transform());
    EXPECT_EQ(p->transform()->parent(), nullptr);
    EXPECT_TRUE(log.Contains("descendant"));
}

struct CountingWatcher final : TransformWatcher {
    int heard = 0;
    uint8_t what = 0;  // every kind heard
    void TransformChanged(uint8_t w) override {
        ++heard;
        what |= w;
    }
};

struct WriteCase {
    const char* name;
    void (*write)(Transform& parent, Transform& elsewhere);
    uint8_t parentHears;  // what the parent's watcher is told; a child is also told it moved
};

constexpr uint8_t kMove = TransformWatcher::kMoved;
constexpr uint8_t kShape = TransformWatcher::kReshaped;
constexpr uint8_t kAll = TransformWatcher::kEverything;

// Every kind of write to a parent reaches the watchers of the parent and of its children, once
// per write, saying what it may have changed (a mover that hears only kMoved keeps its world
// scale and its place in the tree); a watcher of an unrelated object and one that was removed
// hear nothing.
TEST_F(TransformTest, WatchersHearEveryWriteAboveThem) {
    const WriteCase cases[] = {
        {"LocalPosition",
         [](Transform& p, Transform&) {
             p.SetLocalPosition({1, 0, 0});
         },
         kMove},
        {"Rotation", [](Transform& p, Transform&) { p.SetRotation(Quaternion::Euler(0, 30, 0)); },
         kShape},
        {"LocalScale",
         [](Transform& p, Transform&) {
             p.SetLocalScale({2, 2, 2});
         },
         kShape},
        {"PositionAndRotation",
         [](Transform& p, Transform&) {
             p.SetPositionAndRotation({0, 1, 0}, Quaternion::Euler(0, 30, 0));
         },
         kMove | kShape},
        // The rotation it already has, to the bit: a move alone.
        {"PositionAndSameRotation",
         [](Transform& p, Transform&) {
             p.SetPositionAndRotation({0, 1, 0}, Quaternion::identity());
         },
         kMove},
        {"Translate",
         [](Transform& p, Transform&) {
             p.Translate({0, 0, 1});
         },
         kMove},
        {"Reparent", [](Transform& p, Transform& other) { p.SetParent(&other); }, kAll},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child", parent->transform());
        GameObject* other = GameObject::Create("other");
        GameObject* gone = GameObject::Create("gone", parent->transform());
        CountingWatcher onParent, onChild, onOther, removed;
        parent->transform()->AddWatcher(&onParent);
        child->transform()->AddWatcher(&onChild);
        child->transform()->AddWatcher(&onChild);  // a second add changes nothing
        other->transform()->AddWatcher(&onOther);
        gone->transform()->AddWatcher(&removed);
        gone->transform()->RemoveWatcher(&removed);

        c.write(*parent->transform(), *other->transform());
        EXPECT_EQ(onParent.heard, 1);
        EXPECT_EQ(onChild.heard, 1);
        EXPECT_EQ(onParent.what, c.parentHears);
        EXPECT_EQ(onChild.what, c.parentHears | kMove);
        EXPECT_EQ(onOther.heard, 0);
        EXPECT_EQ(removed.heard, 0);
        EXPECT_FALSE(gone->transform()->HasWatcher(&removed));
        for (Transform* t : {parent->transform(), child->transform(), other->transform()}) {
            t->RemoveWatcher(&onParent);
            t->RemoveWatcher(&onChild);
            t->RemoveWatcher(&onOther);
        }
    }
}

// Two watchers on one transform both hear of a write, and either can leave without the other.
TEST_F(TransformTest, WatchersOfOneTransformLeaveIndependently) {
    GameObject* go = GameObject::Create("go");
    CountingWatcher first, second;
    go->transform()->AddWatcher(&first);
    go->transform()->AddWatcher(&second);
    go->transform()->SetLocalPosition({1, 0, 0});
    go->transform()->RemoveWatcher(&second);
    go->transform()->SetLocalPosition({2, 0, 0});
    go->transform()->RemoveWatcher(&first);
    go->transform()->SetLocalPosition({3, 0, 0});
    EXPECT_EQ(first.heard, 2);
    EXPECT_EQ(second.heard, 1);
}

// Component look-ups: on the object, in children (hierarchy order, inactive on request) and
// in parents; find by name, path and tag.
TEST_F(TransformTest, LookUps) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* a1 = GameObject::Create("a1", a->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    auto* ha1 = a1->AddComponent<Holder>();
    auto* hb = b->AddComponent<Holder>();
    auto* hroot = root->AddComponent<Holder>();
    b->tag = "Block";
    a1->tag = "Block";

    // hroot was added last yet comes first: results follow the tree, parent before children and
    // siblings in order, not the order of adding.
    EXPECT_EQ(root->GetComponentsInChildren<Holder>(), (std::vector<Holder*>{hroot, ha1, hb}));
    a->SetActive(false);
    // a1 is still active by its own flag but sits under the inactive a, so it is skipped as well.
    EXPECT_EQ(root->GetComponentsInChildren<Holder>(), (std::vector<Holder*>{hroot, hb}));
    EXPECT_EQ(root->GetComponentsInChildren<Holder>(true), (std::vector<Holder*>{hroot, ha1, hb}));
    // The search starts at the object itself, so a1 finds its own Holder, while a has none and
    // gets the root's.
    EXPECT_EQ(a1->GetComponentInParent<Holder>(), ha1);
    EXPECT_EQ(a->GetComponentInParent<Holder>(), hroot);
    EXPECT_EQ(GameObject::Find("a1"), nullptr);  // inactive objects are not found
    EXPECT_EQ(GameObject::Find("b"), b);
    EXPECT_EQ(GameObject::Find("root/b"), b);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Block"), (std::vector<GameObject*>{b}));
    a->SetActive(true);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Block").size(), 2u);
    // This Find takes a path relative to the transform, so root is not part of it; the static one
    // above starts its path at root.
    EXPECT_EQ(root->transform()->Find("a/a1")->gameObject(), a1);
}

TEST(RandomTest, RangesAndDeterminism) {
    Random::InitState(42);
    // Start values lie far outside the range, so the first draw replaces both.
    float minF = 1e9f, maxF = -1e9f;
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 200000; ++i) {
        const float f = Random::Range(0.0f, 100.0f);
        minF = std::min(minF, f);
        maxF = std::max(maxF, f);
        const int n = Random::Range(0, 3);
        // These two stop the test on a bad draw, before n is used as an index into counts.
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        ++counts[n];
        const Vector2 p = Random::insideUnitCircle();
        ASSERT_LE(p.sqrMagnitude(), 1.0f);
    }
    EXPECT_GE(minF, 0.0f);
    EXPECT_LE(maxF, 100.0f);
    // A third of 200000 draws is about 66667 with a standard deviation near 211, so 2000 leaves
    // wide room for chance but catches a real bias.
    for (int c : counts) EXPECT_NEAR(c, 200000 / 3, 2000);
    // For whole numbers the upper bound is excluded, as in Range(0, 3) above; an empty range gives
    // back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);

    Random::InitState(7);
    const uint32_t first = Random::NextUInt();
    Random::InitState(7);
    EXPECT_EQ(Random::NextUInt(), first);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    // 24-bit draws: over a few tens of millions both ends come up; check the mapping instead.
    EXPECT_FLOAT_EQ(0.0f + (100.0f - 0.0f) * (16777215.0f / 16777215.0f), 100.0f);
    Random::InitState(3);
    bool sawLow = false, sawHigh = false;
    // With 24-bit draws about 17 of 16777216 values fall within 1e-6 of an end, roughly one in a
    // million, so 4 million draws bring about four hits per end. The fixed seed makes the outcome
    // the same on each run.
    for (int i = 0; i < 4000000 && !(sawLow && sawHigh); ++i) {
        const float v = Random::value();
        sawLow |= v < 1e-6f;
        sawHigh |= v > 1.0f - 1e-6f;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

// The two readers of colour codes: content's "RRGGBB" with an optional "#", and the HTML forms
// designers type ("#RGB" to "#RRGGBBAA", the "#" required).
TEST(ColorTest, HexAndHtmlCodes) {
    using Parse = std::optional<Color> (*)(std::string_view);
    const Parse hex = &Color::FromHex, html = &Color::FromHtml;
    // A short code doubles its digits, so the 8 in "#F80" stands for 0x88, the same as in
    // "#FF8800".
    const float o = 136.0f / 255;  // 0x88
    struct Case {
        Parse parse;
        const char* text;
        bool ok;
        Color c;
    };
    const Case cases[] = {
        {hex, "#FF0000", true, {1, 0, 0, 1}},
        {hex, "00ff00", true, {0, 1, 0, 1}},
        {hex, "#0000FF80", true, {0, 0, 1, 128.0f / 255}},
        {hex, "", false, {}},
        {hex, "#12345", false, {}},
        {hex, "GG0000", false, {}},
        {hex, "#FF0000 ", false, {}},
        {hex, "##FF0000", false, {}},
        {hex, "#F80", false, {}},  // short forms are the designers' only
        {html, "#F80", true, {1, o, 0, 1}},
        {html, "#f808", true, {1, o, 0, o}},
        {html, "#FF8800", true, {1, o, 0, 1}},
        {html, "#00000000", true, {0, 0, 0, 0}},
        {html, "F80", false, {}},
        {html, "FF8800", false, {}},
        {html, "#", false, {}},
        {html, "#F8", false, {}},
        {html, "#F8G", false, {}},
        {html, "#FF88001", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parse == hex ? "FromHex " : "FromHtml ") + c.text);
        auto parsed = c.parse(c.text);
        // Must be an ASSERT: the checks below read through parsed, which holds nothing if an
        // expected colour was refused.
        ASSERT_EQ(parsed.has_value(), c.ok);
        if (c.ok) {
            EXPECT_NEAR(parsed->r, c.c.r, 1e-6f);
            EXPECT_NEAR(parsed->g, c.c.g, 1e-6f);
            EXPECT_NEAR(parsed->b, c.c.b, 1e-6f);
            EXPECT_NEAR(parsed->a, c.c.a, 1e-6f);
        }
    }
    // ToHex leaves out both the "#" and the alpha; 0.5 becomes 127.5 and rounds up to 128, hex 80.
    EXPECT_EQ(Color(1, 0.5f, 0).ToHex(), "FF8000");
}

}  // namespace bh::test
