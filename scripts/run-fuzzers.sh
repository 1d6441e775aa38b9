#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a few seconds each, starting from its seed
# corpus in fuzz/corpus/<target> when there is one. Any crash or sanitizer finding fails the
# run: the build makes findings fatal, and the options below halt on them whatever the build.
set -euo pipefail
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
build=${1:-build/fuzz}
seconds=${2:-15}
root=$(cd "$(dirname "$0")/.." && pwd)

mapfile -t targets < <(find "$build/fuzz" -type f -executable -name 'fuzz_*' 2>/dev/null | sort)
if [ ${#targets[@]} -eq 0 ]; then
    echo "run-fuzzers: no fuzz targets built"
    exit 0
fi
# The build must stop at every sanitizer finding, or the runs below prove nothing.
probe="$build/fuzz/probe/sanitizer_probe"
if [ -x "$probe" ]; then
    for fault in overflow heap; do
        input=$(mktemp)
        printf '%s' "$fault" >"$input"
        if "$probe" "$input" >/dev/null 2>&1; then
            echo "run-fuzzers: a $fault finding does not stop the program; the build lets it pass"
            rm -f "$input"
            exit 1
        fi
        rm -f "$input"
    done
fi
for target in "${targets[@]}"; do
    name=$(basename "$target")
    work=$(mktemp -d)
    if [ -d "$root/fuzz/corpus/$name" ]; then
        cp -r "$root/fuzz/corpus/$name/." "$work/"
    fi
    echo "-- $name (${seconds}s)"
    if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=0 "$work" >"$work.log" 2>&1; then
        tail -n 60 "$work.log"
        echo "run-fuzzers: $name failed"
        exit 1
    fi
    rm -rf "$work" "$work.log"
done
