"""The stage map of the main menu: four patterns of ten round stage buttons winding up the sea,
the stage line, the sea and the camera that looks at them. `stage_map()` gives the objects for
"MainScene" and registers the map's materials and its marker clip as it does so.

Layout (world units): the map lies on y = 0 and runs along +Z, higher stages further on.
Pattern i starts at z = i * PATTERN_DISTANCE and holds its buttons BUTTON_STEP apart from
z = BUTTON_STEP / 2 on, swinging from side to side along one period of a sine, so patterns
joined in any order make one unbroken path. The camera looks down the path from behind and
above, tilted so that +Z runs up the screen: higher stages sit higher on the screen, and a
finger drawn down the screen pulls them into view (see docs/stage-map.md).

The stage line sits at z = LINE_Z, 40 % of the way up the screen, and the current
stage is placed on it when the menu opens (HighlightPosition = LINE_Z, pattern 0 at z 0).
"""
import math

from .common import hexc, mat_path, mesh, obj, put

PATTERNS = 4
BUTTONS = 10
BUTTON_STEP = 16.0
PATTERN_DISTANCE = BUTTONS * BUTTON_STEP
LINE_Z = 36.0
# Recycling bounds: with four patterns of 160 the pattern starts stay within [-240, -80], so
# the map always covers z -80 .. 384, well round the view (z about -10 .. 135).
MAP_MIN_Z = -240.0
MAP_MAX_Z = 400.0
SWING = 9.0  # half the path's sideways swing
# A button is laid out in its own units below and scaled as a whole (labels and stars too).
BUTTON_SCALE = 0.8
BUTTON_RADIUS = 5.5
BODY_HEIGHT = 1.6
STAR_SIZE = 3.4

# Camera: pitch down, vertical field of view, and where the stage line shows (fraction of
# the screen height from the bottom). The map moves 0.06 units per pixel of drag; the camera
# stands where, on a 1920-pixel-high phone, that is the finger's own speed at the line.
CAMERA_PITCH = 52.0
CAMERA_FOV = 40.0
DRAG_UNITS_PER_PIXEL = 0.06
PHONE_HEIGHT_PX = 1920
# Above the menu's bottom bar with two cleared stages showing below it.
LINE_ON_SCREEN = 0.4

MAP_ROOT = "StageMap"
LINE = "StageLine"
MARKER = "Map_Button_ani"
MARKER_CLIP = "Clips/Map/CurrentStage"
SEA = "Map/Sea"

MAP_BUTTON_MATS = {
    "clear": [mat_path("Map/ButtonClear")],
    "gray": [mat_path("Map/ButtonGray")],
    "green": [mat_path("Map/ButtonGreen")],
}
FULL_STAR = "Sprites/Star"
# The same as fields of MainMenuManager, ready to merge into its scene entry.
MAP_MENU_FIELDS = {
    "buttonMat_Clear": MAP_BUTTON_MATS["clear"],
    "buttonMat_Gray": MAP_BUTTON_MATS["gray"],
    "buttonMat_Green": MAP_BUTTON_MATS["green"],
    "FullstarSprite": FULL_STAR,
}

_MATERIALS = {
    "Map/ButtonClear": ("Lit", "#2F9BFF"),  # cleared: bright blue
    "Map/ButtonGreen": ("Lit", "#35D05A"),  # the stage to play next
    "Map/ButtonGray": ("Lit", "#8C95A6"),  # not reached yet
    "Map/ButtonRim": ("Lit", "#FFFFFF"),
    "Map/Marker": ("Unlit", "#FFE14D"),
    "Map/Path": ("Lit", "#FFF4DA"),
    "Map/Sand": ("Lit", "#F4DA9C"),
    "Map/Grass": ("Lit", "#6BCB5E"),
    SEA: ("Unlit", "#3C8CE7"),  # the first sea colour; the map sets it from then on
}

IGNORE_RAYCAST_LAYER = 2


