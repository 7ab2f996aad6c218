#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs them for a
# bounded time (docs/fuzzing.md).
#
#   scripts/fuzz.sh [--keep-going] [TARGET|all] [SECONDS]   one target or all, SECONDS each (60)
#   scripts/fuzz.sh --short                                  all targets, a few seconds each
#   scripts/fuzz.sh --list                                   the targets
#   scripts/fuzz.sh --triage [TARGET]                        each saved crash run again, grouped
#   --no-build                                               run what build-fuzz/ has
#
# Prints, per target: runs, coverage (edges and features), crashes. Exits 1 when any target
# crashed; the inputs are in fuzz/crashes/<target>/ (never committed). --keep-going runs
# libFuzzer's fork mode, which goes on past crashes so one run finds several. --short exits
# 0 with a message when clang or libFuzzer is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=build-fuzz
# UB reports with their stack, as ASan's have.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
SHORT_SECONDS=${BH_FUZZ_SHORT_SECONDS:-5}
short=0
keep_going=0
list=0
no_build=0
triage=0
args=()
for a in "$@"; do
    case "$a" in
        --short) short=1 ;;
        --keep-going) keep_going=1 ;;
        --list) list=1 ;;
        --no-build) no_build=1 ;;
        --triage) triage=1 ;;
        -h | --help)
            sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'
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

if [ "$no_build" -eq 0 ] || [ ! -f "$BUILD/fuzz/targets.tsv" ]; then
    build
fi
manifest="$BUILD/fuzz/targets.tsv"
if [ "$list" -eq 1 ]; then
    cut -f1 "$manifest"
    exit 0
fi
if [ "$target" != all ] && ! cut -f1 "$manifest" | grep -qx "$target"; then
    echo "fuzz.sh: no target '$target'; there are: $(cut -f1 "$manifest" | tr '\n' ' ')" >&2
    exit 2
fi

# Every saved input of a target run once more, grouped by what broke and where: the kind
# (numbers in it blanked), the first frame in engine/, game/ or app/ and, for a stack
# overflow, whether Resources::Load recurses (a file including itself) or not (a deep tree).
triage_target() {
    local name=$1 file out kind frame where
    [ -d "fuzz/crashes/$name" ] || return 0
    for file in fuzz/crashes/"$name"/*; do
        [ -f "$file" ] || continue
        out=$(timeout -k 10 120 "$BUILD/fuzz/$name" -rss_limit_mb=2048 -timeout=10 "$file" 2>&1 ||
            true)
        kind=$(echo "$out" | grep -aoE -m1 'ERROR: AddressSanitizer: [a-z-]+|ERROR: libFuzzer: [a-z-]+|runtime error: .*|broken promise: [^:]*|out-of-memory \(malloc\([0-9]+\)\)|uncaught exception.*|terminate called.*' |
            head -n1 | sed -E 's/-?[0-9][0-9.e+]*( is outside)/N\1/' || true)
        frame=$(echo "$out" | grep -aE '^ +#[0-9]+ .* in .* /[^ ]*/(engine|game|app)/' | head -n1 || true)
        where=$(echo "$frame" | grep -oE '(engine|game|app)/[^ ]+:[0-9]+' || true)
        frame=$(echo "$frame" | sed -E 's/^ +#[0-9]+ 0x[0-9a-f]+ in //; s/\(anonymous namespace\)/{anon}/g; s/\(.*//')
        if [ "${kind:-}" = "ERROR: AddressSanitizer: stack-overflow" ]; then
            # Where the stack ran out says little; the function repeated most is the loop.
            frame=$(echo "$out" | grep -aE '^ +#[0-9]+ 0x[0-9a-f]+ in (bh|app)::|^ +#[0-9]+ 0x[0-9a-f]+ in [A-Z][A-Za-z]*::' |
                sed -E 's/^ +#[0-9]+ 0x[0-9a-f]+ in //; s/\(anonymous namespace\)/{anon}/g; s/\(.*//' |
                sort | uniq -c | sort -rn | awk 'NR == 1 { print $2 }' || true)
            where="(the most repeated frame)"
            if [ "$(echo "$out" | grep -c 'bh::Resources::Load')" -gt 8 ]; then
                kind="$kind (Resources::Load recursing)"
                frame="bh::Resources::Load"
            else
                kind="$kind (no file recursion)"
            fi
        fi
        printf '%s\t%s\t%s %s\t%s\n' "$name" "${kind:-no crash now}" "${frame:-?}" \
            "${where:-}" "$file"
    done | sort -t$'\t' -k2,3 | awk -F'\t' '
        { key = $2 "\t" $3; if (!(key in n)) { order[++k] = key; first[key] = $4 } n[key]++ }
        END { for (i = 1; i <= k; i++) { split(order[i], p, "\t");
              printf "%-16s %3d x %s\n%20s at %s\n%20s e.g. %s\n", name, n[order[i]], p[1], "", p[2], "", first[order[i]] } }' name="$name"
}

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
    # JSON targets: room for deep nests (a few thousand levels overflow a stack under ASan).
    case "$recipe" in
        templates | scenes | meshes | files:*)
            opts+=(-dict=fuzz/json.dict -max_len=131072 -len_control=0)
            ;;
        # Font seeds are a few kilobytes; room for the tables to grow.
        fonts) opts+=(-max_len=65536) ;;
    esac
    [ "$keep_going" -eq 1 ] && opts+=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1)
    # A crash report can hang (a stack overflow inside an allocator hook has locked up the
    # symbolizer here); the run gets a minute and a half past its time, then is ended.
    # shellcheck disable=SC2086
    timeout -k 10 $((seconds + 90)) "$bin" "${opts[@]}" ${BH_FUZZ_ARGS:-} "$work" "$seeds" \
        >"$log" 2>&1 || true
    local after runs cov ft
    after=$(find "$crashes" -type f | wc -l)
    # libFuzzer's status lines ("#1234 NEW cov: 56 ft: 78 ...", "#1234: cov: ..." when
    # forking), possibly glued to other output; the final stats count the runs exactly.
    local line
    line=$(grep -aoE '#[0-9]+:?[[:space:]]+([A-Z_]+[[:space:]]+)?cov: [0-9]+ ft: [0-9]+' "$log" |
        tail -n1 || true)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
    [ -z "$runs" ] && runs=$(echo "$line" | sed -n 's/^#\([0-9]*\).*/\1/p')
    cov=$(echo "$line" | sed -n 's/.*cov: \([0-9]*\).*/\1/p')
    ft=$(echo "$line" | sed -n 's/.*ft: \([0-9]*\).*/\1/p')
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

if [ "$triage" -eq 1 ]; then
    while IFS=$'\t' read -r name _; do
        [ "$target" = all ] || [ "$target" = "$name" ] || continue
        triage_target "$name"
    done <"$manifest"
    exit 0
fi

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
