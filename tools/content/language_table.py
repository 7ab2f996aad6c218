"""The language list (Data/Languages): which text record (languages.py) each language tag
reads. The game has no list of its own: a language is a row here and a record in
languages.py.

A tag ("pt-BR", "zh-Hant-TW", "ja") reads the row of its language; where a language has
several rows, a tag naming one of a row's scripts reads that row (the script wins), else
one naming one of its regions, else the row with neither. A tag of a language with no row,
or of a language whose rows all want a script or region the tag does not name ("zh"),
reads the first row: English.

Each row:
    code      the record, LanguageData/<code>; the key of its texts in languages.py
    name      for people reading the list
    language  the tags' language subtag, lower case
    scripts   script subtags (title case, "Hant") that pick this row
    regions   region subtags (upper case "TW", or digits "419") that pick it when the tag
              names no script of the language
    text      the glyph forms its texts are drawn in (FontLibrary): "ja", "zh-Hans",
              "zh-Hant", "ko" pick their faces of the CJK collection; the Latin face draws
              Latin, Greek and Cyrillic for every language
"""
import re

from .common import put

LIST_PATH = "Data/Languages"

LANGUAGE_TABLE = [
    {"code": "EN", "name": "English", "language": "en", "text": "en"},
    {"code": "FR", "name": "French", "language": "fr", "text": "fr"},
    {"code": "DE", "name": "German", "language": "de", "text": "de"},
    {"code": "IT", "name": "Italian", "language": "it", "text": "it"},
    {"code": "JA", "name": "Japanese", "language": "ja", "text": "ja"},
    {"code": "PT", "name": "Portuguese (Brazilian)", "language": "pt", "text": "pt"},
    {"code": "RU", "name": "Russian", "language": "ru", "text": "ru"},
    {"code": "ES", "name": "Spanish", "language": "es", "text": "es"},
    {"code": "ZH-CN", "name": "Chinese, simplified script", "language": "zh",
     "scripts": ["Hans"], "regions": ["CN", "SG"], "text": "zh-Hans"},
    {"code": "ZH-TW", "name": "Chinese, traditional script", "language": "zh",
     "scripts": ["Hant"], "regions": ["TW", "HK", "MO"], "text": "zh-Hant"},
]

KEYS = {"code", "name", "language", "scripts", "regions", "text"}


def check_table(table, records):
    """Problems of the list against the records there are (their codes); [] when none."""
    problems, codes, claimed, whole = [], set(), set(), set()
    for i, row in enumerate(table):
        at = "row %d (%s)" % (i + 1, row.get("code", "no code"))
        unknown = set(row) - KEYS
        if unknown:
            problems.append("%s: unknown keys %s; a row has %s" % (at, sorted(unknown),
                                                                   sorted(KEYS)))
        code, language = row.get("code", ""), row.get("language", "")
        if code in codes:
            problems.append("%s: code %s twice" % (at, code))
        codes.add(code)
        if code not in records:
            problems.append("%s: no texts for %s in languages.py" % (at, code))
        if not re.fullmatch(r"[a-z]{2,8}", language):
            problems.append("%s: language '%s' is not a lower-case subtag" % (at, language))
        if not row.get("text"):
            problems.append("%s: no glyph language (text)" % at)
        for s in row.get("scripts", []):
            if not re.fullmatch(r"[A-Z][a-z]{3}", s):
                problems.append("%s: script '%s' is not a script subtag (Hant)" % (at, s))
        for r in row.get("regions", []):
            if not re.fullmatch(r"[A-Z]{2}|[0-9]{3}", r):
                problems.append("%s: region '%s' is not a region subtag (TW, 419)" % (at, r))
        for tag in row.get("scripts", []) + row.get("regions", []):
            if (language, tag) in claimed:
                problems.append("%s: %s-%s is picked by an earlier row" % (at, language, tag))
            claimed.add((language, tag))
        if not row.get("scripts") and not row.get("regions"):
            if language in whole:
                problems.append("%s: a second row takes every tag of '%s'" % (at, language))
            whole.add(language)
    for code in sorted(set(records) - codes):
        problems.append("texts for %s in languages.py, and no row of the list reads them" % code)
    return problems


def write_language_list(records):
    problems = check_table(LANGUAGE_TABLE, records)
    if problems:
        raise ValueError(LIST_PATH + ": " + "; ".join(problems))
    put(LIST_PATH, {"$type": "LanguageList", "languages": [{
        "code": row["code"], "name": row["name"], "language": row["language"],
        "scripts": row.get("scripts", []), "regions": row.get("regions", []),
        "textLanguage": row["text"]} for row in LANGUAGE_TABLE]})
