"""Materials, the colour themes and the theme catalogue (Data/MaterialData).

A theme colours the sky and the interface through the catalogue, and the track through its
own floor and wall materials (Materials/Theme/Floor_k, Wall_k), which the stage's segments
use. Loose cubes are white everywhere, so every floor is a saturated mid tone: white cubes,
the dark bombs and the group's own colour all stand out on it.
"""
from .common import hexc, mat_path, put
from .skins import catalogue_lists

MATERIALS = {
    "Floor": ("Lit", "Opaque", "#5877A8"),
    "Wall": ("Lit", "Opaque", "#3A4D70"),
    "StartPad": ("Lit", "Opaque", "#D5DCE6"),
    "Checkpoint": ("Unlit", "Opaque", "#FFFFFF"),
    "Block": ("Lit", "Opaque", "#FFFFFF"),
    "Player": ("Lit", "Opaque", "#3FA9F5"),
    "Gem": ("Lit", "Opaque", "#D23CFF"),
    "Multi": ("Lit", "Opaque", "#FFC02E"),
    "Bomb": ("Lit", "Opaque", "#1E1E26"),
    "Spinner": ("Lit", "Opaque", "#C8102E"),
    "Boost": ("Lit", "Opaque", "#FFE14D"),
    "SpeedPad": ("Unlit", "Opaque", "#37F0B0"),
    "Gimmick": ("Lit", "Opaque", "#FF3030"),
    "FinishBall": ("Lit", "Opaque", "#FFFFFF"),
    "GemBall": ("Lit", "Opaque", "#D86BFF"),
    "Sea": ("Unlit", "Opaque", "#3C8CE7"),
    "HoleInside": ("Unlit", "Opaque", "#101018"),
    "HoleRim": ("Lit", "Opaque", "#FF8A3D"),
    "Gate": ("Lit", "Opaque", "#FF5E7E"),
    "Spark": ("Unlit", "Additive", "#FFFFFF"),
    "Confetti": ("Unlit", "Opaque", "#FFFFFF"),
    "Marker": ("Unlit", "Transparent", "#FFFFFF"),
}
# name, sky (bgColor), floor, wall, group (playerColor), gauge (TopColor),
# goal texts (sizeUpTextColor), finish balls (FinishColor)
THEMES = [
    ("Ocean", "#8FD3FF", "#4D7CFE", "#2C4BB5", "#FFB703", "#FF7A45", "#FFE14D", "#FFFFFF"),
    ("Lagoon", "#B8F2E6", "#1FA99A", "#136E64", "#FF4F8B", "#7B4DFF", "#FFF275", "#FFF6FA"),
    ("Coral", "#FFD6A5", "#F0705A", "#A8412F", "#2F80ED", "#1F8A70", "#FFFFFF", "#FFFDF5"),
    ("Meadow", "#D8F5A2", "#3FAE5A", "#267038", "#FF8C1A", "#E8505B", "#FFF275", "#FFFFFF"),
    ("Indigo", "#C9C6FF", "#5C5FD6", "#363893", "#B8F000", "#FF9F1C", "#7CFFCB", "#F7F6FF"),
    ("Azure", "#A9E4FF", "#1E96E0", "#115E92", "#FF7B1C", "#E8413C", "#FFE14D", "#FFFFFF"),
    ("Rose", "#FFD1DC", "#E0607E", "#983A50", "#22D3EE", "#6C63FF", "#FFFFFF", "#FFFFFF"),
    ("Lime", "#EFFFB0", "#79B33A", "#4C7522", "#FF3DA0", "#1F6FEB", "#FFFFFF", "#FFFFFF"),
    ("Slate", "#D3DEF0", "#5877A8", "#34496B", "#FFD23F", "#FF5E7E", "#FFD23F", "#FFFFFF"),
    ("Tangerine", "#FFE3C2", "#EE8B3A", "#A65A1C", "#3D5AFE", "#00B894", "#FFFFFF", "#FFFFFF"),
    ("Reef", "#BDF0F7", "#2F9FB3", "#1B6675", "#FFA62B", "#FF4F8B", "#FFF275", "#FFFFFF"),
    ("Brick", "#FFD9C9", "#C8553D", "#7F3322", "#3DDC97", "#3A86FF", "#FFFFFF", "#FFFFFF"),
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
