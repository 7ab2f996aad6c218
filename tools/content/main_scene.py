"""The main scene ("MainScene"): the main menu over the stage map. A top bar with the star
summary and the gem balance, the settings button with its folding vibration switch and
consent button, the shop button and its panel, the developer button and its panel, the black
screen shown while a picked stage loads, the looks the map's buttons take (cleared, locked,
current, from the map) and the text controller."""
from . import style
from .common import caption_rim, hexc, obj, put
from .dev_panel import PANEL as DEV_PANEL, dev_panel
from .scene import fade_in, fade_out, hud_label, image, rect, save_notice, stretch, with_comps
from .shop import shop_panel
from .sound_switches import menu_switches, switches_component
from .stage_map import MAP_MENU_FIELDS, stage_map

MENU = "MainMenu"
CANVAS = "Menu"
SPRITES = "Sprites/"
BAR = (0.1, 0.16, 0.42, 0.85)


def _call(method):
    return {"target": MENU, "type": "MainMenuManager", "method": method}


def _round_button(name, anchor, pos, size, sprite, method, active=None, s=None):
    """A picture button: the whole round face takes the press."""
    return style.round_button(name, SPRITES + sprite, anchor, pos, size, _call(method),
                              active=active, s=s)


def _caption_button(name, text, anchor, pos, size, method, color, field, active=None, s=None,
                    icon=None):
    """A button in the interface's one style (tools/content/style.py); `field`: the record
    field its caption shows."""
    o = style.pill(name, text, anchor, pos, size, _call(method), colour=color, icon=icon,
                   active=active, field=field)
    if s is not None:
        o["s"] = s
    return o


def _top_bar():
    top = [0.5, 1]
    return [
        # The bars take the presses that land on them: a map button under a bar is not
        # pressed through it.
        image("TopBar", top, [0, -115], [1080, 230], color=BAR, raycast=True),
        # The star summary: a star, the count of stars over stars possible, the percentage.
        obj("Stars", comps=[rect([0, 1], [250, -115], [440, 170])], children=[
            image("Back", [0.5, 0.5], [0, 0], [440, 150], sprite=SPRITES + "Shop/TabOff",
                  color=(0.55, 0.62, 1, 1)),
            image("Icon", [0, 0.5], [70, 0], [120, 120], sprite=SPRITES + "Star"),
            hud_label("Count", "(0/0)", [0, 0.5], [250, 28], [250, 76], font=56, counter=True,
                      fit=True),
            hud_label("Percent", "0%", [0, 0.5], [250, -34], [250, 60], font=46, counter=True,
                      color=hexc("#FFE066")),
        ]),
        obj("GemCounter", comps=[rect([1, 1], [-220, -115], [360, 150])], children=[
            image("Back", [0.5, 0.5], [0, 0], [360, 150], sprite=SPRITES + "Shop/TabOff",
                  color=(0.55, 0.62, 1, 1)),
            image("Icon", [0, 0.5], [75, 0], [110, 110], sprite=SPRITES + "Gem"),
            hud_label("Amount", "0", [0, 0.5], [225, 0], [200, 100], font=64, counter=True,
                      fit=True, align=3),
        ]),
    ]


def _settings():
    """The settings button under the bar; the switch and the consent button fold out under
    it, both starting at scale 0 (a folded control takes no press)."""
    base = CANVAS + "/Settings/"
    return obj("Settings", comps=[rect([0, 1], [110, -330], [180, 180]),
                                  switches_component(base + "Vibrate", "Localization")],
               children=[
        _round_button("Button", [0.5, 0.5], [0, 0], [170, 170], "Gear", "onSettingClick"),
        obj("Vibrate", s=0, comps=[
            rect([0.5, 0.5], [130, -180], [420, 130]),
            {"type": "Image", "color": [1, 1, 1, 1], "sprite": style.PILL,
             "raycastTarget": True},
            dict({"type": "Toggle", "isOn": True, "graphic": base + "Vibrate/Box/Check",
                  "onValueChanged": [_call("onVibrateToggle")]}, **style.PRESS)],
            children=[
                image("Box", [0, 0.5], [75, 0], [90, 90], color=hexc("#2A6FE0"), children=[
                    image("Check", [0.5, 0.5], [0, 0], [76, 76], sprite=SPRITES + "Check")]),
                hud_label("Label", "VIBRATE", [0.5, 0.5], [50, 2], [270, 90], font=52,
                          color=hexc("#1B2A4A"), outline=0, fit=True)]
            + menu_switches(CANVAS + "/Settings", base + "Vibrate", -150, SPRITES,
                            hexc("#2A6FE0"), hexc("#1B2A4A"))),
        # Under the three switches.
        _caption_button("Privacy", "PRIVACY", [0.5, 0.5], [130, -630], [420, 130],
                        "PrivateOnClick", hexc("#5D647D"), "PrivacyString", s=0),
    ])


