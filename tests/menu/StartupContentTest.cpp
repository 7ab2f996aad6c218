// The committed content as the game runs it: the build list starts in the start-up scene,
// which lands in the game scene with the texts of the system language; the language
// records say every text in a script the interface fonts draw with the right regional forms,
// and the compliments are rastered before the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Utf8.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeInfo.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/locale/LanguageTable.h"
#include "game/locale/LocalizateData.h"
#include "game/locale/LocalizationController.h"
#include "game/locale/LocalizedLabel.h"
#include "game/play/GameManager.h"
#include "game/scenes/KestrinUtill.h"
#include "game/track/GameState.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/UIManager.h"
#include "support/WorldFixture.h"

namespace {

// Every path below hangs off this one: the assets directory handed to Paths, the scene folder of
// the build list and the record files that RecordJson opens by itself.
const std::string kAssets = std::string(BH_SOURCE_DIR) + "/assets";

// Gives each test the committed assets, a build list and empty preferences held in memory, so a
// stage number written by one test is neither read from nor left in the real store.
class CommittedContent : public bh::test::WorldTest {
protected:
    // The language is saved before a test body can change it. A failed ASSERT in here makes
    // googletest skip the test body but still run TearDown, so the saved value has to be taken
    // before the build list is loaded.
    void SetUp() override {
        WorldTest::SetUp();
        savedLanguage_ = bh::Application::systemLanguage();
        bh::Paths::SetAssetsDirectory(kAssets);
        bh::PlayerPrefs::Install(bh::KeyValueStore::OpenInMemory());
        bh::PhysicsSettings::LoadAndApply();
        ASSERT_TRUE(bh::SceneManager::LoadBuildList(kAssets + "/Scenes"));
    }
    // The system language is set through a static call and would carry over to the next test in
    // the process, so it is put back once the base fixture has torn down.
    void TearDown() override {
        WorldTest::TearDown();
        bh::Application::SetSystemLanguage(savedLanguage_);
    }

    // Parses the file directly instead of going through Resources, because a loaded object cannot
    // tell a key that was left out from one that holds the default. A missing or malformed file
    // makes parse throw, which googletest reports as a failure of the test.
    static nlohmann::json RecordJson(const std::string& path) {
        std::ifstream in(kAssets + "/" + path + ".json");
        return nlohmann::json::parse(in);
    }

