"""The game scene: camera rig, stage controller, pools, the HUD, its texts and the build
list."""
from .common import (DIGITS, GEM_PLUS_ONE_FIELD, GROUP_START_Z, PLUS_ONE_FIELD, WALL_LAYER, hexc,
                     mat_path, mesh, obj, particles, put, caption_rim, rim, text_look,
                     TITLE_RIM)
from .effects import (BOMB_HIT, BOOST_SMASH, GEM_PLUS_ONE_POPUP, JOIN_POP,
                      PLUS_ONE_POPUP)
from . import style
from .shop import SHOP_DATA, shop_panel
from .themes import THEMES
from .dev_panel import PANEL as DEV_PANEL, dev_panel
from .reward import PICTURE_X as REWARD_PICTURE_X, TOP_Y as REWARD_TOP_Y, reward_panel, reward_stage
from .sound_switches import hud_switches, switches_component

# The result screens, in canvas units from the middle (y up): the title, its stars, the
# screen's one big button low on the screen, the secondary one under it, the decline last.
RESULT_TITLE_Y = 400
RESULT_STARS_Y = 250
RESULT_PRIMARY_Y = -300
RESULT_SECONDARY_Y = -540
RESULT_DECLINE_Y = -720

SWIPE_PULSE = "Clips/HUD/SwipePulse"
FOG_START = 120
FOG_END = 300
# Shadows reach past the far end of what the camera shows of the track.
SHADOW_DISTANCE = 170


def rect(anchor, pos, size, pivot=None):
    c = {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor,
         "sizeDelta": size, "anchoredPosition": pos}
    if pivot is not None:
        c["pivot"] = pivot
    return c


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}


INK = (0.12, 0.12, 0.18, 1)


def label(name, text, anchor, pos, size, font=64, color=(1, 1, 1, 1), active=None, align=4,
          counter=False, fit=False, bold=False, outline=None, shadow=False, wrap=True,
          field=None, rim_color=None):
    """`fit`: the label shows a text of the language record, which may be twice as long as
    the English one; it shrinks (to half its size at most) rather than run out of its box.
    `wrap` False keeps it on one line (a title shrinks instead of wrapping into what is
    below it). `outline`: None for the rim its size wears, 0 for none. `field`: the record
    field the scene's LocalizationController writes into it."""
    text_comp = {"type": "Text", "text": text, "fontSize": font, "alignment": align,
                 "color": list(color), "raycastTarget": False}
    text_look(text_comp, rim(font) if outline is None else outline, shadow, rim_color)
    if counter:
        text_comp["preloadCharacters"] = DIGITS
    if bold:
        text_comp["fontStyle"] = 1
    if not wrap:
        text_comp["wrapping"] = False
    if fit:
        text_comp["bestFit"] = True
        text_comp["minFontSize"] = font // 2
    comps = [rect(anchor, pos, size), text_comp]
    if field:
        comps.append({"type": "LocalizedLabel", "field": field})
    return obj(name, active=active, comps=comps)


def hud_label(name, text, anchor, pos, size, bold=True, **kw):
    """A label of the game scene's HUD: bold, with its rim."""
    return label(name, text, anchor, pos, size, bold=bold, **kw)


# The smallest em that is still large text (4.5 % of the width, bold).
LARGE_TEXT = 50


def large_fit(o):
    """A label `o` that shrinks to fit, but not below large text."""
    o["components"][1]["minFontSize"] = max(o["components"][1].get("minFontSize", 0), LARGE_TEXT)
    return o


def title(name, text, anchor, pos, size, font=120, **kw):
    """A title: one line, shrunk to fit, with the full rim and a shadow."""
    return hud_label(name, text, anchor, pos, size, font=font, fit=True, wrap=False,
                     shadow=True, **kw)


def with_comps(o, *comps):
    """The object `o` with more components after its own."""
    o["components"] = o.get("components", []) + list(comps)
    return o


def image(name, anchor, pos, size, color=(1, 1, 1, 1), sprite=None, active=None,
          raycast=False, children=None, filled=False):
    img = {"type": "Image", "color": list(color), "raycastTarget": raycast}
    if sprite:
        img["sprite"] = sprite
    if filled:
        # A radial gauge; "imageType" because "type" names the component in scene files.
        img.update({"imageType": 3, "fillMethod": 4, "fillAmount": 1, "fillOrigin": 2})
    return obj(name, active=active, comps=[rect(anchor, pos, size), img], children=children)


