/*
 * Writes small JSON templates, records and scenes into a scratch folder, loads them, and checks
 * the objects built, the errors reported and which paths may be read at all. The set-ups point the
 * assets directory at that folder before anything is loaded; the link tests move it again to
 * change what counts as inside. Templates and records load at once through Resources, while a
 * scene switch is only requested and needs a step of the world to happen. Failures are recognised
 * by pieces of the message, so rewording an error can break these tests.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestComponents.h"
#include "engine/platform/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoading.h"
#include "engine/scene/SceneManager.h"
#include "support/WorldFixture.h"

namespace bh::test {

// Gives each test a template with a child and a component, and a record that refers to that
// template.
class ContentLoadTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Paths::SetAssetsDirectory(TempDir());
        // The single number for "s" scales all three axes. The Holder's target is a path that
        // starts with the root's own name, and it has to lead to the matching child in every copy.
        WriteFile("Prefabs/Cube.json", R"({
            "name": "Cube", "tag": "Block", "layer": 3, "s": 0.5,
            "components": [{"type": "Holder", "count": 1, "target": "Cube/Mark"}],
            "children": [{"name": "Mark", "p": [0, 1, 0]}]
        })");
        // The second pair leaves out "b", and the record leaves out its speed, so defaults are
        // covered too. Loading this record also needs the Cube template.
        WriteFile("Records/R1.json", R"({
            "$type": "Record", "numbers": [1, 2, 3],
            "pairs": [{"a": 1, "b": 0.5}, {"a": 2}],
            "prefab": {"asset": "Prefabs/Cube"}
        })");
    }
};

TEST_F(ContentLoadTest, TemplateWithNestedOverridesAndCompactTransforms) {
    // Both children come from the same template. The second has no name of its own, and its "set"
    // block picks a component by type and replaces only the fields listed there.
    WriteFile("Prefabs/Segment.json", R"({
        "name": "Segment",
        "children": [
            {"prefab": "Prefabs/Cube", "name": "A", "p": [1, 0.5, 10]},
            {"prefab": "Prefabs/Cube", "p": [-1, 0.5, 12], "r": [0, 90, 0],
             "set": {"Holder": {"count": 4, "record": "Records/R1"}}}
        ]
    })");
    auto* segment = Resources::Load<GameObject>("Prefabs/Segment");
    ASSERT_NE(segment, nullptr);
    EXPECT_TRUE(segment->isTemplate());
    // The loaded object is a template, so the checks that follow are made on a live copy of it.
    GameObject* live = Instantiate(segment);
    ASSERT_EQ(live->transform()->childCount(), 2);
    GameObject* a = live->transform()->GetChild(0)->gameObject();
    GameObject* b = live->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(a->name, "A");
    EXPECT_EQ(b->name, "Cube");  // keeps the template's name
    EXPECT_EQ(a->tag, "Block");
    EXPECT_EQ(a->layer(), 3);
    EXPECT_EQ(a->transform()->localPosition(), (Vector3{1, 0.5f, 10}));
    EXPECT_EQ(a->transform()->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_NEAR(b->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    auto* ha = a->GetComponent<Holder>();
    auto* hb = b->GetComponent<Holder>();
    // The override on the second child must not reach the first one: they share a template, yet
    // one count stays 1 and the other becomes 4.
    EXPECT_EQ(ha->count, 1);
    EXPECT_EQ(hb->count, 4);
    // Each nested clone's inside reference points at its own child.
    EXPECT_EQ(ha->target.get(), a->transform()->Find("Mark")->gameObject());
    EXPECT_EQ(hb->target.get(), b->transform()->Find("Mark")->gameObject());
    ASSERT_NE(hb->record, nullptr);
    EXPECT_EQ(hb->record->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(hb->record->pairs.size(), 2u);
    EXPECT_EQ(hb->record->pairs[0].b, 0.5f);
    EXPECT_EQ(hb->record->pairs[1].a, 2);
    // Compares pointers: the record must refer to the very template that a load by path returns,
    // not to a copy.
    EXPECT_EQ(hb->record->prefab.get(), Resources::Load<GameObject>("Prefabs/Cube"));
    EXPECT_EQ(hb->record->speed, 3.0f);  // untouched fields keep their defaults
}

// Every content error names the file, the object path and the field.
TEST_F(ContentLoadTest, ErrorsNameFileObjectAndField) {
    struct Case {
        const char* json;
        // All three pieces must occur in the one error message.
        const char* mentions[3];
    };
    // The object path runs from the root, as in 'R/C' for a child. The short key "p" is reported
    // under its full name, position; its row fails because it gives two numbers instead of three.
    // In the last row the key names a Holder on the child Mark, but Mark has no components in the
    // Cube template.
    const Case cases[] = {
        {R"({"name": "R", "children": [{"name": "C",
            "components": [{"type": "Holder", "count": "three"}]}]})",
         {"Bad.json", "object 'R/C'", "count"}},
        {R"({"name": "R", "components": [{"type": "Holder", "nope": 1}]})",
         {"Bad.json", "object 'R'", "nope"}},
        {R"({"name": "R", "components": [{"type": "NoSuchType"}]})",
         {"Bad.json", "object 'R'", "NoSuchType"}},
        {R"({"name": "R", "components": [{"type": "Holder", "target": "R/Missing"}]})",
         {"Bad.json", "object 'R'", "target"}},
        {R"({"name": "R", "children": [{"prefab": "Prefabs/Missing"}]})",
         {"Bad.json", "Prefabs/Missing", "object 'R'"}},
        {R"({"name": "R", "p": [1, 2]})", {"Bad.json", "object 'R'", "position"}},
        {R"({"name": "R", "components": [{"type": "Holder", "tint": "#12345"}]})",
         {"Bad.json", "object 'R'", "tint"}},
        {R"({"name": "R", "layer": "NoLayer"})", {"Bad.json", "object 'R'", "layer"}},
        {R"({"name": "R", "children": [{"prefab": "Prefabs/Cube",
            "set": {"Mark:Holder": {"count": 1}}}]})",
         {"Bad.json", "Mark", "Holder"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        WriteFile("Prefabs/Bad.json", c.json);
        // Every row is written to the same path, so unused content is dropped first and nothing
        // kept from an earlier row can answer for this one.
        Resources::UnloadUnused();
        std::string error;
        // Counted after the unload and just before the load, so the difference shows what this
        // load alone left behind.
        const size_t before = world->objectCount();
        EXPECT_EQ(Resources::Load("Prefabs/Bad", GameObject::StaticType(), error), nullptr);
        for (const char* m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
        // A failed load leaves nothing of the file behind (templates it loaded may stay).
        EXPECT_LE(world->objectCount(), before + 2);
    }
}

// Content checks name a template they were handed by the path it came from.
TEST_F(ContentLoadTest, LoadedContentKnowsItsPath) {
    auto* cube = Resources::Load<GameObject>("Prefabs/Cube");
    auto* record = Resources::Load<Record>("Records/R1");
    ASSERT_NE(cube, nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Resources::PathOf(cube), "Prefabs/Cube");
    EXPECT_EQ(Resources::PathOf(record), "Records/R1");
    // Only the loaded root has a path. A child of it, an object made in code and null all give an
    // empty string.
    EXPECT_EQ(Resources::PathOf(cube->transform()->GetChild(0)->gameObject()), "");
    EXPECT_EQ(Resources::PathOf(GameObject::Create("Made")), "");
    EXPECT_EQ(Resources::PathOf(nullptr), "");
}

TEST_F(ContentLoadTest, RecordTypeMustMatch) {
    std::string error;
    // The file says it is a Record, so asking for a Holder fails. The load further down shows that
    // this refusal does not spoil the path for the right type.
    EXPECT_EQ(Resources::Load("Records/R1", Holder::StaticType(), error), nullptr);
    EXPECT_NE(error.find("not a Holder"), std::string::npos) << error;
    EXPECT_NE(Resources::Load("Records/R1", Record::StaticType(), error), nullptr);
    // Cached: the same object comes back.
    EXPECT_EQ(Resources::Load<Record>("Records/R1"), Resources::Load<Record>("Records/R1"));
}

TEST_F(ContentLoadTest, PathsThatLeaveTheAssetsAreRefused) {
    struct Case {
        const char* path;
        bool ok;
    };
    // The second row passes although the fixture writes no such file: the check judges the
    // spelling of a path, not whether something is there. "Records/./R1" would stay inside the
    // assets and is refused all the same, for its form.
    const Case cases[] = {
        {"Records/R1", true},
        {"StageData/AB_Stage_NewLeveling/StageData_12", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret", false},
        {"Records/../../x", false},
        {"Records/./R1", false},
        {"Records//R1", false},
        {"Records\\R1", false},
        {"C:/x", false},
        {"~/x", false},
        {"Records/R1\n", false},
        {"Records/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_EQ(Resources::CheckPath(c.path, why), c.ok) << why;
        if (!c.ok) {
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST_F(ContentLoadTest, LinkOutOfTheAssetsIsRefused) {
    WriteFile("outside/Secret.json", R"({"$type": "Record"})");
    // Narrows the assets to Records, which exists because the set-up wrote R1 there. The folder
    // "outside" is now a neighbour beyond the root.
    Paths::SetAssetsDirectory(TempDir() + "/Records");
    std::error_code ec;
    // Nothing in the spelling of "link/Secret" is wrong, so the refusal can only come from
    // following the link.
    std::filesystem::create_directory_symlink(TempDir() + "/outside", TempDir() + "/Records/link",
                                              ec);
    ASSERT_FALSE(ec);
    std::string error;
    EXPECT_EQ(Resources::Load("link/Secret", Record::StaticType(), error), nullptr);
    EXPECT_NE(error.find("leaves"), std::string::npos) << error;
}

// Where a content path may lead: links inside the assets folder are followed, and whatever
// they resolve to must stay inside it, also when the folder itself is reached through a link
// or changes between two look-ups.
struct LinkCase {
    const char* name;
    const char* root;  // under the scratch folder
    const char* path;
    // Whether a file path is given back, not whether the file exists: a missing file inside the
    // assets still counts as found.
    bool found;
};

// WorldTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AssetLinkTest : public WorldTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(AssetLinkTest, PathsResolveInsideTheAssetsOnly) {
    const std::string t = TempDir();
    WriteFile("a/X.json", "{}");
    WriteFile("a/real/X.json", "{}");
    WriteFile("a/inner/X.json", "{}");
    WriteFile("outside/X.json", "{}");
    namespace stdfs = std::filesystem;
    // These calls take no error code, so a link that cannot be made throws and fails the test.
    stdfs::create_directory_symlink(t + "/a/real", t + "/a/link");
    stdfs::create_directory_symlink(t + "/outside", t + "/a/out");
    stdfs::create_directory_symlink(t + "/a", t + "/alias");
    // Leads from the inner folder back up to its parent. That is allowed while the root is "a",
    // but leaves the assets once the root is "a/inner".
    stdfs::create_directory_symlink(t + "/a", t + "/a/inner/up");
    std::string why;
    // Another folder looked at first, as when the game switches content folders.
    Paths::SetAssetsDirectory(t + "/a");
    // Resolves the same link under the wider root first. An answer remembered from here would
    // wrongly let the last row through after the root changes.
    ASSERT_FALSE(Resources::FileFor("inner/up/X", why, ".json").empty()) << why;
    const LinkCase& c = GetParam();
    Paths::SetAssetsDirectory(t + "/" + c.root);
    why.clear();
    const std::string file = Resources::FileFor(c.path, why, ".json");
    EXPECT_EQ(!file.empty(), c.found) << why;
    if (c.found) {
        // The path keeps the spelling of the root and the request, with links left unresolved:
        // under "alias" it is alias/real/X.json, not a/real/X.json.
        EXPECT_EQ(file, t + "/" + c.root + "/" + c.path + ".json");
    } else {
        EXPECT_NE(why.find("leaves"), std::string::npos) << why;
    }
}

// A missing file behind a link that leaves must fail for leaving, while a missing file inside
// still gets its path.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetLinkTest,
    ::testing::Values(LinkCase{"PlainFile", "a", "X", true},
                      LinkCase{"LinkThatStaysInside", "a", "link/X", true},
                      LinkCase{"LinkThatLeaves", "a", "out/X", false},
                      LinkCase{"MissingFileBehindALinkThatLeaves", "a", "out/Missing", false},
                      LinkCase{"MissingFileInside", "a", "real/Missing", true},
                      LinkCase{"FolderReachedThroughALink", "alias", "real/X", true},
                      LinkCase{"LinkUpOutOfANestedFolder", "a/inner", "up/X", false}),
    [](const auto& info) { return std::string(info.param.name); });

class SceneLoadTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Paths::SetAssetsDirectory(TempDir());
        // Keeper names an object listed after it, so the reference can only be settled once Other
        // exists too.
        WriteFile("Scenes/One.json", R"({"objects": [
            {"name": "Keeper", "components": [{"type": "Holder", "target": "Other"}]},
            {"name": "Other"}]})");
        WriteFile("Scenes/Two.json", R"({"objects": [{"name": "Two"}]})");
        WriteFile("Scenes/Broken.json", R"({"objects": [{"name": "X", "p": "up"}]})");
        // The order gives the indices: One is 0, Two is 1 and Broken is 2.
        SceneManager::SetBuildList({"One", "Two", "Broken"}, TempDir() + "/Scenes");
    }
};

TEST_F(SceneLoadTest, LoadByIndexTakesEffectAtTheEndOfTheFrame) {
    SceneManager::LoadScene(0);
    EXPECT_EQ(GameObject::Find("Keeper"), nullptr);
    Step(1, 0.0f);
    GameObject* keeper = GameObject::Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "One");
    EXPECT_EQ(keeper->GetComponent<Holder>()->target.get(), GameObject::Find("Other"));
    // Building the scene must wake the component exactly once.
    EXPECT_EQ(keeper->GetComponent<Holder>()->awakeCount, 1);
}

TEST_F(SceneLoadTest, SwitchDestroysAllButSurvivors) {
    SceneManager::LoadScene("One");
    Step(1, 0.0f);
    // Held as Ref, not as plain pointers, so that the test can ask after the switch whether each
    // object still lives.
    Ref<GameObject> keeper = GameObject::Find("Keeper");
    Ref<GameObject> other = GameObject::Find("Other");
    Object::DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("Two");
    Step(1, 0.0f);
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(other);
    EXPECT_NE(GameObject::Find("Two"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
}

TEST_F(SceneLoadTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    SceneManager::LoadScene("Two");
    Step(1, 0.0f);
    AsyncOperation* op = SceneManager::LoadSceneAsync("One");
    ASSERT_NE(op, nullptr);
    // Set before the first step, so the load has no chance to activate by itself.
    op->allowSceneActivation = false;
    int completions = 0;
    op->completed = [&](AsyncOperation&) { ++completions; };
    // The load of Two has already been through a switch, so later counts are compared with this
    // value.
    const int switches = world->sceneLoading().switches();
    // Ten steps while activation is held back: progress must rest at 0.9 however many frames pass.
    Step(10, 0.0f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(GameObject::Find("Two"), nullptr);  // the old scene still plays
    // The frames that read and parse the file switch nothing; the one that builds it does.
    EXPECT_EQ(world->sceneLoading().switches(), switches);
    // The file has been read by now, so a single step is enough to switch, finish the operation
    // and call completed once.
    op->allowSceneActivation = true;
    Step(1, 0.0f);
    EXPECT_EQ(world->sceneLoading().switches(), switches + 1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(GameObject::Find("Two"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
}

TEST_F(SceneLoadTest, BrokenSceneIsLoggedAndStartsEmpty) {
    // Starts before the load so that the errors logged during the step are caught.
    LogCapture capture;
    SceneManager::LoadScene("Broken");
    Step(1, 0.0f);
    // The broken scene still becomes the active one, under its own name but without objects.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Broken");
    EXPECT_TRUE(SceneManager::GetActiveScene().rootObjects().empty());
    EXPECT_TRUE(capture.Contains("Broken.json")) << capture.text();
    EXPECT_TRUE(capture.Contains("position")) << capture.text();
}

TEST_F(SceneLoadTest, UnknownSceneIsRefused) {
    LogCapture capture;
    SceneManager::LoadScene("Nowhere");
    // The build list has three scenes, so 7 is past its end.
    SceneManager::LoadScene(7);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    Step(1, 0.0f);
    // The name of the scene that is active before any load. With no switch counted either, this
    // shows that refused requests leave nothing waiting for the next step.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    EXPECT_EQ(world->sceneLoading().switches(), 0);
    EXPECT_TRUE(capture.Contains("Nowhere"));
}

}  // namespace bh::test
