"""The stage-clear reward panel: its interface under the HUD ("HUD/ResultClear"), the clips
of its chest, effects and buttons, and the 3D skin displays under the main camera.

Where things sit, in canvas units from the centre (y up), around the result screen's own
controls (the clear text at y 400 with its stars at 250, next at -540, the decline at -720):

- top (y 660): the glow, the gem pile or the chest, the skin popup; the gem amount of the
  HUD (its "GemCountGet", top right at y 600) with the multiplier label beside it;
- middle (y -30): the 3D skin display when a ball is won;
- low (y -300): the one offer button of the clear, the screen's big button; once its video
  has paid, the claim in the same spot (the offer has hidden itself by then).

The 3D displays cannot sit on the interface: the screen-space interface is drawn after every
3D camera and would cover them. They live in the world instead, as hidden children of the
main camera a few units ahead of it, so they show over the track at the middle band.
"""
import math

from . import style
from .common import caption_rim, mat_path, mesh, obj, place, put
from .skins import SKINS

PANEL = "HUD/ResultClear"
VIDEO = style.VIDEO
DISPLAYS = "CameraRig/Main Camera/RewardStage"
TOP_Y = 660
PICTURE_X = -90
# The offer and, once its video has paid, the claim: the screen's one big button, low down
# (the result screen's own controls: next or retry under it, the decline last).
OFFER_Y = -300
CLAIM_Y = -300
CENTER = [0.5, 0.5]

PULSE = "Clips/Reward/Pulse"
SPIN_Z = "Clips/Reward/SpinZ"
SPIN_Y = "Clips/Reward/SpinY"
CHEST_OPEN = "Clips/Reward/ChestOpen"
CHEST_BURST = "Clips/Reward/ChestBurst"
SPARKS = 8

# The 3D stage in the main camera's frame (it looks along its +Z). At DISPLAY_Z the canvas'
# half height (960) spans DISPLAY_Z * tan(16 deg) world units (vertical field of view 32).
DISPLAY_Z = 7.0
BACKDROP_Z = 8.5
HALF_FOV_TAN = 0.28675
DISPLAY_SCALE = 0.6
# The display sits between the clear's stars above and the claim button below.
DISPLAY_Y = -30


def _canvas_to_world_y(y, z):
    return round(y / 960.0 * z * HALF_FOV_TAN, 3)


def _key(t, v):
    return {"t": t, "v": v}


def write_reward_clips():
    put(PULSE, {"$type": "AnimationClip", "name": "Pulse", "loop": True, "tracks": [
        {"path": "", "property": "scale", "keys": [
            _key(0, [1, 1, 1]), _key(0.6, [1.07, 1.07, 1]), _key(1.2, [1, 1, 1])]}]})
    # Linear between keys, so a turn is three keys a half turn apart.
    put(SPIN_Z, {"$type": "AnimationClip", "name": "SpinZ", "loop": True, "tracks": [
        {"path": "", "property": "rotation", "keys": [
            _key(0, [0, 0, 0]), _key(4, [0, 0, -180]), _key(8, [0, 0, -360])]}]})
    put(SPIN_Y, {"$type": "AnimationClip", "name": "SpinY", "loop": True, "tracks": [
        {"path": "", "property": "rotation", "keys": [
            _key(0, [0, 0, 0]), _key(3, [0, 180, 0]), _key(6, [0, 360, 0])]}]})
    # The chest shakes, punches up and throws its lid; the burst follows at 1 s.
    put(CHEST_OPEN, {"$type": "AnimationClip", "name": "ChestOpen", "loop": False, "tracks": [
        {"path": "", "property": "rotation", "keys": [
            _key(0, [0, 0, 0]), _key(0.08, [0, 0, 8]), _key(0.16, [0, 0, -8]),
            _key(0.24, [0, 0, 8]), _key(0.32, [0, 0, -8]), _key(0.4, [0, 0, 0])]},
        {"path": "", "property": "scale", "keys": [
            _key(0, [1, 1, 1]), _key(0.4, [0.92, 1.08, 1]), _key(0.55, [1.3, 1.3, 1]),
            _key(0.75, [1.08, 1.08, 1]), _key(0.9, [1.15, 1.15, 1])]},
        {"path": "Lid", "property": "position", "keys": [
            _key(0, [0, 0, 0]), _key(0.45, [0, 0, 0]), _key(0.6, [-30, 120, 0]),
            _key(0.9, [-40, 90, 0])]},
        {"path": "Lid", "property": "rotation", "keys": [
            _key(0, [0, 0, 0]), _key(0.45, [0, 0, 0]), _key(0.6, [0, 0, 25]),
            _key(0.9, [0, 0, 18])]}]})
    tracks = [{"path": "Rays", "property": "scale", "keys": [
        _key(0, [0.2, 0.2, 1]), _key(0.35, [1.3, 1.3, 1]), _key(0.6, [1.1, 1.1, 1])]}]
    for i in range(SPARKS):
        a = 2 * math.pi * i / SPARKS
        end = [round(math.cos(a) * 300, 1), round(math.sin(a) * 300, 1), 0]
        tracks.append({"path": "Spark%d" % i, "property": "position", "keys": [
            _key(0, [0, 0, 0]), _key(0.6, end)]})
        tracks.append({"path": "Spark%d" % i, "property": "scale", "keys": [
            _key(0, [1.2, 1.2, 1]), _key(0.6, [0.01, 0.01, 1])]})
    put(CHEST_BURST, {"$type": "AnimationClip", "name": "ChestBurst", "loop": False,
                      "tracks": tracks})
    for name, texture, colour in (("RewardGlow", "Sprites/Glow.png", [1, 0.85, 0.45, 0.5]),
                                  ("RewardRays", "Sprites/Rays.png", [1, 0.8, 0.35, 0.35])):
        put(mat_path(name), {"$type": "Material", "name": name, "shader": "Unlit",
                             "renderMode": "Additive", "color": colour, "texture": texture})


