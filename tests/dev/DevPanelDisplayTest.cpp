// The panel's display, colour and camera controls, in the committed scenes: opening shows
// what is stored, each control stores its key through its scene binding and changes the
// running stage when there is one, and typed text that is not a number changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "dev/DevPanelFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/SaveKeys.h"
#include "game/dev/DevelopPanel.h"
#include "game/menu/MainMenuManager.h"
#include "game/play/GameManager.h"

namespace dev_test {
namespace {

// Reaches the camera through the object the panel's camera fields move, not through
// Camera::main(). The game manager must be loaded, as nothing here checks for null.
bh::Camera* RigCamera(GameManager* gm) {
    return gm->MainMoveObject->GetComponentInChildren<bh::Camera>(true);
}

TEST_F(DevPanelTest, OpensFromTheHudAndSwitchesTheDisplayModeOn) {
    GameManager* gm = LoadGame();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->m_DevPanelObject, nullptr);
    // The panel is already part of the scene but inactive, and the display mode stays off until
    // the button is pressed.
    EXPECT_FALSE(gm->m_DevPanelObject->gameObject()->activeSelf());
    EXPECT_FALSE(gm->IsCM);
    DevelopPanel* panel = OpenFrom("HUD/DevButton");
    // OpenFrom looks the panel up by name, so this ties what it found to the one the game manager
    // refers to.
    ASSERT_EQ(panel, gm->m_DevPanelObject.get());
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(gm->IsCM);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::CM), 1);
    // Opening writes nothing but "CM": the controls only show the camera as it is.
    EXPECT_FALSE(bh::PlayerPrefs::HasKey(SaveKeys::CMFov));
    EXPECT_FALSE(bh::PlayerPrefs::HasKey(SaveKeys::PosX));
    const bh::Camera* cam = bh::Camera::main();
    ASSERT_NE(cam, nullptr);
    // The controls are filled from the live camera, whose field of view in the committed game
    // scene is 32.
    EXPECT_FLOAT_EQ(panel->fovslider->value(), cam->fieldOfView);
    EXPECT_EQ(panel->fovValueLabel->text, "FOV : 32");
    // Compared as numbers, so the format of the text is free, but it must keep enough digits to
    // read back as practically the same float.
    EXPECT_FLOAT_EQ(std::stof(panel->pos_YField->text()), cam->transform()->position().y);
    EXPECT_FLOAT_EQ(std::stof(panel->rot_XField->text()), cam->transform()->eulerAngles().x);
    // Camera override off: its controls are locked.
    EXPECT_FALSE(panel->fovslider->interactable);
    EXPECT_FALSE(panel->pos_XField->interactable);
    // Goes through the toggle's scene binding, which has to store the key and unlock the controls.
    panel->CameraSettingToggle->SetIsOn(true);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::CameraPosChange), 1);
    EXPECT_TRUE(panel->fovslider->interactable);
    EXPECT_TRUE(panel->rot_ZField->interactable);
    panel->BackButton();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(DevPanelTest, OpensFromTheMenu) {
    MainMenuManager* menu = LoadMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->m_DevPanelObject, nullptr);
    EXPECT_FALSE(menu->m_DevPanelObject->gameObject()->activeSelf());
    DevelopPanel* panel = OpenFrom("Menu/DevButton");
    ASSERT_EQ(panel, menu->m_DevPanelObject.get());
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::CM), 1);
    // The fixture gives this name to the fake publisher in SetUp, so the label shows what the
    // service reports.
    EXPECT_EQ(panel->currentABTest->text, "cohort-B");
}

// The settings are stored before the scene loads, so the panel has to read them when it opens.
TEST_F(DevPanelTest, OpeningShowsTheStoredSettings) {
    bh::PlayerPrefs::SetInt(SaveKeys::PlayerShow, 1);
    bh::PlayerPrefs::SetInt(SaveKeys::FPSShow, 1);
    bh::PlayerPrefs::SetInt(SaveKeys::CameraPosChange, 1);
    bh::PlayerPrefs::SetInt(SaveKeys::BGColor, 1);
    bh::PlayerPrefs::SetString(SaveKeys::HexBGColor, "00FF00");
    bh::PlayerPrefs::SetInt(SaveKeys::FloorColor, 1);
    bh::PlayerPrefs::SetString(SaveKeys::HexFLColor, "not a colour");
    ASSERT_NE(LoadMenu(), nullptr);
    DevelopPanel* panel = OpenFrom("Menu/DevButton");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->playerHideToggle->isOn());
    // No value was stored for these two, and a missing key reads as off.
    EXPECT_FALSE(panel->thumbHideToggle->isOn());
    EXPECT_FALSE(panel->UIHideToggle->isOn());
    EXPECT_TRUE(panel->FPSToggle->isOn());
    EXPECT_TRUE(panel->CameraSettingToggle->isOn());
    // The stored override unlocks the camera controls without a touch on the toggle.
    EXPECT_TRUE(panel->fovslider->interactable);
    EXPECT_EQ(panel->BackgroundImage->color, bh::Color(0, 1, 0, 1));
    // The stored text is no colour, so the swatch falls back to white even though its override is
    // on.
    EXPECT_EQ(panel->FloorImage->color, bh::Color::white());
}

