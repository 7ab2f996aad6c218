#!/usr/bin/env bash
# Serves the browser build (build-web/) on 127.0.0.1 until Ctrl-C. PORT picks the port
# (8080 by default). Loopback counts as a secure origin, so the service worker works there.
set -euo pipefail
cd "$(dirname "$0")/../.."
port=${PORT:-8080}
echo "Blockhole in the browser: http://127.0.0.1:$port/"
echo "  the bot on stage 1: http://127.0.0.1:$port/?autoplay=1&stage=1"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
