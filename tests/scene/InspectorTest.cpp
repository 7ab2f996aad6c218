/*
 * Checks how a component's reflected fields are listed and edited, and how quitting is announced
 * to behaviours. Inspect yields one entry per registered field of a Holder; DescribeValue turns an
 * entry into text, and FieldAddress leads back to the live member. The quit test counts calls in a
 * static counter that the QuitRecorder instances share.
 */
#include <gtest/gtest.h>

#include <map>

#include "TestComponents.h"
#include "engine/scene/Inspector.h"
#include "engine/scene/Reflect.h"
#include "support/WorldFixture.h"

namespace bh::test {

using InspectorTest = WorldTest;

TEST_F(InspectorTest, ListsRegisteredFieldsWithTypesAndValues) {
    GameObject* go = GameObject::Create("cube");
    GameObject* other = GameObject::Create("other");
    auto* h = go->AddComponent<Holder>();
    h->count = 3;
    h->speed = 1.5f;
    h->label = "hi";
    h->offset = {1, 2, 3};
    h->tint = Color(1, 0.5f, 0, 1);
    h->target = other;
    h->objects = {Ref<GameObject>(other), Ref<GameObject>(go)};

    std::map<std::string, std::pair<std::string, std::string>> seen;
    for (const InspectedField& f : Inspect(*h)) seen[f.name] = {f.typeName, DescribeValue(f)};

    EXPECT_EQ(seen["count"], (std::pair<std::string, std::string>{"int", "3"}));
    EXPECT_EQ(seen["speed"].second, "1.5");
    EXPECT_EQ(seen["label"].second, "\"hi\"");
    EXPECT_EQ(seen["offset"].second, "(1, 2, 3)");
    // Half of 255 is 127.5 and shows as 128, hex 80; alpha is printed too, hence eight digits.
    EXPECT_EQ(seen["tint"].second, "#FF8000FF");
    EXPECT_EQ(seen["target"], (std::pair<std::string, std::string>{"ref<GameObject>", "'other'"}));
    EXPECT_EQ(seen["peer"].second, "null");
    EXPECT_EQ(seen["objects"].second, "[2 items]");
    EXPECT_EQ(seen["record"].second, "null");

    // Editing through the address changes the component itself.
    for (const InspectedField& f : Inspect(*h)) {
        // The address carries no type, so the cast has to match the member's declared type.
        if (f.name == "speed") *static_cast<float*>(FieldAddress(f)) = 4.0f;
    }
    EXPECT_EQ(h->speed, 4.0f);
}

class QuitRecorder : public Behaviour {
    BH_TYPE(QuitRecorder, Behaviour)
public:
    static int& Calls() {
        static int calls = 0;
        return calls;
    }
    void OnApplicationQuit() override { ++Calls(); }
};

BH_REFLECT(QuitRecorder) {}

TEST_F(InspectorTest, ApplicationQuitReachesEveryLiveBehaviourOnce) {
    // The counter is static and outlives a test, so it is set back here.
    QuitRecorder::Calls() = 0;
    GameObject::Create("a")->AddComponent<QuitRecorder>();
    GameObject* survivor = GameObject::Create("b");
    survivor->AddComponent<QuitRecorder>();
    Object::DontDestroyOnLoad(survivor);
    GameObject* off = GameObject::Create("c");
    off->AddComponent<QuitRecorder>();
    off->SetActive(false);
    world->ApplicationQuit();
    world->ApplicationQuit();
    // The two are a and b, one call apiece: c is inactive, and the second ApplicationQuit adds
    // nothing.
    EXPECT_EQ(QuitRecorder::Calls(), 2);
}

}  // namespace bh::test
