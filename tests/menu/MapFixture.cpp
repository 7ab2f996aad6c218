#include "MapFixture.h"

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventTrigger.h"
#include "game/content/SaveKeys.h"
#include "game/menu/CurrentStageLine.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/MainMenuMapController.h"
#include "game/menu/StageNumberBTN.h"
#include "game/scenes/KestrinUtill.h"

namespace menu_test {

namespace {
std::unique_ptr<bh::Material> MakeMaterial(const char* name) {
    auto m = std::make_unique<bh::Material>();
    m->name = name;
    return m;
}
}  // namespace

void MapTest::SetUp() {
    ShopTest::SetUp();
    bh::Screen::Set(540, 960);
    bh::InputSystem::Get().SetScript([this](bh::Vector2& p, bool& held) {
        p = pointer;
        held = pointerHeld;
    });
    clearMat = MakeMaterial("clear");
    grayMat = MakeMaterial("gray");
    greenMat = MakeMaterial("green");
    seaMat = MakeMaterial("sea");
    catalogue = std::make_unique<MaterialData>();
    catalogue->MapBGColorList = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    sprites.push_back(bh::Sprite::Create(nullptr, 0, 0, 1, 1));
    fullStar = sprites.back().get();
    sprites.push_back(bh::Sprite::Create(nullptr, 0, 0, 1, 1));
    emptyStar = sprites.back().get();
}

void MapTest::TearDown() {
    ShopTest::TearDown();
    bh::Screen::Set(bh::Screen::kDefaultWidth, bh::Screen::kDefaultHeight);
}

void MapTest::BuildMap(int currentStage, bool lineTrigger) {
    bh::GameObject* menuObject = bh::GameObject::Create("MainMenu");
    menuObject->SetActive(false);
    menu = menuObject->AddComponent<MainMenuManager>();
    menu->isDebug = true;
    menu->StageNum = currentStage;
    menu->buttonMat_Clear = {clearMat.get()};
    menu->buttonMat_Gray = {grayMat.get()};
    menu->buttonMat_Green = {greenMat.get()};
    menu->FullstarSprite = fullStar;
    blackScreen = bh::GameObject::Create("BlackScreen");
    blackScreen->SetActive(false);
    menu->BlackScreenObject = blackScreen;
    menuObject->SetActive(true);

    bh::GameObject* cam = bh::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 150, kLineZ});
    cam->transform()->SetEulerAngles({90, 0, 0});
    camera = cam->AddComponent<bh::Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 1000;

    bh::GameObject* lineObject = bh::GameObject::Create("StageLine");
    lineObject->SetLayer(2);  // out of the pointer's rays
    lineObject->transform()->SetPosition({0, 0, kLineZ});
    auto* trigger = lineObject->AddComponent<bh::BoxCollider>();
    trigger->size = {100, 10, 2};
    trigger->isTrigger = true;
    trigger->SetEnabled(lineTrigger);
    auto* body = lineObject->AddComponent<bh::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    line = lineObject->AddComponent<CurrentStageLine>();

    patterns.clear();
    for (int i = 0; i < kPatterns; ++i) {
        bh::GameObject* pattern = bh::GameObject::Create("Pattern" + std::to_string(i));
        pattern->transform()->SetPosition({0, 0, 320.0f * static_cast<float>(i)});
        for (int k = 0; k < kButtons; ++k) {
            bh::GameObject* b = bh::GameObject::Create("Button", pattern->transform());
            b->SetActive(false);  // parts first, as a scene file builds it
            b->transform()->SetLocalPosition({0, 0, kButtonStep * static_cast<float>(k)});
            b->AddComponent<bh::BoxCollider>()->size = {20, 2, 20};
            b->AddComponent<bh::EventTrigger>();
            b->AddComponent<StageNumberBTN>();
            bh::GameObject::Create("Body", b->transform())->AddComponent<bh::MeshRenderer>();
            bh::GameObject::Create("Label", b->transform())->AddComponent<bh::TextMesh>();
            for (int s = 0; s < 3; ++s) {
                auto* star = bh::GameObject::Create("Star", b->transform())
                                 ->AddComponent<bh::SpriteRenderer>();
                star->sprite = emptyStar;
            }
            bh::GameObject::Create("Map_Button_ani", b->transform())->SetActive(false);
            b->SetActive(true);
        }
        patterns.push_back(pattern);
    }

    bh::GameObject* mapObject = bh::GameObject::Create("Map");
    mapObject->SetActive(false);
    map = mapObject->AddComponent<MainMenuMapController>();
    for (bh::GameObject* p : patterns) map->mapObjectList.push_back(p);
    map->stageLine = line;
    map->materialdata = catalogue.get();
    map->BGSeaMat = seaMat.get();
    mapObject->SetActive(true);
    Step();
}

void MapTest::Press(bh::Vector2 p) {
    pointer = p;
    pointerHeld = true;
    Step();
}

void MapTest::MoveTo(bh::Vector2 p) {
    pointer = p;
    Step();
}

void MapTest::Release() {
    pointerHeld = false;
    Step();
}

void MapTest::DragBy(float dy, int steps) {
    const bh::Vector2 start{270, 480};
    Press(start);
    for (int i = 1; i <= steps; ++i)
        MoveTo(start + bh::Vector2{0, dy * static_cast<float>(i) / static_cast<float>(steps)});
}

bh::GameObject* MapTest::Pattern(int i) const {
    return patterns[static_cast<size_t>(i)];
}

StageNumberBTN* MapTest::ButtonAt(int pattern, int k) const {
    return MainMenuMapController::Buttons(Pattern(pattern))[static_cast<size_t>(k)];
}

StageNumberBTN* MapTest::ButtonOf(int stage) const {
    for (bh::GameObject* p : patterns)
        for (StageNumberBTN* b : MainMenuMapController::Buttons(p))
            if (b->nstageNum == stage && b->gameObject()->activeSelf()) return b;
    return nullptr;
}

std::vector<int> MapTest::Numbers(int pattern) const {
    std::vector<int> out;
    for (StageNumberBTN* b : MainMenuMapController::Buttons(Pattern(pattern)))
        out.push_back(b->nstageNum);
    return out;
}

std::vector<float> MapTest::PatternZs() const {
    std::vector<float> out;
    for (bh::GameObject* p : patterns) out.push_back(p->transform()->position().z);
    return out;
}

float MapTest::Z(const bh::Component* c) {
    return c->transform()->position().z;
}

bh::Vector2 MapTest::ScreenOf(const StageNumberBTN* button) const {
    const bh::Vector3 s = camera->WorldToScreenPoint(button->transform()->position());
    return {s.x, s.y};
}

bool MapTest::StageStarted() const {
    return bh::PlayerPrefs::HasKey(SaveKeys::PlayStageNum) || blackScreen->activeSelf() ||
           KestrinUtill::Instance()->isLoading();
}

}  // namespace menu_test
