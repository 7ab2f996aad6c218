"""Materials, the colour themes and the theme catalogue (Data/MaterialData).

A theme colours the sky and the interface through the catalogue, and the track through its
own floor and wall materials (Materials/Theme/Floor_k, Wall_k), which the stage's segments
use. The content check holds every theme to the contrast rules of docs/palettes.md: loose
cubes are white or pale gold everywhere and bombs near black, the red gimmick sits in the
middle, so each floor is a deep tone of its hue (lit luminance about 0.08) and each group a
bright, saturated colour of a contrasting hue (lit luminance about 0.43); the walls are a
lighter tone of the floor's hue and frame the lane.
"""
from .common import hexc, mat_path, put
from .hole import theme_materials as hole_colours
from .skins import catalogue_lists

MATERIALS = {
    "Floor": ("Lit", "Opaque", "#5877A8"),
    "Wall": ("Lit", "Opaque", "#3A4D70"),
    "StartPad": ("Lit", "Opaque", "#D5DCE6"),
    "Checkpoint": ("Unlit", "Opaque", "#FFFFFF"),
    "Block": ("Lit", "Opaque", "#FFFFFF"),
    "Player": ("Lit", "Opaque", "#3FA9F5"),
    "Gem": ("Lit", "Opaque", "#D23CFF"),
    "Multi": ("Lit", "Opaque", "#FFE8A3"),
    "Bomb": ("Lit", "Opaque", "#1E1E26"),
    "Spinner": ("Lit", "Opaque", "#36040C"),
    "Boost": ("Lit", "Opaque", "#FFE14D"),
    "SpeedPad": ("Unlit", "Opaque", "#37F0B0"),
    "Gimmick": ("Lit", "Opaque", "#FF3030"),
    "FinishBall": ("Lit", "Opaque", "#FFFFFF"),
    "GemBall": ("Lit", "Opaque", "#D86BFF"),
    "Sea": ("Unlit", "Opaque", "#3C8CE7"),
    "Gate": ("Lit", "Opaque", "#FF5E7E"),
    "Spark": ("Unlit", "Additive", "#FFFFFF"),
    "Confetti": ("Unlit", "Opaque", "#FFFFFF"),
    "Marker": ("Unlit", "Transparent", "#FFFFFF"),
    # Feedback effects: the joining cube's flash (coloured per pop) and the bomb's smoke.
    "PopFlash": ("Unlit", "Opaque", "#FFFFFF"),
    "Smoke": ("Unlit", "Transparent", "#3A3A44"),
}
# name, sky (bgColor), floor, wall, group (playerColor), gauge (TopColor),
# goal texts (sizeUpTextColor), finish balls (FinishColor)
THEMES = [
    ("Ocean", "#8FD3FF", "#294286", "#3255CE", "#EF8100", "#FF7A45", "#FFE14D", "#FFFFFF"),
    ("Lagoon", "#B8F2E6", "#0E4E47", "#136C62", "#FF76A5", "#7B4DFF", "#FFF275", "#FFF6FA"),
    ("Coral", "#FFD6A5", "#70342A", "#A43F2E", "#539CFF", "#1F8A70", "#FFFFFF", "#FFFDF5"),
    ("Meadow", "#D8F5A2", "#1D4F29", "#256D37", "#EB8118", "#E8505B", "#FFF275", "#FFFFFF"),
    ("Indigo", "#C9C6FF", "#3B3D89", "#4C4FCF", "#00A6BF", "#FF9F1C", "#7CFFCB", "#F7F6FF"),
    ("Azure", "#A9E4FF", "#0F4A6E", "#12649C", "#FF8126", "#E8413C", "#FFE14D", "#FFFFFF"),
    ("Rose", "#FFD1DC", "#713140", "#A13E55", "#1BA6BB", "#6C63FF", "#FFFFFF", "#FFFFFF"),
    ("Lime", "#EFFFB0", "#344D19", "#456A1F", "#FF73BA", "#1F6FEB", "#FFFFFF", "#FFFFFF"),
    ("Slate", "#D3DEF0", "#344663", "#45618E", "#FF7C7C", "#FF5E7E", "#FFD23F", "#FFFFFF"),
    ("Tangerine", "#FFE3C2", "#663B19", "#914F18", "#8194FF", "#00B894", "#FFFFFF", "#FFFFFF"),
    ("Reef", "#BDF0F7", "#174C56", "#1C6978", "#ED8039", "#FF4F8B", "#FFF275", "#FFFFFF"),
    ("Brick", "#FFD9C9", "#743123", "#A2412B", "#2FAB75", "#3A86FF", "#FFFFFF", "#FFFFFF"),
]


