#!/usr/bin/env bash
# Prints the autoplay bot's JSON lines for every stage and seed, then a campaign, so a change
# that should not alter play can be checked: run it before and after, and diff the two files.
#   scripts/bot-lines.sh [BINARY] > before.txt
# BH_SEEDS (default 3), BH_STAGES (default 120) and BH_CAMPAIGN (default 30) set the sweep;
# BH_JOBS (default: every core) how many stages run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/blockhole}
seeds=${BH_SEEDS:-3}
stages=${BH_STAGES:-120}
campaign=${BH_CAMPAIGN:-30}
jobs=${BH_JOBS:-$(nproc 2>/dev/null || echo 2)}
for stage in $(seq 1 "$stages"); do
    for seed in $(seq 1 "$seeds"); do echo "$stage $seed"; done
done | xargs -P "$jobs" -n 2 sh -c \
    'printf "%s\n" "$("$0" --headless --autoplay --stage "$1" --seed "$2" 2>/dev/null)" > "${TMPDIR:-/tmp}/bh-line-$$-$1-$2"; echo "$1 $2 ${TMPDIR:-/tmp}/bh-line-$$-$1-$2"' "$bin" |
    sort -n -k1,1 -k2,2 | while read -r _ _ file; do cat "$file"; rm -f "$file"; done
if [ "$campaign" -gt 0 ]; then
    "$bin" --headless --autoplay --campaign "$campaign" 2>/dev/null
fi
