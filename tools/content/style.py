"""The interface's one button style, shared by the HUD, the result screens, the reward panel
and the menu (sizes in canvas units of the 1080-wide portrait canvas):

- a pill: the white face of Sprites/UI/Pill on its darker lip and soft shadow, tinted by the
  image colour; an icon left of the label, or the icon alone;
- one primary action per screen: large (at least 60 % of the width), saturated (green goes
  on, orange rewards), low on the screen; secondary actions smaller;
- a decline: small muted text, no face;
- every control that plays a rewarded video carries the video icon;
- every control shrinks to 0.92 when pressed and springs back (Selectable.pressScale).
"""
from .common import obj

PILL = "Sprites/UI/Pill"
VIDEO = "Sprites/Shop/Video"
NEXT = "Sprites/UI/Next"
PRESS = {"pressScale": 0.92}

GO = (0.25, 0.8, 0.35, 1)        # green: go on
REWARD = (1.0, 0.6, 0.12, 1)     # orange: rewards
CLAIM = (1.0, 0.78, 0.1, 1)      # gold: take it
PLAIN = (1, 1, 1, 1)             # white: secondary
INK = (0.12, 0.13, 0.22, 1)      # labels on white
GO_INK = (0.06, 0.42, 0.15, 1)   # a go-on label on white
MUTED = (0.9, 0.91, 0.95, 1)     # the decline's text: a quiet white, small
SWITCH_BOX = (0.16, 0.44, 0.88, 1)  # the box a switch's check sits in

PRIMARY = (760, 190)
SECONDARY = (540, 150)


def _rect(anchor, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor,
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def _label(text, pos, size, font, color, face, field=None):
    """A caption: dark ink on a white face wears no rim; a light one wears a deep shade of
    the button's colour, so it reads on a bright face."""
    from .common import caption_rim
    from .scene import hud_label
    dark = color[0] + color[1] + color[2] < 1.5
    if dark:
        return hud_label("Label", text, [0.5, 0.5], pos, size, font=font, color=color, fit=True,
                         outline=0, field=field)
    return hud_label("Label", text, [0.5, 0.5], pos, size, font=font, color=color, fit=True,
                     field=field, rim_color=caption_rim(face))


def pill(name, text, anchor, pos, size, binding, colour=GO, icon=None, active=None,
         label_color=(1, 1, 1, 1), font=None, extra=None, children=None, label_right=0,
         field=None):
    """A button in the one style. `binding`: the onClick entry (a dict or a list of them);
    `icon`: a sprite drawn left of the label (white marks take the label's colour); `field`:
    the record field the caption shows."""
    w, h = size
    font = font or int(h * 0.36)
    kids = []
    # The face sits a little above the rectangle's middle (the lip takes the bottom tenth).
    lift = round(h * 0.05)
    if icon:
        side = round(h * 0.5)
        marks = (NEXT, "Sprites/UI/Retry")
        tint = list(label_color) if icon in marks and label_color[0] < 0.9 else [1, 1, 1, 1]
        kids.append(obj("Icon", comps=[
            _rect([0.5, 0.5], [-w / 2 + h * 0.55, lift], [side * 1.25, side]),
            {"type": "Image", "sprite": icon, "color": tint, "raycastTarget": False,
             "preserveAspect": True}]))
        kids.append(_label(text, [h * 0.3 - label_right / 2, lift],
                           [w - h * 1.4 - label_right, h * 0.62], font, label_color, colour,
                           field))
    else:
        kids.append(_label(text, [0, lift], [w - h * 0.7, h * 0.62], font, label_color, colour,
                           field))
    on_click = binding if isinstance(binding, list) else [binding]
    comps = [_rect(anchor, pos, size),
             {"type": "Image", "sprite": PILL, "color": list(colour), "raycastTarget": True},
             dict({"type": "Button", "onClick": on_click}, **PRESS)] + (extra or [])
    return obj(name, active=active, comps=comps, children=kids + (children or []))


def decline(name, text, anchor, pos, binding, active=None, size=(700, 140), children=None,
            field=None):
    """The small, muted, text-only "no thanks": a clear rectangle takes the press."""
    from .scene import LARGE_TEXT, hud_label, large_fit
    on_click = binding if isinstance(binding, list) else [binding]
    return obj(name, active=active, comps=[
        _rect(anchor, pos, size),
        {"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": True},
        dict({"type": "Button", "onClick": on_click, "transition": 0}, **PRESS)], children=[
        # As small as large text goes (it reads at 3:1 over the dimmed stage and any sky).
        large_fit(hud_label("Label", text, [0.5, 0.5], [0, 0], [size[0] - 20, size[1] - 20],
                            font=LARGE_TEXT, color=MUTED, fit=True, field=field))] +
        (children or []))


def round_button(name, sprite, anchor, pos, size, binding, active=None, s=None):
    """A picture button (home, settings, retry): the whole round face takes the press."""
    on_click = binding if isinstance(binding, list) else [binding]
    o = obj(name, active=active, comps=[
        _rect(anchor, pos, size),
        {"type": "Image", "color": [1, 1, 1, 1], "sprite": sprite, "raycastTarget": True},
        dict({"type": "Button", "onClick": on_click}, **PRESS)])
    if s is not None:
        o["s"] = s
    return o
