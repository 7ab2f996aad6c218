"""The ball skins' and backgrounds' content: their materials, the per-skin lists of the theme
catalogue, the look templates the shop catalogue names, the reward panel's displays and the
finish ball that carries every look.

The meshes and icons these name are drawn by tools/make_looks.py from tools/looks/.
"""
import os
import sys

from .common import SKIN_COUNT, body, hexc, mat_path, mesh, obj, put, sphere

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from looks import backgrounds, balls, pivots  # noqa: E402

FIRST_SKIN = 2
SKINS = list(range(FIRST_SKIN, FIRST_SKIN + SKIN_COUNT))
assert SKINS == balls.SKINS, "tools/looks/balls.py and SKIN_COUNT disagree"
BACKGROUNDS = backgrounds.BACKGROUNDS
SCENERY_MATERIAL = "Scenery"


def skin_mesh(k):
    return "Meshes/Skins/Ball_%d" % k


def look(name, k, p=None, r=None, s=None, active=None):
    """An object drawing look k with its skin material."""
    return obj(name, p=p, r=r, s=s, active=active,
               comps=[mesh(skin_mesh(k), "Skin_%d" % k)])


_centres = {}


def centre_height(k):
    """The height of the middle of look k's box in its canonical pose (which rests on the
    cube's bottom face, so a flat look's middle is below the cube's centre)."""
    if k not in _centres:
        lo, hi = balls.build(k).bounds()
        _centres[k] = (lo[1] + hi[1]) / 2
    return _centres[k]


def placed(name, k, active=None, s=None):
    """Look k in its canonical pose (the group row's rotation and offset), its box centred
    on the parent: the finish ball's middle, the display's pivot."""
    return look(name, k, p=[0, pivots.offset(k) - centre_height(k), 0],
                r=list(pivots.group_rotation(k)), s=s, active=active)


def write_skin_materials():
    for k in SKINS:
        # White: the look's colours are in its vertices.
        put(mat_path("Skin_%d" % k), {"$type": "Material", "name": "Skin_%d" % k,
                                      "shader": "Lit", "renderMode": "Opaque",
                                      "color": "#FFFFFF"})
        put(mat_path("SkinGoal_%d" % k), {"$type": "Material", "name": "SkinGoal_%d" % k,
                                          "shader": "Unlit", "renderMode": "Additive",
                                          "color": balls.main_color(k)})
    put(mat_path(SCENERY_MATERIAL), {"$type": "Material", "name": SCENERY_MATERIAL,
                                     "shader": "Lit", "renderMode": "Opaque",
                                     "color": "#FFFFFF"})


def catalogue_lists():
    """The theme catalogue's per-skin fields, entry k - 2 for skin k."""
    return {
        "skinMaterailList": [mat_path("Skin_%d" % k) for k in SKINS],
        "skinParticleColorList": [hexc(balls.main_color(k)) for k in SKINS],
        "skinGoalParticleMatList": [mat_path("SkinGoal_%d" % k) for k in SKINS],
    }


def write_skin_templates():
    for k in SKINS:
        # The stage controller sets the clone's rotation and offset itself.
        put("Prefabs/Skins/Ball_%d" % k, look("Ball_%d" % k, k))
        # The reward panel shows the look upright and turned towards the camera (-Z); it
        # scales and spins the root.
        put("Prefabs/Skins/Display_%d" % k, obj("Display_%d" % k, children=[
            obj("Turn", r=[0, 180, 0], children=[placed("Look", k)])]))


def write_finish_ball():
    """The finish ball used while a ball skin is selected: the plain ball's body and
    behaviour without its sphere, carrying every look hidden; firing shows the selected one."""
    name = "PlayerFinish"
    kids = [placed("Skin_%d" % k, k, active=False) for k in SKINS]
    put("Prefabs/Ball_Type/PlayerFinish", obj(
        name, layer="FinishBall",
        comps=[sphere(0.5), body(collisionDetectionMode=1, constraints=112),
               {"type": "FinishBall", "skins": [name + "/Skin_%d" % k for k in SKINS]}],
        children=kids))


def write_backgrounds(track_end):
    """One scenery template per background, laid along both sides of a track reaching
    track_end (the longest stage's)."""
    for k, bg in BACKGROUNDS.items():
        kids = []
        for i, (part, p, r, s) in enumerate(bg.layout(track_end)):
            kids.append(obj("%s_%d" % (part, i), p=p, r=[round(v, 2) for v in r],
                            s=[round(v, 3) for v in s] if isinstance(s, (list, tuple))
                            else round(s, 3),
                            comps=[mesh(bg.mesh_path(part), SCENERY_MATERIAL)]))
        put("Prefabs/Skins/BG_%d" % k, obj("BG_%d" % k, children=kids))


def write_skins(track_end):
    write_skin_materials()
    write_skin_templates()
    write_finish_ball()
    write_backgrounds(track_end)