def _write_assets():
    for name, (shader, colour) in _MATERIALS.items():
        put(mat_path(name), {"$type": "Material", "name": name.split("/")[-1], "shader": shader,
                             "renderMode": "Opaque", "color": hexc(colour)})
    # A slow pulse of the ring and a small bob of the arrow beside the current stage.
    put(MARKER_CLIP, {"$type": "AnimationClip", "name": "CurrentStage", "loop": True, "tracks": [
        {"path": "Ring", "property": "scale", "keys": [
            {"t": 0, "v": [1, 1, 1]}, {"t": 0.7, "v": [1.12, 1, 1.12]},
            {"t": 1.4, "v": [1, 1, 1]}]},
        {"path": "Arrow", "property": "position", "keys": [
            {"t": 0, "v": [-11.0, 2.5, 0]}, {"t": 0.7, "v": [-12.5, 2.5, 0]},
            {"t": 1.4, "v": [-11.0, 2.5, 0]}]}]})


def path_x(t, flip=False):
    """Sideways place of the path at button index t (fractions between buttons)."""
    x = SWING * math.sin(2 * math.pi * t / BUTTONS)
    return -x if flip else x


def _button(k, flip):
    z = BUTTON_STEP * (k + 0.5)
    d = BUTTON_RADIUS * 2
    top = BODY_HEIGHT / 2
    stars = []
    for i, (sx, lift) in enumerate(((-3.9, 0.0), (0.0, 0.7), (3.9, 0.0))):
        stars.append(obj("Star%d" % i, p=[sx, top + 1.6 + lift, BUTTON_RADIUS - 0.6 + lift * 0.5],
                         r=[CAMERA_PITCH, 0, 0], s=[STAR_SIZE / 2.56] * 3,
                         comps=[{"type": "SpriteRenderer", "sprite": "Sprites/StarEmpty",
                                 "sortingOrder": 1}]))
    marker = obj(MARKER, active=False, comps=[{"type": "Animation", "clip": MARKER_CLIP}],
                 children=[
                     obj("Ring", p=[0, -0.35, 0], children=[
                         obj("Glow", s=[BUTTON_RADIUS * 2.7, 0.3, BUTTON_RADIUS * 2.7],
                             comps=[mesh("Cylinder", "Map/Marker")])]),
                     obj("Arrow", p=[-11.0, 2.5, 0], r=[CAMERA_PITCH, 0, 0], s=[2.6, 2.6, 2.6],
                         comps=[{"type": "SpriteRenderer", "sprite": "Sprites/ArrowRight",
                                 "color": hexc("#FFE14D"), "sortingOrder": 2}])])
    return obj("Stage_%d" % (k + 1), p=[path_x(k, flip), 0, z], s=[BUTTON_SCALE] * 3, comps=[
        {"type": "BoxCollider", "size": [d, BODY_HEIGHT + 1, d]},
        {"type": "EventTrigger", "consumePointer": False},
        {"type": "StageNumberBTN"},
    ], children=[
        # The body comes first: the button takes the first mesh it holds as the one to dress.
        obj("Body", s=[d, BODY_HEIGHT / 2, d], comps=[mesh("Cylinder", "Map/ButtonGreen")]),
        obj("Rim", p=[0, -0.35, 0], s=[d + 1.4, BODY_HEIGHT / 2, d + 1.4],
            comps=[mesh("Cylinder", "Map/ButtonRim")]),
        # Lying on the button's face, read from above.
        obj("Label", p=[0, top + 0.12, -0.6], r=[90, 0, 0],
            comps=[{"type": "TextMesh", "text": str(k + 1), "size": 5.2,
                    "color": [1, 1, 1, 1],
                    # White on every button colour (cleared, current, not reached): the rim
                    # carries it on the pale grey, as on the HUD.
                    "outlineWidth": 5, "outlineShade": 0.15, "outlineColor": [0, 0, 0, 1]}]),
    ] + stars + [marker] + _path_dots(k, flip))


