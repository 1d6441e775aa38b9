#!/usr/bin/env bash
# Installs the npm packages of each folder of the project that has a package-lock.json (the
# versions it pins, through `npm ci`). Quick when they are already there: a folder whose
# node_modules is newer than its package.json and package-lock.json is left alone. Safe to
# run again, and from two builds at once (a lock serialises them).
# Usage: scripts/npm-install.sh [--if-possible] [folder...]
#   (no folder: every folder of the project that has one). --if-possible: a failed install
#   (no network) is a warning, not an error: the build calls it so, the tests that need the
#   packages then say they are skipped and why; scripts/bootstrap.sh calls it strictly.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

lenient=0
if [ "${1:-}" = "--if-possible" ]; then
    lenient=1
    shift
fi
folders=("$@")
if [ ${#folders[@]} -eq 0 ]; then
    while IFS= read -r lock; do
        folders+=("$(dirname "$lock")")
    done < <(cd "$root" && find tests bench tools -name node_modules -prune -o \
                 -name package-lock.json -print | sort)
fi

if ! command -v npm >/dev/null 2>&1; then
    echo "npm-install: npm is not installed (scripts/bootstrap.sh installs it); skipped" >&2
    exit 0
fi

for folder in "${folders[@]}"; do
    [ "${folder#/}" != "$folder" ] || folder="$root/$folder"
    stamp="$folder/node_modules/.package-lock.json"
    (
        # set -e does not hold in a subshell that || follows: each step says its failure.
        flock 9 || exit 1
        if [ -f "$stamp" ] && [ "$stamp" -nt "$folder/package-lock.json" ] &&
            [ "$stamp" -nt "$folder/package.json" ]; then
            exit 0
        fi
        echo "npm-install: npm ci in ${folder#"$root"/}"
        cd "$folder" && npm ci --no-audit --no-fund --loglevel=error && touch "$stamp"
    ) 9>"$folder/.npm-install.lock" || {
        [ "$lenient" -eq 1 ] || exit 1
        echo "npm-install: warning: the npm packages of ${folder#"$root"/} could not be installed" >&2
    }
done
