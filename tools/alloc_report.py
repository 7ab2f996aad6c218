#!/usr/bin/env python3
"""Groups the call stacks a benchmark prints with BH_TRACE_ALLOCATIONS=1 and names their
functions and lines, most frequent first.

    BH_TRACE_ALLOCATIONS=1 build-trace/bench/bench_stage_play --benchmark_filter=PlayFrame \\
        2> trace.txt
    python3 tools/alloc_report.py trace.txt build-trace/bench/bench_stage_play

Build the benchmark with -rdynamic (and debug information) so the stacks carry names:
    cmake -S . -B build-trace -DCMAKE_BUILD_TYPE=RelWithDebInfo \\
        -DCMAKE_EXE_LINKER_FLAGS=-rdynamic -DCMAKE_CXX_FLAGS=-fno-omit-frame-pointer
"""
import argparse
import collections
import re
import subprocess


def symbol_addresses(binary):
    out = subprocess.run(["nm", binary], capture_output=True, text=True, check=True).stdout
    table = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3:
            table[parts[2]] = int(parts[0], 16)
    return table


def frame_address(line, symbols):
    named = re.search(r"\((_Z[^+)]*)\+0x([0-9a-f]+)\)", line)
    if named and named.group(1) in symbols:
        return symbols[named.group(1)] + int(named.group(2), 16) - 1
    bare = re.search(r"\(\+0x([0-9a-f]+)\)", line)
    return int(bare.group(1), 16) - 1 if bare else None


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("trace")
    ap.add_argument("binary")
    ap.add_argument("--top", type=int, default=20, help="stacks to show")
    ap.add_argument("--depth", type=int, default=6, help="frames per stack")
    args = ap.parse_args()

    symbols = symbol_addresses(args.binary)
    stacks = collections.Counter()
    for block in open(args.trace, errors="replace").read().split("-- allocation of ")[1:]:
        lines = block.strip().splitlines()[1:]
        # The first two frames are the counter and operator new.
        frames = [frame_address(l, symbols) for l in lines[2:2 + args.depth]]
        stacks[tuple(frames)] += 1

    names = {}

    def describe(address):
        if address is None:
            return ["?"]
        if address not in names:
            out = subprocess.run(["addr2line", "-f", "-C", "-i", "-e", args.binary, hex(address)],
                                 capture_output=True, text=True).stdout.splitlines()
            # Standard library frames say little; keep the project's and Bullet's.
            names[address] = [f"{out[i][:100]}  @ {out[i + 1].split('/')[-1]}"
                              for i in range(0, len(out) - 1, 2)
                              if not out[i + 1].startswith("/usr/include/c++")]
        return names[address]

    print(f"{sum(stacks.values())} allocations in {len(stacks)} stacks")
    for frames, count in stacks.most_common(args.top):
        print(f"\n{count}")
        for address in frames:
            for line in describe(address):
                print("    " + line)


if __name__ == "__main__":
    main()