TEST_F(DevPanelTest, DisplayTogglesStoreAndChangeTheStage) {
    GameManager* gm = LoadGame();
    ASSERT_NE(gm, nullptr);
    DevelopPanel* panel = OpenFrom("HUD/DevButton");
    ASSERT_NE(panel, nullptr);

    // Despite the toggle's name, on means shown: it stores 1 and the marker becomes active.
    panel->playerHideToggle->SetIsOn(true);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::PlayerShow), 1);
    EXPECT_TRUE(gm->playerMarker->activeSelf());
    panel->thumbHideToggle->SetIsOn(true);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::ThumbShow), 1);
    EXPECT_TRUE(gm->IsThumb);
    // The other way round from the player toggle: on stores 1 and turns the UI camera off.
    panel->UIHideToggle->SetIsOn(true);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::UIShow), 1);
    EXPECT_FALSE(gm->UICamera->enabled());
    panel->FPSToggle->SetIsOn(true);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::FPSShow), 1);
    EXPECT_TRUE(gm->FPSObject->activeSelf());

    panel->UIHideToggle->SetIsOn(false);
    // Off is stored as 0 and the key is kept. The default of -1 tells a stored 0 from a missing
    // key.
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::UIShow, -1), 0);
    EXPECT_TRUE(gm->UICamera->enabled());
    panel->playerHideToggle->SetIsOn(false);
    EXPECT_FALSE(gm->playerMarker->activeSelf());
}