    std::string savedLanguage_;
};

// The fields come from the type's own reflection data, so a text added to the record is covered
// without touching this test. The record is read twice: as raw JSON for the keys, as a loaded
// object for the values.
TEST_F(CommittedContent, EveryLanguageRecordSaysEveryTextInGlyphsTheFontsHave) {
    const bh::TypeInfo& type = LocalizateData::StaticType();
    for (const LanguageRecord& r : LanguageTable::Records()) {
        SCOPED_TRACE(r.path);
        const nlohmann::json j = RecordJson(r.path);
        auto* data = bh::Resources::Load<LocalizateData>(r.path);
        ASSERT_NE(data, nullptr);
        std::string all;
        // Gathers the record's texts into one string, so a single font query at the end covers
        // them all.
        for (const bh::FieldInfo& f : type.ownFields()) {
            // Written out in the file, not left to the type's empty default.
            EXPECT_TRUE(j.contains(f.name)) << f.name;
            // Other kinds need only be present in the file. The check must stay ahead of the cast
            // below, which reads the field's address as a std::string.
            if (f.kind != bh::FieldKind::String) continue;
            const auto& text =
                *static_cast<const std::string*>(f.address(static_cast<bh::Object*>(data)));
            EXPECT_FALSE(text.empty()) << f.name;
            all += text;
        }
        // The compliments are a list, not a String field, so the loop above does not collect them.
        // They are checked and added to the gathered text here.
        EXPECT_GE(data->m_clearTextList.size(), 2u);
        for (const std::string& c : data->m_clearTextList) {
            EXPECT_FALSE(c.empty());
            all += c;
        }
        // The missing code points are turned back into UTF-8 so that a failure prints the very
        // characters no font can draw; an empty string means none is missing.
        EXPECT_EQ(bh::utf8::Encode(bh::FontLibrary::Get().FindMissing(all, r.textLanguage)), "");
    }
}

// Japanese, simplified and traditional Chinese draw the same ideograph differently; each
// record's ideographs come from its own face of the CJK collection.
TEST_F(CommittedContent, IdeographsUseTheirRegionsFace) {
    // Ties a language tag to the record it must select and to the ending of the face name its
    // ideographs must come from.
    struct Case {
        const char* path;
        const char* language;
        const char* faceSuffix;  // face index in the Noto CJK collection
    };
    for (const Case& c :
         {Case{"LanguageData/JA", "ja", "#0"}, Case{"LanguageData/ZH-CN", "zh-Hans", "#2"},
          Case{"LanguageData/ZH-TW", "zh-Hant", "#3"}}) {
        SCOPED_TRACE(c.path);
        // Checks the table's own choice first; otherwise the faces could be right for a record the
        // game would never pick for this language.
        EXPECT_EQ(LanguageTable::RecordFor(c.language).path, std::string(c.path));
        auto* data = bh::Resources::Load<LocalizateData>(c.path);
        ASSERT_NE(data, nullptr);
        const std::u32string goal = bh::utf8::Decode(data->GoalString + data->BGString);
        int ideographs = 0;
        for (char32_t cp : goal) {
            // Only code points of the CJK Unified Ideographs block count. A hiragana such as
            // U+3042 lies below it and is skipped, as are Latin letters and punctuation, since the
            // rule about regional forms concerns ideographs.
            if (cp < 0x4E00 || cp > 0x9FFF) continue;
            ++ideographs;
            const bh::FontFace* face =
                bh::FontLibrary::Get().FaceFor(cp, bh::FontStyle::Normal, c.language);
            ASSERT_NE(face, nullptr);
            const std::string& name = face->name();
            // Compares the last two characters, so a face name ending in "#2" matches the
            // simplified Chinese case. This holds for one-digit face indices and needs a name of
            // at least two characters, or the subtraction wraps round and substr throws.
            EXPECT_EQ(name.substr(name.size() - 2), c.faceSuffix) << name;
        }
        // Without this count, a text that held no ideograph would pass without a single face
        // having been looked at.
        EXPECT_GT(ideographs, 0);
    }
}

// Follows one start from build index 0 to the ready screen. The language and the stored stage are
// set before the first scene loads, so whatever reads them on the way finds them in place.
TEST_F(CommittedContent, GameStartsInTheStartUpSceneAndLandsInTheStoredStage) {
    // A tag with a region, while the label further down is expected to carry plain "ja": the
    // region must not keep the Japanese record from being found.
    bh::Application::SetSystemLanguage("ja-JP");
    bh::PlayerPrefs::SetInt("Stage", 4);
    ASSERT_EQ(bh::SceneManager::GetSceneNameByBuildIndex(0), "Startup");
    bh::SceneManager::LoadScene(0);
    Step(1);
    ASSERT_EQ(bh::SceneManager::GetActiveScene().name(), "Startup");
    auto* ja = bh::Resources::Load<LocalizateData>("LanguageData/JA");
    ASSERT_NE(ja, nullptr);
    bh::GameObject* loadingLabel = bh::GameObject::Find("Canvas/Loading");
    ASSERT_NE(loadingLabel, nullptr);
    EXPECT_EQ(loadingLabel->GetComponent<bh::Text>()->text, ja->LoadingString);

    // The start-up scene moves on by itself after a number of frames this test does not fix. The
    // limit of 200 turns a start that never finishes into a failed assertion below instead of an
    // endless loop.
    for (int i = 0; i < 200 && bh::SceneManager::GetActiveScene().name() == "Startup"; ++i) Step(1);
    ASSERT_EQ(bh::SceneManager::GetActiveScene().name(), "GameScene");
    Step(1);  // the game scene's first frame
    const GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    // The stage number put into the preferences above has to arrive here unchanged, which shows
    // that the start-up path read the store and not a default.
    EXPECT_EQ(gm->realStageNum, 4);
    EXPECT_EQ(gm->_state, GameState::Ready);
    EXPECT_EQ(KestrinUtill::Instance()->GameStartCount, 1);
    EXPECT_EQ(world->contentErrorCount(), 0);

    bh::GameObject* ready = bh::GameObject::Find("HUD/ReadyScreen/TapToStart");
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->GetComponent<bh::Text>()->text, ja->SwipToStart);
    EXPECT_EQ(ready->GetComponent<bh::Text>()->language, "ja");
    EXPECT_EQ(bh::GameObject::Find("HUD/ReadyScreen/StartGoal")->GetComponent<bh::Text>()->text,
              ja->GoalString);

