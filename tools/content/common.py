"""Building blocks shared by every content writer: the output registry, object JSON,
components and the track's fixed geometry.

Track geometry (world units, +Z forward, X across, floor top at y = 0):
- lane inside the walls: x from -9 to 9 (walls 2 wide centred at x = +-10, on layer "Wall");
- cubes are 1 unit, resting with their centre at y = 0.5;
- the group root stands at the origin and its cubes at local y 0.5;
- every segment starts at its local z = 0 and ends at its local z = length; its "Goal" sits
  7.5 before the end, which is where the stage controller starts the next segment.
"""

# Names of the stage controller's two plus-one effect fields (the plain and the gem one).
PLUS_ONE_FIELD = "Fx_PlusOneObject"
GEM_PLUS_ONE_FIELD = "Fx_GemPlusOneObject"

WALL_LAYER = 8
FINISH_BALL_LAYER = 9
LANE_HALF = 9.0
GROUP_START_Z = 0.0
# How far back the first segment's floor reaches: the camera looks back past the group.
RUN_UP = 40.0
SKIN_COUNT = 23  # ball skins 2..24 get an entry in every per-skin list
# A counter's characters, rastered when it is first drawn rather than as the number changes.
DIGITS = "0123456789/+"
# The finish-ball pools: n + 50 plain balls (n = loose cubes of the first segment), 10 gem.
PLAIN_POOL_SPARE = 50
GEM_POOL = 10

files = {}


def put(path, data):
    files[path] = data


def mat_path(name):
    return "Materials/" + name


def hexc(h, a=1.0):
    h = h.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 4) for i in (0, 2, 4)] + [a]


def shade(color, lightness):
    """`color` (r, g, b[, a] in 0..1) at HSL lightness `lightness`, hue and saturation kept: a
    deep shade to outline a text with (the engine's Color::WithLightness)."""
    import colorsys
    h, _, s = colorsys.rgb_to_hls(*[min(max(c, 0.0), 1.0) for c in color[:3]])
    return [round(c, 4) for c in colorsys.hls_to_rgb(h, lightness, s)] + [1.0]


# Every title and every text over the track wears a rim in a deep shade of its own colour
# (whatever colour a theme gives it) and a soft shadow below, so it reads on a pale sky and on
# a deep floor alike; the content check holds each label to the contrast rule against what can
# be behind it (docs/palettes.md). Sizes are pixels of a 1080-wide screen.
# A rim this dark (HSL lightness) carries its letters on the mid-tone skies and walls where
# neither a light face nor a lighter rim reaches the contrast rule; a caption on a button
# takes a deeper shade of the button still, since small text needs 4.5:1.
RIM_SHADE = 0.08
CAPTION_RIM = 0.05
TITLE_RIM = 6.5  # 0.6 % of the width
SHADOW = [0, 0, 0, 0.35]


def caption_rim(button_colour):
    """The rim of a caption on a button of `button_colour`."""
    return shade(button_colour, CAPTION_RIM)


def rim(font):
    """The outline a label of em size `font` wears: 0.6 % of the width for titles, thinner on
    smaller text so its counters stay open."""
    return round(min(TITLE_RIM, max(2.5, font * 0.065)), 2)


def text_look(text_comp, outline, shadow, rim_color=None):
    """Adds the outline (width, or 0 for none) and the shadow to a Text component. The rim is
    a deep shade of the label's own colour unless `rim_color` says otherwise."""
    if outline:
        text_comp["outlineWidth"] = outline
        if rim_color is None:
            text_comp["outlineShade"] = RIM_SHADE
            text_comp["outlineColor"] = [0, 0, 0, 1]
        else:
            text_comp["outlineColor"] = list(rim_color)
    if shadow:
        text_comp["shadowColor"] = SHADOW
        text_comp["shadowOffset"] = round(outline * 1.2 + 2, 1)
    return text_comp


def rnd(v):
    """Coordinates rounded so that the files read well and regenerate byte for byte."""
    r = round(v, 3)
    return 0.0 if r == 0 else r


def obj(name, p=None, r=None, s=None, comps=None, children=None, tag=None, layer=None,
        active=None, **extra):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if p is not None:
        o["p"] = [rnd(v) for v in p]
    if r is not None:
        o["r"] = r
    if s is not None:
        o["s"] = s
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    o.update(extra)
    return o


def place(prefab, p, name=None, set_fields=None, children=None, r=None):
    """One line of a segment: a track item template placed at `p` (local to its parent)."""
    o = {"prefab": prefab}
    if name is not None:
        o["name"] = name
    o["p"] = [rnd(v) for v in p]
    if r is not None:
        o["r"] = r
    if set_fields:
        o["set"] = set_fields
    if children:
        o["children"] = children
    return o


def mesh(shape, material):
    return {"type": "MeshRenderer", "mesh": shape, "material": mat_path(material)}


def box(size=None, center=None, trigger=False):
    c = {"type": "BoxCollider"}
    if size is not None:
        c["size"] = size
    if center is not None:
        c["center"] = center
    if trigger:
        c["isTrigger"] = True
    return c


def sphere(radius=0.5, trigger=False):
    c = {"type": "SphereCollider", "radius": radius}
    if trigger:
        c["isTrigger"] = True
    return c


def body(**fields):
    c = {"type": "Rigidbody"}
    c.update(fields)
    return c


def particles(material, color, count=20, life=(0.4, 0.8), speed=(3, 7), size=(0.45, 0.9),
              looping=False, rate=0, duration=0.6, shape="Sphere", gravity=0.8, **more):
    ps = {"type": "ParticleSystem", "duration": duration, "looping": looping,
          "playOnAwake": True, "startLifetime": list(life), "startSpeed": list(speed),
          "startSize": list(size), "startColor": color, "gravityModifier": gravity,
          "simulationSpace": "World", "maxParticles": max(count * 2, 64),
          "rateOverTime": rate, "shape": shape,
          "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}
    if count:
        ps["bursts"] = [{"time": 0, "count": count}]
    ps.update(more)
    return [ps, {"type": "ParticleSystemRenderer", "material": mat_path(material)}]
