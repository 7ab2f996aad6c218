#!/usr/bin/env python3
"""Prints which source folders include which, from the #include lines, and flags every
include that runs upward against the layer order (or sideways between two folders of one
layer). Exits 1 when there is one, so a test can keep the picture honest.

    python3 tools/layer_deps.py              # table of folder -> folder include counts
    python3 tools/layer_deps.py --markdown   # the same as the tables in docs/layout.md
    python3 tools/layer_deps.py --why game/track game/play   # the lines behind one arrow
    python3 tools/layer_deps.py --circles    # folders and files that include each other round

A folder may include its own layer's headers only when it is the same folder, and any folder
of a lower layer. The layer order, lowest first, is LAYERS below: the engine's folders, then
the game's, then the application.
"""
import argparse
import os
import re
import sys

# Lowest first. Folders on one line are one layer: they must not include each other.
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
    # The game's folders. The records and the save come first; everything else uses the
    # sounds, the tweens, the scene switcher and the texts; the track's objects report to the
    # stage controller above them, the stage to the interface, and so on up to the developer
    # panel, which drives every scene's controllers. The folder "game" itself (GameInfo, the
    # name and version; SceneSeat, the seat a lower folder finds a higher one's object in)
    # stands below them all.
    ["game"],
    ["game/content"],
    ["game/sound", "game/tween"],
    ["game/scenes", "game/locale"],
    ["game/track"],
    ["game/play"],
    ["game/ui"],
    ["game/menu"],
    ["game/dev"],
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
    """engine/render/gl/GlBackend.h -> engine/render; game/play/x.h -> game/play;
    game/GameInfo.h -> game; app/x.cpp -> app."""
    parts = path.replace(os.sep, "/").split("/")
    if parts[0] in ("engine", "game") and len(parts) > 2:
        return parts[0] + "/" + parts[1]
    if parts[0] == "game" and len(parts) == 2:
        return "game"
    if parts[0] == "app" and len(parts) > 1:
        return "app"
    return None


def scan(repo):
    """({(from, to): [(file, line, text)]}, {file: [included file]}) for every include
    between two known folders; the second maps source files to the source files they name."""
    edges = {}
    files = {}
    for root in ROOTS:
        for dirpath, _, names in os.walk(os.path.join(repo, root)):
            for name in sorted(names):
                if not name.endswith(SOURCE_EXT):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, repo).replace(os.sep, "/")
                src = folder_of(rel)
                files.setdefault(rel, [])
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        dst = folder_of(m.group(1))
                        if src and dst:
                            edges.setdefault((src, dst), []).append((rel, number, line.strip()))
                            files[rel].append(m.group(1))
    return edges, files


def verdict(src, dst):
    if src == dst:
        return "self"
    a, b = layer_of(src), layer_of(dst)
    if a is None or b is None:
        return "unknown folder"
    if b < a:
        return "ok"
    return "UPWARD" if b > a else "SIDEWAYS"


def circles(graph):
    """The strongly connected parts of `graph` ({node: set(node)}) with more than one node,
    each sorted, largest first (Tarjan's algorithm, iterative)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                part = []
                while True:
                    top = stack.pop()
                    on_stack.discard(top)
                    part.append(top)
                    if top == node:
                        break
                if len(part) > 1:
                    found.append(sorted(part))
    return sorted(found, key=lambda p: (-len(p), p))


def file_graph(files):
    """Source file -> the source files it includes, a header standing for its .cpp too, so a
    circle through a class's two files reads as one."""
    unit = {}
    for rel in files:
        stem = rel.rsplit(".", 1)[0]
        unit[rel] = stem
    graph = {}
    for rel, includes in files.items():
        src = unit[rel]
        for inc in includes:
            if inc in unit and unit[inc] != src:
                graph.setdefault(src, set()).add(unit[inc])
        graph.setdefault(src, set())
    return graph


def print_circles(edges, files):
    folders = {}
    for (s, d) in edges:
        if s != d:
            folders.setdefault(s, set()).add(d)
    folder_parts = circles(folders)
    # Classes of one folder may use each other; a circle is a fault once it leaves the folder.
    file_parts = [p for p in circles(file_graph(files)) if len({folder_of(f + ".h") for f in p}) > 1]
    print("folder circles:", "none" if not folder_parts else "")
    for part in folder_parts:
        print("  " + " <-> ".join(part))
    print("file circles across folders:", "none" if not file_parts else "")
    for part in file_parts:
        print(f"  {len(part)} files: " + ", ".join(part))
    return folder_parts, file_parts


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repo", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--markdown", action="store_true")
    parser.add_argument("--why", nargs=2, metavar=("FROM", "TO"))
    parser.add_argument("--circles", action="store_true")
    parser.add_argument("--only", metavar="PREFIX",
                        help="show only folders and arrows within PREFIX (\"game\")")
    args = parser.parse_args()
    edges, files = scan(os.path.abspath(args.repo))

    if args.why:
        for rel, number, text in edges.get(tuple(args.why), []):
            print(f"{rel}:{number}: {text}")
        return 0

    bad = [(s, d) for (s, d) in edges if verdict(s, d) not in ("ok", "self")]
    shown = edges
    if args.only:
        shown = {(s, d): v for (s, d), v in edges.items()
                 if s.startswith(args.only) and d.startswith(args.only)}
    folders = sorted({f for edge in shown for f in edge},
                     key=lambda f: (layer_of(f) if layer_of(f) is not None else 99, f))
    if args.circles:
        folder_parts, file_parts = print_circles(edges, files)
        return 1 if folder_parts or file_parts else 0
    if args.markdown:
        print("| layer | folder | includes (folder: number of include lines) |")
        print("|---|---|---|")
        for f in folders:
            outs = sorted(((d, len(v)) for (s, d), v in shown.items() if s == f and d != f),
                          key=lambda x: (layer_of(x[0]) or 0, x[0]))
            cells = ", ".join(f"{d} ({n})" + ("" if verdict(f, d) == "ok" else " **"
                              + verdict(f, d) + "**") for d, n in outs)
            print(f"| {layer_of(f)} | {f} | {cells or '-'} |")
    else:
        for f in folders:
            outs = sorted(((d, len(v)) for (s, d), v in shown.items() if s == f and d != f),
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
