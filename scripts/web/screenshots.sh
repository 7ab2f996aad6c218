#!/usr/bin/env bash
# Takes the install screenshots the manifest lists (app/web/screenshots/): a stage in play and
# the main menu, from the desktop game in a 540x960 window (under Xvfb when there is no
# display). Run after a change to the look; the files are committed.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/setup.sh
bh_build_quiet build Release blockhole
out=app/web/screenshots
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
scripts/with-display.sh ./build/blockhole --window 540x960 --autoplay --stage 3 --seed 2 \
    --screenshot "$out/stage.png" --at 5
scripts/with-display.sh ./build/blockhole --window 540x960 --data-dir "$data" --scene MainScene \
    --screenshot "$out/menu.png" --at 3
echo "screenshots in $out"
