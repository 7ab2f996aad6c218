"""The SOUND and MUSIC switches of both settings drawers. They hang under the vibration
switch's object, one above the other, so the drawer folds them out and away with it; the
drawer's holder carries SoundSwitches, which stores them ("Sound", "Music") and writes the
three captions in the player's language."""
from .common import obj

SWITCHES = [("Sound", "SOUND", "onSoundToggle"), ("Music", "MUSIC", "onMusicToggle")]


def _toggle(holder, graphic, method):
    # Pressed, a switch shrinks and springs back like every control.
    return {"type": "Toggle", "isOn": True, "graphic": graphic, "pressScale": 0.92,
            "onValueChanged": [{"target": holder, "type": "SoundSwitches", "method": method}]}


def hud_switches(holder, vibrate, step):
    """The game scene's: white plates with a coloured box, as its vibration switch, `step`
    apart."""
    from . import style
    from .scene import hud_label, image, rect
    kids = []
    for k, (name, text, method) in enumerate(SWITCHES):
        path = vibrate + "/" + name
        kids.append(obj(name, comps=[
            rect([0.5, 0.5], [0, step * (k + 1)], [380, 130]),
            {"type": "Image", "color": list(style.PLAIN), "sprite": style.PILL,
             "raycastTarget": True},
            _toggle(holder, path + "/Box/Check", method)], children=[
                image("Box", [0, 0.5], [70, 6], [80, 80], color=style.SWITCH_BOX, children=[
                    image("Check", [0.5, 0.5], [0, 0], [66, 66], sprite="Sprites/Check")]),
                hud_label("Label", text, [0.5, 0.5], [40, 6], [240, 80], font=44, fit=True,
                          color=style.INK, outline=0)]))
    return kids


def menu_switches(holder, vibrate, step, sprites, box_color, text_color):
    """The main menu's: white plates with a coloured box, as its vibration switch."""
    from .scene import hud_label, image, rect
    kids = []
    for k, (name, text, method) in enumerate(SWITCHES):
        path = vibrate + "/" + name
        kids.append(obj(name, comps=[
            rect([0.5, 0.5], [0, step * (k + 1)], [420, 130]),
            {"type": "Image", "color": [1, 1, 1, 1], "sprite": sprites + "UI/Pill",
             "raycastTarget": True},
            _toggle(holder, path + "/Box/Check", method)], children=[
                image("Box", [0, 0.5], [75, 0], [90, 90], color=box_color, children=[
                    image("Check", [0.5, 0.5], [0, 0], [76, 76], sprite=sprites + "Check")]),
                hud_label("Label", text, [0.5, 0.5], [50, 2], [270, 90], font=52,
                          color=text_color, outline=0, fit=True)]))
    return kids


def switches_component(vibrate, texts):
    return {"type": "SoundSwitches", "sound": vibrate + "/Sound", "music": vibrate + "/Music",
            "soundLabel": vibrate + "/Sound/Label", "musicLabel": vibrate + "/Music/Label",
            "vibrateLabel": vibrate + "/Label", "localizationController": texts}
