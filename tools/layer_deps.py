#!/usr/bin/env python3
"""Prints which source folders include which, from the #include lines, and flags every
include that runs upward against the layer order (or sideways between two folders of one
layer). Exits 1 when there is one, so a test can keep the picture honest.

    python3 tools/layer_deps.py              # table of folder -> folder include counts
    python3 tools/layer_deps.py --markdown   # the same as the tables in docs/layout.md
    python3 tools/layer_deps.py --why engine/platform engine/render   # the lines behind one arrow

A folder may include its own layer's headers only when it is the same folder, and any folder
of a lower layer. The layer order, lowest first, is LAYERS below.
"""
import argparse
import os
import re
import sys

# Lowest first. Folders on one line are one layer: they must not include each other. The
# game's own folders build on each other as its features do and count as one node here.
LAYERS = [
    ["engine/core"],
    ["engine/platform"],
    ["engine/scene"],
    ["engine/input", "engine/resources", "engine/storage"],
    ["engine/physics", "engine/render", "engine/audio"],
    ["engine/text"],
    ["engine/ui"],
    ["engine/services"],
    ["engine/runtime"],
    ["game"],
    ["app"],
]

ROOTS = ["engine", "game", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc", ".inl")


def layer_of(folder):
    for rank, folders in enumerate(LAYERS):
        if folder in folders:
            return rank
    return None


def folder_of(path):
    """engine/render/gl/GlBackend.h -> engine/render; game/play/x.h -> game; app/x.cpp -> app."""
    parts = path.replace(os.sep, "/").split("/")
    if parts[0] == "engine" and len(parts) > 2:
        return parts[0] + "/" + parts[1]
    if parts[0] == "game" and len(parts) > 2:
        return "game"
    if parts[0] == "app" and len(parts) > 1:
        return "app"
    return None


def scan(repo):
    """{(from, to): [(file, line, text)]} for every include between two known folders."""
    edges = {}
    for root in ROOTS:
        for dirpath, _, files in os.walk(os.path.join(repo, root)):
            for name in sorted(files):
                if not name.endswith(SOURCE_EXT):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, repo)
                src = folder_of(rel)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        dst = folder_of(m.group(1))
                        if src and dst:
                            edges.setdefault((src, dst), []).append((rel, number, line.strip()))
    return edges


def verdict(src, dst):
    if src == dst:
        return "self"
    a, b = layer_of(src), layer_of(dst)
    if a is None or b is None:
        return "unknown folder"
    if b < a:
        return "ok"
    return "UPWARD" if b > a else "SIDEWAYS"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repo", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--markdown", action="store_true")
    parser.add_argument("--why", nargs=2, metavar=("FROM", "TO"))
    args = parser.parse_args()
    edges = scan(os.path.abspath(args.repo))

    if args.why:
        for rel, number, text in edges.get(tuple(args.why), []):
            print(f"{rel}:{number}: {text}")
        return 0

    bad = [(s, d) for (s, d) in edges if verdict(s, d) not in ("ok", "self")]
    folders = sorted({f for edge in edges for f in edge},
                     key=lambda f: (layer_of(f) if layer_of(f) is not None else 99, f))
    if args.markdown:
        print("| layer | folder | includes (folder: number of include lines) |")
        print("|---|---|---|")
        for f in folders:
            outs = sorted(((d, len(v)) for (s, d), v in edges.items() if s == f and d != f),
                          key=lambda x: (layer_of(x[0]) or 0, x[0]))
            cells = ", ".join(f"{d} ({n})" + ("" if verdict(f, d) == "ok" else " **"
                              + verdict(f, d) + "**") for d, n in outs)
            print(f"| {layer_of(f)} | {f} | {cells or '-'} |")
    else:
        for f in folders:
            outs = sorted(((d, len(v)) for (s, d), v in edges.items() if s == f and d != f),
                          key=lambda x: (layer_of(x[0]) or 0, x[0]))
            print(f"[{layer_of(f)}] {f}")
            for d, n in outs:
                mark = "" if verdict(f, d) == "ok" else f"   <-- {verdict(f, d)}"
                print(f"      -> {d:18} {n:4}{mark}")
    if bad:
        print(f"\n{len(bad)} include arrow(s) against the layer order:", file=sys.stderr)
        for s, d in sorted(bad):
            first = edges[(s, d)][0]
            print(f"  {s} -> {d} ({verdict(s, d)}), e.g. {first[0]}:{first[1]}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
