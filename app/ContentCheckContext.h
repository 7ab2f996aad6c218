#pragma once
// What the checks of one record kind get to work with, and the table of record kinds. A new
// kind of record is one more entry: which records the game needs, and a function that checks
// one of them.
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ContentCheck.h"
#include "ContentProblems.h"

class MaterialData;

namespace bh {
class GameObject;
class Object;
class TypeInfo;
}  // namespace bh

namespace app {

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

// Whether the segment's loose cubes, bombs, gimmicks and floor, and the group in the colour of
// theme `theme`, can be told apart; reported against `file`.
void CheckThemePalette(const bh::GameObject& segment, int theme, const std::string& file,
                       CheckContext& ctx);

}  // namespace app
