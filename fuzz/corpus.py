#!/usr/bin/env python3
"""Makes the starting corpus of a fuzz target from the real content in assets/.

    fuzz/corpus.py RECIPE ASSETS_DIR OUT_DIR

RECIPE comes from the target's line in build-fuzz/fuzz/targets.tsv (fuzz/CMakeLists.txt):
  templates      small template files under Prefabs/ (records left out)
  scenes         the scene files, and small templates wrapped as one-object scenes
  colours        every colour code the content spells, and the codes players type
  numbers        numbers as the content spells them, and typed-looking decimals
  files:FOLDER   the JSON files under FOLDER (a record type's folder)
  meshes         the .gltf files under Meshes/, and small glTF files made here
  fonts          small TrueType, CFF and collection files made by fuzz/font_seeds.py (the
                 real fonts are megabytes, too slow to mutate; ASSETS_DIR is not read)

The corpus is made afresh on every run, so the repository keeps no copies of its content.
A few files the content does not have on its own are added where they reach code the
content never does (a FuzzProbe component, a template that names another by path).
"""
import base64
import json
import os
import struct
import random
import re
import sys

MAX_FILES = 40
MAX_BYTES = 8 * 1024


def json_files(root, folder):
    base = os.path.join(root, folder)
    out = []
    for dirpath, _, names in os.walk(base):
        for name in names:
            if name.endswith(".json"):
                out.append(os.path.join(dirpath, name))
    return sorted(out)


def is_record(path):
    try:
        with open(path, encoding="utf-8") as f:
            j = json.load(f)
    except (OSError, ValueError):
        return False
    return isinstance(j, dict) and "$type" in j


def sample(paths, limit=MAX_FILES, max_bytes=MAX_BYTES):
    """The smallest files first, up to the size cap, then a deterministic sample."""
    small = [p for p in paths if os.path.getsize(p) <= max_bytes]
    if len(small) <= limit:
        return small
    rng = random.Random(1)
    return sorted(rng.sample(small, limit))


def write(out, name, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)


def copy_files(paths, out, root):
    for p in paths:
        name = os.path.relpath(p, root).replace("/", "_")
        with open(p, "rb") as f:
            write(out, name, f.read())


PROBE_TEMPLATE = {
    "name": "Probe",
    "components": [{"type": "FuzzProbe", "count": 1, "speed": 0.5, "target": "Probe/Child"}],
    "children": [{"name": "Child", "p": [0, 1, 0], "layer": 0}],
}
NESTED_TEMPLATE = {
    "name": "Holder",
    "children": [{"prefab": "Prefabs/Track/Block", "p": [1, 0.5, 10], "name": "Placed"}],
}


def templates(root, out):
    paths = [p for p in json_files(root, "Prefabs") if not is_record(p)]
    copy_files(sample(paths), out, root)
    write(out, "probe.json", json.dumps(PROBE_TEMPLATE))
    write(out, "nested.json", json.dumps(NESTED_TEMPLATE))