# The sky's gradient per theme: the colour at the very top of the view, and the one at its
# bottom edge, which the sea under the track wears too. Between them the theme's own sky
# colour is the haze along the horizon, high in the view where the track runs out; distance
# fog fades the far track and sea into it. The camera looks down, so the near sea is a deeper
# tone of the haze, and the strip of open sky above it deeper still.
SKY_GRADIENTS = {
    "Ocean": ("#279FED", "#63BAF2"),
    "Lagoon": ("#7BE1CC", "#9CE6D7"),
    "Coral": ("#EDA54E", "#F2BE7F"),
    "Meadow": ("#B1E451", "#C4E97E"),
    "Indigo": ("#8E88ED", "#ADA9F2"),
    "Azure": ("#55BDED", "#84D0F2"),
    "Rose": ("#ED9CAF", "#F2B7C5"),
    "Lime": ("#D1ED62", "#DEF28D"),
    "Slate": ("#ACBFDF", "#BFCDE4"),
    "Tangerine": ("#EDBC81", "#F2CEA4"),
    "Reef": ("#7FD9E6", "#A0E2EB"),
    "Brick": ("#EDAA8E", "#F2C2AD"),
}
assert set(SKY_GRADIENTS) == {t[0] for t in THEMES}

# Loose cubes and the group: rounded-looking edges this wide, so faces read at phone size.
CUBE_BEVEL = 0.12


def floor_material(theme):
    return "Theme/Floor_%d" % (theme % len(THEMES))


def wall_material(theme):
    return "Theme/Wall_%d" % (theme % len(THEMES))


def write_materials():
    for name, (shader, mode, color) in MATERIALS.items():
        material = {"$type": "Material", "name": name, "shader": shader, "renderMode": mode,
                    "color": color}
        if name in ("Block", "Player"):
            material["bevel"] = CUBE_BEVEL
        put(mat_path(name), material)
    for i, t in enumerate(THEMES):
        for path, color in ((floor_material(i), t[2]), (wall_material(i), t[3])):
            put(mat_path(path), {"$type": "Material", "name": path.split("/")[-1],
                                 "shader": "Lit", "renderMode": "Opaque", "color": color})
        # The finish hole's rim and well (tools/content/hole.py).
        rim, well = hole_colours(t[2])
        for path, shader, color in (("Theme/HoleRim_%d" % i, "Lit", rim),
                                    ("Theme/HoleWell_%d" % i, "Unlit", well)):
            put(mat_path(path), {"$type": "Material", "name": path.split("/")[-1],
                                 "shader": shader, "renderMode": "Opaque",
                                 "color": [round(c, 4) for c in color] + [1.0]})


def write_catalogue():
    themes = []
    for name, sky, _, _, group, gauge, texts, finish in THEMES:
        top, bottom = SKY_GRADIENTS[name]
        themes.append({
            "bgColor": hexc(sky),
            "skyTopColor": hexc(top),
            "skyBottomColor": hexc(bottom),
            "TopColor": hexc(gauge),
            "complimentTextColor": hexc("#FFFFFF"),
            "sizeUpTextColor": hexc(texts),
            "clearTextColor": hexc("#FFFFFF"),
            "playerColor": hexc(group),
            "FinishColor": hexc(finish),
        })
    put("Data/MaterialData", {
        "$type": "MaterialData",
        "materailDataList": themes,
        "FeverColorList": [hexc(c) for c in ["#FF3B3B", "#FFB23B", "#FFF23B", "#3BFF6E",
                                              "#3BC4FF", "#B23BFF"]],
        # One sea colour per ten stages of the map.
        "MapBGColorList": [hexc(c) for c in ["#3C8CE7", "#2FB8C6", "#3FC97A", "#E8A23C",
                                              "#E0605E", "#8C5BE0", "#3C5EE7", "#2F9DC6",
                                              "#63C93F", "#E87D3C", "#C9406B", "#5B4BE0"]],
        **catalogue_lists(),
    })
