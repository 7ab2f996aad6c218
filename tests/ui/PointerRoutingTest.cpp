#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace bh::test {

// A 3D object's behaviour that writes down the pointer events it gets, and what game code's
// Input calls said in the same frames.
class PointerJournal : public Behaviour,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
    BH_TYPE(PointerJournal, Behaviour)
public:
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData& e) override {
        events.push_back(e.dragging ? "up(dragging)" : "up");
    }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override {
        if (events.empty() || events.back() != "drag") events.push_back("drag");
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

BH_REFLECT(PointerJournal) {}

// Hears only the release, so a drag still goes to the list above it.
class UpProbe : public Component, public IPointerUpHandler {
    BH_TYPE(UpProbe, Component)
public:
    int ups = 0;
    bool whileDragging = false;
    void OnPointerUp(PointerEventData& e) override {
        ++ups;
        whileDragging = e.dragging;
    }
};

BH_REFLECT(UpProbe) {}

namespace {

class PointerRoutingTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        // The "3D world": one object that covers the whole screen, hit by every ray.
        world3d = GameObject::Create("Cube");
        journal = world3d->AddComponent<PointerJournal>();
        ui->SetWorldRaycaster([this](Vector2, Vector3& point) -> GameObject* {
            point = {1, 2, 3};
            return world3d;
        });
        canvas = MakeCanvas();
        buttonRect = MakeRect("Button", canvas->transform(), {400, 200}, {0, -600});
        buttonRect->gameObject()->AddComponent<Image>();
        button = buttonRect->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        Step();
    }

    // Window pixels of a point away from the button.
    Vector2 OnWorld() const { return {270, 700}; }
    Vector2 OnButton() const { return CenterOf(buttonRect); }

    GameObject* world3d = nullptr;
    PointerJournal* journal = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* buttonRect = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

// Game code's view of the pointer, sampled by a behaviour in its Update.
class InputProbe : public Behaviour {
    BH_TYPE(InputProbe, Behaviour)
public:
    int downs = 0, helds = 0, ups = 0;
    void Update() override {
        downs += Input::GetMouseButtonDown(0);
        helds += Input::GetMouseButton(0);
        ups += Input::GetMouseButtonUp(0);
    }
};

}  // namespace

BH_REFLECT(InputProbe) {}

namespace {

TEST_F(PointerRoutingTest, ATapOnAButtonClicksItAndNeverReachesGameInputOrTheWorld) {
    auto* probe = GameObject::Create("probe")->AddComponent<InputProbe>();
    Press(OnButton());
    EXPECT_TRUE(button->isPressed());
    MoveTo(OnButton() + Vector2{3, 0});
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(journal->events.empty());
    EXPECT_EQ(probe->downs + probe->helds + probe->ups, 0);
    // The next press, on the world, is the game's again.
    Tap(OnWorld());
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 1);
    EXPECT_EQ(journal->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PointerRoutingTest, AWorldDragEndsWithPointerUpBeforeEndOfDrag) {
    Press(OnWorld());
    MoveTo(OnWorld() + Vector2{4, 0});  // within the drag threshold: no drag yet
    MoveTo(OnWorld() + Vector2{60, 0});
    MoveTo(OnWorld() + Vector2{120, 0});
    Release();
    EXPECT_EQ(journal->events,
              (std::vector<std::string>{"down", "begin", "drag", "up(dragging)", "click", "end"}));
    EXPECT_FALSE(ui->pointer().pressOnInterface);
    EXPECT_EQ(ui->pointer().worldPosition, (Vector3{1, 2, 3}));
}

TEST_F(PointerRoutingTest, TheInterfaceCoversTheWorldEvenWhereItTakesNothing) {
    // A plain image (no handlers) over the world: 3D objects behind it get nothing, but the
    // press is left to game code.
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {1080, 600}, {0, 400});
    panel->gameObject()->AddComponent<Image>();
    auto* probe = GameObject::Create("probe")->AddComponent<InputProbe>();
    Step();
    Tap(CenterOf(panel));
    EXPECT_TRUE(journal->events.empty());
    EXPECT_EQ(probe->downs, 1);
    EXPECT_TRUE(ui->RaycastInterface(CenterOf(panel)) == panel->gameObject());
}

