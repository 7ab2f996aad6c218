"""Reads the design table (tools/stages.txt) into rows, and says exactly what is wrong with a
row that does not read: the line, the stage, the column, the value and what is allowed.

A row reads

    12  3  10  N  32  3  mid~2.5  row  35/55/75  rows:2 circles:1 | gate:1,gap=4 rows:2

stage, group, speed, camera level, finish power, theme, hole, run-up, stars, then the track.
The track may start with row settings (`difficulty=0.6`); then segments separated by "|",
each a list of patterns `name`, `name:count` or `name:count,param=value,...` (patterns.py
lists every parameter with its range).
"""
from .common import LANE_HALF
from .effects import GROUPS
from .patterns import PATTERNS, RUN_UPS, params_of
from .themes import THEMES

STAGE_COUNT = 120
COLUMNS = ["stage", "grp", "spd", "cam", "pow", "th", "hole", "runup", "stars"]
CAMERAS = {"N": 0, "M": 1, "L": 2}
HOLE_SIZES = {"wide": 1.6, "mid": 1.35, "narrow": 1.15, "tight": 1.0}
HOLE_W = 6.0  # the plain hole piece's width; a hole's width is its size times this
# Sanity ranges: they catch a slip of the keyboard, they are not tuned limits.
SPEEDS = (1, 30)
POWERS = (1, 100)
HOLE_SPEEDS = (0.1, 20)
COUNTS = (1, 20)
ROW_SETTINGS = ("difficulty",)


class TableError(Exception):
    pass


class Bad(Exception):
    """A value that does not read; the text says what is allowed. `value`, when given, is
    the part of the column at fault (one pattern of the track)."""

    def __init__(self, why, value=None):
        super().__init__(why)
        self.value = value


def _names(values):
    values = list(values)
    return ", ".join(values[:-1]) + " or " + values[-1] if len(values) > 1 else values[0]


def _whole(text, lo, hi, what):
    try:
        v = int(text)
    except ValueError:
        raise Bad("%s must be a whole number from %d to %d" % (what, lo, hi))
    if not lo <= v <= hi:
        raise Bad("%s must be from %d to %d" % (what, lo, hi))
    return v


def _number(text, lo, hi, what):
    try:
        v = float(text)
    except ValueError:
        raise Bad("%s must be a number from %g to %g (a point, not a comma, before decimals)"
                  % (what, lo, hi))
    if not lo <= v <= hi:  # also refuses nan
        raise Bad("%s must be from %g to %g" % (what, lo, hi))
    return v


def hole_limit(size):
    """How far off centre a hole of this size may stand: it must lie inside the lane."""
    return round(LANE_HALF - HOLE_SIZES[size] * HOLE_W / 2, 2)


def parse_hole(text):
    """(x, size factor, slide speed or None) of `width[@x][~speed]`."""
    rest, _, speed_text = text.partition("~")
    size, at, x_text = rest.partition("@")
    if size not in HOLE_SIZES:
        raise Bad("the width must be %s, then optionally @x to stand off centre and ~speed "
                  "to slide (mid@2, mid~3.5)" % _names(HOLE_SIZES))
    x = 0.0
    if at:
        limit = hole_limit(size)
        x = _number(x_text, -limit, limit,
                    "@x of a %s hole (it must stay inside the lane)" % size)
    speed = None
    if speed_text or text.endswith("~"):
        speed = _number(speed_text, HOLE_SPEEDS[0], HOLE_SPEEDS[1],
                        "the slide speed ~speed (leave out ~ for a hole that stands still)")
    return x, HOLE_SIZES[size], speed


def parse_stars(text):
    parts = text.split("/")
    if len(parts) != 3:
        raise Bad("stars are three percentages a/b/c, one for each star (30/55/72)")
    names = ("one star", "two stars", "three stars")
    values = [_whole(p, 1, 100, "%s ('%s', in percent of the most balls)" % (n, p))
              for p, n in zip(parts, names)]
    for k in (1, 2):
        if values[k] <= values[k - 1]:
            raise Bad("%s (%d) must be above %s (%d): the percentages rise"
                      % (names[k], values[k], names[k - 1], values[k - 1]))
    return values


def _one_of(table, what):
    def parse(text):
        if text not in table:
            raise Bad("%s must be %s" % (what, _names(table)))
        return table[text] if isinstance(table, dict) else text
    return parse


COLUMN_READERS = {
    "stage": lambda t: _whole(t, 1, STAGE_COUNT, "the stage"),
    "grp": _one_of(sorted(GROUPS), "the group's cubes"),
    "spd": lambda t: _whole(t, SPEEDS[0], SPEEDS[1], "the speed (units per second)"),
    "cam": _one_of(CAMERAS, "the camera level"),
    "pow": lambda t: _number(t, POWERS[0], POWERS[1], "the finish power"),
    "th": lambda t: _whole(t, 0, len(THEMES) - 1, "the theme"),
    "hole": parse_hole,
    "runup": _one_of(sorted(RUN_UPS), "the run-up"),
    "stars": parse_stars,
}


def _is_track_token(token):
    name = token.split(":", 1)[0].split(",", 1)[0].split("=", 1)[0]
    return token == "|" or ":" in token or "=" in token or name in PATTERNS


