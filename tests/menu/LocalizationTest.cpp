// Texts reach the scenes: the record of the system language, its fields in the right labels,
// labels a scene does not have skipped, a record that is missing, and the compliments that
// the in-game interface reads through its reference to the controller.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/locale/LocalizateData.h"
#include "game/locale/LocalizationController.h"
#include "game/menu/LoadingScene.h"
#include "game/ui/UIManager.h"

namespace menu_test {
namespace {

// Each label field of the controller and the record field it shows.
struct LabelCase {
    // Serves as the controller's field name in the scene file and as the name of the label object,
    // so one string finds both.
    const char* label;
    const char* field;
};

// The B and W variants of a label show the same record field, which is why some fields appear
// twice. The field names go into Marker as they stand, odd spelling included.
const std::vector<LabelCase> kLabels = {
    {"Main_B_SwipeToContinueText", "SwipToStart"},
    {"Main_W_SwipeToContinueText", "SwipToStart"},
    {"Result_SuccessText", "m_clearCompleteText"},
    {"Result_B_TapToContinueText", "TapToContinue"},
    {"Result_W_TapToContinueText", "TapToContinue"},
    {"Result_FailText", "YouLose"},
    {"Result_ContinueText", "Continue"},
    {"Result_B_NoThanksText", "NoThanksString"},
    {"Result_W_NoThanksText", "NoThanksString"},
    {"LoadingText", "LoadingString"},
    {"GoalText", "GoalString"},
};

class LocalizationTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        WriteRecords();
    }

    // A scene with one label object per named field (named like the field) and the
    // controller wired to them.
    void OpenSceneWithLabels(const std::vector<std::string>& labels,
                             const std::string& extraObjects = "") {
        // The JSON is put together by hand. Each label object ends in a comma because the
        // Localization object always follows; extraObjects needs a closing comma too when it is
        // not empty. Names go in unescaped, so they must hold no quotes or backslashes.
        std::string objects = "[";
        std::string fields;
        for (const std::string& l : labels) {
            objects += R"({"name": ")" + l +
                       R"(", "components": [{"type": "Text", "text": "scene text"}]},)";
            // Starts with a comma because it continues the controller's component after its type:
            // one label gives "type": "LocalizationController", "GoalText": "GoalText". With no
            // labels the component still closes properly.
            fields += R"(, ")" + l + R"(": ")" + l + R"(")";
        }
        objects += extraObjects;
        objects += R"({"name": "Localization", "components": [{"type": "LocalizationController")" +
                   fields + "}]}]";
        // The scene file and the build list have to be in place before the scene is loaded by
        // name.
        WriteScene("Texts", objects);
        SetBuildList({"Texts"});
        bh::SceneManager::LoadScene("Texts");
        Step(2);  // built, then started
        controller = bh::GameObject::Find("Localization")->GetComponent<LocalizationController>();
    }

    // Takes a plain name or a path such as "Continue/Shadow". A missing object comes back as a
    // message, so the comparison fails with its name instead of reading through null. An object
    // that is found must have a Text.
    std::string TextOf(const std::string& object) const {
        bh::GameObject* go = bh::GameObject::Find(object);
        return go ? go->GetComponent<bh::Text>()->text : "(no object " + object + ")";
    }

    // Set by OpenSceneWithLabels only; tests that write their own scene leave it null. The scene
    // owns the object.
    LocalizationController* controller = nullptr;
};

TEST_F(LocalizationTest, EveryLabelGetsItsFieldOfTheSystemLanguagesRecord) {
    SetLanguage("ja-JP");
    std::vector<std::string> names;
    for (const LabelCase& c : kLabels) names.push_back(c.label);
    OpenSceneWithLabels(names);
    ASSERT_NE(controller->localData, nullptr);
    EXPECT_EQ(bh::Resources::PathOf(controller->localData), "LanguageData/JA");
    EXPECT_EQ(controller->sysLanguage, "ja-JP");
    for (const LabelCase& c : kLabels) {
        EXPECT_EQ(TextOf(c.label), Marker("JA", c.field)) << c.label;
        // Drawn with the Japanese forms of the ideographs, whatever else the phone says.
        EXPECT_EQ(bh::GameObject::Find(c.label)->GetComponent<bh::Text>()->language, "ja");
    }
}

