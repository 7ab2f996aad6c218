#!/usr/bin/env bash
# Builds the browser version into build-web/ (the wasm libraries first, on the first run).
# The page is build-web/index.html with blockhole.js, .wasm and .data beside it.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/web/env.sh
scripts/web/deps.sh
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DBH_WEB_PREFIX="$BH_WEB_PREFIX" >/dev/null
cmake --build build-web -j "${BH_JOBS:-6}" --target blockhole_web_page 2>&1 |
    sed -u -E '/\] Built target |Consolidate compiler generated dependencies/d'
