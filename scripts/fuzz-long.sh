#!/usr/bin/env bash
# Long fuzzing runs, by hand (CI keeps the short runs of run-fuzzers.sh): runs every fuzz
# target of an existing fuzz build for a number of minutes each, one after the other, in one
# process at a time and at a low priority, so that a shared machine stays usable.
#
#   scripts/fuzz-long.sh [build] [minutes] [work folder] [target...]
#
#   build        the fuzz build (default build/fuzz); nothing is built here
#   minutes      run time of each target (default 10)
#   work folder  where each target's grown corpus, findings and log are kept
#                (default <build>/fuzz-long); a later run goes on from the grown corpus
#   target...    only these targets (default: every fuzz_* executable of the build)
#
# Each target starts from its seed corpus (fuzz/corpus/<target>) merged into
# <work>/<target>/corpus. The first finding stops the run: the script prints the path of the
# reproducer and the end of the target's log and fails. A summary line for each target gives
# its run time, executions and corpus size. FUZZ_NICE sets the niceness (default 10).
set -euo pipefail
# The whole script is read before it runs, so that editing it meanwhile cannot disturb a run.
main() {
    export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
    export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
    root=$(cd "$(dirname "$0")/.." && pwd)
    build=${1:-build/fuzz}
    minutes=${2:-10}
    work=${3:-$build/fuzz-long}
    shift $(($# < 3 ? $# : 3))
    nice_level=${FUZZ_NICE:-10}

    if ! [[ "$minutes" =~ ^[0-9]+$ ]] || [ "$minutes" -lt 1 ]; then
        echo "fuzz-long: minutes must be a whole number of at least 1, not '$minutes'"
        exit 2
    fi
    mapfile -t built < <(find "$build" -type f -executable -name 'fuzz_*' -not -path '*/CMakeFiles/*' \
        2>/dev/null | sort)
    targets=()
    if [ $# -gt 0 ]; then
        for name in "$@"; do
            found=""
            for target in "${built[@]}"; do
                if [ "$(basename "$target")" = "$name" ]; then
                    found=$target
                fi
            done
            if [ -z "$found" ]; then
                echo "fuzz-long: no fuzz target $name in $build"
                exit 2
            fi
            targets+=("$found")
        done
    else
        targets=("${built[@]}")
    fi
    if [ ${#targets[@]} -eq 0 ]; then
        echo "fuzz-long: no fuzz targets in $build (build them with: cmake --build --preset fuzz)"
        exit 2
    fi

    # The build must stop at every sanitizer finding, or hours of running prove nothing.
    probe="$build/fuzz/probe/sanitizer_probe"
    if [ ! -x "$probe" ]; then
        echo "fuzz-long: $probe is missing; it shows that findings stop the targets"
        exit 2
    fi
    for fault in overflow heap; do
        input=$(mktemp)
        printf '%s' "$fault" >"$input"
        # In a subshell, so that the shell's own "Aborted" notice is silenced too.
        if ("$probe" "$input" >/dev/null 2>&1; exit $?) 2>/dev/null; then
            echo "fuzz-long: a $fault finding does not stop the program; the build lets it pass"
            rm -f "$input"
            exit 1
        fi
        rm -f "$input"
    done

    mkdir -p "$work"
    summary="$work/summary.txt"
    echo "== $(date '+%F %T') ${#targets[@]} target(s), $minutes min each" >>"$summary"
    seconds=$((minutes * 60))
    for target in "${targets[@]}"; do
        name=$(basename "$target")
        folder="$work/$name"
        mkdir -p "$folder/corpus" "$folder/findings"
        if [ -d "$root/fuzz/corpus/$name" ]; then
            cp -rn "$root/fuzz/corpus/$name/." "$folder/corpus/"
        fi
        log="$folder/log.txt"
        echo "-- $name (${minutes} min, from $(find "$folder/corpus" -type f | wc -l) inputs)"
        status=0
        nice -n "$nice_level" "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$folder/findings/" "$folder/corpus" \
            >"$log" 2>&1 || status=$?
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
        took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
        line="$name: ${took:-?} s, ${runs:-?} executions, $(find "$folder/corpus" -type f | wc -l) corpus inputs"
        if [ "$status" -ne 0 ]; then
            tail -n 60 "$log"
            # libFuzzer names the input it wrote ("Test unit written to <path>").
            reproducer=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
            echo "$line, FAILED (exit $status), reproducer: ${reproducer:-none written}" >>"$summary"
            echo "fuzz-long: $name failed (exit $status)"
            echo "fuzz-long: reproducer: ${reproducer:-none written}"
            echo "fuzz-long: log: $log"
            echo "fuzz-long: replay with: $target ${reproducer:-<reproducer>}"
            exit 1
        fi
        echo "$line" | tee -a "$summary"
    done
    echo "fuzz-long: every target ran $minutes min without a finding (summary in $summary)"
}
main "$@"; exit
