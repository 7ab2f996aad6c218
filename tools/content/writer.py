"""Writes the collected files as JSON: indented, with every placed track item on one line so
a segment reads as a list of items, one a line."""
import json
import os

# Folders whose every file the generator writes: files it no longer writes are removed.
GENERATED_FOLDERS = ["Prefabs/Levels", "Prefabs/Track", "StageData/AB_Stage_NewLeveling",
                     "Data/StagePatterns", "Materials/Theme"]


def _compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def _dump(value, depth):
    pad = " " * depth
    inner = " " * (depth + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        if "prefab" in value and "children" not in value:
            return _compact(value)
        parts = ["%s%s: %s" % (inner, json.dumps(k, ensure_ascii=False), _dump(v, depth + 1))
                 for k, v in value.items()]
        return "{\n" + ",\n".join(parts) + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if all(not isinstance(v, (dict, list)) for v in value):
            return _compact(value)
        parts = [inner + _dump(v, depth + 1) for v in value]
        return "[\n" + ",\n".join(parts) + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False)


def write_all(files, out):
    for folder in GENERATED_FOLDERS:
        base = os.path.join(out, folder)
        for dirpath, _, names in os.walk(base, topdown=False):
            for n in names:
                rel = os.path.relpath(os.path.join(dirpath, n), out)[:-5].replace(os.sep, "/")
                if n.endswith(".json") and rel not in files:
                    os.remove(os.path.join(dirpath, n))
            if dirpath != base and not os.listdir(dirpath):
                os.rmdir(dirpath)
    for path, data in sorted(files.items()):
        full = os.path.join(out, path + ".json")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        text = _dump(data, 0) + "\n"
        with open(full, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
