#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiMethods.h"

namespace bh::test {
namespace {

class ControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, ToggleReportsEveryRealChangeFromTapsAndFromCode) {
    RectTransform* rt = MakeRect("Vibrate", canvas->transform(), {200, 100});
    rt->gameObject()->AddComponent<Image>();
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    RectTransform* check = MakeRect("Check", rt->transform(), {80, 80});
    toggle->graphic = check->gameObject()->AddComponent<Image>();
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    Step();
    ASSERT_TRUE(toggle->isOn());
    Tap(CenterOf(rt));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(check->gameObject()->GetComponent<Image>()->fade(), 0.0f);
    toggle->SetIsOn(false);  // no change, no event
    toggle->SetIsOn(true);   // from code: reported like a tap
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(ControlsTest, AToggleGroupKeepsExactlyOneOn) {
    auto* groupObj = MakeRect("Tabs", canvas->transform(), {1080, 200});
    auto* group = groupObj->gameObject()->AddComponent<ToggleGroup>();
    Toggle* tabs[2];
    RectTransform* rects[2];
    std::vector<std::string> seen;
    for (int i = 0; i < 2; ++i) {
        rects[i] = MakeRect(i == 0 ? "Balls" : "Backgrounds", groupObj->transform(), {400, 150},
                            {i == 0 ? -250.0f : 250.0f, 0});
        rects[i]->gameObject()->AddComponent<Image>();
        tabs[i] = rects[i]->gameObject()->AddComponent<Toggle>();
        tabs[i]->group = group;
        tabs[i]->SetIsOnWithoutNotify(i == 0);
        tabs[i]->onValueChanged.AddListener(
            [&seen, i](bool on) { seen.push_back(std::to_string(i) + (on ? "on" : "off")); });
    }
    // Registered after their state was set: register again as a scene load would.
    for (Toggle* t : tabs) {
        t->SetEnabled(false);
        t->SetEnabled(true);
    }
    Step();
    Tap(CenterOf(rects[1]));
    EXPECT_EQ(seen, (std::vector<std::string>{"0off", "1on"}));
    Tap(CenterOf(rects[1]));  // the one that is on cannot be switched off by a tap
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
}

TEST_F(ControlsTest, SliderClampsRoundsAndMovesItsFill) {
    RectTransform* rt = MakeRect("Fov", canvas->transform(), {800, 60});
    rt->gameObject()->AddComponent<Image>();  // the track, which takes the pointer
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    RectTransform* area = MakeRect("Fill Area", rt->transform(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
    RectTransform* fill = MakeRect("Fill", area->transform(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
    fill->gameObject()->AddComponent<Image>();
    slider->fillRect = fill;
    slider->minValue = 20;
    slider->maxValue = 100;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->SetValue(60);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
    slider->SetValue(500);
    EXPECT_FLOAT_EQ(slider->value(), 100);
    slider->SetValue(100);  // unchanged: quiet
    slider->wholeNumbers = true;
    slider->SetValue(33.4f);
    EXPECT_EQ(seen, (std::vector<float>{60, 100, 33}));
    // A press at three quarters of the way along sets the value there at once, a drag
    // follows the finger.
    Step();
    const Vector2 c = CenterOf(rt);
    Press({c.x + 100, c.y});  // 800 units wide = 400 pixels; +100 px is 75 %
    EXPECT_FLOAT_EQ(slider->value(), 80);
    MoveTo({c.x - 200, c.y});
    EXPECT_FLOAT_EQ(slider->value(), 20);
    Release();
    slider->interactable = false;
    Step();
    Tap({c.x + 200, c.y});
    EXPECT_FLOAT_EQ(slider->value(), 20);
}

struct TypingCase {
    InputField::ContentType type;
    const char* typed;
    const char* result;
};

TEST_F(ControlsTest, InputFieldFiltersTypedTextByContentType) {
    const TypingCase cases[] = {
        {InputField::ContentType::DecimalNumber, "-12.5", "-12.5"},
        {InputField::ContentType::DecimalNumber, "1-2.3.4", "12.34"},
        {InputField::ContentType::DecimalNumber, "3,75", "3.75"},
        {InputField::ContentType::DecimalNumber, "abc", ""},
        {InputField::ContentType::IntegerNumber, "-4.2", "-42"},
        {InputField::ContentType::Pin, "-12ab3", "123"},
        {InputField::ContentType::Alphanumeric, "a b_c9é", "abc9"},
        {InputField::ContentType::Standard, "Héllo ✓ 日本", "Héllo ✓ 日本"},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.typed);
        GameObject* go = GameObject::Create("Field", canvas->transform());
        go->AddComponent<RectTransform>();
        auto* field = go->AddComponent<InputField>();
        field->contentType = c.type;
        field->ActivateInputField();
        input->OnText(c.typed);
        Step();
        EXPECT_EQ(field->text(), c.result);
        Object::Destroy(go);
        Step();
    }
}

TEST_F(ControlsTest, InputFieldEditsWithTheKeyboardAndEndsOnReturnOrFocusLoss) {
    RectTransform* rt = MakeRect("PosX", canvas->transform(), {400, 100}, {0, 200});
    rt->gameObject()->AddComponent<Image>();
    auto* field = rt->gameObject()->AddComponent<InputField>();
    field->contentType = InputField::ContentType::DecimalNumber;
    field->characterLimit = 6;
    RectTransform* label = MakeRect("Text", rt->transform(), {380, 90});
    field->textComponent = label->gameObject()->AddComponent<Text>();
    RectTransform* hint = MakeRect("Placeholder", rt->transform(), {380, 90});
    field->placeholder = hint->gameObject()->AddComponent<Text>();
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](std::string s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](std::string s) { ends.push_back(s); });
    Step();

    Tap(CenterOf(rt));
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(ui->wantsTextInput());
    input->OnText("12");
    Step();
    input->OnText("34567");  // past the limit of six characters
    Step();
    EXPECT_EQ(field->text(), "123456");
    EXPECT_EQ(label->gameObject()->GetComponent<Text>()->text, "123456");
    EXPECT_EQ(hint->gameObject()->GetComponent<Text>()->fade(), 0.0f);
    input->OnBackspace();
    Step();
    input->OnReturn();
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(changes, (std::vector<std::string>{"12", "123456", "12345"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"12345"}));

    // Focus again, type, then tap elsewhere: the edit ends there too.
    Tap(CenterOf(rt));
    input->OnText(".5");
    Step();
    Tap({10, 10});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.back(), "12345.");  // the sixth character; ".5" was cut at the limit
    // Text set from code is filtered and reported like typing.
    field->SetText("7,25x");
    EXPECT_EQ(field->text(), "7.25");
    EXPECT_EQ(changes.back(), "7.25");
}

// A stand-in for a game controller whose methods scene files bind to controls.
class Handlers : public Behaviour {
    BH_TYPE(Handlers, Behaviour)
public:
    std::vector<std::string> calls;
    void OnSetting() { calls.push_back("setting"); }
    void OnVibrate(bool on) { calls.push_back(on ? "vibrate:on" : "vibrate:off"); }
    void OnBallButton(const std::string& index) { calls.push_back("ball:" + index); }
    void OnFov(float v) { calls.push_back("fov:" + std::to_string(static_cast<int>(v))); }
};

}  // namespace

BH_REFLECT(Handlers) {}

BH_UI_METHODS(Handlers) {
    m.Add("OnSetting", &Handlers::OnSetting);
    m.Add("OnVibrate", &Handlers::OnVibrate);
    m.Add("OnBallButton", &Handlers::OnBallButton);
    m.Add("OnFov", &Handlers::OnFov);
}

namespace {

TEST_F(ControlsTest, SceneBindingsCallMethodsByNameAndFollowClones) {
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Manager", "components": [{"type": "Handlers"}]},
      {"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Settings", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Button", "onClick": [{"target": "Manager", "method": "OnSetting"}]}]},
        {"name": "Ball2", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Button", "onClick": [
            {"target": "Manager", "type": "Handlers", "method": "OnBallButton", "argument": "2"}]}]},
        {"name": "Vibrate", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Toggle", "isOn": false,
           "onValueChanged": [{"target": "Manager", "method": "OnVibrate"}]}]},
        {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Button", "onClick": [
            {"target": "UI/Popup", "method": "SetActive", "argument": "false"}]}]},
        {"name": "Popup", "components": [{"type": "RectTransform"}]},
        {"name": "Fov", "components": [{"type": "RectTransform"}, {"type": "Slider",
           "minValue": 20, "maxValue": 100, "value": 60,
           "onValueChanged": [{"target": "Manager", "method": "OnFov"}]}]}]}]})");
    ObjectBuilder::BuildScene(scene, World::Get().activeScene(), "bindings.json");
    auto* handlers = GameObject::Find("Manager")->GetComponent<Handlers>();
    GameObject::Find("UI/Settings")->GetComponent<Button>()->Press();
    GameObject::Find("UI/Ball2")->GetComponent<Button>()->Press();
    auto* vibrate = GameObject::Find("UI/Vibrate")->GetComponent<Toggle>();
    EXPECT_FALSE(vibrate->isOn());
    vibrate->SetIsOn(true);
    auto* fov = GameObject::Find("UI/Fov")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(fov->value(), 60);
    fov->SetValue(75);
    EXPECT_EQ(handlers->calls,
              (std::vector<std::string>{"setting", "ball:2", "vibrate:on", "fov:75"}));
    // A button may show or hide an object directly.
    GameObject::Find("UI/Close")->GetComponent<Button>()->Press();
    EXPECT_FALSE(GameObject::Find("UI")->transform()->Find("Popup")->gameObject()->activeSelf());

    // A clone of the whole tree calls the clone's own manager; listeners added in code stay
    // with the original.
    int codeListener = 0;
    GameObject::Find("UI/Settings")->GetComponent<Button>()->onClick.AddListener([&] {
        ++codeListener;
    });
    GameObject* manager2 = Instantiate(GameObject::Find("Manager"));
    auto* button2 = Instantiate(GameObject::Find("UI/Settings")->GetComponent<Button>());
    button2->Press();
    EXPECT_EQ(codeListener, 0);
    // The button's target lies outside the cloned subtree, so it still calls the original.
    EXPECT_EQ(handlers->calls.back(), "setting");
    EXPECT_TRUE(manager2->GetComponent<Handlers>()->calls.empty());
}