def _ui(method):
    return {"target": "UIManager", "type": "UIManager", "method": method}


def button(name, text, anchor, pos, size, method, color=style.GO, active=None, icon=None,
           label_color=(1, 1, 1, 1), field=None):
    """A HUD button in the interface's one style (tools/content/style.py); `field`: the
    record field its caption shows."""
    return style.pill(name, text, anchor, pos, size, _ui(method), colour=color, icon=icon,
                      active=active, label_color=label_color, field=field)


def home_button(anchor, pos, size, method):
    """The way to the main menu: a round house button (no caption, so no text to translate)."""
    return style.round_button("Home", "Sprites/Home", anchor, pos, size, _ui(method))


def fade_out():
    """A scene's cover as it leaves: it darkens over a quarter of a second, well inside the
    scene switch's own wait, so the switch takes no longer."""
    return {"type": "ScreenFade", "fadeIn": False, "seconds": 0.25}


def fade_in(name="FadeIn"):
    """Over everything as a scene arrives: black, clearing within a third of a second. It takes
    no press, so the scene answers a finger from its first frame."""
    return obj(name, comps=[stretch(),
                            {"type": "Image", "color": [0, 0, 0, 1], "raycastTarget": False},
                            {"type": "ScreenFade", "fadeIn": True, "seconds": 0.35}])


def save_notice(base, y, width=960, height=72, texts="Localization"):
    """The notice shown while this run's progress cannot be saved (SaveNotice): a dark red
    strip with one line at the top of the canvas, hidden until the save store loses a write.
    `base` is the canvas path with its slash."""
    path = base + "SaveNotice/"
    return obj("SaveNotice", comps=[
        rect([0.5, 1], [0, y], [width, height]),
        {"type": "SaveNotice", "noticeObject": path + "Strip", "noticeLabel": path + "Strip/Label",
         "texts": texts}],
        children=[image("Strip", [0.5, 0.5], [0, 0], [width, height],
                        color=(0.55, 0.1, 0.12, 0.88),
                        active=False, children=[
                            hud_label("Label", "Your progress can't be saved right now",
                                      [0.5, 0.5], [0, 0], [width - 40, height - 8], font=38,
                                      fit=True)])])


def with_children(o, *kids):
    o["children"] = o.get("children", []) + list(kids)
    return o