struct GateCase {
    const char* what;
    void (*setup)(PointerRoutingTest&, Button&);
    bool clicked;
    bool gameSeesPress;
    bool worldGetsIt;
};

TEST_F(PointerRoutingTest, GroupsAndFlagsDecideWhoGetsThePress) {
    const GateCase cases[] = {
        {"plain button", [](PointerRoutingTest&, Button&) {}, true, false, false},
        {"not interactable", [](PointerRoutingTest&, Button& b) { b.interactable = false; }, false,
         true, false},
        {"group not interactable",
         [](PointerRoutingTest&, Button& b) {
             b.transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->interactable =
                 false;
         },
         false, true, false},
        {"group lets the pointer through",
         [](PointerRoutingTest&, Button& b) {
             b.transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts =
                 false;
         },
         false, true, true},
        {"press shared with the game",
         [](PointerRoutingTest&, Button& b) { b.consumePointer = false; }, true, true, false},
        {"canvas whose interface camera is off",
         [](PointerRoutingTest& t, Button&) {
             GameObject* cam = GameObject::Create("UICamera");
             t.canvas->renderCamera = cam;
             cam->SetActive(false);
         },
         false, true, true},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh holder for the button each time, so groups do not pile up.
        GameObject* holder = GameObject::Create("holder", canvas->transform());
        holder->AddComponent<RectTransform>()->sizeDelta = {1080, 1920};
        buttonRect->transform()->SetParent(holder->transform(), false);
        canvas->renderCamera = nullptr;
        button->interactable = true;
        button->consumePointer = true;
        c.setup(*this, *button);
        auto* probe = GameObject::Create("probe")->AddComponent<InputProbe>();
        journal->events.clear();
        clicks = 0;
        Step();
        Tap(OnButton());
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
        EXPECT_EQ(probe->downs, c.gameSeesPress ? 1 : 0);
        EXPECT_EQ(!journal->events.empty(), c.worldGetsIt);
        buttonRect->transform()->SetParent(canvas->transform(), false);
        Object::Destroy(holder);
        Object::Destroy(probe->gameObject());
        Step();
    }
}

// A "tap to start" screen hides itself in its own down handler; the press it shares with
// the game stays the game's for the whole drag.
TEST_F(PointerRoutingTest, APressSharedByAControlThatHidesItselfStaysTheGames) {
    RectTransform* rect = MakeRect("ReadyScreen", canvas->transform(), {400, 200}, {0, 500});
    rect->gameObject()->AddComponent<Image>();
    auto* trigger = rect->gameObject()->AddComponent<EventTrigger>();
    trigger->consumePointer = false;
    GameObject* screen = rect->gameObject();
    trigger->onPointerDown.AddListener([screen](PointerEventData&) { screen->SetActive(false); });
    auto* probe = GameObject::Create("probe")->AddComponent<InputProbe>();
    Step();
    const Vector2 at = CenterOf(rect);
    Press(at);
    EXPECT_FALSE(screen->activeSelf());
    MoveTo(at + Vector2{60, 0});
    MoveTo(at + Vector2{120, 0});
    Release();
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->helds, 3);
    EXPECT_EQ(probe->ups, 1);
}

TEST_F(PointerRoutingTest, TopMostElementWinsInDrawOrderAcrossCanvases) {
    Canvas* overlay = MakeCanvas("Overlay");
    overlay->sortingOrder = 5;
    RectTransform* cover = MakeRect("Cover", overlay->transform(), {600, 400}, {0, -600});
    cover->gameObject()->AddComponent<Image>();
    auto* coverButton = cover->gameObject()->AddComponent<Button>();
    int coverClicks = 0;
    coverButton->onClick.AddListener([&] { ++coverClicks; });
    Step();
    Tap(OnButton());
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(clicks, 0);
    overlay->sortingOrder = -5;  // now below the first canvas
    Step();
    Tap(OnButton());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(coverClicks, 1);
}

