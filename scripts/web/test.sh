#!/usr/bin/env bash
# Builds the browser version (the wasm libraries too, on the first run) and runs the headless
# Chromium test: stage 1 by the bot, the stored stage after a reload, an offline start.
# With --shots DIR it also saves phone-sized screenshots of the page there.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web/build.sh
# Node 20 keeps its WebSocket behind this flag; older ones lack both (the test then uses its own).
flag=()
node --experimental-websocket -e 0 2>/dev/null && flag=(--experimental-websocket)
exec node "${flag[@]}" scripts/web/test.mjs "$@"
