#!/usr/bin/env bash
# Builds the browser version (the wasm libraries and Lighthouse too, on the first run) and runs
# the headless Chromium test: stage 1 by the bot at a phone's 3x, the bytes of a first visit,
# the stored stage after a reload, a swipe, an offline start, the browser's language, the
# frame rate over a long stage at 3x and 2x, and Lighthouse's mobile scores. With --shots DIR
# it also saves phone-sized screenshots of the page there.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/web/env.sh
scripts/web/build.sh
export BH_WEB_LIGHTHOUSE
# Node 20 keeps its WebSocket behind this flag; older ones lack both (the test then uses its own).
flag=()
node --experimental-websocket -e 0 2>/dev/null && flag=(--experimental-websocket)
exec node "${flag[@]}" scripts/web/test.mjs "$@"
