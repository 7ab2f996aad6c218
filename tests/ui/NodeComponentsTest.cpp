#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "UiTestSupport.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiNodeComponents.h"

namespace bh::test {
namespace {

// The interface pass keeps each node's components between frames. Whatever a game does to a
// node's components after it was first drawn must show in the next frame exactly as if the
// pass had looked them up again; a stale entry would draw a removed image (or read freed
// memory) or miss a new one.
class NodeComponentsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        node = MakeRect("Node", canvas->transform(), {200, 100})->gameObject();
    }
    static uint8_t Alpha(const UiVertex& v) { return static_cast<uint8_t>(v.rgba >> 24); }
    size_t Vertices() const { return ui->drawList().vertices.size(); }

    Canvas* canvas = nullptr;
    GameObject* node = nullptr;
};

TEST_F(NodeComponentsTest, ChangesAfterTheFirstFrameShowInTheNext) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> before;  // made before the first frame
        std::function<void(GameObject*)> change;  // made after it
        size_t vertices;                          // drawn in the frame after the change
        float alpha;                              // of the first vertex, or -1
    };
    const Case cases[] = {
        {"image added", nullptr, [](GameObject* go) { go->AddComponent<Image>(); }, 4, 1.0f},
        {"image destroyed", [](GameObject* go) { go->AddComponent<Image>(); },
         [](GameObject* go) { Object::Destroy(go->GetComponent<Image>()); }, 0, -1},
        {"group added above a drawn image", [](GameObject* go) { go->AddComponent<Image>(); },
         [](GameObject* go) { go->AddComponent<CanvasGroup>()->alpha = 0.5f; }, 4, 0.5f},
        {"group destroyed",
         [](GameObject* go) {
             go->AddComponent<Image>();
             go->AddComponent<CanvasGroup>()->alpha = 0.5f;
         },
         [](GameObject* go) { Object::Destroy(go->GetComponent<CanvasGroup>()); }, 4, 1.0f},
        {"image swapped for a dimmer one in one frame",
         [](GameObject* go) { go->AddComponent<Image>(); },
         [](GameObject* go) {
             Object::Destroy(go->GetComponent<Image>());
             go->AddComponent<Image>()->color = {1, 1, 1, 0.2f};
         },
         4, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = MakeRect(c.what, canvas->transform(), {100, 100})->gameObject();
        if (c.before) c.before(go);
        Step();
        c.change(go);
        Step();  // the frame of the change; a destroy takes effect at its end
        Step();
        ASSERT_EQ(Vertices(), c.vertices);
        if (c.alpha >= 0) {
            EXPECT_EQ(Alpha(ui->drawList().vertices[0]), std::lround(c.alpha * 255));
        }
        Object::Destroy(go);
        Step();
    }
}

// A clone is a new node: it must not share what the pass found on its template.
TEST_F(NodeComponentsTest, AClonedNodeIsLookedUpOnItsOwn) {
    node->AddComponent<Image>();
    Step();
    GameObject* copy = Instantiate(node, canvas->transform());
    Step();
    EXPECT_EQ(Vertices(), 8u);
    EXPECT_EQ(UiNodeComponents::Of(*copy).graphic, copy->GetComponent<Graphic>());
    EXPECT_NE(UiNodeComponents::Of(*copy).graphic, UiNodeComponents::Of(*node).graphic);
}

}  // namespace
}  // namespace bh::test
