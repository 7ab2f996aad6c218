#!/usr/bin/env python3
"""Writes fuzz/json.dict, the libFuzzer dictionary of the JSON targets: JSON's own tokens,
the object keys ObjectBuilder reads, every registered type name (BH_REFLECT) and field name
(b.Field), layer names and the content paths templates name each other by. Run it again
after adding component types or fields:

    python3 fuzz/make_dict.py
"""
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

JSON_TOKENS = ["{", "}", "[", "]", ":", ",", '""', "true", "false", "null", "0", "-1",
               "1e308", "-1e308", "2e9", "1.5", "4294967296", "9223372036854775808",
               '"\\u0000"', '"#RRGGBB"', '{"children":[', '"objects":[']
OBJECT_KEYS = ["name", "tag", "layer", "active", "p", "position", "r", "rotation", "s",
               "scale", "components", "children", "prefab", "set", "comment", "type",
               "enabled", "objects", "$type", "asset", "x", "y", "z"]


def sources():
    for folder in ("engine", "game", "fuzz"):
        for dirpath, _, names in os.walk(os.path.join(ROOT, folder)):
            for name in names:
                if name.endswith(".cpp"):
                    with open(os.path.join(dirpath, name), encoding="utf-8") as f:
                        yield f.read()


def main():
    types, fields = set(), set()
    for text in sources():
        types.update(re.findall(r"BH_REFLECT\((\w+)\)", text))
        fields.update(re.findall(r'\bb\.Field\("([^"]+)"', text))
    layers, paths = set(), set()
    with open(os.path.join(ROOT, "assets/Settings/Physics.json"), encoding="utf-8") as f:
        physics = f.read()
    layers.update(re.findall(r'"([A-Z][A-Za-z ]+)"', physics))
    for dirpath, _, names in os.walk(os.path.join(ROOT, "assets/Prefabs")):
        for name in names:
            if name.endswith(".json") and len(paths) < 60:
                rel = os.path.relpath(os.path.join(dirpath, name), os.path.join(ROOT, "assets"))
                paths.add(rel[: -len(".json")])
    paths.add("Prefabs/Fuzz/Input")  # the template under test, by its own path

    lines = ["# libFuzzer dictionary for the JSON targets; made by fuzz/make_dict.py."]
    for t in JSON_TOKENS:
        lines.append("kw=%s" % json.dumps(t))
    for group in (OBJECT_KEYS, sorted(types), sorted(fields), sorted(layers), sorted(paths)):
        for word in group:
            lines.append("kw=%s" % json.dumps('"%s"' % word))
    # One entry per distinct token, in the order above.
    seen, out = set(), []
    for line in lines:
        if line not in seen:
            seen.add(line)
            out.append(line)
    with open(os.path.join(HERE, "json.dict"), "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    print("fuzz/json.dict: %d entries" % (len(out) - 1))


if __name__ == "__main__":
    main()