def _clip_player(clip, auto):
    return {"type": "Animation", "clip": clip, "playAutomatically": auto}


def _offer_button(name, method, colour, text, y=OFFER_Y, target=PANEL,
                  type_name="ResultUIClear", icon=VIDEO, label_color=(1, 1, 1, 1),
                  children=None, label_right=0, field=None):
    """An offer in the interface's one style: the big button of the screen; a video offer
    carries the video icon. It pulses gently once it has popped in."""
    return style.pill(name, text, CENTER, [0, y], list(style.PRIMARY),
                      {"target": target, "type": type_name, "method": method},
                      colour=colour, icon=icon, active=False, label_color=label_color,
                      extra=[_clip_player(PULSE, False)], children=children,
                      label_right=label_right, field=field)


def reward_panel():
    """The panel object of the HUD, hidden until a clear opens it."""
    from .scene import INK, hud_label, image, large_fit, rect, stretch
    p = PANEL + "/"
    top = [PICTURE_X, TOP_Y]
    light = obj("BGLight", active=False, comps=[rect(CENTER, top, [500, 500])], children=[
        obj("Rays", comps=[rect(CENTER, [0, 0], [500, 500]),
                           {"type": "Image", "sprite": "Sprites/Rays",
                            "color": [1, 0.86, 0.35, 0.75], "raycastTarget": False},
                           _clip_player(SPIN_Z, True)]),
        image("Glow", CENTER, [0, 0], [440, 440], sprite="Sprites/Glow",
              color=(1, 0.95, 0.6, 0.95))])
    pile = image("GemIcon", CENTER, top, [290, 290], sprite="Sprites/GemPile", active=False)
    chest = obj("Chest", active=False, comps=[rect(CENTER, top, [320, 320])], children=[
        obj("Box", comps=[rect(CENTER, [0, 0], [320, 320]),
                          {"type": "Animation", "clips": [CHEST_OPEN],
                           "playAutomatically": False}], children=[
            image("Body", CENTER, [0, 0], [320, 320], sprite="Sprites/ChestBody"),
            image("Lid", CENTER, [0, 0], [320, 320], sprite="Sprites/ChestLid")])])
    sparks = [image("Spark%d" % i, CENTER, [0, 0], [70, 70], sprite="Sprites/Star",
                    color=(1, 0.95, 0.5, 1)) for i in range(SPARKS)]
    burst = obj("ChestFx", active=False, comps=[
        rect(CENTER, top, [10, 10]), _clip_player(CHEST_BURST, True)], children=[
        obj("Rays", comps=[rect(CENTER, [0, 0], [620, 620]),
                           {"type": "Image", "sprite": "Sprites/Rays",
                            "color": [1, 0.95, 0.55, 0.9], "raycastTarget": False}])] + sparks)
    # Beside the gem amount (the HUD's GemCountGet, right of the picture); coloured by code.
    mag = hud_label("GemMagGet", "X3", CENTER, [175, 600], [170, 110], font=84,
                    color=(0, 1, 0, 1), active=False, shadow=True)
    collect = _offer_button("CollectButton", "GameGemRandomButton", style.REWARD, "COLLECT",
                            label_right=170,
                            children=[hud_label("Mag", "x5", CENTER, [290, 10], [160, 140],
                                                font=84, color=(1, 0.96, 0.35, 1),
                                                rim_color=caption_rim(style.REWARD))])
    open_chest = _offer_button("OpenChestButton", "GameChestOpenButton", style.REWARD, "OPEN")
    random_skin = _offer_button("RandomSkinButton", "GameRandomSkinButton", style.REWARD,
                                "RANDOM SKIN")
    # Over the stage, in any theme: large enough (it wraps rather than shrink below large
    # text) that the 3:1 of large text holds on the mid-tone walls and skies.
    shop_line = hud_label("GoShopLine", "GET NEW SKINS!", CENTER, [0, OFFER_Y + 175],
                          [900, 130], font=60, fit=True, color=(1, 0.92, 0.2, 1),
                          active=False, shadow=True)
    large_fit(shop_line)
    go_shop = _offer_button("GoShopButton", "OnSkinClick", style.GO, "GO TO SHOP",
                            target="UIManager", type_name="UIManager",
                            icon="Sprites/Shop/Ball_2")
    claim = _offer_button("ClaimButton", "onClaimButtonClick", style.CLAIM, "CLAIM",
                          y=CLAIM_Y, icon="Sprites/Gem", label_color=INK, field="ClaimString")
    # Slides in from above to the top band and away downwards; the spot holds its place.
    popup = obj("PopupSpot", comps=[rect(CENTER, [0, TOP_Y], [10, 10])], children=[
        obj("SkinPopup", active=False, comps=[
            rect(CENTER, [0, 0], [640, 400]),
            {"type": "Image", "color": [0.16, 0.12, 0.34, 0.96], "raycastTarget": False}],
            children=[
                image("Glow", CENTER, [0, 40], [380, 380], sprite="Sprites/Glow",
                      color=(0.8, 0.7, 1, 0.8)),
                image("Icon", CENTER, [0, 40], [240, 240]),
                hud_label("Unlock", "SKIN UNLOCKED!", CENTER, [0, -140], [600, 100],
                          font=64, fit=True, color=(1, 0.92, 0.2, 1), active=False)])])
    fields = {
        "type": "ResultUIClear",
        "localizationcontroller": "Localization",
        "BGLight": p + "BGLight",
        "GemIconObject": p + "GemIcon",
        "GemColletBTNObject": p + "CollectButton",
        "CollectBTNLabel": p + "CollectButton/Label",
        "CollectBTNMagLabel": p + "CollectButton/Mag",
        "GemMagGetLabel": p + "GemMagGet",
        "chestImage": p + "Chest",
        "chestAnimation": p + "Chest/Box",
        "OpenChestBTNObject": p + "OpenChestButton",
        "OpenBTNLabel": p + "OpenChestButton/Label",
        "ChestOpenFXObject": p + "ChestFx",
        "SkinIconImage": p + "PopupSpot/SkinPopup/Icon",
        "RandomSkinBTNObject": p + "RandomSkinButton",
        "RandomSkinBTNLabel": p + "RandomSkinButton/Label",
        "SkiNUnlockText": p + "PopupSpot/SkinPopup/Unlock",
        "skin3DBGObject": DISPLAYS + "/SkinBackdrop",
        "SkinsObject": [DISPLAYS + "/Skin_%d" % k for k in SKINS],
        "SkinGetPopup": p + "PopupSpot/SkinPopup",
        "GoShopBtnObject": p + "GoShopButton",
        "GoshopBtnLabel": p + "GoShopButton/Label",
        "GoshopSkinText": p + "GoShopLine",
        "ClamBTNObject": p + "ClaimButton",
    }
    return obj("ResultClear", active=False, comps=[stretch(), fields], children=[
        light, burst, pile, chest, mag, shop_line, collect, open_chest, random_skin, go_shop,
        claim, popup])



def reward_stage():
    """The 3D side of the panel, a child of the main camera: a glowing backdrop and one hidden
    display per winnable ball, turning slowly, at the middle band of the screen."""
    y = _canvas_to_world_y(DISPLAY_Y, DISPLAY_Z)
    yb = _canvas_to_world_y(DISPLAY_Y, BACKDROP_Z)
    backdrop = obj("SkinBackdrop", p=[0, yb, BACKDROP_Z], active=False, children=[
        obj("Rays", s=[1.9, 1.9, 1], comps=[mesh("Quad", "RewardRays"),
                                            _clip_player(SPIN_Z, True)]),
        obj("Glow", p=[0, 0, -0.05], s=[1.5, 1.5, 1], comps=[mesh("Quad", "RewardGlow")])])
    displays = [obj("Skin_%d" % k, p=[0, y, DISPLAY_Z], s=DISPLAY_SCALE, active=False,
                    children=[obj("Spin", comps=[_clip_player(SPIN_Y, True)], children=[
                        place("Prefabs/Skins/Display_%d" % k, [0, 0, 0], name="Display")])])
                for k in SKINS]
    return obj("RewardStage", children=[backdrop] + displays)
