"""The ball skins 2..24, each modelled in its canonical pose: centred on the origin (the
cube's centre), about 1 across, resting on y = -0.5, upright, its face towards +Z."""
from . import geom
from .geom import hexrgb

# skin -> (name, main colour): the main colour tints the clash particles and the finish
# hole's burst, so it is the colour the look reads as from afar.
LOOKS = {
    2: ("Soccer ball", "#F4F4F4"),
    3: ("Basketball", "#F57C1F"),
    4: ("Tennis ball", "#C8E62E"),
    5: ("Eight ball", "#22232B"),
    6: ("Beach ball", "#FF4D6D"),
    7: ("Ringed planet", "#F2B65A"),
    8: ("Earth", "#2F8CFF"),
    9: ("Red planet", "#E0583A"),
    10: ("Sun", "#FFC21A"),
    11: ("Apple", "#E8262E"),
    12: ("Orange", "#FF8A00"),
    13: ("Watermelon", "#2FA84F"),
    14: ("Strawberry", "#F2304A"),
    15: ("Donut", "#FF7EB6"),
    16: ("Dice", "#FFFFFF"),
    17: ("Gem", "#29E0FF"),
    18: ("Smiley", "#FFD21F"),
    19: ("Panda", "#F5F5F5"),
    20: ("Frog", "#4CD23A"),
    21: ("Chick", "#FFD93B"),
    22: ("Pig", "#FF9EB8"),
    23: ("Penguin", "#2A3142"),
    24: ("Ladybug", "#E8202A"),
}
SKINS = sorted(LOOKS)


def main_color(k):
    return LOOKS[k][1]


def build(k):
    """The look of skin k in its canonical pose."""
    c = hexrgb(main_color(k))
    dark = tuple(x * 0.55 for x in c)

    def paint(d):
        return c if d[1] > -0.2 else dark

    return geom.sphere(0.5, paint, segs=14, rings=9)
