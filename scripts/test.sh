#!/usr/bin/env bash
# The one test command: installs what is missing, checks the sources' layout, then configures,
# builds and runs every test in the normal build and in the AddressSanitizer +
# UndefinedBehaviorSanitizer build, and runs each fuzz target briefly when clang is present.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh

echo "== format"
scripts/format.sh --check

for preset in default asan; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

if command -v clang++ >/dev/null 2>&1; then
    echo "== fuzz targets"
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz
    scripts/run-fuzzers.sh build/fuzz "${FUZZ_SECONDS:-15}"
fi
echo "== all tests passed"