TEST_F(LocalizationTest, ASceneWithoutSomeLabelsStillGetsTheOthers) {
    SetLanguage("de-DE");
    // Opened before the scene so that it also catches what is logged while the scene is built.
    bh::test::LogCapture log;
    OpenSceneWithLabels({"Main_B_SwipeToContinueText", "GoalText"});
    EXPECT_EQ(TextOf("Main_B_SwipeToContinueText"), Marker("DE", "SwipToStart"));
    EXPECT_EQ(TextOf("GoalText"), Marker("DE", "GoalString"));
    EXPECT_TRUE(log.Errors().empty()) << log.text();
    // A label field left out of the scene file is a normal case and must not count as a content
    // error, unlike the missing record further down.
    EXPECT_EQ(world->contentErrorCount(), 0);
}

TEST_F(LocalizationTest, ContinueIsWrittenIntoEveryLabelBelowItsLabel) {
    SetLanguage("fr");
    // Shadow and Deep lie one and two levels below the label and have no text in the scene, so
    // what they show can only have been written by the controller. Other lies outside that branch.
    WriteScene("Texts", R"([
        {"name": "Continue", "components": [{"type": "Text", "text": "scene text"}], "children": [
            {"name": "Shadow", "components": [{"type": "Text"}], "children": [
                {"name": "Deep", "components": [{"type": "Text"}]}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Text"}]}]},
        {"name": "Other", "components": [{"type": "Text", "text": "scene text"}]},
        {"name": "Localization", "components": [{"type": "LocalizationController",
                                                 "Result_ContinueText": "Continue"}]}])");
    SetBuildList({"Texts"});
    bh::SceneManager::LoadScene("Texts");
    Step(2);
    for (const char* path : {"Continue", "Continue/Shadow", "Continue/Shadow/Deep"})
        EXPECT_EQ(TextOf(path), Marker("FR", "Continue")) << path;
    // An inactive caption shows the right word once it is shown.
    auto* hidden = bh::GameObject::Find("Continue")
                       ->transform()
                       ->Find("Hidden")
                       ->gameObject()
                       ->GetComponent<bh::Text>();
    EXPECT_EQ(hidden->text, Marker("FR", "Continue"));
    // The write must stay within the label's own branch.
    EXPECT_EQ(TextOf("Other"), "scene text");
}

// Captions outside the controller's own fields name their record field themselves; they get
// it wherever they sit, hidden ones too, and one naming no text keeps its scene words.
TEST_F(LocalizationTest, MarkedLabelsGetTheFieldTheyName) {
    SetLanguage("ru-RU");
    WriteScene("Texts", R"([
        {"name": "Next", "components": [{"type": "Text", "text": "NEXT"},
                                        {"type": "LocalizedLabel", "field": "NextString"}]},
        {"name": "Panel", "children": [
            {"name": "Claim", "active": false, "components": [{"type": "Text", "text": "CLAIM"},
                                             {"type": "LocalizedLabel", "field": "ClaimString"}]}]},
        {"name": "Typo", "components": [{"type": "Text", "text": "SHOP"},
                                        {"type": "LocalizedLabel", "field": "ShopTitel"}]},
        {"name": "Localization", "components": [{"type": "LocalizationController"}]}])");
    SetBuildList({"Texts"});
    bh::test::LogCapture log;
    bh::SceneManager::LoadScene("Texts");
    Step(2);
    EXPECT_EQ(TextOf("Next"), Marker("RU", "NextString"));
    auto* claim = bh::GameObject::Find("Panel")
                      ->transform()
                      ->Find("Claim")
                      ->gameObject()
                      ->GetComponent<bh::Text>();
    EXPECT_EQ(claim->text, Marker("RU", "ClaimString"));
    EXPECT_EQ(claim->language, "ru");
    EXPECT_EQ(TextOf("Typo"), "SHOP");
    EXPECT_TRUE(log.Contains("ShopTitel")) << log.text();
}

struct FallbackCase {
    const char* tag;
    const char* code;
};

// LocalizationTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LanguageFallback : public LocalizationTest,
                         public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(LanguageFallback, LanguagesWithoutTheirOwnRecordReadEnglish) {
    SetLanguage(GetParam().tag);
    OpenSceneWithLabels({"GoalText"});
    EXPECT_EQ(TextOf("GoalText"), Marker(GetParam().code, "GoalString"));
}

// "qaa" to "qtz" are kept for private use: no list will have a record for them.
INSTANTIATE_TEST_SUITE_P(Tags, LanguageFallback,
                         ::testing::Values(FallbackCase{"qaa-QM", "EN"}, FallbackCase{"qtz", "EN"},
                                           FallbackCase{"en-US", "EN"}, FallbackCase{"zh", "EN"},
                                           FallbackCase{"zh-Hant-HK", "ZH-TW"},
                                           FallbackCase{"zh-Hans", "ZH-CN"}));

TEST_F(LocalizationTest, AMissingRecordIsAContentErrorAndTheLabelsKeepTheirText) {
    // The file is removed while no world exists, so the new world cannot hold a copy of the record
    // from before. The scene is opened only after the new world stands.
    world.reset();
    std::filesystem::remove(TempDir() + "/LanguageData/RU.json");
    world = std::make_unique<bh::World>();
    SetLanguage("ru");
    bh::test::LogCapture log;
    OpenSceneWithLabels({"GoalText"});
    EXPECT_EQ(controller->localData, nullptr);
    EXPECT_EQ(TextOf("GoalText"), "scene text");
    // Only the presence of an error is required, not a number; the log has to name the path of the
    // record so that the missing file can be found.
    EXPECT_GT(world->contentErrorCount(), 0);
    EXPECT_TRUE(log.Contains("LanguageData/RU")) << log.text();
}

TEST_F(LocalizationTest, StartUpLoadingTextComesFromTheRecordWhenTheSceneIsBuilt) {
    SetLanguage("ja");
    WriteScene("Startup", R"([
        {"name": "Label", "components": [{"type": "Text", "text": "scene text"}]},
        {"name": "LoadingScene", "components": [{"type": "LoadingScene", "LoadingText": "Label"}]}])");
    WriteScene("GameScene", "[]");
    SetBuildList({"Startup", "GameScene"});
    bh::SceneManager::LoadScene(0);
    Step(1);  // built: the loading scene has had its Awake, not yet its first frame
    auto* loading = bh::GameObject::Find("LoadingScene")->GetComponent<LoadingScene>();
    EXPECT_EQ(loading->sysLanguage, "ja");
    EXPECT_EQ(TextOf("Label"), Marker("JA", "LoadingString"));
    ASSERT_NE(loading->localData, nullptr);
    EXPECT_EQ(bh::Resources::PathOf(loading->localData), "LanguageData/JA");
}

// The in-game interface shows the record's compliments through its reference to the scene's
// controller, which the scene lists before it.
TEST_F(LocalizationTest, ComplimentsComeFromTheControllersRecord) {
    SetLanguage("it-IT");
    WriteScene("Texts", R"([
        {"name": "Localization", "components": [{"type": "LocalizationController"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Compliment", "s": 0, "components": [
                {"type": "RectTransform", "sizeDelta": [1000, 200]},
                {"type": "Text", "fontSize": 120, "fontStyle": 1}]}]},
        {"name": "UIManager", "components": [{"type": "UIManager",
            "sizeUpLabelObject": "Canvas/Compliment", "localizationController": "Localization"}]}
    ])");
    SetBuildList({"Texts"});
    bh::test::LogCapture log;
    bh::SceneManager::LoadScene("Texts");
    Step(2);
    // The order of the objects in the scene matters: the controller is listed before the UIManager
    // that refers to it, and the log must hold no complaint about the start order.
    EXPECT_FALSE(log.Contains("starts before")) << log.text();
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    // The record supplies two compliments, its fields "one" and "two". The test stops if the count
    // differs, since the index below is read as one of these two.
    ASSERT_EQ(ui->ComplementTextCount(), 2);
    // The test does not fix which compliment is picked. It takes the returned index and expects
    // the matching text: 0 for "one", otherwise "two". A negative result would mean that nothing
    // was picked.
    const int picked = ui->SetComplementText(-1);
    ASSERT_GE(picked, 0);
    const std::string shown = ui->sizeUpLabelObject->text;
    EXPECT_EQ(shown, picked == 0 ? Marker("IT", "one") : Marker("IT", "two"));
    // A list given from code takes the record's place.
    ui->SetComplementTexts({"A"});
    // One and not three: the list replaces the two texts of the record and is not added to them.
    EXPECT_EQ(ui->ComplementTextCount(), 1);
}

}  // namespace
}  // namespace menu_test
