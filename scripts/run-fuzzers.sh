#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a few seconds each, starting from its seed
# corpus in fuzz/corpus/<target> when there is one. Any crash fails the run.
set -euo pipefail
build=${1:-build/fuzz}
seconds=${2:-15}
root=$(cd "$(dirname "$0")/.." && pwd)

mapfile -t targets < <(find "$build/fuzz" -type f -executable -name 'fuzz_*' 2>/dev/null | sort)
if [ ${#targets[@]} -eq 0 ]; then
    echo "run-fuzzers: no fuzz targets built"
    exit 0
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
