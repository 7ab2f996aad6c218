#!/usr/bin/env bash
# Serves the browser build (build-web/site/) on 127.0.0.1 until Ctrl-C. PORT picks the port
# (8080 by default). Loopback counts as a secure origin, so the service worker works there.
# The server binds before it prints the address, and says so plainly when the port is taken.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec /usr/bin/python3 scripts/web/serve.py --port "${PORT:-8080}" --quiet
