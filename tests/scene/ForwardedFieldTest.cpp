// A field a component keeps in a part of its own reads from content, clones and shows in the
// inspector under the component's name, exactly as a field of its own does.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/platform/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeInfo.h"
#include "support/WorldFixture.h"

namespace bh::test {

class ForwardedFieldTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Paths::SetAssetsDirectory(TempDir());
        WriteFile("Prefabs/Dial.json", R"({
            "name": "Dial",
            "components": [{"type": "PartedHolder", "own": 2, "level": 0.25,
                            "needle": "Dial/Needle"}],
            "children": [{"name": "Needle"}]
        })");
    }
};

TEST_F(ForwardedFieldTest, ContentFillsThePartAndAClonePointsAtItsOwnObjects) {
    GameObject* dial = Resources::Load<GameObject>("Prefabs/Dial");
    ASSERT_NE(dial, nullptr);
    auto* h = dial->GetComponent<PartedHolder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->own, 2);
    EXPECT_FLOAT_EQ(h->gauge().level, 0.25f);
    ASSERT_NE(h->gauge().needle.get(), nullptr);
    EXPECT_EQ(h->gauge().needle->name, "Needle");

    GameObject* clone = Instantiate(dial);
    auto* c = clone->GetComponent<PartedHolder>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->gauge().level, 0.25f);
    // Inside the cloned tree: the clone's own needle, not the template's.
    EXPECT_EQ(c->gauge().needle.get(), clone->transform()->GetChild(0)->gameObject());
}

TEST_F(ForwardedFieldTest, TheTypeListsAndDescribesThemAsItsOwn) {
    const TypeInfo& type = PartedHolder::StaticType();
    const FieldInfo* level = type.FindField("level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->kind, FieldKind::Float);
    GameObject* go = GameObject::Create("g");
    auto* h = go->AddComponent<PartedHolder>();
    h->gauge().level = 0.5f;
    EXPECT_EQ(level->describe(static_cast<Object*>(h)), "0.5");
    // Written through the field's address, read back through the part.
    *static_cast<float*>(level->address(static_cast<Object*>(h))) = 0.75f;
    EXPECT_FLOAT_EQ(h->gauge().level, 0.75f);
}

}  // namespace bh::test
