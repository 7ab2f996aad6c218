#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs them for a
# bounded time (docs/fuzzing.md).
#
#   scripts/fuzz.sh [--keep-going] [TARGET|all] [SECONDS]   one target or all, SECONDS each (60)
#   scripts/fuzz.sh --short                                  all targets, a few seconds each
#   scripts/fuzz.sh --list                                   the targets
#
# Prints, per target: runs, coverage (edges and features), crashes. Exits 1 when any target
# crashed; the inputs are in fuzz/crashes/<target>/ (never committed). --keep-going runs
# libFuzzer's fork mode, which goes on past crashes so one run finds several. --short exits
# 0 with a message when clang or libFuzzer is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=build-fuzz
SHORT_SECONDS=${BH_FUZZ_SHORT_SECONDS:-5}
short=0
keep_going=0
list=0
args=()
for a in "$@"; do
    case "$a" in
        --short) short=1 ;;
        --keep-going) keep_going=1 ;;
        --list) list=1 ;;
        -h | --help)
            sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'
            exit 0
            ;;
        -*)
            echo "fuzz.sh: unknown option $a" >&2
            exit 2
            ;;
        *) args+=("$a") ;;
    esac
done
target=${args[0]:-all}
seconds=${args[1]:-60}
[ "$short" -eq 1 ] && seconds=$SHORT_SECONDS
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "fuzz.sh: SECONDS must be a whole number of at least 1, not '$seconds'" >&2
    exit 2
fi

# clang with libFuzzer's runtime: a one-line fuzz target must link.
have_libfuzzer() {
    command -v clang++ >/dev/null 2>&1 || return 1
    local dir
    dir=$(mktemp -d)
    printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
        'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' \
        >"$dir/probe.cpp"
    if clang++ -fsanitize=fuzzer,address,undefined "$dir/probe.cpp" -o "$dir/probe" \
        >/dev/null 2>&1; then
        rm -rf "$dir"
        return 0
    fi
    rm -rf "$dir"
    return 1
}

install_libfuzzer() {
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    if ! command -v clang++ >/dev/null 2>&1; then
        $sudo apt-get update
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y clang
    fi
    # Debian ships libFuzzer's runtime in the compiler-rt package of the clang version.
    local ver
    ver=$(clang++ --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n1)
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "libclang-rt-$ver-dev" ||
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "libfuzzer-$ver-dev"
}

if ! have_libfuzzer; then
    if [ "$short" -eq 1 ]; then
        echo "fuzz: skipped (no clang with libFuzzer here; scripts/fuzz.sh without --short installs it)"
        exit 0
    fi
    install_libfuzzer
    have_libfuzzer || {
        echo "fuzz.sh: clang still cannot link a libFuzzer target" >&2
        exit 1
    }
fi

build() {
    local jobs
    jobs=$(nproc 2>/dev/null || echo 2)
    [ "$jobs" -gt 4 ] && jobs=4
    if [ "$short" -eq 0 ]; then
        . scripts/setup.sh
        bh_install_packages
    fi
    CC=clang CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DBH_FUZZ=ON \
        -DBLOCKHOLE_BUILD_TESTS=OFF -DBLOCKHOLE_BUILD_BENCH=OFF >"$BUILD.configure.log" 2>&1 || {
        cat "$BUILD.configure.log" >&2
        exit 1
    }
    mv "$BUILD.configure.log" "$BUILD/configure.log"
    if ! cmake --build "$BUILD" --target bh_fuzzers -j "$jobs" >"$BUILD/build.log" 2>&1; then
        tail -n 40 "$BUILD/build.log" >&2
        echo "fuzz.sh: the build failed (all of it in $BUILD/build.log)" >&2
        exit 1
    fi
}

build
manifest="$BUILD/fuzz/targets.tsv"
if [ "$list" -eq 1 ]; then
    cut -f1 "$manifest"
    exit 0
fi
if [ "$target" != all ] && ! cut -f1 "$manifest" | grep -qx "$target"; then
    echo "fuzz.sh: no target '$target'; there are: $(cut -f1 "$manifest" | tr '\n' ' ')" >&2
    exit 2
fi

# One target: fresh seeds from assets/, the growing corpus kept between runs in build-fuzz/.
run_target() {
    local name=$1 recipe=$2
    local bin="$BUILD/fuzz/$name"
    local seeds="$BUILD/corpus/seeds/$name" work="$BUILD/corpus/work/$name"
    local crashes="fuzz/crashes/$name" log="$BUILD/logs/$name.log"
    rm -rf "$seeds"
    mkdir -p "$seeds" "$work" "$crashes" "$BUILD/logs"
    python3 fuzz/corpus.py "$recipe" assets "$seeds" >/dev/null
    local before
    before=$(find "$crashes" -type f | wc -l)
    local opts=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$crashes/")
    case "$recipe" in templates | scenes | files:*) opts+=(-dict=fuzz/json.dict) ;; esac
    [ "$keep_going" -eq 1 ] && opts+=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1)
    # shellcheck disable=SC2086
    "$bin" "${opts[@]}" ${BH_FUZZ_ARGS:-} "$work" "$seeds" >"$log" 2>&1 || true
    local after runs cov ft
    after=$(find "$crashes" -type f | wc -l)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
    [ -z "$runs" ] && runs=$(sed -n 's/^#\([0-9]*\):\{0,1\}[[:space:]].*cov:.*/\1/p' "$log" | tail -n1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n1 | cut -d' ' -f2)
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -n1 | cut -d' ' -f2)
    local found=$((after - before))
    printf '%-16s runs %9s  edges %6s  features %7s  crashes %3s  (%s)\n' \
        "$name" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$found" "$log"
    if [ "$found" -gt 0 ]; then
        find "$crashes" -type f -newer "$seeds" | sed 's/^/    /'
        grep -m1 -E '^==[0-9]+==ERROR|runtime error|broken promise|deadly signal|out-of-memory|uncaught exception' "$log" |
            sed 's/^/    /' || true
        return 1
    fi
    # Nothing written and no stats: the target did not run as it should.
    if [ -z "${runs:-}" ]; then
        tail -n 20 "$log" | sed 's/^/    /'
        return 1
    fi
    return 0
}

status=0
while IFS=$'\t' read -r name recipe; do
    [ "$target" = all ] || [ "$target" = "$name" ] || continue
    run_target "$name" "$recipe" || status=1
done <"$manifest"
if [ "$status" -ne 0 ]; then
    echo "fuzz: a target crashed or did not run; see above (inputs under fuzz/crashes/)"
else
    echo "fuzz: no crash (${seconds} s per target)"
fi
exit "$status"
