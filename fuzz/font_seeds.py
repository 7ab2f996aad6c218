"""Small font files for the font_file fuzz target, written from scratch so the corpus needs
no font on disk and stays a few kilobytes: TrueType outlines (simple glyphs with curves and
repeated flags, composites of composites), character maps in the formats stb_truetype
reads, kern and GPOS pair tables, a CID-keyed CFF font with subroutines, hint masks and an
FDSelect, and a collection of two faces. Where Debian's fontTools is at hand (the browser
build's font cutter uses it), the game's own fonts cut to a few characters join them, with
their real GPOS and CFF structures.

    font_seeds.write_all(out_dir)
"""
import os
import shutil
import struct
import subprocess
import sys

# The game's fonts (engine/text/FontLibrary.cpp) and the characters kept of each.
REAL_FONTS = [
    ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0,
     "AVTWaeoy.,\u00e9\u00c9\u00c5\u017d", "dejavu-cut.ttf"),
    ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0,
     "\u76f4\u3042\ud55cA", "noto-cut.otf"),
]

CUT_SCRIPT = """
import sys
from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont
path, face, text, target = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
font = TTCollection(path).fonts[face] if path.endswith(".ttc") else TTFont(path)
options = subset.Options()
options.layout_features = ["*"]
options.notdef_outline = True
options.glyph_names = False
options.name_IDs = []
s = subset.Subsetter(options)
s.populate(text=text)
s.subset(font)
font.save(target)
"""

UNITS_PER_EM = 1000


def sfnt(tables, version=b"\0\1\0\0", base=0):
    """A font file (or a face of a collection starting at `base`) from {tag: bytes}."""
    tags = sorted(tables)
    n = len(tags)
    selector = max(k for k in range(17) if 2 ** k <= n)
    head = version + struct.pack(">HHHH", n, 16 * 2 ** selector, selector, 16 * (n - 2 ** selector))
    offset = base + 12 + 16 * n
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag.encode("latin-1"), 0, offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return head + directory + body


def collection(faces):
    """A .ttc of several faces, each {tag: bytes}."""
    header = 12 + 4 * len(faces)
    out, offsets = b"", []
    for tables in faces:
        offsets.append(header + len(out))
        out += sfnt(tables, base=header + len(out))
    return b"ttcf" + struct.pack(">II", 0x00010000, len(faces)) + \
        struct.pack(">%dI" % len(faces), *offsets) + out


def head(long_offsets):
    return struct.pack(">IIIIHH8s8shhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0,
                       UNITS_PER_EM, b"\0" * 8, b"\0" * 8, -50, -250, 1050, 900, 0, 8, 2,
                       1 if long_offsets else 0, 0)


def hhea(metrics):
    return struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 900, -250, 0, 1000, 0, 0, 1000, 1, 0,
                       0, 0, 0, 0, 0, 0, metrics)


def maxp(glyphs):
    return struct.pack(">IH", 0x00005000, glyphs)


def hmtx(advances, short_tail=0):
    """Long metrics for all but the last `short_tail` glyphs, which get side bearings only."""
    longs = advances[:len(advances) - short_tail]
    out = b"".join(struct.pack(">Hh", a, 10) for a in longs)
    out += b"".join(struct.pack(">h", 10) for _ in advances[len(longs):])
    return out


def simple_glyph(contours):
    """contours: lists of (x, y, on_curve), absolute."""
    points = [p for c in contours for p in c]
    ends, n = [], 0
    for c in contours:
        n += len(c)
        ends.append(n - 1)
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    flags, xb, yb = [], b"", b""
    px = py = 0
    for x, y, on in points:
        f = 1 if on else 0
        for d, short, same, axis in ((x - px, 2, 16, "x"), (y - py, 4, 32, "y")):
            if d == 0:
                f |= same
            elif -255 <= d <= 255:
                f |= short | (same if d > 0 else 0)
                if axis == "x":
                    xb += bytes([abs(d)])
                else:
                    yb += bytes([abs(d)])
            else:
                if axis == "x":
                    xb += struct.pack(">h", d)
                else:
                    yb += struct.pack(">h", d)
        px, py = x, y
        flags.append(f)
    # Runs of one flag are written once with a repeat count.
    fb, i = b"", 0
    while i < len(flags):
        j = i
        while j + 1 < len(flags) and flags[j + 1] == flags[i] and j - i < 254:
            j += 1
        fb += bytes([flags[i] | 8, j - i]) if j > i else bytes([flags[i]])
        i = j + 1
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    out += struct.pack(">%dH" % len(ends), *ends) + struct.pack(">H", 0)
    return out + fb + xb + yb