def _path_dots(k, flip):
    """The dots from button k towards the next one, in the button's own units: they belong to
    the button, so a hidden button (below stage 1) hides its stretch of road too."""
    dots = []
    for f in (1 / 3.0, 2 / 3.0):
        dx = path_x(k + f, flip) - path_x(k, flip)
        dots.append(obj("Dot", p=[dx / BUTTON_SCALE, -0.4 / BUTTON_SCALE,
                                  BUTTON_STEP * f / BUTTON_SCALE],
                        s=[2.2, 0.5, 2.2], comps=[mesh("Sphere", "Map/Path")]))
    return dots


def _islands(i):
    side = 1 if i % 2 == 0 else -1
    out = []
    for j, (x, z, w) in enumerate(((27 * side, 44, 17), (-29 * side, 120, 14))):
        out.append(obj("Island%d" % j, p=[x, -1.2, z], children=[
            obj("Sand", s=[w, 2.4, w * 0.75], comps=[mesh("Sphere", "Map/Sand")]),
            obj("Grass", p=[0, 0.6, 0], s=[w * 0.7, 2.4, w * 0.5],
                comps=[mesh("Sphere", "Map/Grass")])]))
    return out


def _pattern(i):
    # Every other pattern swings the other way, so the path reads as a winding road.
    flip = i % 2 == 1
    return obj("Pattern%d" % i, p=[0, 0, i * PATTERN_DISTANCE],
               children=[_button(k, flip) for k in range(BUTTONS)] + _islands(i))


def camera_pose():
    """(height, z) of the camera: the stage line where wanted, the finger's speed there."""
    half = math.tan(math.radians(CAMERA_FOV / 2))

    def cot_down(v):  # cotangent of the angle below horizontal of the ray at screen height v
        a = math.radians(CAMERA_PITCH) - math.atan((2 * v - 1) * half)
        return 1 / math.tan(a)

    e = 1e-4
    per_screen = (cot_down(LINE_ON_SCREEN + e) - cot_down(LINE_ON_SCREEN - e)) / (2 * e)
    h = DRAG_UNITS_PER_PIXEL * PHONE_HEIGHT_PX / per_screen
    return h, LINE_Z - h * cot_down(LINE_ON_SCREEN)


def stage_map():
    """The map's objects for "MainScene": controller and patterns, line, sea, camera, light."""
    _write_assets()
    h, cz = camera_pose()
    patterns = [_pattern(i) for i in range(PATTERNS)]
    controller = {
        "type": "MainMenuMapController",
        "PatternDistance": PATTERN_DISTANCE,
        "HighlightPosition": LINE_Z,
        "MapMinZPostion": MAP_MIN_Z,
        "MapMaxZPostion": MAP_MAX_Z,
        "mapObjectList": ["%s/Pattern%d" % (MAP_ROOT, i) for i in range(PATTERNS)],
        "stageLine": LINE,
        "materialdata": "Data/MaterialData",
        "BGSeaMat": mat_path(SEA),
    }
    return [
        obj("MapSun", r=[55, -30, 0], comps=[{"type": "Light", "color": [1, 0.97, 0.92, 1],
                                              "intensity": 0.8}]),
        obj("Main Camera", tag="MainCamera", p=[0, round(h, 2), round(cz, 2)],
            r=[CAMERA_PITCH, 0, 0],
            comps=[{"type": "Camera", "fieldOfView": CAMERA_FOV, "farClipPlane": 600,
                    "backgroundColor": hexc("#3C8CE7")}]),
        obj("MapSea", p=[0, -3, 120], s=[30, 1, 40], comps=[mesh("Plane", SEA)]),
        # Fixed in the view; a kinematic body so the buttons moved past it are noticed.
        obj(LINE, layer=IGNORE_RAYCAST_LAYER, p=[0, 0, LINE_Z], comps=[
            {"type": "BoxCollider", "size": [80, 20, 2], "isTrigger": True},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "CurrentStageLine"}]),
        obj(MAP_ROOT, comps=[controller], children=patterns),
    ]
