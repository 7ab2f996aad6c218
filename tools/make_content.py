#!/usr/bin/env python3
"""Writes the content under assets/: the start-up, game and main scenes, the track item and segment
templates, the 120 stage records from the design table tools/stages.txt, the theme catalogue,
the shop catalogue, the materials, the physics layer names, the language records and the list
that picks one for a language tag, and the skin looks (their meshes and shop icons, by
tools/make_looks.py; some 25 s of the run go to the icons).

    python3 tools/make_content.py            # writes into <repo>/assets
    python3 tools/make_content.py --out DIR  # writes into DIR instead
    python3 tools/make_content.py --table F  # reads another design table
    python3 tools/make_content.py --no-looks # leaves the looks' meshes and icons as they are

Standard library only; the output depends on nothing but these files, so running it twice
gives the same bytes. Edit the table or the generator, never the generated JSON; then check
the result with `blockhole check-content` (add --play to let the bot play every stage).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content import common, hole  # noqa: E402
from content.effects import write_effects, write_groups  # noqa: E402
from content.items import write_item_templates  # noqa: E402
from content.language_table import write_language_list  # noqa: E402
from content.languages import LANGUAGES, write_languages  # noqa: E402
from content.main_scene import write_main_scene  # noqa: E402
from content.physics import write_physics_settings  # noqa: E402
from content.reward import write_reward_clips  # noqa: E402
from content.scene import write_scene  # noqa: E402
from content.segments import HOLE_DEPTH  # noqa: E402
from content.stages import TableError, write_stages  # noqa: E402
from content.shop import write_shop_data  # noqa: E402
from content.skins import write_skins  # noqa: E402
from content.startup import write_startup_scene  # noqa: E402
from content.themes import write_catalogue, write_materials  # noqa: E402
from content.writer import write_all  # noqa: E402
import make_looks  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(os.path.dirname(here), "assets"))
    ap.add_argument("--table", default=os.path.join(here, "stages.txt"))
    ap.add_argument("--quiet", action="store_true")
    ap.add_argument("--no-looks", action="store_true",
                    help="skip the skin looks' meshes and icons (the slow part)")
    args = ap.parse_args()

    write_materials()
    write_catalogue()
    write_physics_settings()
    write_groups()
    write_effects()
    write_item_templates()
    try:
        summary = write_stages(args.table)
    except TableError as e:
        problems = str(e).splitlines()
        sys.exit("\n".join("%s: %s" % (args.table, p) for p in problems)
                 + "\n%d row%s to mend; nothing was written"
                 % (len(problems), "" if len(problems) == 1 else "s"))
    write_skins(max(s["length"] for s in summary))
    write_reward_clips()
    write_shop_data()
    write_scene()
    write_startup_scene()
    write_main_scene()
    try:
        write_languages()
        write_language_list(LANGUAGES)
    except ValueError as e:  # a record or the language list does not hold together
        sys.exit("%s\nnothing was written" % e)
    write_all(common.files, args.out)
    hole.write_meshes(args.out, HOLE_DEPTH)
    if not args.no_looks:
        make_looks.write_meshes(args.out)
        make_looks.write_icons(args.out, make_looks.ICON_SIZE)
    if not args.quiet:
        print("wrote %d files under %s" % (len(common.files), args.out))
        for s in summary:
            print("stage %3d: track %5.1f, balls up to %3d (pool %3d), gems up to %2d, stars %s"
                  % (s["stage"], s["length"], s["plain"], s["pool"], s["gems"], s["stars"]))


if __name__ == "__main__":
    main()