// Each camera field through its scene binding: a number moves one coordinate of the rig and
// is stored; anything else leaves both the save and the rig as they were.
TEST_F(DevPanelTest, CameraFieldsTakeNumbersAndIgnoreEverythingElse) {
    GameManager* gm = LoadGame();
    ASSERT_NE(gm, nullptr);
    DevelopPanel* panel = OpenFrom("HUD/DevButton");
    ASSERT_NE(panel, nullptr);
    // The camera fields are locked until the override is on.
    panel->CameraSettingToggle->SetIsOn(true);
    // Ties an input field to the key it stores, the coordinate it moves (0 is x, 1 is y, 2 is z)
    // and whether that is an angle or a position.
    struct Field {
        bh::InputField* field;
        const char* key;
        int axis;
        bool rotation;
    };
    const Field fields[] = {
        {panel->pos_XField.get(), SaveKeys::PosX, 0, false},
        {panel->pos_YField.get(), SaveKeys::PosY, 1, false},
        {panel->pos_ZField.get(), SaveKeys::PosZ, 2, false},
        {panel->rot_XField.get(), SaveKeys::RotX, 0, true},
        {panel->rot_YField.get(), SaveKeys::RotY, 1, true},
        {panel->rot_ZField.get(), SaveKeys::RotZ, 2, true},
    };
    // The value counts only when number is true; the refused texts carry a 0 that is not read.
    struct Typed {
        const char* text;
        bool number;
        float value;
    };
    // Spaces around the number, a leading plus and an exponent are accepted. Refused are trailing
    // letters, a second point or sign, nan and inf, a number too large for a float, digits of
    // another script and a decimal comma.
    const Typed texts[] = {
        {"12.5", true, 12.5f}, {"-3", true, -3.0f}, {" 7 ", true, 7.0f}, {"+4.25", true, 4.25f},
        {"1e1", true, 10.0f},  {"0", true, 0.0f},   {"", false, 0},      {"abc", false, 0},
        {"12abc", false, 0},   {"1.2.3", false, 0}, {"--1", false, 0},   {"nan", false, 0},
        {"inf", false, 0},     {"1e999", false, 0}, {"١٢", false, 0},    {"12,5", false, 0},
    };
    bh::Transform* rig = gm->MainMoveObject->transform();
    auto read = [&](bool rotation) { return rotation ? rig->eulerAngles() : rig->position(); };
    auto axis = [](const bh::Vector3& v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; };
    // The rig is not put back between cases. The last accepted text is "0", so each coordinate
    // ends at 0 before the next field is tried. The angles here stay far below 90 degrees; larger
    // ones may read back as a different but equal set of Euler angles and fail the comparison.
    for (const Field& f : fields) {
        ASSERT_NE(f.field, nullptr) << f.key;
        for (const Typed& t : texts) {
            // Without this, the number stored by the previous text would still be there and a
            // refused text would seem to have been saved.
            bh::PlayerPrefs::DeleteKey(f.key);
            // None of the cases uses this text, so the SetText below is a real change even for the
            // empty string. It is set without notifying, so the binding does not run for it.
            f.field->SetTextWithoutNotify("placeholder");
            // Read after the reset and just before the typing, so a difference can come only from
            // the text under test.
            const bh::Vector3 before = read(f.rotation);
            f.field->SetText(t.text);
            const bh::Vector3 after = read(f.rotation);
            const std::string what = std::string(f.key) + " <- \"" + t.text + "\"";
            // A refused text must leave no key at all, not a stored 0, and must leave the three
            // coordinates where they were.
            if (!t.number) {
                EXPECT_FALSE(bh::PlayerPrefs::HasKey(f.key)) << what;
                EXPECT_NEAR(after.x, before.x, 1e-3f) << what;
                EXPECT_NEAR(after.y, before.y, 1e-3f) << what;
                EXPECT_NEAR(after.z, before.z, 1e-3f) << what;
                continue;
            }
            // None of the texts gives -999, so a missing key cannot pass for a stored value.
            EXPECT_FLOAT_EQ(bh::PlayerPrefs::GetFloat(f.key, -999), t.value) << what;
            // Angles read back in [0, 360).
            float want = t.value;
            // A typed -3 is stored as -3 but read back from the rig as 357.
            if (f.rotation && want < 0) want += 360;
            EXPECT_NEAR(axis(after, f.axis), want, 1e-3f) << what;
            for (int other = 0; other < 3; ++other) {
                if (other == f.axis) continue;
                // If was is 0 and now reads 359.995, the difference is over 180, so 360 is taken
                // off and -0.005 is compared with 0. Without that step, a turn of almost nothing
                // would look like a full circle.
                float was = axis(before, other), now = axis(after, other);
                // An angle set to 0 or 360 may wrap: compare on the circle.
                if (f.rotation && std::abs(now - was) > 180) now += now < was ? 360 : -360;
                EXPECT_NEAR(now, was, 1e-2f) << what << " moved axis " << other;
            }
        }
    }
}

TEST_F(DevPanelTest, TheFovSliderSetsTheRigCameraAndIsStored) {
    GameManager* gm = LoadGame();
    ASSERT_NE(gm, nullptr);
    DevelopPanel* panel = OpenFrom("HUD/DevButton");
    ASSERT_NE(panel, nullptr);
    // The camera override is still off here: it locks the slider for the user, while a value set
    // from code goes through and must reach the rig's camera, the label and the save.
    panel->fovslider->SetValue(55);
    EXPECT_FLOAT_EQ(RigCamera(gm)->fieldOfView, 55);
    EXPECT_EQ(panel->fovValueLabel->text, "FOV : 55");
    EXPECT_FLOAT_EQ(bh::PlayerPrefs::GetFloat(SaveKeys::CMFov), 55);
}

TEST_F(DevPanelTest, TheFovSliderInTheMenuOnlyStores) {
    ASSERT_NE(LoadMenu(), nullptr);
    DevelopPanel* panel = OpenFrom("Menu/DevButton");
    ASSERT_NE(panel, nullptr);
    // Taken before the slider moves, since the menu's camera and the label must both stay as they
    // are while the value is stored for a later game scene.
    const float fov = bh::Camera::main()->fieldOfView;
    const std::string label = panel->fovValueLabel->text;
    panel->fovslider->SetValue(70);
    EXPECT_FLOAT_EQ(bh::Camera::main()->fieldOfView, fov);
    EXPECT_EQ(panel->fovValueLabel->text, label);
    EXPECT_FLOAT_EQ(bh::PlayerPrefs::GetFloat(SaveKeys::CMFov), 70);
}

