// The developer panel in a real window: its overlay window takes clicks and typing and hands
// them to the panel through its widgets, the same way a headless run drives them.
#include <SDL.h>

#include <memory>
#include <string>

#include "WindowFixture.h"
#include "engine/input/Input.h"
#include "engine/runtime/Driver.h"
#include "engine/services/FakePublisherSdk.h"
#include "engine/services/Services.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/DevOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/SaveKeys.h"
#include "game/dev/DevelopPanel.h"

namespace bh::test {
namespace {

class DevPanelOverlayTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        PlayerPrefs::Install(KeyValueStore::OpenInMemory());
        Services::SetPublisher(std::make_unique<FakePublisherSdk>());
    }
    void TearDown() override {
        WindowTest::TearDown();
        Services::Reset();
        PlayerPrefs::Install(nullptr);
    }

    template <typename T>
    static T* Widget(GameObject* panel, const char* name) {
        return GameObject::Create(name, panel->transform())->AddComponent<T>();
    }

    // The panel as the scenes have it, every control present, wired in code.
    DevelopPanel* MakePanel() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = {0.1f, 0.1f, 0.2f, 1};
        GameObject* go = GameObject::Create("DevPanel");
        go->SetActive(false);
        auto* p = go->AddComponent<DevelopPanel>();
        p->m_stageNum = Widget<Text>(go, "StageNum");
        p->currentABTest = Widget<Text>(go, "ABTest");
        for (Ref<Toggle>* t :
             {&p->playerHideToggle, &p->thumbHideToggle, &p->UIHideToggle, &p->CameraSettingToggle,
              &p->FPSToggle, &p->bgColorChangeToggle, &p->flColorChangeToggle})
            *t = Widget<Toggle>(go, "Toggle");
        p->CameraSettingToggle->onValueChanged.AddListener(
            [p](bool on) { p->OnCameraPositionChange(on); });
        p->BackgroundImage = Widget<bh::Image>(go, "Background");
        p->FloorImage = Widget<bh::Image>(go, "Floor");
        p->m_ColorPicker = Widget<ColorPicker>(go, "Picker");
        p->m_ColorPicker->gameObject()->SetActive(false);
        for (Ref<InputField>* f : {&p->pos_XField, &p->pos_YField, &p->pos_ZField, &p->rot_XField,
                                   &p->rot_YField, &p->rot_ZField})
            *f = Widget<InputField>(go, "Field");
        p->pos_XField->onValueChanged.AddListener([p](std::string t) { p->OnPosXChange(t); });
        p->fovValueLabel = Widget<Text>(go, "Fov");
        p->fovslider = Widget<Slider>(go, "FovSlider");
        p->fovslider->minValue = 10;
        p->fovslider->maxValue = 120;
        return p;
    }

    static void Push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // This ImGui reads a key's state once a frame: down and up go in on separate frames.
    void Key(Driver& driver, SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
            SDL_PushEvent(&e);
            driver.RunOneFrame(*world);
        }
    }
    static void Type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        SDL_PushEvent(&e);
    }
    // The overlay reads the pointer's position from the display itself, so the pointer is
    // moved there for real; the press and release go in as events.
    void Click(Driver& driver, int x, int y) {
        SDL_WarpMouseInWindow(SDL_GL_GetCurrentWindow(), x, y);
        driver.RunOneFrame(*world);
        driver.RunOneFrame(*world);
        Push(SDL_MOUSEBUTTONDOWN, x, y);
        driver.RunOneFrame(*world);
        Push(SDL_MOUSEBUTTONUP, x, y);
        driver.RunOneFrame(*world);
    }
    // A finger, as a phone's browser sends it: a position in fractions of the window.
    static void Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x / 540.0f;
        e.tfinger.y = y / 960.0f;
        SDL_PushEvent(&e);
    }
};

// A phone has no mouse: a tap on the overlay's window presses its button (even a tap that
// starts and ends within one frame), and the game never sees it; a finger elsewhere is the
// game's.
TEST_F(DevPanelOverlayTest, FingersTapTheOverlayAndTheGameKeepsTheRest) {
    DevelopPanel* panel = MakePanel();
    RunOptions o;
    o.windowWidth = 540;
    o.windowHeight = 960;
    std::unique_ptr<Driver> driver = CreateWindowDriver();
    std::string error;
    ASSERT_TRUE(driver && driver->Init(o, error)) << error;
    panel->gameObject()->SetActive(true);
    for (int i = 0; i < 3; ++i) driver->RunOneFrame(*world);
    ASSERT_EQ(panel->StageNum, 1);

    // "+10": down and up within one frame.
    Finger(SDL_FINGERDOWN, 195, 72);
    Finger(SDL_FINGERUP, 195, 72);
    driver->RunOneFrame(*world);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    driver->RunOneFrame(*world);
    driver->RunOneFrame(*world);
    EXPECT_EQ(panel->StageNum, 11);
    // Held over a frame, then lifted: "+10" again.
    Finger(SDL_FINGERDOWN, 195, 72);
    driver->RunOneFrame(*world);
    EXPECT_FALSE(Input::GetMouseButton(0));
    Finger(SDL_FINGERUP, 195, 72);
    driver->RunOneFrame(*world);
    driver->RunOneFrame(*world);
    EXPECT_EQ(panel->StageNum, 21);

    // Below the panel the finger steers the game, and the panel takes nothing.
    Finger(SDL_FINGERDOWN, 270, 900);
    driver->RunOneFrame(*world);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Finger(SDL_FINGERUP, 270, 900);
    driver->RunOneFrame(*world);
    driver->RunOneFrame(*world);
    EXPECT_EQ(panel->StageNum, 21);
    panel->BackButton();
}

TEST_F(DevPanelOverlayTest, TheOverlayWindowDrivesThePanel) {
    DevelopPanel* panel = MakePanel();
    RunOptions o;
    o.windowWidth = 540;
    o.windowHeight = 960;
    std::unique_ptr<Driver> driver = CreateWindowDriver();
    std::string error;
    ASSERT_TRUE(driver && driver->Init(o, error)) << error;
    const int panelsBefore = DevOverlay::panelCount();
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(DevOverlay::panelCount(), panelsBefore + 1);
    for (int i = 0; i < 3; ++i) driver->RunOneFrame(*world);
    ASSERT_EQ(panel->StageNum, 1);

    // "+10", right of the stage number on the second row (window points from the top-left).
    Click(*driver, 195, 72);
    EXPECT_EQ(panel->StageNum, 11);
    EXPECT_EQ(panel->m_stageNum->text, "11");

    // The camera override's checkbox unlocks the fields; "Pos X" then takes typing, handed
    // over when the edit ends with return.
    Click(*driver, 28, 286);
    ASSERT_TRUE(panel->CameraSettingToggle->isOn());
    EXPECT_TRUE(panel->pos_XField->interactable);
    Click(*driver, 60, 311);
    Type("12.5");
    driver->RunOneFrame(*world);
    // Typing alone hands nothing over yet.
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveKeys::PosX));
    Key(*driver, SDLK_RETURN);
    driver->RunOneFrame(*world);
    EXPECT_EQ(panel->pos_XField->text(), "12.5");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SaveKeys::PosX, -1), 12.5f);

    panel->BackButton();
    EXPECT_EQ(DevOverlay::panelCount(), panelsBefore);
}

}  // namespace
}  // namespace bh::test