def hud():
    top = [0.5, 1]
    center = [0.5, 0.5]
    bottom = [0.5, 0]
    h = "HUD/"
    # The run starts on the press, and the press stays the game's: the same finger steers
    # as it moves, as the swipe label promises (a button would wait for the release and
    # keep the press from the steering).
    ready = obj("ReadyScreen", comps=[
        stretch(), {"type": "Image", "color": [0, 0, 0, 0]},
        {"type": "EventTrigger", "consumePointer": False,
         "onPointerDown": [{"target": "GameManager", "type": "GameManager",
                            "method": "TapToGameStart"}]}],
        children=[
            # The swipe label breathes in scale while the stage waits: it stays bright and
            # legible, where a fade would dim it into the floor.
            with_comps(hud_label("TapToStart", "TAP TO START", bottom, [0, 640], [960, 120],
                                 font=80, fit=True, wrap=False, shadow=True),
                       {"type": "Animation", "clip": SWIPE_PULSE, "playAutomatically": True}),
            # Over the track in any theme: it never shrinks below large text (3:1 holds on
            # the mid-tone walls, where small text would need 4.5:1).
            large_fit(hud_label("StartGoal", "GOAL", center, [0, 360], [600, 100], font=64,
                                fit=True, shadow=True)),
            hud_label("StartCount", "0/0", center, [0, 250], [600, 130], font=100, counter=True,
                      shadow=True),
            # The shop, a secondary action (the swipe is the screen's primary one), and the
            # settings as a picture alone, both within the thumb's reach.
            button("SkinButton", "SKINS", bottom, [-200, 200], [480, 150], "OnSkinClick",
                   color=style.PLAIN, icon="Sprites/Shop/Ball_2", label_color=style.INK,
                   field="SkinString"),
            style.round_button("SettingButton", "Sprites/Gear", bottom, [390, 200], [160, 160],
                               _ui("onSettingClick")),
            # Back to the map before the run: nothing earned yet, so no gems to settle.
            home_button([0, 1], [110, -300], [150, 150], "onHomeBTNClick"),
        ])
    children = [
        # A grey wash over the track when the stage fails, under every widget.
        image("FailTint", center, [0, 0], [4000, 4000], color=(0.42, 0.42, 0.46, 0),
              active=False),
        image("TopBar", top, [0, -130], [760, 90], color=(0, 0, 0, 0.25)),
        image("CurrentLevel", top, [-420, -130], [110, 110], sprite="Sprites/Circle"),
        # Stage numbers run to four digits: they shrink in their circle rather than wrap.
        hud_label("StageNum", "1", top, [-420, -130], [104, 80], font=56, counter=True,
                  fit=True),
        # Drawn at 0.4 of its size: the clear pops it from 0.1 back to 0.4.
        dict(image("LastGoal", top, [420, -130], [275, 275], sprite="Sprites/Circle",
                   color=(1, 1, 1, 1)), s=0.4),
        # Dark on the white end of the bar (it takes the theme's colour at the clear).
        hud_label("NextStageNum", "2", top, [420, -130], [104, 80], font=56, counter=True,
                  fit=True, color=INK, outline=0),
        obj("StageSlider", active=False, comps=[
            rect(top, [0, -130], [640, 36]),
            {"type": "Slider", "minValue": 0, "maxValue": 1, "fillRect": h + "StageSlider/Fill"}],
            children=[image("Back", [0.5, 0.5], [0, 0], [640, 36], color=(1, 1, 1, 0.35)),
                      obj("Fill", comps=[
                          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                           "sizeDelta": [0, 0], "anchoredPosition": [0, 0], "pivot": [0, 0.5]},
                          {"type": "Image", "color": [1, 1, 1, 1], "raycastTarget": False}])]),
        hud_label("GoalCount", "", top, [0, -240], [500, 100], font=70, counter=True,
                  shadow=True),
        obj("GemCounter", comps=[rect([1, 1], [-170, -260], [260, 90])], children=[
            image("Icon", [0, 0.5], [45, 0], [80, 80], sprite="Sprites/Gem"),
            hud_label("Amount", "0", [0, 0.5], [165, 0], [160, 90], font=60, align=3, counter=True,
                      shadow=True)]),
        obj("GemCountGet", active=False, comps=[rect([1, 1], [-170, -360], [260, 90])],
            children=[hud_label("Amount", "+0", [0.5, 0.5], [0, 0], [260, 90], font=60, counter=True,
                                shadow=True)]),
        # The developer readouts sit in one column under the home button, clear of it.
        hud_label("BlockCount", "Block:0", [0, 1], [260, -500], [440, 64], font=40, active=False,
                  align=3),
        obj("Compliment", s=0, comps=[
            rect(center, [0, 420], [1000, 200]),
            text_look({"type": "Text", "text": "", "fontSize": 120, "alignment": 4,
                       "color": [1, 1, 1, 1], "raycastTarget": False, "fontStyle": 1,
                       "wrapping": False}, TITLE_RIM, True)]),
        ready,
        obj("RevivePanel", active=False, comps=[stretch()], children=[
            title("Title", "GET READY!", center, [0, 250], [900, 120], font=80,
                  field="GetReadyString"),
            hud_label("Count", "3", center, [0, 0], [400, 400], font=300, counter=True,
                      shadow=True)]),
        # The offer dims the stage under it; the controls that leave (retry, next, the
        # reward screen's continue) come after it and stay on top. Its own buttons keep
        # clear of where those slide in (the continue control rests at y -149).
        obj("ReviveOffer", active=False, comps=[
            stretch(), {"type": "Image", "color": [0, 0, 0, 0.55]}], children=[
            title("Title", "CONTINUE?", center, [0, 560], [900, 140], font=100,
                  field="ReviveTitleString"),
            # The timer: a ring that empties round the seconds left.
            image("Timer", center, [0, 250], [340, 340], sprite="Sprites/UI/RingBack",
                  children=[
                      image("Gauge", center, [0, 0], [340, 340], sprite="Sprites/UI/Ring",
                            color=(1, 0.82, 0.25, 1), filled=True),
                      hud_label("Seconds", "8", center, [0, 0], [200, 200], font=150,
                                counter=True)]),
            button("ReviveButton", "REVIVE", center, [0, RESULT_PRIMARY_Y], list(style.PRIMARY),
                   "GameReviveOKButton", color=style.GO, icon=style.VIDEO),
            # Shown only when the offer comes without the three-star mode's result controls:
            # then it rises into the decline's spot a while after the offer opens.
            style.decline("NoThanks", "NO THANKS", center, [0, RESULT_DECLINE_Y],
                          _ui("GameReviveNoThankButton"), active=False)]),
        title("ClearText", "STAGE CLEAR!", center, [0, RESULT_TITLE_Y], [1000, 200], font=116,
              active=False),
        clear_stars(),
        # A light red: a deep one sinks into the dark floors.
        title("FailBanner", "FAILED", center, [0, RESULT_TITLE_Y], [1000, 200], font=116,
              color=(1, 0.48, 0.48, 1), active=False),
        # The fail screen's way on when there is no revive: the screen's one big button.
        # The home button rides on the continue controls, left of them: one of the two is
        # shown at the end of every stage (clear, fail, revive offer), and it leaves with the
        # stage's gems settled as the continue would.
        with_children(button("TapToContinue", "TAP TO CONTINUE", center, [0, RESULT_PRIMARY_Y],
                             list(style.PRIMARY), "TapToContinue", active=False),
                      home_button([0.5, 0.5], [-390, -260], [140, 140], "onHomeButtonClick")),
        # The reward screen's continue: the small decline under the result's buttons. It
        # slides to (0, -149) in its spot, which places it low on the screen.
        obj("ContinueSpot", comps=[rect(center, [0, RESULT_DECLINE_Y + 149], [10, 10])],
            children=[with_children(
                style.decline("RewardContinue", "NO THANKS", center, [0, -149],
                              _ui("TapToContinue"), active=False),
                home_button([0.5, 0.5], [-420, 0], [130, 130], "onHomeButtonClick"))]),
        button("NextButton", "NEXT", center, [0, RESULT_SECONDARY_Y], list(style.SECONDARY),
               "onNextButtonClick", color=style.PLAIN, active=False, icon=style.NEXT,
               label_color=style.GO_INK, field="NextString"),
        button("RetryButton", "RETRY", center, [0, RESULT_SECONDARY_Y], list(style.SECONDARY),
               "onRetryButtonClick", color=style.PLAIN, active=False, icon="Sprites/UI/Retry",
               label_color=style.INK, field="RetryString"),
        # The drawer opens by scale: both controls start folded to nothing (a folded control
        # takes no press) and pop out above the settings button.
        obj("Settings", comps=[rect(bottom, [330, 480], [400, 280]),
                               switches_component(h + "Settings/Vibrate", "Localization")],
            children=[
            obj("Vibrate", s=0, comps=[
                rect([0.5, 0.5], [0, 80], [380, 130]),
                {"type": "Image", "color": list(style.PLAIN), "sprite": style.PILL},
                dict({"type": "Toggle", "isOn": True, "graphic": h + "Settings/Vibrate/Box/Check",
                      "onValueChanged": [_ui("onVibrateToggle")]}, **style.PRESS)],
                children=[image("Box", [0, 0.5], [70, 6], [80, 80], color=style.SWITCH_BOX,
                                children=[image("Check", [0.5, 0.5], [0, 0], [66, 66],
                                                sprite="Sprites/Check")]),
                          hud_label("Label", "VIBRATE", [0.5, 0.5], [40, 6], [240, 80],
                                    font=44, fit=True, color=style.INK, outline=0)]
                + hud_switches(h + "Settings", h + "Settings/Vibrate", 150)),
            dict(button("Privacy", "PRIVACY", [0.5, 0.5], [0, -70], [380, 130], "PrivateOnClick",
                        color=style.PLAIN, label_color=style.INK, field="PrivacyString"), s=0)]),
        # Opens the developer panel; under the gem counter, out of the thumb's way, and under
        # the panels that cover the stage (they come after it).
        with_comps(button("DevButton", "DEV", [1, 1], [-110, -380], [160, 90], "OpenDevPanel",
                          color=(0.36, 0.39, 0.49, 1), field="DevString"),
                   {"type": "DeveloperOnly"}),
        reward_panel(),
        shop_panel(h + "ShopPanel", texts="Localization"),
        image("Thumb", center, [0, 0], [160, 160], sprite="Sprites/Finger", active=False),
        # The developer display's frame-rate readout.
        with_comps(hud_label("FPS", "", [0, 1], [260, -440], [440, 64], font=40, active=False,
                             align=3),
                   {"type": "FPSDisplay", "m_FrameText": h + "FPS"}),
        # The flying gem of every award: hidden, cloned once per gem where gems are won (the
        # reward panel's picture) and flown into the gem counter; over every panel.
        with_comps(image("GemFly", center, [REWARD_PICTURE_X, REWARD_TOP_Y], [96, 96],
                         sprite="Sprites/Gem", active=False), {"type": "RandomGemEffect"}),
        # Above the stage bar, clear of the numbers and the goal count.
        save_notice(h, -40),
        # Leaving: the stage darkens while the next scene loads behind it.
        with_comps(image("BlackScreen", center, [0, 0], [4000, 4000], color=(0, 0, 0, 1),
                         raycast=True), fade_out()),
        fade_in(),
    ]
    return obj("HUD", comps=[{"type": "Canvas", "renderMode": 0, "sortingOrder": 0,
                              "renderCamera": "UICamera"}], children=children)