def _black_screen():
    # Shown by GameStart while the picked stage loads; the text controller writes the
    # loading text of the player's language into it.
    return with_comps(image("BlackScreen", [0.5, 0.5], [0, 0], [4000, 4000], color=(0, 0, 0, 1),
                 raycast=True, active=False, children=[
                     hud_label("Loading", "LOADING…", [0.5, 0.5], [0, 0], [900, 140],
                               font=72, fit=True)]), {"type": "CanvasGroup"}, fade_out())


def _menu_canvas():
    children = _top_bar() + [
        _settings(),
        # The shop: big and within the thumb's reach, on a bar of its own so that it never
        # hides a stage button of the map winding under it.
        image("BottomBar", [0.5, 0], [0, 115], [1080, 230], color=BAR, raycast=True),
        _caption_button("SkinButton", "SKINS", [0.5, 0], [0, 115], [560, 170], "OnSkinClick",
                        hexc("#FF8A2A"), "SkinString", icon="Sprites/Shop/Ball_2"),
        # Opens the developer panel.
        with_comps(_caption_button("DevButton", "DEV", [1, 1], [-110, -320], [160, 100],
                                   "OpenDevPanel", hexc("#5D647D"), "DevString"),
                   {"type": "DeveloperOnly"}),
        shop_panel(CANVAS + "/ShopPanel", texts="Localization"),
        # Under the top bar, over the map, between the settings and developer buttons.
        save_notice(CANVAS + "/", -300, width=620, height=120),
        _black_screen(),
        fade_in(),
    ]
    return obj(CANVAS, comps=[{"type": "Canvas", "renderMode": 0, "sortingOrder": 0,
                               "renderCamera": "UICamera"}], children=children)


def write_main_scene():
    menu_fields = {
        "type": "MainMenuManager",
        # The menu and the map follow the saved progress.
        "isDebug": False,
        "StageNum": 1,
        "vibrateObject": CANVAS + "/Settings/Vibrate",
        "vibrate": CANVAS + "/Settings/Vibrate",
        "privateBTN": CANVAS + "/Settings/Privacy",
        "localizationController": "Localization",
        "starCountLabel": CANVAS + "/Stars/Count",
        "percentLabel": CANVAS + "/Stars/Percent",
        "BlackScreenObject": CANVAS + "/BlackScreen",
        "gemLabel": CANVAS + "/GemCounter/Amount",
        "ShopPanelObject": CANVAS + "/ShopPanel",
        "SkinBTNObject": CANVAS + "/SkinButton",
        "GemLabelObject": CANVAS + "/GemCounter",
        "m_DevPanelObject": DEV_PANEL,
    }
    # The map's button looks (cleared, locked, current) and its full star.
    menu_fields.update(MAP_MENU_FIELDS)
    texts_fields = {"type": "LocalizationController",
                    "LoadingText": CANVAS + "/BlackScreen/Loading"}
    objects = [
        obj("RenderSettings", comps=[{"type": "SceneRenderSettings",
                                      "ambientLight": [0.6, 0.6, 0.65, 1]}]),
        # The stage map: its patterns of buttons, the stage line, the sea, camera and light.
    ] + stage_map() + [
        obj("UICamera", comps=[{"type": "Camera", "clearFlags": "Nothing", "depth": 1,
                                "cullingMask": 0}]),
        # Before the controllers that read its record: behaviours start in scene order.
        obj("Localization", comps=[texts_fields]),
        obj(MENU, comps=[menu_fields]),
        _menu_canvas(),
        dev_panel(),
    ]
    put("Scenes/MainScene", {"objects": objects})
