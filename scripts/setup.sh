#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only when some are missing,
# then configures and builds with CMake. Sourced by ./play and ./run-tests.
set -euo pipefail

BH_PACKAGES=(
    cmake g++ pkg-config
    libsdl2-dev libgl-dev libgl1-mesa-dri libbullet-dev libsqlite3-dev
    nlohmann-json3-dev libstb-dev libimgui-dev libtinygltf-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth fonts-dejavu-core fonts-noto-cjk
)

bh_install_packages() {
    local missing=()
    local p
    for p in "${BH_PACKAGES[@]}"; do
        if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
    fi
}

# Jobs at once for builds and tests: BH_JOBS when set, else one per core.
bh_jobs() {
    if [ -n "${BH_JOBS:-}" ]; then
        echo "$BH_JOBS"
        return
    fi
    local n
    n=$(nproc 2>/dev/null || echo 2)
    echo "$n"
}

# bh_build DIR BUILD_TYPE [extra cmake args...]
bh_build() {
    local dir=$1 type=$2
    shift 2
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
    cmake --build "$dir" -j "$(bh_jobs)"
}

# bh_build_quiet DIR BUILD_TYPE TARGET: builds one target and its dependencies, showing only
# the files it compiles and any error, so an up-to-date build prints nothing.
bh_build_quiet() {
    local dir=$1 type=$2 target=$3
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" >/dev/null
    cmake --build "$dir" -j "$(bh_jobs)" --target "$target" 2>&1 |
        sed -u -E '/\] Built target |Consolidate compiler generated dependencies/d'
}
