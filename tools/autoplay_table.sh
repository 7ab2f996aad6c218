#!/usr/bin/env bash
# Plays stages with the autoplay bot, headless, and prints one row per run and a summary.
#   tools/autoplay_table.sh [-b BINARY] [-s "1 2 3"] [-r "1 2 3 4 5"] [-t MAX_SECONDS] [-j JOBS]
# Defaults: build/blockhole, stages 1 to 10, seeds 1 to 5, 180 s, 4 jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

binary=build/blockhole
stages="$(seq -s ' ' 1 10)"
seeds="$(seq -s ' ' 1 5)"
max_seconds=180
jobs=4
while getopts "b:s:r:t:j:h" opt; do
    case "$opt" in
        b) binary="$OPTARG" ;;
        s) stages="$OPTARG" ;;
        r) seeds="$OPTARG" ;;
        t) max_seconds="$OPTARG" ;;
        j) jobs="$OPTARG" ;;
        *) sed -n '2,4p' "$0"; exit 2 ;;
    esac
done
if [[ ! -x "$binary" ]]; then
    echo "no program at $binary (build it, or pass -b)" >&2
    exit 1
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# Each run gets its own data folder, so runs share nothing and may go in parallel.
export BH_OUT="$out" BH_BIN="$binary" BH_MAX="$max_seconds"
for stage in $stages; do
    for seed in $seeds; do
        echo "$stage $seed"
    done
done | xargs -P "$jobs" -n 2 sh -c '
    dir="$BH_OUT/run_$1_$2"; mkdir -p "$dir"
    "$BH_BIN" --headless --autoplay --stage "$1" --seed "$2" --max-seconds "$BH_MAX" \
        --data-dir "$dir" >"$dir/out.json" 2>"$dir/err.log"
    echo "$?" >"$dir/status"
' _ || true

python3 - "$out" $stages -- $seeds <<'PY'
import json, os, sys
out = sys.argv[1]
args = sys.argv[2:]
cut = args.index("--")
stages, seeds = [int(a) for a in args[:cut]], [int(a) for a in args[cut + 1:]]
print(f"{'stage':>5} {'seed':>4} {'result':>8} {'balls':>6} {'need':>5} {'target':>6} "
      f"{'cubes@goal':>10} {'gems':>4} {'stars':>5} {'seconds':>8}")
totals = {}
per_stage = {}
for stage in stages:
    for seed in seeds:
        d = os.path.join(out, f"run_{stage}_{seed}")
        result = "missing"
        row = None
        try:
            with open(os.path.join(d, "out.json")) as f:
                lines = [l for l in f.read().splitlines() if l.strip()]
            if len(lines) == 1:
                row = json.loads(lines[0])
                result = row["result"]
            else:
                result = f"lines={len(lines)}"
        except (OSError, ValueError):
            status = os.path.join(d, "status")
            code = open(status).read().strip() if os.path.exists(status) else "?"
            result = f"exit={code}"
        totals[result] = totals.get(result, 0) + 1
        per_stage.setdefault(stage, []).append(result)
        if row:
            print(f"{stage:>5} {seed:>4} {result:>8} {row['balls']:>6} {row['threshold']:>5} "
                  f"{row['target']:>6} {row['cubes_at_goal']:>10} {row['gems']:>4} "
                  f"{row['stars']:>5} {row['sim_seconds']:>8.2f}")
        else:
            print(f"{stage:>5} {seed:>4} {result:>8}")
print()
for stage in stages:
    r = per_stage[stage]
    print(f"stage {stage:>3}: {r.count('clear')}/{len(r)} clear")
runs = sum(totals.values())
print("total: " + ", ".join(f"{k} {v}" for k, v in sorted(totals.items())) + f" of {runs} runs")
PY
