// Content that would crash, hang or quietly misbehave is refused by the loaders with the file
// and the field: numbers beyond their type or their field's limits, templates that include
// themselves, trees too deep for the stack, and paths that are not regular files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "TestComponents.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "support/WorldFixture.h"

namespace bh::test {
namespace {

class ContentLimitsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Paths::SetAssetsDirectory(TempDir());
    }
    // The error of loading `path` as a template; fails the test when it loads.
    std::string TemplateError(const std::string& path) {
        std::string error;
        Resources::UnloadUnused();
        EXPECT_EQ(Resources::Load(path, GameObject::StaticType(), error), nullptr) << path;
        return error;
    }
    static void ExpectMentions(const std::string& error, std::initializer_list<const char*> parts) {
        for (const char* p : parts) EXPECT_NE(error.find(p), std::string::npos) << error;
    }
};

TEST_F(ContentLimitsTest, NumbersBeyondTheirTypeOrFieldAreRefused) {
    struct Case {
        const char* fields;  // the Holder's fields in the file
        const char* field;   // named in the error
        const char* value;   // as the error shows it
    };
    const Case cases[] = {
        // Beyond the type: each of these used to convert with undefined results (1e308 became
        // 0, 2147483648 became -2147483648).
        {R"("count": 1e308)", "count", "1e+308 is out of range"},
        {R"("count": 2147483648)", "count", "2147483648 is out of range"},
        {R"("count": -2147483649)", "count", "-2147483649 is out of range"},
        {R"("count": 18446744073709551615)", "count", "18446744073709551615 is out of range"},
        {R"("count": 9.3e18)", "count", "is out of range"},
        {R"("speed": 1e39)", "speed", "1e+39 is out of range for a float"},
        {R"("mode": 4294967296)", "mode", "4294967296 is out of range"},
        {R"("offset": [0, 1e300, 0])", "offset", "out of range for a float"},
        // Beyond the field's own limits, one value and one element of a list.
        {R"("level": 0)", "level", "0 is out of range (1 to 10)"},
        {R"("level": 11)", "level", "11 is out of range (1 to 10)"},
        {R"("weights": [0.5, 1.5])", "weights[1]", "1.5 is out of range (0 to 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        WriteFile(
            "Prefabs/Bad.json",
            std::string(R"({"name": "R", "components": [{"type": "Holder", )") + c.fields + "}]}");
        ExpectMentions(TemplateError("Prefabs/Bad"), {"Bad.json", "object 'R'", c.field, c.value});
    }
    // Inside the limits all is well.
    WriteFile("Prefabs/Good.json", R"({"name": "R", "components": [{"type": "Holder",
        "count": -2147483648, "level": 10, "weights": [0, 1], "speed": 3.4e38}]})");
    Resources::UnloadUnused();
    auto* good = Resources::Load<GameObject>("Prefabs/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->GetComponent<Holder>()->count, -2147483648);
    EXPECT_EQ(good->GetComponent<Holder>()->level, 10);
}

TEST_F(ContentLimitsTest, TemplatesThatIncludeThemselvesAreRefusedWithTheChain) {
    WriteFile("Prefabs/Self.json", R"({"name": "S", "children": [{"prefab": "Prefabs/Self"}]})");
    ExpectMentions(TemplateError("Prefabs/Self"),
                   {"includes itself", "Prefabs/Self -> Prefabs/Self"});

    WriteFile("Prefabs/A.json", R"({"name": "A", "children": [{"prefab": "Prefabs/B"}]})");
    WriteFile("Prefabs/B.json", R"({"name": "B", "children": [{"prefab": "Prefabs/A"}]})");
    ExpectMentions(TemplateError("Prefabs/A"),
                   {"A.json", "includes itself", "Prefabs/A -> Prefabs/B -> Prefabs/A"});
    // A record whose template field names a template in a cycle fails the same way.
    WriteFile("Records/Cycle.json", R"({"$type": "Record", "prefab": {"asset": "Prefabs/B"}})");
    std::string error;
    EXPECT_EQ(Resources::Load("Records/Cycle", Record::StaticType(), error), nullptr);
    ExpectMentions(error, {"Cycle.json", "prefab", "Prefabs/B -> Prefabs/A -> Prefabs/B"});
}

