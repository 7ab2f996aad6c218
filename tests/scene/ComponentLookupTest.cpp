// Component look-ups by type: a type with its own description is matched by comparing
// descriptions, anything else by the language's cast, and both must find what the cast finds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/TypeInfo.h"
#include "support/WorldFixture.h"

namespace bh::test {

class Listener {
public:
    virtual ~Listener() = default;
    virtual int Heard() const = 0;
};

class Walker : public Behaviour {
    BH_TYPE(Walker, Behaviour)
};

class Runner : public Walker, public Listener {
    BH_TYPE(Runner, Walker)
public:
    int Heard() const override { return 1; }
};

// Leaves its description to its base: it must not be mistaken for every Walker.
class Sprinter : public Walker {};

BH_REFLECT(Walker) {}
BH_REFLECT(Runner) {}

using ComponentLookupTest = WorldTest;

TEST_F(ComponentLookupTest, FindsByTypeAsTheCastDoes) {
    GameObject* walker = GameObject::Create("walker");
    Walker* w = walker->AddComponent<Walker>();
    GameObject* runner = GameObject::Create("runner");
    Runner* r = runner->AddComponent<Runner>();
    GameObject* sprinter = GameObject::Create("sprinter");
    Sprinter* s = sprinter->AddComponent<Sprinter>();

    struct Case {
        const char* what;
        const void* found;
        const void* expected;
    };
    const Case cases[] = {
        {"a walker is a behaviour", walker->GetComponent<Behaviour>(), w},
        {"a walker is a component", walker->GetComponent<Component>(), walker->transform()},
        {"a walker is not a runner", walker->GetComponent<Runner>(), nullptr},
        {"a runner is a walker", runner->GetComponent<Walker>(), r},
        {"a runner is a runner", runner->GetComponent<Runner>(), r},
        {"an interface is found by the cast", runner->GetComponent<Listener>(),
         static_cast<Listener*>(r)},
        {"a walker has no interface", walker->GetComponent<Listener>(), nullptr},
        {"a class without its own description is itself", sprinter->GetComponent<Sprinter>(), s},
        {"... and a walker", sprinter->GetComponent<Walker>(), s},
        {"a plain walker is not one", walker->GetComponent<Sprinter>(), nullptr},
        {"a runner is not one either", runner->GetComponent<Sprinter>(), nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.what;

    std::vector<Walker*> all;
    for (GameObject* go : {walker, runner, sprinter}) go->GetComponents(all);
    EXPECT_EQ(all, (std::vector<Walker*>{w, r, s}));
}

TEST_F(ComponentLookupTest, DestroyedComponentsAreNotFound) {
    GameObject* go = GameObject::Create("go");
    Walker* first = go->AddComponent<Walker>();
    Runner* second = go->AddComponent<Runner>();
    Object::Destroy(first);
    EXPECT_EQ(go->GetComponent<Walker>(), first);  // gone only at the end of the frame
    Step();
    EXPECT_EQ(go->GetComponent<Walker>(), second);
    EXPECT_EQ(go->GetComponent<Runner>(), second);
}

// Every registered type that can be made, against every registered type: the description's
// line of bases must say what the classes say, or look-ups by description would differ from
// the cast.
TEST_F(ComponentLookupTest, EveryTypeDescriptionAgreesWithItsClass) {
    const std::vector<const TypeInfo*> types = TypeRegistry::All();
    size_t made = 0;
    for (const TypeInfo* x : types) {
        if (!x->CanCreate() || x->IsA(GameObject::StaticType())) continue;
        GameObject* host = GameObject::CreateTemplate("host");
        Object* o = x->IsA(Component::StaticType()) ? host->AddComponent(*x) : x->Create();
        if (!o) continue;
        ++made;
        for (const TypeInfo* m : types) {
            EXPECT_EQ(x->IsA(*m), m->CastsTo(*o)) << x->name() << " against " << m->name();
        }
        if (!x->IsA(Component::StaticType())) delete o;
    }
    EXPECT_GT(made, 10u) << "the registry holds the engine's types";
}

}  // namespace bh::test
