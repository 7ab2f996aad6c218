"""The developer panel, one copy in each of the two scenes. It stays hidden until a developer
button opens it. Its controls are plain widgets on child objects, bound to the panel's
handlers; in a window the developer overlay draws them (they sit under no canvas, so the
game's interface never draws them as well)."""
from .common import obj

PANEL = "DevPanel"
# Field-of-view range of the slider, degrees: from a tele close-up to a fish-eye.
FOV_RANGE = (10, 120)

_TOGGLES = [
    # (field, object, handler)
    ("playerHideToggle", "PlayerHide", "OnPlayerHideChange"),
    ("thumbHideToggle", "ThumbHide", "OnThymbHideChange"),
    ("UIHideToggle", "UIHide", "OnUIHideChange"),
    ("CameraSettingToggle", "CameraSetting", "OnCameraPositionChange"),
    ("FPSToggle", "FPS", "OnFPSHideChange"),
    ("bgColorChangeToggle", "BGColor", "OnBackgroundColorChange"),
    ("flColorChangeToggle", "FloorColor", "OnFloorColorChange"),
]

_FIELDS = [
    ("pos_XField", "PosX", "OnPosXChange"),
    ("pos_YField", "PosY", "OnPosYChange"),
    ("pos_ZField", "PosZ", "OnPosZChange"),
    ("rot_XField", "RotX", "OnRotXChange"),
    ("rot_YField", "RotY", "OnRotYChange"),
    ("rot_ZField", "RotZ", "OnRotZChange"),
]


def _call(method):
    return [{"target": PANEL, "type": "DevelopPanel", "method": method}]


def dev_panel():
    fields = {"type": "DevelopPanel", "StageNum": 1, "pickerstate": 0,
              "m_stageNum": PANEL + "/StageNum", "m_ColorPicker": PANEL + "/ColorPicker",
              "BackgroundImage": PANEL + "/BackgroundImage",
              "FloorImage": PANEL + "/FloorImage", "fovValueLabel": PANEL + "/FovLabel",
              "fovslider": PANEL + "/FovSlider", "currentABTest": PANEL + "/ABTest"}
    children = [obj("StageNum", comps=[{"type": "Text", "text": "1"}])]
    for field, name, method in _TOGGLES:
        fields[field] = PANEL + "/" + name
        children.append(obj(name, comps=[{"type": "Toggle", "isOn": False,
                                          "onValueChanged": _call(method)}]))
    for field, name, method in _FIELDS:
        fields[field] = PANEL + "/" + name
        children.append(obj(name, comps=[{"type": "InputField", "text": "",
                                          "onValueChanged": _call(method)}]))
    children += [
        obj("BackgroundImage", comps=[{"type": "Image", "color": [1, 1, 1, 1]}]),
        obj("FloorImage", comps=[{"type": "Image", "color": [1, 1, 1, 1]}]),
        # Shown while a swatch is being picked; closed through the panel.
        obj("ColorPicker", active=False,
            comps=[{"type": "ColorPicker", "title": "Override colour"}]),
        obj("FovLabel", comps=[{"type": "Text", "text": "FOV : "}]),
        obj("FovSlider", comps=[{"type": "Slider", "minValue": FOV_RANGE[0],
                                 "maxValue": FOV_RANGE[1], "onValueChanged": _call("OnFovChange")}]),
        obj("ABTest", comps=[{"type": "Text", "text": ""}]),
    ]
    return obj(PANEL, active=False, comps=[fields], children=children)