    // Every glyph a compliment can need is in the atlas at the size the label grows to.
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->ComplementTexts(), ja->m_clearTextList);
    bh::Text* compliment = ui->sizeUpLabelObject;
    ASSERT_NE(compliment, nullptr);
    // The atlas has to be asked at the size drawn on screen, not the size set on the label: a font
    // size of 100 under a canvas scale of 1.5 means 150 pixels per em. Asking at another size
    // would say nothing about the glyphs the label uses.
    const float pixelsPerEm =
        compliment->fontSize * compliment->GetComponentInParent<bh::Canvas>()->scaleFactor();
    std::string all;
    for (const std::string& c : ja->m_clearTextList) all += c;
    // Prepare is used as a probe: 0 means it found nothing left to raster. Size, style and
    // language must match the label's, or the probe asks about other glyphs.
    EXPECT_EQ(bh::FontAtlas::Shared().Prepare(bh::utf8::Decode(all), pixelsPerEm,
                                              compliment->fontStyle, "ja"),
              0);
}

// Whether `text` fits `label`'s box as the label lays it out (shrunk when it may be), and
// the size it needs when it does not.
::testing::AssertionResult Fits(const bh::Text& label, const std::string& text,
                                const std::string& language) {
    // Lays the text out on its own with the label's settings and never writes to the label, so one
    // loaded scene can be measured against every language in turn.
    const auto* rt = label.GetComponent<bh::RectTransform>();
    if (!rt) return ::testing::AssertionFailure() << "no rectangle";
    bh::TextSettings s;
    s.fontSize = label.fontSize;
    s.style = label.fontStyle;
    s.alignment = label.alignment;
    s.wrap = label.wrapping;
    s.lineSpacing = label.lineSpacing;
    s.width = rt->sizeDelta.x;
    s.height = rt->sizeDelta.y;
    s.bestFit = label.bestFit;
    s.minFontSize = label.minFontSize;
    // The language is that of the record under test, not the one the label holds at the moment,
    // which is the language the scene was loaded in.
    s.language = language;
    bh::TextLayout layout;
    layout.Build(bh::utf8::Decode(text), s);
    // Tested before the size, because a word split over two lines may well stay inside the box and
    // would then pass.
    if (layout.brokeWord())
        return ::testing::AssertionFailure()
               << "'" << text << "' cuts a word at " << layout.fontSize();
    // Half a unit of slack absorbs rounding in the layout: in a box 300 wide, a text of 300.4
    // passes and one of 300.6 does not. Both directions have to hold.
    if (layout.width() <= s.width + 0.5f && layout.height() <= s.height + 0.5f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "'" << text << "' needs " << layout.width() << " x " << layout.height() << " at "
           << layout.fontSize() << " in " << layout.lineCount() << " lines, has " << s.width
           << " x " << s.height;
}

// The labels the interface's controllers fill from the record as they run (the reward panel,
// the shop): every language's text fits without cutting a word.
TEST_F(CommittedContent, TextsTheControllersWriteFitInEveryLanguage) {
    bh::SceneManager::LoadScene("GameScene");
    Step(2);
    // A label's path with a pointer to the record member written into it; data->*field then reads
    // the same text from each language's record.
    struct Written {
        const char* path;  // under HUD
        std::string LocalizateData::*field;
    };
    // Kept by hand, since these labels do not name their field themselves: a new text written by a
    // controller is covered only once it has a row. A label that shows different texts at
    // different times, such as Question, has a row for each.
    const Written written[] = {
        {"ResultClear/GoShopLine", &LocalizateData::GetskinString},
        {"ResultClear/CollectButton/Label", &LocalizateData::CollectString},
        {"ResultClear/OpenChestButton/Label", &LocalizateData::OpenString},
        {"ResultClear/RandomSkinButton/Label", &LocalizateData::RandomSkinString},
        {"ResultClear/GoShopButton/Label", &LocalizateData::GoshopString},
        {"ResultClear/PopupSpot/SkinPopup/Unlock", &LocalizateData::SkinUnlockString},
        {"ContinueSpot/RewardContinue/Label", &LocalizateData::TapToContinue},
        {"ShopPanel/Tabs/BallTab/Label", &LocalizateData::SkinString},
        {"ShopPanel/Tabs/BGTab/Label", &LocalizateData::BGString},
        {"ShopPanel/RandomButton/Label", &LocalizateData::RandomSkinString},
        {"ShopPanel/BuyPopup/Window/Cancel/Label", &LocalizateData::CancelString},
        {"ShopPanel/BuyPopup/BuyComplete/Label", &LocalizateData::UnlockedString},
        {"ShopPanel/BuyPopup/Window/Question", &LocalizateData::SkinBuyPopupString},
        {"ShopPanel/BuyPopup/Window/Question", &LocalizateData::BGBuyPopupString},
        {"ShopPanel/RandomMessage/Window/Text", &LocalizateData::RandomSkinPopupString},
        {"ShopPanel/RandomMessage/Window/Text", &LocalizateData::RandomSkinNoAdsErrorSting},
    };
    bh::GameObject* hud = bh::GameObject::Find("HUD");
    ASSERT_NE(hud, nullptr);
    for (const LanguageRecord& r : LanguageTable::Records()) {
        SCOPED_TRACE(r.path);
        auto* data = bh::Resources::Load<LocalizateData>(r.path);
        ASSERT_NE(data, nullptr);
        for (const Written& w : written) {
            // The path is resolved from HUD downwards, so a label that was renamed or moved fails
            // with its path in the message. The object found must carry a Text, which is used
            // without a further check.
            bh::Transform* t = hud->transform()->Find(w.path);
            ASSERT_NE(t, nullptr) << w.path;
            EXPECT_TRUE(
                Fits(*t->gameObject()->GetComponent<bh::Text>(), data->*w.field, r.textLanguage))
                << w.path;
        }
    }
}

// Every caption that names its record field: the field is a text of the record, and every
// language's text fits the caption without cutting a word, in both scenes that have them.
TEST_F(CommittedContent, MarkedCaptionsShowARealFieldThatFitsInEveryLanguage) {
    // Counts caption and language pairs, not captions: 3 captions in 10 languages add 30.
    int captions = 0;
    for (const char* scene : {"GameScene", "MainScene"}) {
        SCOPED_TRACE(scene);
        bh::SceneManager::LoadScene(scene);
        Step(2);
        // Collected afresh for each scene, so no label of the previous scene is used after the
        // next one has loaded.
        std::vector<LocalizedLabel*> marked;
        for (bh::GameObject* root : bh::SceneManager::GetActiveScene().rootObjects()) {
            for (LocalizedLabel* l : root->GetComponentsInChildren<LocalizedLabel>(true))
                marked.push_back(l);
        }
        // Checked per scene, because the total at the end could come from one scene alone and hide
        // that the other has no marked caption.
        EXPECT_FALSE(marked.empty());
        for (const LanguageRecord& r : LanguageTable::Records()) {
            auto* data = bh::Resources::Load<LocalizateData>(r.path);
            ASSERT_NE(data, nullptr);
            for (const LocalizedLabel* l : marked) {
                // Null means the name in the caption matches no text of the record, so this has to
                // be asserted before the text is used.
                const std::string* text = l->TextIn(*data);
                ASSERT_NE(text, nullptr) << l->gameObject()->name << " names " << l->field;
                const bh::Text* label = l->GetComponent<bh::Text>();
                ASSERT_NE(label, nullptr) << l->gameObject()->name;
                EXPECT_TRUE(Fits(*label, *text, r.textLanguage)) << r.path << " " << l->field;
                ++captions;
            }
        }
    }
    EXPECT_GT(captions, 0);
}

// Every text a language record puts on the start-up screen and the stage's HUD stays inside
// its label: nothing is cut off or runs over the screen's edge in any language.
TEST_F(CommittedContent, EveryRecordsTextsFitTheLabelsTheyAreWrittenInto) {
    bh::SceneManager::LoadScene("GameScene");
    Step(2);
    // The labels are taken from the controller's own references rather than by path, so the test
    // measures the very objects those references point to, wherever they sit in the scene.
    auto* texts = bh::GameObject::Find("Localization")->GetComponent<LocalizationController>();
    ASSERT_NE(texts, nullptr);
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    const bh::GameObject* hudHolder = bh::GameObject::Find("HUD/SaveNotice");
    ASSERT_NE(hudHolder, nullptr);
    const SaveNotice* hudNotice = hudHolder->GetComponent<SaveNotice>();
    ASSERT_TRUE(hudNotice && hudNotice->noticeLabel);
    struct Wired {
        const char* name;
        bh::Text* label;
        std::string LocalizateData::*field;
    };
    // Several labels share one record text, but each has its own box and is measured separately.
    const Wired wired[] = {
        {"Main_B_SwipeToContinueText", texts->Main_B_SwipeToContinueText,
         &LocalizateData::SwipToStart},
        {"Main_W_SwipeToContinueText", texts->Main_W_SwipeToContinueText,
         &LocalizateData::SwipToStart},
        {"Result_SuccessText", texts->Result_SuccessText, &LocalizateData::m_clearCompleteText},
        {"Result_B_TapToContinueText", texts->Result_B_TapToContinueText,
         &LocalizateData::TapToContinue},
        {"Result_W_TapToContinueText", texts->Result_W_TapToContinueText,
         &LocalizateData::TapToContinue},
        {"Result_FailText", texts->Result_FailText, &LocalizateData::YouLose},
        {"Result_ContinueText", texts->Result_ContinueText, &LocalizateData::Continue},
        {"Result_B_NoThanksText", texts->Result_B_NoThanksText, &LocalizateData::NoThanksString},
        {"Result_W_NoThanksText", texts->Result_W_NoThanksText, &LocalizateData::NoThanksString},
        {"GoalText", texts->GoalText, &LocalizateData::GoalString},
    };
    int labels = 0;
    for (const LanguageRecord& r : LanguageTable::Records()) {
        SCOPED_TRACE(r.path);
        auto* data = bh::Resources::Load<LocalizateData>(r.path);
        ASSERT_NE(data, nullptr);
        for (const Wired& w : wired) {
            // A reference the scene leaves empty is passed over. The count of labels makes sure
            // that not all of them were.
            if (!w.label) continue;
            ++labels;
            EXPECT_TRUE(Fits(*w.label, data->*w.field, r.textLanguage)) << w.name;
        }
        // Compliments pop in at their own size and are never shrunk: they fit as they are.
        for (const std::string& c : data->m_clearTextList)
            EXPECT_TRUE(Fits(*ui->sizeUpLabelObject, c, r.textLanguage)) << "compliment";
        EXPECT_TRUE(Fits(*hudNotice->noticeLabel, data->SaveFailedString, r.textLanguage))
            << "the HUD's save notice";
    }
    EXPECT_GT(labels, 0);

    // The main menu's save notice is narrower, in two lines.
    bh::SceneManager::LoadScene("MainScene");
    // From here on nothing taken from the game scene is used; the menu's notice is looked up again
    // after the load.
    Step(2);
    const bh::GameObject* menuHolder = bh::GameObject::Find("Menu/SaveNotice");
    ASSERT_NE(menuHolder, nullptr);
    const SaveNotice* menuNotice = menuHolder->GetComponent<SaveNotice>();
    ASSERT_TRUE(menuNotice && menuNotice->noticeLabel);
    for (const LanguageRecord& r : LanguageTable::Records()) {
        auto* data = bh::Resources::Load<LocalizateData>(r.path);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(Fits(*menuNotice->noticeLabel, data->SaveFailedString, r.textLanguage))
            << r.path;
    }

    bh::SceneManager::LoadScene("Startup");
    // One step only: the start-up scene goes on to the game scene by itself, and further steps
    // could take the Loading label away before it is measured.
    Step(1);
    bh::GameObject* loading = bh::GameObject::Find("Canvas/Loading");
    ASSERT_NE(loading, nullptr);
    for (const LanguageRecord& r : LanguageTable::Records()) {
        auto* data = bh::Resources::Load<LocalizateData>(r.path);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(Fits(*loading->GetComponent<bh::Text>(), data->LoadingString, r.textLanguage))
            << r.path;
    }
}

}  // namespace
