#!/usr/bin/env bash
# Installs every Debian package of scripts/packages.txt that is missing, then the npm packages
# of the project's package-lock.json files (scripts/npm-install.sh). Safe to run again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

missing=()
while read -r package; do
    package=${package%%#*}
    read -r package command <<<"$package" || true
    [ -n "$package" ] || continue
    if [ -n "${command:-}" ] && command -v "${command#command:}" >/dev/null 2>&1; then
        continue
    fi
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done <"$here/packages.txt"

if [ ${#missing[@]} -gt 0 ]; then
    echo "bootstrap: installing ${missing[*]}"
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        as_root=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -q
    "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The npm packages the tests and benchmarks use, at the versions their package-lock.json pins.
"$here/npm-install.sh"
