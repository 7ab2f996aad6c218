#pragma once
// What the checks of one record kind get to work with, and the table of record kinds. A new
// kind of record is one more entry: which records the game needs, and a function that checks
// one of them.
#include <map>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ContentCheck.h"
#include "ContentProblems.h"

#include "engine/scene/Color.h"

class MaterialData;
class ShopData;
class ShopPanelController;

namespace bh {
class GameObject;
class Object;
class Scene;
class TypeInfo;
}  // namespace bh

namespace app {

// A colour that may be behind a label, and what shows it ("the sky's top").
struct Backdrop {
    bh::Color colour;
    const char* what;
};

// Which of a theme's text colours the stage controller gives a label.
enum class ThemeTextRole { None, SizeUp, Clear };

// A label as the contrast rule sees it (LabelContrastCheck.cpp).
struct LabelSample {
    std::string file, path, text;
    bh::Color face, rim;
    float rimShade = 0, rimPixels = 0;
    bool large = false;
    bool world = false;  // stands in the world, not on the interface
    ThemeTextRole role = ThemeTextRole::None;
    // Over the stage: checked on every theme against the theme's sky and track.
    bool stage = false;
    // Interface images behind it, bottom first.
    std::vector<bh::Color> layers;
    // Off the stage: what else may be behind it.
    std::vector<Backdrop> own;
};

// The buttons of one shop panel, and where it is ("Scenes/MainScene (Menu/ShopPanel)").
struct ShopButtons {
    size_t balls = 0;
    size_t backgrounds = 0;
    std::string seller;
};

struct CheckContext {
    CheckContext(ContentProblems& p, StageRange s) : problems(p), stages(s) {}

    ContentProblems& problems;
    StageRange stages;
    // Named by the game scene's stage controller (GameManager.materialdata).
    const MaterialData* catalogue = nullptr;
    std::string cataloguePath;
    // The smallest of the stage controller's finish balls; 0 when the scene names none.
    float finishBallRadius = 0;
    // Records already reported as not loading, so each is reported once.
    std::set<std::string> failedRecords;
    // Segment templates already checked: several stages share them.
    std::set<const bh::GameObject*> checkedSegments;
    // Segment templates whose colours were already checked against a theme.
    std::set<std::pair<int, const bh::GameObject*>> checkedPalettes;
    // Every label of the scenes and templates, checked once the themes' colours are known.
    std::vector<LabelSample> labels;
    // Per theme, the floors, walls and finish holes its stages' segments show.
    std::map<int, std::vector<Backdrop>> trackColours;
    // The shop panels of the scenes, the stage controller's catalogue (GameManager.shopdata),
    // and the catalogues already checked against a panel's button counts.
    std::vector<ShopButtons> shopButtons;
    const ShopData* stageShop = nullptr;
    std::set<std::tuple<const void*, size_t, size_t>> checkedShops;

    // A record the game needs: reported when missing or not loading. `kind` names it in the
    // report ("stage record").
    bh::Object* LoadRecord(const std::string& path, const bh::TypeInfo& type, const char* kind);
};

struct RecordKind {
    const char* name;  // "stage record"
    const bh::TypeInfo& (*type)();
    // The records of this kind the game will ask for.
    std::vector<std::string> (*paths)(const CheckContext& ctx);
    // Checks one of them, loaded.
    void (*check)(const bh::Object& record, const std::string& path, CheckContext& ctx);
};

std::span<const RecordKind> RecordKinds();

// The theme catalogue (MaterialData) the stage controller names.
std::vector<std::string> ThemeCataloguePaths(const CheckContext& ctx);
void CheckThemeCatalogue(const bh::Object& record, const std::string& path, CheckContext& ctx);

// Stage records (StageData) of the selected stages.
std::vector<std::string> StageRecordPaths(const CheckContext& ctx);
void CheckStageRecord(const bh::Object& record, const std::string& path, CheckContext& ctx);

// The language list (LanguageList) that says which record each language tag reads.
std::vector<std::string> LanguageListPaths(const CheckContext& ctx);
void CheckLanguageList(const bh::Object& record, const std::string& path, CheckContext& ctx);

// The language records (LocalizateData) of the language list.
std::vector<std::string> LanguageRecordPaths(const CheckContext& ctx);
void CheckLanguageRecord(const bh::Object& record, const std::string& path, CheckContext& ctx);

// "HUD/ShopPanel/Tabs" from the scene's root (`root` null) or below `root`.
std::string ObjectPath(const bh::GameObject& go, const bh::GameObject* root);

// The longest text a label of a scene or template may hold, in characters: a caption.
constexpr size_t kLabelTextLimit = 200;
// Empty when `text` has at most `limit` characters, else what to report.
std::string TextTooLong(const std::string& text, size_t limit);
// The Text and TextMesh labels under `root`, reported against `file`.
void CheckLabelTexts(const bh::GameObject& root, const std::string& file, CheckContext& ctx);

// A shop panel of `scene`: its catalogue must list one item per button.
void CheckShopPanel(const ShopPanelController& panel, const std::string& scene, CheckContext& ctx);
// The stage controller's catalogue (may be null), kept for the check below.
void CheckStageControllerShop(const ShopData* shop, const std::string& scene, CheckContext& ctx);
// Once every scene is read: the stage controller's looks against the panels' buttons.
void CheckShopsAgainstStageController(CheckContext& ctx);

// "Data/StagePatterns/Stage_{n}": the patterns stage n was laid from.
std::string StagePatternsPath(int stage);
// Reads the stages' pattern lists (those of the checked stages are required) and answers the
// variety report; what breaks its rules goes to the problems.
std::string CheckStageVariety(CheckContext& ctx);

// Whether the segment's loose cubes, bombs, gimmicks and floor, and the group in the colour of
// theme `theme`, can be told apart; reported against `file`.
void CheckThemePalette(const bh::GameObject& segment, int theme, const std::string& file,
                       CheckContext& ctx);

// Labels and the contrast rule (game/content/LabelContrast.h): the labels of a scene and of
// a template are collected as they are inspected, the colours of each theme's track as its
// stages are checked, and every label is judged at the end.
void CollectSceneLabels(const bh::Scene& scene, const std::string& file, CheckContext& ctx);
void CollectTemplateLabels(const bh::GameObject& tpl, const std::string& file, CheckContext& ctx);
void CollectTrackColours(const bh::GameObject& segment, int theme, CheckContext& ctx);
// Returns the number of label-and-theme pairs judged.
int CheckLabelContrast(CheckContext& ctx);

}  // namespace app