TEST_F(ControlsTest, ABindingToAMissingMethodWarnsAndDoesNotStopTheOthers) {
    LogCapture log;
    GameObject* manager = GameObject::Create("Manager");
    auto* handlers = manager->AddComponent<Handlers>();
    auto* button =
        MakeRect("B", canvas->transform(), {10, 10})->gameObject()->AddComponent<Button>();
    UiBinding bad;
    bad.target = manager;
    bad.method = "NoSuchMethod";
    UiBinding good;
    good.target = manager;
    good.method = "OnSetting";
    button->onClick.bindings = {bad, good};
    button->Press();
    EXPECT_EQ(handlers->calls, (std::vector<std::string>{"setting"}));
    EXPECT_TRUE(log.Contains("NoSuchMethod"));
}

// The width in window pixels an element is drawn at (after the last layout).
float DrawnWidth(const RectTransform* rt) {
    const UiRect r = rt->rect();
    const Vector3 a = rt->layoutToPixels().MultiplyPoint({r.xMin(), r.center().y, 0});
    const Vector3 b = rt->layoutToPixels().MultiplyPoint({r.xMax(), r.center().y, 0});
    return b.x - a.x;
}

TEST_F(ControlsTest, APressedButtonShrinksWithItsLabelAndSpringsBackPastItsSize) {
    RectTransform* rt = MakeRect("Play", canvas->transform(), {400, 100});
    rt->gameObject()->AddComponent<Image>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->pressScale = 0.92f;
    RectTransform* label = MakeRect("Label", rt->transform(), {200, 50});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Step();
    const float rest = DrawnWidth(rt);
    const float restLabel = DrawnWidth(label);
    ASSERT_GT(rest, 0.0f);

    Press(CenterOf(rt));
    Step(4);  // past the 60 ms squeeze
    EXPECT_NEAR(DrawnWidth(rt), rest * 0.92f, rest * 0.002f);
    EXPECT_NEAR(DrawnWidth(label), restLabel * 0.92f, restLabel * 0.002f);
    EXPECT_EQ(rt->transform()->localScale(), Vector3(1, 1, 1)) << "drawing only";

    Release();
    EXPECT_EQ(clicks, 1);
    float widest = 0;
    for (int i = 0; i < 15; ++i) {  // 250 ms: the 150 ms spring and some
        widest = std::max(widest, DrawnWidth(rt));
        Step();
    }
    EXPECT_GT(widest, rest * 1.01f) << "a slight overshoot";
    EXPECT_LT(widest, rest * 1.05f);
    EXPECT_FLOAT_EQ(DrawnWidth(rt), rest);
}

TEST_F(ControlsTest, AButtonWithoutPressScaleKeepsItsSizeWhenPressed) {
    RectTransform* rt = MakeRect("Plain", canvas->transform(), {400, 100});
    rt->gameObject()->AddComponent<Image>();
    rt->gameObject()->AddComponent<Button>();
    Step();
    const float rest = DrawnWidth(rt);
    Press(CenterOf(rt));
    Step(4);
    EXPECT_FLOAT_EQ(DrawnWidth(rt), rest);
    Release();
}

}  // namespace
}  // namespace bh::test
