#!/usr/bin/env bash
# Runs a program with a display: the current one, or a private Xvfb when there is none.
# The server picks its own free display number (-displayfd), so runs started side by side
# never share or steal one another's server, as xvfb-run -a can.
set -euo pipefail
if [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi
dir=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$dir"' EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
if ! read -r -t 20 number <"$dir/display"; then
    echo "with-display: Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$number"
status=0
"$@" || status=$?
exit "$status"
