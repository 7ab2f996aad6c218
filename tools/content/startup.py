"""The start-up scene: the first of the build list. It shows the game's name, the loading
text in the player's language and a bar that fills while the game scene loads behind it."""
from .common import hexc, obj, put
from .scene import fade_in, fade_out, image, label, rect, stretch, title
from .themes import THEMES

# The sky of the first stage's theme, so the switch to the stage does not flash.
SKY = THEMES[0][1]
INK = "#1B2A4A"


def _cube(name, pos, size, color, tilt):
    cube = image(name, [0.5, 0.5], pos, [size, size], color=hexc(color))
    cube["r"] = [0, 0, tilt]
    return cube


def write_startup_scene():
    center = [0.5, 0.5]
    bottom = [0.5, 0]
    canvas = obj("Canvas", comps=[{"type": "Canvas", "renderMode": 0, "sortingOrder": 0}],
                 children=[
        obj("Background", comps=[stretch(), {"type": "Image", "color": hexc(SKY),
                                             "raycastTarget": False}]),
        # The game in one picture: cubes dropping into a hole.
        obj("Picture", comps=[rect(center, [0, 160], [700, 700])], children=[
            image("Hole", [0.5, 0.5], [0, -230], [520, 170], sprite="Sprites/Circle",
                  color=(0.08, 0.1, 0.18, 1)),
            _cube("CubeLeft", [-150, -20], 130, "#FFB703", 12),
            _cube("CubeMiddle", [10, 120], 150, "#FB8500", -8),
            _cube("CubeRight", [170, 10], 110, "#FFD166", 20),
            _cube("CubeLow", [40, -150], 100, "#FFB703", -15),
        ]),
        title("Title", "BLOCKHOLE", center, [0, 620], [1000, 220], font=150),
        # Dark ink and a warm bar: white on the pale sky reads poorly at a glance.
        label("Loading", "LOADING…", bottom, [0, 420], [900, 120], font=64, fit=True, bold=True,
              color=hexc(INK), outline=0),
        obj("Bar", comps=[rect(bottom, [0, 310], [720, 40])], children=[
            image("Back", [0.5, 0.5], [0, 0], [720, 40], color=hexc(INK, 0.25)),
            obj("Fill", comps=[
                rect([0.5, 0.5], [0, 0], [720, 40]),
                # Filled from the left; the bar's behaviour writes the fill amount.
                {"type": "Image", "color": hexc("#FB8500"), "raycastTarget": False,
                 "imageType": 3, "fillMethod": 0, "fillOrigin": 0, "fillAmount": 0}]),
        ]),
        # The screen darkens in the last moments of the hold before the stage, which
        # arrives from black.
        obj("FadeOut", active=False, comps=[
            stretch(), {"type": "Image", "color": [0, 0, 0, 1], "raycastTarget": False},
            dict(fade_out(), delay=0.7)]),
        fade_in(),
    ])
    loading = obj("LoadingScene", comps=[
        {"type": "LoadingScene", "LoadingText": "Canvas/Loading",
         "fadeOutObject": "Canvas/FadeOut"},
        {"type": "LoadingProgressBar", "loading": "LoadingScene", "fill": "Canvas/Bar/Fill"},
    ])
    put("Scenes/Startup", {"objects": [canvas, loading]})