def clear_stars():
    """The stars of a clear, under its title: three empty ones, and over each its earned star,
    hidden until the clear pops them in one by one (the middle one bigger and higher)."""
    slots = []
    for i, (x, y, size) in enumerate(((-190, -10, 170), (0, 30, 210), (190, -10, 170))):
        slots.append(image("Slot%d" % (i + 1), [0.5, 0.5], [x, y], [size, size],
                           sprite="Sprites/StarEmpty", children=[
                               image("Star", [0.5, 0.5], [0, 0], [size, size],
                                     sprite="Sprites/Star", active=False)]))
    return obj("ClearStars", active=False, comps=[rect([0.5, 0.5], [0, RESULT_STARS_Y],
                                                      [600, 240])], children=slots)


def star_board():
    kids = []
    for i in range(3):
        x = (i - 1) * 170
        kids.append(image("Star%d" % (i + 1), [0.5, 0.5], [x, 30], [130, 130],
                          sprite="Sprites/StarEmpty"))
        kids.append(label("Count%d" % (i + 1), "0", [0.5, 0.5], [x, -80], [160, 80], font=60,
                          bold=True, shadow=True))
        kids.append(obj("StarFx%d" % (i + 1), active=False, comps=[rect([0.5, 0.5], [x, 30], [10, 10])]))
    return obj("Map3StarRoot", p=[0, 3, 40], r=[35, 0, 0], s=0.012, active=False,
               comps=[{"type": "Canvas", "renderMode": 2},
                      {"type": "RectTransform", "sizeDelta": [600, 260]}], children=kids)


