#!/usr/bin/env bash
# Builds the browser version (the wasm libraries too, on the first run) and runs the headless
# Chromium test: stage 1 by the bot, the stored stage after a reload, an offline start.
# With --shots DIR it also saves phone-sized screenshots of the page there.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web/build.sh
exec node --experimental-websocket scripts/web/test.mjs "$@"