def composite_glyph(parts):
    """parts: (glyph, dx, dy, transform) with transform None, a scale, (sx, sy) or (a, b, c, d)."""
    out = struct.pack(">hhhhh", -1, 0, -250, 1000, 900)
    for i, (glyph, dx, dy, t) in enumerate(parts):
        flags = 2  # offsets are x, y
        words = not (-128 <= dx <= 127 and -128 <= dy <= 127)
        flags |= 1 if words else 0
        flags |= 32 if i + 1 < len(parts) else 0
        tail = b""
        f2 = lambda v: struct.pack(">h", int(round(v * 16384)))
        if isinstance(t, float):
            flags |= 8
            tail = f2(t)
        elif t is not None and len(t) == 2:
            flags |= 64
            tail = f2(t[0]) + f2(t[1])
        elif t is not None:
            flags |= 128
            tail = b"".join(f2(v) for v in t)
        out += struct.pack(">HH", flags, glyph)
        out += struct.pack(">hh", dx, dy) if words else struct.pack(">bb", dx, dy)
        out += tail
    return out


def glyph_tables(glyphs, long_offsets):
    glyf, loca = b"", [0]
    for g in glyphs:
        glyf += g + b"\0" * (-len(g) % 2)
        loca.append(len(glyf))
    if long_offsets:
        return glyf, struct.pack(">%dI" % len(loca), *loca)
    return glyf, struct.pack(">%dH" % len(loca), *[o // 2 for o in loca])


def cmap_format4(mapping):
    segments = [(c, c, g - c) for c, g in sorted(mapping.items())] + [(0xFFFF, 0xFFFF, 1)]
    n = len(segments)
    selector = max(k for k in range(17) if 2 ** k <= n)
    body = struct.pack(">HHHH", 2 * n, 2 * 2 ** selector, selector, 2 * n - 2 * 2 ** selector)
    body += b"".join(struct.pack(">H", s[1]) for s in segments) + b"\0\0"
    body += b"".join(struct.pack(">H", s[0]) for s in segments)
    body += b"".join(struct.pack(">h", s[2] if -32768 <= s[2] < 32768 else s[2] - 65536)
                     for s in segments)
    body += b"\0\0" * n
    return struct.pack(">HHH", 4, 6 + len(body), 0) + body


def cmap_format4_array(mapping):
    """One segment over all the characters, its glyphs in the glyph array."""
    first, last = min(mapping), max(mapping)
    glyphs = [mapping.get(c, 0) for c in range(first, last + 1)]
    body = struct.pack(">HHHH", 4, 4, 1, 0)
    body += struct.pack(">HH", last, 0xFFFF) + b"\0\0" + struct.pack(">HH", first, 0xFFFF)
    body += struct.pack(">hh", 0, 1) + struct.pack(">HH", 4, 0)
    body += struct.pack(">%dH" % len(glyphs), *glyphs)
    return struct.pack(">HHH", 4, 6 + len(body), 0) + body


def cmap_format12(mapping, format=12):
    groups = [(c, c, g) for c, g in sorted(mapping.items())]
    body = struct.pack(">I", len(groups)) + b"".join(struct.pack(">III", *g) for g in groups)
    return struct.pack(">HHII", format, 0, 16 + 12 * len(groups), 0) + body


def cmap_format6(mapping):
    first, last = min(mapping), max(mapping)
    glyphs = [mapping.get(c, 0) for c in range(first, last + 1)]
    return struct.pack(">HHHHH", 6, 10 + 2 * len(glyphs), 0, first, len(glyphs)) + \
        struct.pack(">%dH" % len(glyphs), *glyphs)


def cmap_format0(mapping):
    table = bytes(mapping.get(c, 0) for c in range(256))
    return struct.pack(">HHH", 0, 6 + 256, 0) + table


def cmap(subtables):
    """subtables: (platform, encoding, bytes)."""
    out = struct.pack(">HH", 0, len(subtables))
    offset = 4 + 8 * len(subtables)
    body = b""
    for platform, encoding, data in subtables:
        out += struct.pack(">HHI", platform, encoding, offset + len(body))
        body += data
    return out + body


def kern(pairs):
    pairs = sorted(pairs)
    n = len(pairs)
    body = struct.pack(">HHHH", n, 6, 0, 0) + b"".join(
        struct.pack(">HHh", a, b, v) for a, b, v in pairs)
    return struct.pack(">HHHHH", 0, 1, 0, 6 + len(body), 1) + body


def gpos(glyphs):
    """Two pair lookups: pairs by glyph (format 1) and by class (format 2), and one lookup of
    another type that is skipped."""
    coverage1 = struct.pack(">HH", 1, 2) + struct.pack(">HH", 1, 2)
    pairset = lambda seconds: struct.pack(">H", len(seconds)) + b"".join(
        struct.pack(">Hh", g, -40) for g in seconds)
    sets = [pairset([2, 3]), pairset([1])]
    head1 = 10 + 2 * len(sets)
    offsets, blob = [], b""
    for s in sets:
        offsets.append(head1 + len(blob))
        blob += s
    cov_at = head1 + len(blob)
    pair1 = struct.pack(">HHHHH", 1, cov_at, 4, 0, len(sets)) + \
        struct.pack(">%dH" % len(sets), *offsets) + blob + coverage1
    coverage2 = struct.pack(">HH", 2, 1) + struct.pack(">HHH", 1, glyphs - 1, 0)
    classdef1 = struct.pack(">HHH", 1, 1, 2) + struct.pack(">HH", 1, 0)
    classdef2 = struct.pack(">HH", 2, 1) + struct.pack(">HHH", 2, 3, 1)
    records = struct.pack(">hhhh", 0, -30, 0, 20)  # 2 x 2 classes
    at = 16 + len(records)
    pair2 = struct.pack(">HHHHHHHH", 2, at, 4, 0, at + len(coverage2),
                        at + len(coverage2) + len(classdef1), 2, 2) + records + coverage2 + \
        classdef1 + classdef2
    lookups = []
    for sub, kind in ((pair1, 2), (pair2, 2), (b"\0\1\0\0", 1)):
        lookups.append(struct.pack(">HHHH", kind, 0, 1, 8) + sub)
    lookup_list = struct.pack(">H", len(lookups))
    at, blob = 2 + 2 * len(lookups), b""
    for lookup in lookups:
        lookup_list += struct.pack(">H", at + len(blob))
        blob += lookup
    return struct.pack(">IHHH", 0x00010000, 0, 0, 10) + lookup_list + blob


def truetype_tables(cmap_table, long_offsets=True, with_kerning=True):
    square = simple_glyph([[(100, 0, True), (600, 0, True), (600, 700, True), (100, 700, True)]])
    curves = simple_glyph([
        [(300, 0, False), (600, 0, True), (600, 400, False), (300, 400, False), (0, 400, True)],
        [(350, 100, True), (400, 300, False), (450, 100, True)],
        [(-20, 800, True), (2000, 800, False), (2000, -600, True), (-20, -600, True)],
    ])
    accent = simple_glyph([[(200, 750, True), (400, 900, True), (300, 750, False)]])
    composite = composite_glyph([(2, 0, 0, None), (3, 40, -20, 0.75)])
    nested = composite_glyph([(4, 10, 10, (0.9, 1.1)), (1, 700, 0, (1.0, 0.25, -0.25, 1.0))])
    glyphs = [b"", square, curves, accent, composite, nested]
    glyf, loca = glyph_tables(glyphs, long_offsets)
    tables = {
        "head": head(long_offsets),
        "hhea": hhea(len(glyphs) - 2),
        "maxp": maxp(len(glyphs)),
        "hmtx": hmtx([500, 700, 650, 300, 650, 1400], short_tail=2),
        "glyf": glyf,
        "loca": loca,
        "cmap": cmap_table,
    }
    if with_kerning:
        tables["kern"] = kern([(1, 2, -50), (2, 1, -20), (4, 5, 15)])
        tables["GPOS"] = gpos(len(glyphs))
    return tables


MAPPING = {0x41: 1, 0x61: 2, 0xB4: 3, 0xE9: 4, 0x20AC: 5}


# CFF: numbers as the charstrings and dictionaries write them.
def cs_int(v):
    if -107 <= v <= 107:
        return bytes([v + 139])
    return b"\x1c" + struct.pack(">h", v)


def dict_int(v):
    return b"\x1d" + struct.pack(">i", v)  # always five bytes, so offsets can be fixed up


def index(items):
    if not items:
        return b"\0\0"
    offsets = [1]
    for item in items:
        offsets.append(offsets[-1] + len(item))
    size = 1 if offsets[-1] < 256 else 2 if offsets[-1] < 65536 else 4
    fmt = {1: "B", 2: "H", 4: "I"}[size]
    return struct.pack(">HB", len(items), size) + \
        b"".join(struct.pack(">" + fmt, o) for o in offsets) + b"".join(items)


def cff_font():
    rmoveto, rlineto, rrcurveto, endchar = b"\x15", b"\x05", b"\x08", b"\x0e"
    hstem, vstem, hintmask, callsubr, callgsubr, ret = b"\x01", b"\x03", b"\x13", b"\x0a", \
        b"\x1d", b"\x0b"
    square = cs_int(500) + cs_int(100) + cs_int(0) + rmoveto + cs_int(500) + cs_int(0) + \
        cs_int(0) + cs_int(700) + cs_int(-500) + cs_int(0) + rlineto + endchar
    hinted = cs_int(0) + cs_int(50) + hstem + cs_int(10) + cs_int(30) + vstem + hintmask + \
        b"\xc0" + cs_int(100) + cs_int(100) + rmoveto + cs_int(-107) + callsubr + \
        cs_int(-107) + callgsubr + endchar
    curve = cs_int(200) + cs_int(0) + rmoveto + cs_int(100) + cs_int(0) + cs_int(100) + \
        cs_int(100) + cs_int(0) + cs_int(100) + rrcurveto + endchar
    charstrings = [endchar, square, hinted, curve]
    local_subr = cs_int(300) + cs_int(0) + cs_int(0) + cs_int(300) + rlineto + ret
    global_subr = cs_int(-300) + cs_int(0) + rlineto + ret

    def private(subrs_offset):
        return dict_int(subrs_offset) + b"\x13"  # Subrs, from the dictionary's start

    private_size = len(private(0))
    subrs = index([local_subr])
    # Layout: header, names, top dictionary, strings, global subroutines, glyph programs,
    # FDSelect, FD array, then per font dictionary its private dictionary and subroutines.
    header = b"\x01\x00\x04\x01"
    names = index([b"Fuzz"])
    strings = index([b"Fuzz", b"Identity"])
    gsubrs = index([global_subr])
    glyph_programs = index(charstrings)
    fdselect = b"\x03" + struct.pack(">H", 2) + struct.pack(">HBHB", 0, 0, 2, 1) + \
        struct.pack(">H", len(charstrings))

    def top(charstrings_at, fdselect_at, fdarray_at):
        return (dict_int(391) + dict_int(392) + dict_int(0) + b"\x0c\x1e" +  # ROS
                dict_int(charstrings_at) + b"\x11" + dict_int(fdarray_at) + b"\x0c\x24" +
                dict_int(fdselect_at) + b"\x0c\x25")

    top_size = len(index([top(0, 0, 0)]))
    charstrings_at = len(header) + len(names) + top_size + len(strings) + len(gsubrs)
    fdselect_at = charstrings_at + len(glyph_programs)
    fdarray_at = fdselect_at + len(fdselect)

    def font_dict(private_at):
        return dict_int(private_size) + dict_int(private_at) + b"\x12"

    fd_size = len(index([font_dict(0), font_dict(0)]))
    private0 = fdarray_at + fd_size
    private1 = private0 + private_size + len(subrs)
    fdarray = index([font_dict(private0), font_dict(private1)])
    blob = header + names + index([top(charstrings_at, fdselect_at, fdarray_at)]) + strings + \
        gsubrs + glyph_programs + fdselect + fdarray
    for _ in range(2):
        blob += private(private_size) + subrs
    return {
        "CFF ": blob,
        "head": head(False),
        "hhea": hhea(len(charstrings)),
        "maxp": maxp(len(charstrings)),
        "hmtx": hmtx([500, 600, 600, 600]),
        "cmap": cmap([(3, 1, cmap_format4({0x41: 1, 0x42: 2, 0x4E00: 3}))]),
    }


def cut_real_fonts(out):
    """The game's fonts cut down, when an interpreter with fontTools is found."""
    for python in (sys.executable, "/usr/bin/python3"):
        if not python or not shutil.which(python):
            continue
        probe = subprocess.run([python, "-c", "import fontTools"], capture_output=True)
        if probe.returncode != 0:
            continue
        for path, face, text, name in REAL_FONTS:
            if os.path.exists(path):
                subprocess.run([python, "-c", CUT_SCRIPT, path, str(face), text,
                                os.path.join(out, name)], capture_output=True)
        return


def write_all(out):
    seeds = {
        "truetype.ttf": sfnt(truetype_tables(cmap([(3, 1, cmap_format4(MAPPING)),
                                                   (3, 10, cmap_format12(MAPPING))]))),
        "short-offsets.ttf": sfnt(truetype_tables(cmap([(3, 1, cmap_format4(MAPPING))]),
                                                  long_offsets=False)),
        "glyph-array.ttf": sfnt(truetype_tables(cmap([(3, 1, cmap_format4_array(MAPPING))]),
                                                with_kerning=False)),
        "format13.ttf": sfnt(truetype_tables(cmap([(0, 4, cmap_format12(MAPPING, 13))]))),
        "format6.ttf": sfnt(truetype_tables(cmap([(0, 3, cmap_format6(MAPPING))]))),
        "format0.ttf": sfnt(truetype_tables(cmap([(0, 0, cmap_format0(
            {c: g for c, g in MAPPING.items() if c < 256}))]))),
        "cff.otf": sfnt(cff_font(), version=b"OTTO"),
        "collection.ttc": collection([
            truetype_tables(cmap([(3, 1, cmap_format4(MAPPING))])),
            cff_font(),
        ]),
    }
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    cut_real_fonts(out)