TEST_F(PointerRoutingTest, AButtonScaledToNothingTakesNoPress) {
    // Settings drawers start at scale 0 and are scaled in by a tween.
    buttonRect->transform()->SetLocalScale({0, 0, 0});
    Step();
    Tap(OnWorld());
    Tap(CenterOf(buttonRect));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(journal->events.size(), 6u);  // both taps went to the world
    buttonRect->transform()->SetLocalScale({1, 1, 1});
    Step();
    Tap(OnButton());
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, ReleasingAwayFromTheButtonGivesNoClick) {
    Press(OnButton());
    MoveTo(OnWorld());
    Release();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(journal->events.empty());
}

TEST_F(PointerRoutingTest, DraggingAListFromOneOfItsButtonsScrollsInsteadOfClicking) {
    RectTransform* view = MakeRect("View", canvas->transform(), {600, 600}, {0, 300});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content =
        MakeRect("Content", view->transform(), {600, 2000}, {0, 0}, {0.5f, 1}, {0.5f, 1});
    content->pivot = {0.5f, 1};
    content->SetAnchoredPosition({0, 0});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    RectTransform* item =
        MakeRect("Item", content->transform(), {500, 150}, {0, -100}, {0.5f, 1}, {0.5f, 1});
    item->gameObject()->AddComponent<Image>();
    auto* itemButton = item->gameObject()->AddComponent<Button>();
    int itemClicks = 0;
    itemButton->onClick.AddListener([&] { ++itemClicks; });
    auto* up = item->gameObject()->AddComponent<UpProbe>();
    Step();
    const Vector2 start = CenterOf(item);
    Press(start);
    MoveTo(start + Vector2{0, 20});
    MoveTo(start + Vector2{0, 60});
    EXPECT_TRUE(scroll->isDragging());
    // The drag counts from where it began (past the threshold): 40 pixels, 80 canvas units.
    EXPECT_NEAR(content->anchoredPosition().y, 80, 1e-2f);
    // The button let go as the list took the drag, and hears nothing more.
    EXPECT_EQ(up->ups, 1);
    EXPECT_TRUE(up->whileDragging);
    Release();
    EXPECT_EQ(itemClicks, 0);
    EXPECT_EQ(up->ups, 1);
    EXPECT_GT(content->anchoredPosition().y, 80);  // let go while moving: it glides on
    // The item now pokes out of the top of the view: that part is clipped and not hit.
    scroll->StopMovement();
    Step();
    EXPECT_EQ(ui->RaycastInterface({270, 770}), item->gameObject());
    EXPECT_EQ(ui->RaycastInterface({270, 805}), nullptr);
}

TEST_F(PointerRoutingTest, AnEventTriggerOnAWorldObjectHearsTheWholePress) {
    auto* trigger = world3d->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->onPointerDown.AddListener([&](PointerEventData&) { seen.push_back("down"); });
    trigger->onPointerUp.AddListener([&](PointerEventData&) { seen.push_back("up"); });
    trigger->onDrag.AddListener([&](PointerEventData&) {
        if (seen.back() != "drag") seen.push_back("drag");
    });
    trigger->onEndDrag.AddListener([&](PointerEventData&) { seen.push_back("end"); });
    auto* probe = GameObject::Create("probe")->AddComponent<InputProbe>();
    Press(OnWorld());
    MoveTo(OnWorld() + Vector2{0, 80});
    Release();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "drag", "up", "end"}));
    // Presses on the world stay the game's: the map scrolls with Input while its buttons
    // hear their events.
    EXPECT_EQ(probe->downs, 1);
}

TEST_F(UiTest, ByDefaultTheMainCameraAndPhysicsFindTheWorldObject) {
    // No hooks replaced: a ray from the main camera through the pointer, against colliders.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    GameObject* box = GameObject::Create("StageButton");
    box->AddComponent<BoxCollider>();
    auto* trigger = box->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->onPointerUp.AddListener([&](PointerEventData& e) {
        seen.push_back("up");
        EXPECT_NEAR(e.worldPosition.z, -0.5f, 1e-3f);  // the box's front face
    });
    Step();
    Tap({270, 480});  // the middle of the window: on the box
    Tap({10, 10});    // the corner: nothing there
    EXPECT_EQ(seen, (std::vector<std::string>{"up"}));
}

}  // namespace
}  // namespace bh::test
