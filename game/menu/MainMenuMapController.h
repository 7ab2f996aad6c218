#pragma once
// The scrolling stage map of the main menu. A few patterns of ten buttons each are laid out
// along +z; dragging moves them all along z, and a pattern that leaves one end is moved to the
// other and renumbered, so a handful of patterns make an endless map. On release the map
// glides back when it was pulled before stage 1 or beyond the current stage.
#include <cstddef>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Vector3.h"

namespace bh {
class Material;
}  // namespace bh
class CurrentStageLine;
class MaterialData;
class StageNumberBTN;

class MainMenuMapController : public bh::Behaviour {
    BH_TYPE(MainMenuMapController, bh::Behaviour)
public:
    bh::Vector3 firstTouchPosition{};
    float PatternDistance = 320.0f;
    float HighlightPosition = 70.0f;
    float MapMinZPostion = -380.0f;
    float MapMaxZPostion = 1300.0f;
    float touchvaluez = 0.06f;
    std::vector<bh::Ref<bh::GameObject>> mapObjectList;
    std::vector<bh::Vector3> FirstMapTuchBeginPosList;
    bh::Ref<CurrentStageLine> stageLine;
    int stageNum = 0;
    int MinLineStageNum = 0;
    MaterialData* materialdata = nullptr;
    bh::Material* BGSeaMat = nullptr;

    // The stage line reports the button that just entered it.
    void SetMinLineNumber(int stagen);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Every StageNumberBTN of a pattern in child order, hidden ones included.
    static std::vector<StageNumberBTN*> Buttons(bh::GameObject* pattern);

private:
    // Set-up (MainMenuMapSetup.cpp).
    void NumberPatterns();
    void PlaceHighlight();
    void RecyclePass();

    // Drag and release (MainMenuMapDrag.cpp).
    void RebaseDrag(const bh::Vector3& pointer);
    void SnapBack();

    // Pattern helpers; a pattern's neighbours wrap around the list.
    bh::GameObject* Pattern(size_t i) const;
    size_t Previous(size_t i) const;
    size_t Next(size_t i) const;
    // The numbers of a pattern's first and last button, hidden ones included.
    static int FirstNumber(bh::GameObject* pattern);
    static int LastNumber(bh::GameObject* pattern);
    // Numbers the pattern's buttons from `first` on, showing them all or only those from
    // stage 1 on.
    static void Renumber(bh::GameObject* pattern, int first, bool hideBelowOne);
    // Moves pattern i just beyond the one before it, numbered on from it.
    void MoveAfterPrevious(size_t i);
    static float Z(bh::GameObject* pattern);
    static void SetZ(bh::GameObject* pattern, float z);
};
