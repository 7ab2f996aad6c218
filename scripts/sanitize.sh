#!/usr/bin/env bash
# The sanitizer run (docs/sanitizers.md), started as `./run-tests --sanitize [--soak] [ctest
# arguments]`: builds everything with AddressSanitizer (and its leak check) and
# UndefinedBehaviorSanitizer into build-sanitize/, runs the CTest suite and the bot on a
# sample of stages through that build, and fails on any report or leak. With --soak, the bot
# then plays every stage with several seeds (BH_SOAK_SEEDS, default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh

soak=0
ctest_args=()
for arg in "$@"; do
    case "$arg" in
        --soak) soak=1 ;;
        *) ctest_args+=("$arg") ;;
    esac
done

started=$SECONDS
bh_install_packages
# Benchmarks count allocations with their own operator new and say nothing here.
bh_build build-sanitize RelWithDebInfo -DBLOCKHOLE_SANITIZE=ON -DBLOCKHOLE_BUILD_BENCH=OFF

root=$PWD
build=$root/build-sanitize
reports=$build/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"

# Every report ends the process that made it. AddressSanitizer and LeakSanitizer write
# theirs to files, one per process, so a report from a child whose output is thrown away
# (the content check's games, a test's own game runs) is still seen; UndefinedBehaviorSanitizer
# cannot write beside AddressSanitizer and prints to stderr, which is read below. Their exit
# codes are unusual so that a test expecting the game to exit with 1 does not take a report
# for the failure it wanted.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:print_stacktrace=1:exitcode=86:log_exe_name=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=87"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"

failed=0
ubsan_pattern='runtime error:|UndefinedBehaviorSanitizer|AddressSanitizer|LeakSanitizer'

# 1. The CTest suite. Its every-stage play check is the soak's part (below).
echo "== sanitizer run: CTest suite"
tests_run=0
ctest_log=$build/sanitize-ctest.log
set +e
(cd "$build" && ctest --output-on-failure -j "$(bh_jobs)" -E '^app_content_check_play$' \
    "${ctest_args[@]}") 2>&1 | tee "$ctest_log"
ctest_rc=${PIPESTATUS[0]}
set -e
[ "$ctest_rc" -eq 0 ] || failed=1
tests_run=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$ctest_log" | tail -1)
if grep -Eq "$ubsan_pattern" "$build/Testing/Temporary/LastTest.log"; then
    echo "sanitizer output in the tests' output (Testing/Temporary/LastTest.log):"
    grep -E "$ubsan_pattern" "$build/Testing/Temporary/LastTest.log" | sort | uniq -c | head -20
    failed=1
fi

# 2. The bot on one stage of each decade, at a different place in each, with two seeds.
echo "== sanitizer run: bot games"
sample_stages=(4 17 30 33 46 59 62 75 88 91 104 117)
sample_seeds=(1 2)
games=0
games_failed=0
games_dir=$build/sanitize-games
rm -rf "$games_dir"
mkdir -p "$games_dir"
for stage in "${sample_stages[@]}"; do
    for seed in "${sample_seeds[@]}"; do
        out=$games_dir/stage${stage}_seed$seed.json
        err=$games_dir/stage${stage}_seed$seed.log
        set +e
        "$build/blockhole" --headless --autoplay --stage "$stage" --seed "$seed" \
            --assets "$root/assets" >"$out" 2>"$err"
        rc=$?
        set -e
        games=$((games + 1))
        result=$(sed -n 's/.*"result":"\([a-z]*\)".*/\1/p' "$out" | head -1)
        if [ "$rc" -ne 0 ] || [ -z "$result" ] || grep -Eq "$ubsan_pattern" "$err"; then
            echo "stage $stage seed $seed: exit code $rc, result '${result:-none}' (see $err)"
            grep -E "$ubsan_pattern" "$err" | head -5 || true
            games_failed=$((games_failed + 1))
        else
            echo "stage $stage seed $seed: $result"
        fi
    done
done
[ "$games_failed" -eq 0 ] || failed=1

# 3. The soak: every stage, several seeds, one game per child process.
soak_runs=0
soak_rc=0
if [ "$soak" -eq 1 ]; then
    seeds=${BH_SOAK_SEEDS:-5}
    echo "== sanitizer run: soak, every stage with seeds 1 to $seeds"
    set +e
    "$build/blockhole" check-content --assets "$root/assets" --play --seeds "$seeds" \
        --jobs "$(bh_jobs)" 2>&1 | tee "$build/sanitize-soak.log"
    soak_rc=${PIPESTATUS[0]}
    set -e
    [ "$soak_rc" -eq 0 ] || failed=1
    soak_runs=$(sed -n 's/^wall time: .* (\([0-9]*\) runs, .*/\1/p' "$build/sanitize-soak.log" | tail -1)
    if grep -Eq "$ubsan_pattern" "$build/sanitize-soak.log"; then failed=1; fi
fi

# 4. What AddressSanitizer and LeakSanitizer wrote, from any process.
report_files=("$reports"/*)
[ -e "${report_files[0]}" ] || report_files=()
leaks=0
for f in "${report_files[@]}"; do
    grep -q "LeakSanitizer" "$f" && leaks=$((leaks + 1))
    echo "== $f"
    cat "$f"
done
[ "${#report_files[@]}" -eq 0 ] || failed=1

elapsed=$((SECONDS - started))
echo "== sanitizer run: ${tests_run:-0} tests (CTest exit code $ctest_rc), $games bot games" \
    "($games_failed failed)$([ "$soak" -eq 1 ] && echo ", soak of ${soak_runs:-0} games (exit code $soak_rc)")," \
    "${#report_files[@]} AddressSanitizer/LeakSanitizer reports ($leaks of leaks)," \
    "$((elapsed / 60))m$((elapsed % 60))s"
if [ "$failed" -ne 0 ]; then
    echo "sanitizer run FAILED"
    exit 1
fi
echo "sanitizer run clean"
