#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/Animation.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "support/WorldFixture.h"

namespace bh::test {

class RefusalProbe : public Behaviour {
    BH_TYPE(RefusalProbe, Behaviour)
};

BH_REFLECT(RefusalProbe) {}

namespace {

// A public engine call that cannot do what its caller asked used to return quietly; now it
// says which call, why and where, and still leaves the world as it was.
TEST_F(WorldTest, CallerErrorsAreLoggedAndChangeNothing) {
    GameObject* go = GameObject::Create("Target");
    struct Case {
        const char* what;
        std::function<bool()> call;  // true when the call left things as they were
        const char* logged;
    };
    const Case cases[] = {
        {"instantiate a missing template",
         [] { return Instantiate(static_cast<const GameObject*>(nullptr)) == nullptr; },
         "the template is missing"},
        {"instantiate a missing template at a place",
         [] {
             return Instantiate(static_cast<const GameObject*>(nullptr), Vector3{1, 2, 3},
                                Quaternion::identity()) == nullptr;
         },
         "the template is missing"},
        {"add a second transform",
         [go] {
             const size_t before = go->components().size();
             return !go->AddComponent(Transform::StaticType()) && go->components().size() == before;
         },
         "'Transform' cannot be added to 'Target'"},
        {"add an abstract component",
         [go] { return !go->AddComponent(Graphic::StaticType()) && !go->GetComponent<Graphic>(); },
         "'Graphic' is abstract"},
        {"start an empty sequence",
         [go] {
             auto* probe = go->AddComponent<RefusalProbe>();
             return !probe->StartCoroutine(Coroutine{});
         },
         "sequence not started on 'Target'"},
        {"set a slider to not a number",
         [go] {
             auto* slider = GameObject::Create("Volume", go->transform())->AddComponent<Slider>();
             slider->SetValueWithoutNotify(0.25f);
             slider->SetValueWithoutNotify(std::nanf(""));
             return slider->value() == 0.25f;
         },
         "slider 'Volume' kept its value"},
        {"put an object on layer 32",
         [go] {
             go->SetLayer(8);
             go->SetLayer(32);
             return go->layer() == 8;
         },
         "layer 32 of 'Target' is outside 0..31; kept 8"},
        {"parent an object under its own child",
         [go] {
             GameObject* child = GameObject::Create("Child", go->transform());
             go->transform()->SetParent(child->transform());
             return go->transform()->parent() == nullptr &&
                    child->transform()->parent() == go->transform();
         },
         "cannot parent 'Target' under its own descendant 'Child'"},
        {"parent a scene object under a template",
         [go] {
             GameObject* shelf = GameObject::CreateTemplate("Shelf");
             go->transform()->SetParent(shelf->transform());
             return go->transform()->parent() == nullptr;
         },
         "cannot mix template and scene objects"},
        {"play a clip that is not there",
         [go] { return !go->AddComponent<Animation>()->Play("Jump"); }, "no clip 'Jump' on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_TRUE(c.call());
        ASSERT_EQ(log.Errors().size(), 1u) << log.text();
        EXPECT_NE(log.Errors()[0].find(c.logged), std::string::npos) << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find(" at engine/"), std::string::npos) << log.Errors()[0];
    }
}

}  // namespace
}  // namespace bh::test