def parse_pattern(token):
    """(name, count, parameters) of `name[:count][,param=value...]`."""
    head, *settings = token.split(",")
    name, colon, count_text = head.partition(":")
    if name not in PATTERNS:
        raise Bad("'%s' is not a pattern; the patterns are %s" % (name, _names(sorted(PATTERNS))))
    count = 1
    if colon:
        count = _whole(count_text, COUNTS[0], COUNTS[1], "the count of %s" % name)
    params = {}
    allowed = params_of(name)
    for setting in settings:
        key, eq, value = setting.partition("=")
        if not eq or key not in allowed:
            raise Bad("%s takes %s, written name:count,param=value ('%s' is not one)"
                      % (name, _names(allowed), setting))
        p = allowed[key]
        what = "%s of %s (%s)" % (key, name, p.meaning)
        params[key] = (_whole(value, p.lo, p.hi, what) if p.whole
                       else _number(value, p.lo, p.hi, what))
    return name, count, params


def parse_track(tokens):
    """(row settings, segments) of the track column's tokens."""
    settings = {}
    while tokens and "=" in tokens[0] and ":" not in tokens[0] and "," not in tokens[0]:
        key, _, value = tokens.pop(0).partition("=")
        if key not in ROW_SETTINGS:
            raise Bad("'%s' is not a row setting; the track may start with %s=value"
                      % (key, _names(ROW_SETTINGS)))
        settings[key] = _number(value, 0, 1, "difficulty (0 plays like stage 1, 1 like 120)")
    segments = [[]]
    for token in tokens:
        for i, part in enumerate(token.split("|")):
            if i > 0:
                segments.append([])
            if part:
                try:
                    segments[-1].append(parse_pattern(part))
                except Bad as e:
                    raise Bad(str(e), part)
    if not any(segments):
        raise Bad("the track lists no pattern")
    for i, seg in enumerate(segments):
        if not seg:
            raise Bad("segment %d of %d is empty (two | in a row, or one at an end)"
                      % (i + 1, len(segments)))
    return settings, segments


class Row:
    """One row of the table, every column read and checked."""

    def __init__(self, line_no, text):
        self.line_no = line_no
        self.stage = None
        tokens = text.split()
        fixed = next((i for i, t in enumerate(tokens) if _is_track_token(t)), len(tokens))
        try:
            self.stage = COLUMN_READERS["stage"](tokens[0])
        except Bad as e:
            raise self.error("stage", tokens[0], e)
        if fixed < len(COLUMNS):
            raise self._missing(tokens, fixed)
        if fixed > len(COLUMNS):
            raise self.error(None, tokens[len(COLUMNS)],
                             "%d columns before the track, expected %d (%s); '%s' is neither "
                             "a pattern nor a row setting"
                             % (fixed, len(COLUMNS), " ".join(COLUMNS), tokens[len(COLUMNS)]))
        if fixed == len(tokens):
            raise self.error("track", "", "the row has no track after its stars")
        values = {}
        for col, token in zip(COLUMNS, tokens):
            try:
                values[col] = COLUMN_READERS[col](token)
            except Bad as e:
                raise self.error(col, token, e)
        self.group = values["grp"]
        self.speed = values["spd"]
        self.camera = values["cam"]
        self.power = values["pow"]
        self.theme = values["th"]
        self.hole_x, self.hole_scale, self.hole_speed = values["hole"]
        self.runup = values["runup"]
        self.stars = values["stars"]
        track = tokens[len(COLUMNS):]
        try:
            self.settings, self.segments = parse_track(list(track))
        except Bad as e:
            raise self.error("track", e.value or " ".join(track), e)

    def where(self, column=None):
        at = "line %d (stage %s)" % (self.line_no, self.stage if self.stage else "unknown")
        return at + (", column %s" % column if column else "")

    def error(self, column, value, why):
        shown = ": '%s'" % value if value else ""
        return TableError("%s%s: %s" % (self.where(column), shown, why))

    def _missing(self, tokens, fixed):
        # Read the columns there are from the left: the first that does not read is most
        # likely the one left out.
        for col, token in zip(COLUMNS, tokens):
            try:
                COLUMN_READERS[col](token)
            except Bad as e:
                first_bad = "the first that does not read is %s ('%s': %s)" % (col, token, e)
                break
        else:
            first_bad = "%s and the rest are missing" % COLUMNS[fixed]
        start = ("'%s' starts the track" % tokens[fixed] if fixed < len(tokens)
                 else "and no track")
        return self.error(None, None, "%d columns (%s), expected %d: %s; %s"
                          % (fixed, start, len(COLUMNS), " ".join(COLUMNS), first_bad))


def read_table(path):
    """The table's 120 rows in stage order. Every row is read; one TableError lists every
    row that does not read (one line each)."""
    rows, problems = {}, []
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        raise TableError("cannot read the table: %s" % e.strerror)
    for no, raw in enumerate(data.split(b"\n"), start=1):
        try:
            line = raw.decode("utf-8").split("#", 1)[0].strip()
        except UnicodeDecodeError:
            problems.append("line %d: not UTF-8 text" % no)
            continue
        if not line:
            continue
        try:
            row = Row(no, line)
        except TableError as e:
            problems.append(str(e))
            continue
        if row.stage in rows:
            problems.append("line %d (stage %d), column stage: stage %d again (first on line "
                            "%d); every stage has one row"
                            % (no, row.stage, row.stage, rows[row.stage].line_no))
            continue
        rows[row.stage] = row
    missing = [n for n in range(1, STAGE_COUNT + 1) if n not in rows]
    if missing and not problems:
        problems.append("no rows for stages %s; the table has one row for each of stages 1 "
                        "to %d" % (", ".join(map(str, missing)), STAGE_COUNT))
    if problems:
        raise TableError("\n".join(problems))
    return [rows[n] for n in range(1, STAGE_COUNT + 1)]