def scenes(root, out):
    for p in json_files(root, "Scenes"):
        if os.path.basename(p) != "BuildList.json":
            copy_files([p], out, root)
    paths = [p for p in json_files(root, "Prefabs") if not is_record(p)]
    for p in sample(paths, limit=MAX_FILES // 2, max_bytes=4 * 1024):
        with open(p, encoding="utf-8") as f:
            j = json.load(f)
        write(out, "scene_" + os.path.relpath(p, root).replace("/", "_"),
              json.dumps({"objects": [j]}))
    write(out, "scene_probe.json", json.dumps({"objects": [PROBE_TEMPLATE, NESTED_TEMPLATE]}))


def content_text(root):
    for p in json_files(root, ""):
        with open(p, encoding="utf-8", errors="replace") as f:
            yield f.read()


def colours(root, out):
    codes = set()
    for text in content_text(root):
        codes.update(re.findall(r'"(#?[0-9A-Fa-f]{6}(?:[0-9A-Fa-f]{2})?)"', text))
    # What the picker shows and what a player types over it.
    codes.update(["FFFFFF", "#000000FF", "8fd3ff", "#8FD3FF80", "12345", "#GG0000"])
    for i, code in enumerate(sorted(codes)[:MAX_FILES]):
        write(out, "code_%02d" % i, code)


def numbers(root, out):
    found = set()
    for text in content_text(root):
        found.update(re.findall(r"-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?", text))
    rng = random.Random(1)
    picked = sorted(rng.sample(sorted(found), min(len(found), MAX_FILES - 8)))
    # Typed the way players type into a decimal field.
    picked += ["3,75", "-0.5", ".5", "-", "60.", "1e3", "  42", "7.25x"]
    for i, n in enumerate(picked):
        write(out, "number_%02d" % i, n)


def gltf_files(root):
    out = []
    for dirpath, _, names in os.walk(os.path.join(root, "Meshes")):
        out += [os.path.join(dirpath, n) for n in names if n.endswith(".gltf")]
    return sorted(out)


def small_gltf(indices, normals, colours, nodes, material):
    """A triangle (three of them with `nodes`) in the subset the loader reads."""
    data = bytearray()
    views, accessors = [], []

    def add(fmt, values, kind, component, count, normalized=False):
        while len(data) % 4:
            data.append(0)
        views.append({"buffer": 0, "byteOffset": len(data),
                      "byteLength": struct.calcsize("<" + fmt * len(values))})
        data.extend(struct.pack("<" + fmt * len(values), *values))
        a = {"bufferView": len(views) - 1, "componentType": component, "count": count,
             "type": kind}
        if normalized:
            a["normalized"] = True
        accessors.append(a)
        return len(accessors) - 1

    attributes = {"POSITION": add("f", [0, 0, 0, 1, 0, 0, 0, 1, 0], "VEC3", 5126, 3)}
    if normals:
        attributes["NORMAL"] = add("f", [0, 0, 1] * 3, "VEC3", 5126, 3)
    if colours:
        attributes["COLOR_0"] = add("B", [255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128],
                                    "VEC4", 5121, 3, True)
    primitive = {"attributes": attributes}
    if indices:
        primitive["indices"] = add("H", [0, 1, 2], "SCALAR", 5123, 3)
    if material:
        primitive["material"] = 0
    doc = {"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
           "nodes": [{"mesh": 0}], "meshes": [{"primitives": [primitive]}],
           "accessors": accessors, "bufferViews": views}
    if nodes:
        doc["scenes"][0]["nodes"] = [0, 2]
        doc["nodes"] = [{"translation": [0, 1, 0], "children": [1]},
                        {"mesh": 0, "rotation": [0, 0.7071, 0, 0.7071], "scale": [2, 2, 2]},
                        {"mesh": 0, "matrix": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1]}]
    if material:
        doc["materials"] = [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0, 1]}}]
    doc["buffers"] = [{"byteLength": len(data), "uri": "data:application/octet-stream;base64,"
                       + base64.b64encode(bytes(data)).decode("ascii")}]
    return json.dumps(doc)


def meshes(root, out):
    copy_files(sample(gltf_files(root), max_bytes=64 * 1024), out, root)
    write(out, "plain.gltf", small_gltf(False, False, False, False, False))
    write(out, "full.gltf", small_gltf(True, True, True, False, True))
    write(out, "nodes.gltf", small_gltf(True, True, False, True, False))
    write(out, "coloured.gltf", small_gltf(False, False, True, True, True))


def fonts(out):
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import font_seeds
    font_seeds.write_all(out)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    recipe, root, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    if recipe == "templates":
        templates(root, out)
    elif recipe == "scenes":
        scenes(root, out)
    elif recipe == "colours":
        colours(root, out)
    elif recipe == "numbers":
        numbers(root, out)
    elif recipe == "meshes":
        meshes(root, out)
    elif recipe == "fonts":
        fonts(out)
    elif recipe.startswith("files:"):
        folder = recipe[len("files:"):]
        paths = json_files(root, folder)
        if not paths:
            print("corpus: no JSON under %s/%s yet; starting from '{}'" % (root, folder))
            write(out, "empty.json", "{}")
        # A record folder may hold one big catalogue: keep it rather than nothing.
        copy_files(sample(paths, max_bytes=64 * 1024), out, root)
    else:
        sys.exit("corpus: unknown recipe '%s'" % recipe)


if __name__ == "__main__":
    main()