TEST_F(ContentLimitsTest, TreesTooDeepForTheStackAreRefused) {
    // Children 20,000 deep in one file: this used to run the stack out.
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += R"({"name": "n", "children": [)";
    deep += R"({"name": "leaf"})";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    WriteFile("Prefabs/Deep.json", deep);
    ExpectMentions(TemplateError("Prefabs/Deep"), {"Deep.json", "nested more than 64 deep"});

    // Forty files each nesting the next.
    for (int i = 0; i < 40; ++i) {
        WriteFile("Prefabs/Chain" + std::to_string(i) + ".json",
                  R"({"name": "C", "children": [{"prefab": "Prefabs/Chain)" +
                      std::to_string(i + 1) + R"("}]})");
    }
    WriteFile("Prefabs/Chain40.json", R"({"name": "End"})");
    ExpectMentions(TemplateError("Prefabs/Chain0"), {"nested more than 32 files deep"});
    // Twenty deep is real content's business and loads.
    ASSERT_NE(Resources::Load<GameObject>("Prefabs/Chain20"), nullptr);
}

TEST_F(ContentLimitsTest, OnlyRegularFilesAreRead) {
    const std::string fifo = TempDir() + "/Records/Fifo.json";
    ASSERT_TRUE(fs::CreateDirectories(TempDir() + "/Records"));
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_TRUE(fs::CreateDirectories(TempDir() + "/Records/Folder.json"));
    for (const char* path : {"Records/Fifo", "Records/Folder"}) {
        SCOPED_TRACE(path);
        std::string error;
        // Opening a FIFO used to block for ever, waiting for a writer.
        EXPECT_EQ(Resources::Load(path, Record::StaticType(), error), nullptr);
        ExpectMentions(error, {path, "not a regular file"});
    }
    std::string why;
    EXPECT_FALSE(fs::ReadFile("/dev/zero", why).has_value());
    EXPECT_EQ(why, "not a regular file");
}

// A picture that cannot be read leaves its own field empty and is counted as broken content;
// the rest of the scene is built as usual (it used to leave the whole scene empty). A scene
// that does not build at all is counted too.
TEST_F(ContentLimitsTest, AnUnreadableSpriteLeavesOnlyItsFieldEmpty) {
    WriteFile("Sprites/Bad.png", "not a picture");
    WriteFile("Scenes/Game.json", R"({"objects": [
        {"name": "Badge", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Bad"}]},
        {"name": "Keeper", "components": [{"type": "Holder", "target": "Badge"}]}]})");
    WriteFile("Scenes/Broken.json", R"({"objects": [{"name": "X", "p": "up"}]})");
    SceneManager::SetBuildList({"Game", "Broken"}, TempDir() + "/Scenes");
    SceneManager::LoadScene("Game");
    Step(1, 0.0f);
    GameObject* badge = GameObject::Find("Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetComponent<SpriteRenderer>()->sprite, nullptr);
    ASSERT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper")->GetComponent<Holder>()->target.get(), badge);
    EXPECT_EQ(world->contentErrorCount(), 1);
    EXPECT_NE(world->firstContentError().find("Sprites/Bad"), std::string::npos)
        << world->firstContentError();
    EXPECT_NE(world->firstContentError().find("field 'sprite'"), std::string::npos)
        << world->firstContentError();

    SceneManager::LoadScene("Broken");
    Step(1, 0.0f);
    EXPECT_EQ(world->contentErrorCount(), 2);
}

}  // namespace
}  // namespace bh::test