def write_hud_clips():
    # A slow breath in scale, bright all the way through.
    put(SWIPE_PULSE, {"$type": "AnimationClip", "name": "SwipePulse", "loop": True, "tracks": [
        {"path": "", "property": "scale", "keys": [
            {"t": 0, "v": [1, 1, 1]}, {"t": 0.6, "v": [1.08, 1.08, 1]},
            {"t": 1.2, "v": [1, 1, 1]}]}]})


def write_scene():
    write_hud_clips()
    ui_fields = {
        "type": "UIManager",
        "m_CountText": "HUD/GoalCount",
        "m_StartCountText": "HUD/ReadyScreen/StartCount",
        "m_StartGoalText": "HUD/ReadyScreen/StartGoal",
        "m_tempBlockCountText": "HUD/BlockCount",
        "gamemainRootObject": "HUD/ReadyScreen",
        "stageNumLabel": "HUD/StageNum",
        "goalstageNumLabel": "HUD/NextStageNum",
        "currentLevelImage": "HUD/CurrentLevel",
        "LastGoalImage": "HUD/LastGoal",
        "m_stageSlider": "HUD/StageSlider",
        "sizeUpLabelObject": "HUD/Compliment",
        "gameStartRevivePanel": "HUD/RevivePanel",
        "gameStartReviveCountLabel": "HUD/RevivePanel/Count",
        "gemLabel": "HUD/GemCounter/Amount",
        "gemUIObject": "HUD/GemCounter",
        "gemUIIconObject": "HUD/GemCounter/Icon",
        "GemCountGetRoot": "HUD/GemCountGet",
        "GemCountGetLabel": "HUD/GemCountGet/Amount",
        "RandomgemEffect": "HUD/GemFly",
        "skinButton": "HUD/ReadyScreen/SkinButton",
        "ShopPanelObject": "HUD/ShopPanel",
        "map3StarRootObject": "Map3StarRoot",
        "mapStarCounts": ["Map3StarRoot/Count%d" % i for i in (1, 2, 3)],
        "mapStarImages": ["Map3StarRoot/Star%d" % i for i in (1, 2, 3)],
        "mapStarClearFX": ["Map3StarRoot/StarFx%d" % i for i in (1, 2, 3)],
        "starClearImage": "Sprites/Star",
        "gameResultClearObject": "HUD/ClearText",
        "gameResultFailObject": "HUD/FailBanner",
        "gameResultTapToObject": "HUD/TapToContinue",
        "gameResultMoneTapToObject": "HUD/ContinueSpot/RewardContinue",
        "resultNextButtonObject": "HUD/NextButton",
        "resultRetryButtonObject": "HUD/RetryButton",
        "gameResultReVivePanel": "HUD/ReviveOffer",
        "RevivegaugeImage": "HUD/ReviveOffer/Timer/Gauge",
        "reviveSecondsLabel": "HUD/ReviveOffer/Timer/Seconds",
        "clearStarsObject": "HUD/ClearStars",
        "clearStarImages": ["HUD/ClearStars/Slot%d/Star" % i for i in (1, 2, 3)],
        "ReviveContinueBTNObj": "HUD/ReviveOffer/ReviveButton",
        "noThanksObject": "HUD/ReviveOffer/NoThanks",
        "blackScreenObject": "HUD/BlackScreen",
        "vibrateObject": "HUD/Settings/Vibrate",
        "vibrate": "HUD/Settings/Vibrate",
        "privateBTN": "HUD/Settings/Privacy",
        "resultClearUI": "HUD/ResultClear",
        "localizationController": "Localization",
    }
    # The HUD labels that show texts of the language record; the ready screen has one swipe
    # label and the result screens one tap label, so the second variants stay unassigned.
    texts_fields = {
        "type": "LocalizationController",
        "Main_B_SwipeToContinueText": "HUD/ReadyScreen/TapToStart",
        "Result_SuccessText": "HUD/ClearText",
        "Result_B_TapToContinueText": "HUD/TapToContinue/Label",
        "Result_FailText": "HUD/FailBanner",
        "Result_ContinueText": "HUD/ReviveOffer/ReviveButton/Label",
        "Result_B_NoThanksText": "HUD/ReviveOffer/NoThanks/Label",
        "Result_W_NoThanksText": "HUD/ContinueSpot/RewardContinue/Label",
        "GoalText": "HUD/ReadyScreen/StartGoal",
    }
    gm_fields = {
        "type": "GameManager",
        "MainMoveObject": "CameraRig",
        "MapRootObject": "MapRoot",
        "playerObject": "PlayerRoot",
        "Inputcontroller": "Steering",
        "UiManger": "UIManager",
        "isDebug": False,
        "StageNum": 1,
        "UICamera": "UICamera",
        "playerMarker": "PlayerMarker",
        "ThumbImage": "HUD/Thumb",
        "FPSObject": "HUD/FPS",
        "m_DevPanelObject": DEV_PANEL,
        # Stars decide the clear and are kept per stage for the map.
        "Is3StarGameSystem": True,
        "fxClearObject": "CameraRig/ClearFx",
        "materialdata": "Data/MaterialData",
        "shopdata": SHOP_DATA,
        "BGSeaMat": mat_path("Sea"),
        # A boost widens the view a little: the track rushes past without losing the group.
        "FeverFov": 40,
        "finishBall": {"asset": "Prefabs/FinishBall"},
        "GemfinishBall": {"asset": "Prefabs/GemFinishBall"},
        "FXblockClash": {"asset": "Prefabs/FX/BlockClash"},
        "Fx_BallChangeObject": "BallChangeFx",
        PLUS_ONE_FIELD: {"asset": "Prefabs/FX/PlusOne"},
        GEM_PLUS_ONE_FIELD: {"asset": "Prefabs/FX/GemPlusOne"},
        "Fx_BlockGimickClash": {"asset": "Prefabs/FX/BombClash"},
    }
    objects = [
        # Fog starts past the group (the camera rides some 65 units behind it) and swallows
        # the far end of the track and the sea into the sky.
        obj("RenderSettings", comps=[{"type": "SceneRenderSettings",
                                      "ambientLight": [0.55, 0.55, 0.6, 1], "fog": True,
                                      "fogStartDistance": FOG_START, "fogEndDistance": FOG_END,
                                      "shadowDistance": SHADOW_DISTANCE}]),
        obj("Sun", r=[48, -55, 0], comps=[{"type": "Light", "color": [1, 0.97, 0.92, 1],
                                           "intensity": 0.75}]),
        obj("CameraRig", p=[0, 20, -1], r=[35, 0, 0], children=[
            obj("Main Camera", tag="MainCamera", p=[0, 0, -60],
                comps=[{"type": "Camera", "fieldOfView": 32, "farClipPlane": 600,
                        "backgroundColor": hexc(THEMES[0][1]), "skyHorizonHeight": 0.8}],
                children=[reward_stage()]),
            # A big burst at once, then a steady fall while the stars come in.
            obj("ClearFx", p=[0, -2, 14], r=[-60, 0, 0], active=False, comps=particles(
                "Confetti", [1, 1, 1, 1], count=180, rate=90, looping=True, duration=2,
                shape="Cone", life=(1.4, 2.2), speed=(10, 17), size=(0.6, 1.1), gravity=1.2,
                startRotation=[0, 360], shapeAngle=35,
                colorOverLifetime=[{"time": 0, "color": [1, 0.3, 0.4, 1]},
                                   {"time": 0.5, "color": [0.3, 0.8, 1, 1]},
                                   {"time": 1, "color": [1, 0.9, 0.2, 1]}]))]),
        obj("UICamera", comps=[{"type": "Camera", "clearFlags": "Nothing", "depth": 1,
                                "cullingMask": 0}]),
        obj("Sea", p=[0, -8, 250], s=[80, 1, 80], comps=[mesh("Plane", "Sea")]),
        # The segments are cloned under it; the first one brings the floor under the start.
        obj("MapRoot"),
        obj("PlayerRoot", p=[0, 0, GROUP_START_Z]),
        obj("PlayerMarker", p=[0, 0.05, GROUP_START_Z], s=[1.5, 0.02, 1.5], active=False,
            comps=[mesh("Cylinder", "Marker")]),
        obj("Steering", comps=[{"type": "InputController", "walllayer": 1 << WALL_LAYER,
                                "PlayerMoveSpeed": 12}]),
        # Before the controllers that read its record: behaviours start in scene order.
        obj("Localization", comps=[texts_fields]),
        obj("EffectPool", comps=[{"type": "EffectPoolController"}]),
        obj("Feedback", comps=[{
            "type": "FeedbackEffects",
            "joinPop": {"asset": JOIN_POP},
            "bombHit": {"asset": BOMB_HIT},
            "boostSmash": {"asset": BOOST_SMASH},
            "plusOne": {"asset": PLUS_ONE_POPUP},
            "gemPlusOne": {"asset": GEM_PLUS_ONE_POPUP},
            "boostLines": "BoostLines",
            "failTint": "HUD/FailTint",
        }]),
        # Streaks rushing past the group while a boost runs; placed ahead of it each frame.
        obj("BoostLines", active=False, r=[0, 180, 0], comps=particles(
            "Spark", [0.85, 0.95, 1, 0.9], count=0, rate=110, looping=True, duration=1,
            # Trails of four quads: short enough that they read as a line, not dots.
            shape="Cone", shapeAngle=6, shapeRadius=9, speed=(30, 40), life=(0.4, 0.6),
            size=(0.5, 0.8), gravity=0, trailsEnabled=True, trailLength=0.05,
            trailWidth=0.7)),
        obj("BallChangeFx", active=False, comps=particles(
            "Spark", hexc("#FFFFFF"), count=40, speed=(4, 9), size=(0.6, 1.1), gravity=0.3)),
        obj("GameManager", comps=[gm_fields]),
        obj("UIManager", comps=[ui_fields]),
        star_board(),
        hud(),
        dev_panel(),
    ]
    put("Scenes/GameScene", {"objects": objects})
    # The start-up scene comes first: the game starts there and lands in the game scene; the
    # main menu is reached from a stage's home button.
    put("Scenes/BuildList", {"scenes": ["Startup", "GameScene", "MainScene"]})
