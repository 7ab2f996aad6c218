# Shared by the browser-build scripts: where the wasm libraries are cached, and the
# work-arounds Debian's emscripten needs to run offline.
BH_WEB_CACHE=${BH_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/blockhole-web}
BH_WEB_PREFIX=$BH_WEB_CACHE/prefix
# Debian's emscripten finds acorn and friends only through Debian's node modules.
export NODE_PATH=/usr/share/nodejs
# The pinned Lighthouse the browser test audits the page with.
BH_WEB_LIGHTHOUSE_VERSION=12.2.3
BH_WEB_LIGHTHOUSE=$BH_WEB_CACHE/tools/node_modules/.bin/lighthouse
