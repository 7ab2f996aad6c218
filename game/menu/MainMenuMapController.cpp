#include "game/menu/MainMenuMapController.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflect.h"
#include "game/content/MaterialData.h"
#include "game/menu/CurrentStageLine.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/StageNumberBTN.h"

BH_REFLECT(MainMenuMapController) {
    b.Field("PatternDistance", &MainMenuMapController::PatternDistance);
    b.Field("HighlightPosition", &MainMenuMapController::HighlightPosition);
    b.Field("MapMinZPostion", &MainMenuMapController::MapMinZPostion);
    b.Field("MapMaxZPostion", &MainMenuMapController::MapMaxZPostion);
    b.Field("touchvaluez", &MainMenuMapController::touchvaluez);
    b.Field("mapObjectList", &MainMenuMapController::mapObjectList);
    b.Field("stageLine", &MainMenuMapController::stageLine);
    b.Field("stageNum", &MainMenuMapController::stageNum);
    b.Field("MinLineStageNum", &MainMenuMapController::MinLineStageNum);
    b.Field("materialdata", &MainMenuMapController::materialdata);
    b.Field("BGSeaMat", &MainMenuMapController::BGSeaMat);
}

void MainMenuMapController::Awake() {
    if (stageLine) stageLine->mainmenumapcontrollers = this;
}

void MainMenuMapController::Start() {
    std::erase_if(mapObjectList, [](const bh::Ref<bh::GameObject>& p) {
        if (p) return false;
        bh::Log::Error("map: a pattern of the map is missing; the others go on");
        return true;
    });
    const MainMenuManager* menu = MainMenuManager::Instance();
    stageNum = menu ? menu->StageNum : 1;
    NumberPatterns();
    PlaceHighlight();
    RecyclePass();
}

void MainMenuMapController::SetMinLineNumber(int stagen) {
    MinLineStageNum = stagen;
    if (!materialdata || materialdata->MapBGColorList.empty()) {
        // The decade lookup below could never settle without colours.
        bh::Log::Error("map: no sea colours in the theme catalogue");
        return;
    }
    const std::vector<bh::Color>& colours = materialdata->MapBGColorList;
    const int count = static_cast<int>(colours.size());
    // Past the last colour the decades start over from the colour of their last digit.
    int a = (stagen - 1) / 10;
    while (a >= count) a = a % 10 != 0 ? a % 10 - 1 : 9;
    try {
        const int b = a + 1 < count ? a + 1 : 0;
        const float f = stagen % 10 != 0 ? static_cast<float>(stagen % 10 - 1) * 0.1f : 0.9f;
        if (!BGSeaMat) throw std::runtime_error("the map has no sea material");
        BGSeaMat->color = bh::Color::Lerp(colours.at(static_cast<size_t>(a)),
                                          colours.at(static_cast<size_t>(b)), f);
    } catch (const std::exception& e) {
        bh::Log::Error("map: sea colour for stage ", stagen, ": ", e.what());
    }
}

std::vector<StageNumberBTN*> MainMenuMapController::Buttons(bh::GameObject* pattern) {
    if (!pattern) return {};
    return pattern->GetComponentsInChildren<StageNumberBTN>(true);
}

bh::GameObject* MainMenuMapController::Pattern(size_t i) const {
    return mapObjectList[i];
}

size_t MainMenuMapController::Previous(size_t i) const {
    return i == 0 ? mapObjectList.size() - 1 : i - 1;
}

size_t MainMenuMapController::Next(size_t i) const {
    return i + 1 == mapObjectList.size() ? 0 : i + 1;
}

int MainMenuMapController::FirstNumber(bh::GameObject* pattern) {
    const std::vector<StageNumberBTN*> buttons = Buttons(pattern);
    return buttons.empty() ? 0 : buttons.front()->nstageNum;
}

int MainMenuMapController::LastNumber(bh::GameObject* pattern) {
    const std::vector<StageNumberBTN*> buttons = Buttons(pattern);
    return buttons.empty() ? 0 : buttons.back()->nstageNum;
}

void MainMenuMapController::Renumber(bh::GameObject* pattern, int first, bool hideBelowOne) {
    int n = first;
    for (StageNumberBTN* button : Buttons(pattern)) {
        button->gameObject()->SetActive(!hideBelowOne || n >= 1);
        button->SetStageNumber(n);
        ++n;
    }
}

void MainMenuMapController::SetZ(bh::GameObject* pattern, float z) {
    bh::Vector3 p = pattern->transform()->position();
    p.z = z;
    pattern->transform()->SetPosition(p);
}

float MainMenuMapController::Z(bh::GameObject* pattern) {
    return pattern->transform()->position().z;
}

void MainMenuMapController::MoveAfterPrevious(size_t i) {
    bh::GameObject* p = Pattern(Previous(i));
    Renumber(Pattern(i), LastNumber(p) + 1, false);
    SetZ(Pattern(i), Z(p) + PatternDistance);
}