TEST_F(DevPanelTest, PickingWithTheOverrideOffChangesOnlyTheSwatch) {
    GameManager* gm = LoadGame();
    ASSERT_NE(gm, nullptr);
    DevelopPanel* panel = OpenFrom("HUD/DevButton");
    ASSERT_NE(panel, nullptr);
    // Kept to show that the pick does not reach the camera while the background override is off.
    const bh::Color background = bh::Camera::main()->backgroundColor;
    // Opens the picker and records which swatch it is for. The close handler depends on that state
    // to know where the colour goes, then sets it back to None.
    panel->OnBackgroundImage();
    EXPECT_EQ(panel->pickerstate, DevelopPanel::ColorPickerOpen::Background);
    EXPECT_TRUE(panel->m_ColorPicker->gameObject()->activeSelf());
    ASSERT_TRUE(panel->m_ColorPicker->SetHexText("FF0000"));
    panel->OnColorPickerCloseBTN();
    EXPECT_EQ(panel->BackgroundImage->color, bh::Color::red());
    EXPECT_EQ(bh::Camera::main()->backgroundColor, background);
    // With the override off, nothing is stored either, so the picked colour lives in the swatch
    // alone.
    EXPECT_FALSE(bh::PlayerPrefs::HasKey(SaveKeys::HexBGColor));
    EXPECT_FALSE(panel->m_ColorPicker->gameObject()->activeSelf());
    EXPECT_EQ(panel->pickerstate, DevelopPanel::ColorPickerOpen::None);
    // A code that is not a colour leaves the picker's colour as it was.
    panel->OnFloorImage();
    // Both swatches share one picker, which still holds the red of the first pick. The refused
    // text does not change it, so closing paints the floor swatch red as well.
    EXPECT_FALSE(panel->m_ColorPicker->SetHexText("purple"));
    panel->OnColorPickerCloseBTN();
    EXPECT_EQ(panel->FloorImage->color, bh::Color::red());
    EXPECT_FALSE(bh::PlayerPrefs::HasKey(SaveKeys::HexFLColor));
}

// With the overrides on, the picked colours show at once, are stored, and the next game
// scene of the run puts them back.
TEST_F(DevPanelTest, PickedOverrideColoursApplyNowAndInTheNextStage) {
    GameManager* gm = LoadGame();
    ASSERT_NE(gm, nullptr);
    DevelopPanel* panel = OpenFrom("HUD/DevButton");
    ASSERT_NE(panel, nullptr);
    // The overrides go on before picking, because closing the picker applies and stores a colour
    // only while its override is on.
    panel->bgColorChangeToggle->SetIsOn(true);
    panel->flColorChangeToggle->SetIsOn(true);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::BGColor), 1);
    EXPECT_EQ(bh::PlayerPrefs::GetInt(SaveKeys::FloorColor), 1);
    const bh::Color magenta(1, 0, 1, 1);
    panel->OnBackgroundImage();
    // A leading # is accepted but not stored: the save holds FF00FF.
    ASSERT_TRUE(panel->m_ColorPicker->SetHexText("#FF00FF"));
    panel->OnColorPickerCloseBTN();
    EXPECT_EQ(bh::Camera::main()->backgroundColor, magenta);
    EXPECT_EQ(bh::PlayerPrefs::GetString(SaveKeys::HexBGColor), "FF00FF");
    panel->OnFloorImage();
    ASSERT_TRUE(panel->m_ColorPicker->SetHexText("0000FF"));
    panel->OnColorPickerCloseBTN();
    EXPECT_EQ(bh::PlayerPrefs::GetString(SaveKeys::HexFLColor), "0000FF");
    // Checks the way back as well: the stored text must turn into the picked colour again.
    EXPECT_EQ(DevelopPanel::UpdateColor(bh::PlayerPrefs::GetString(SaveKeys::HexFLColor)),
              bh::Color::blue());

    // Loading again replaces the scene, so gm is fetched anew and the old panel pointer must not
    // be used from here on.
    gm = LoadGame();
    ASSERT_NE(gm, nullptr);
    // The display mode comes back from the stored CM key, with no press of the button in this
    // scene.
    EXPECT_TRUE(gm->IsCM);
    EXPECT_EQ(bh::Camera::main()->backgroundColor, magenta);
}

}  // namespace
}  // namespace dev_test
