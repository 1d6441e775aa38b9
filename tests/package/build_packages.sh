#!/usr/bin/env bash
# Makes the four Debian packages of a build folder with CPack, into a folder of their own.
#   build_packages.sh <build folder> <output folder>
set -euo pipefail
build=$1
output=$2
rm -rf "$output"
mkdir -p "$output"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$output" >"$output/cpack.log" 2>&1; then
    echo "cpack failed; it said:" >&2
    cat "$output/cpack.log" >&2
    exit 1
fi
rm -rf "$output/_CPack_Packages"
for name in ondapost libvostel1 libvostel-dev ondapost-gateway-sim; do
    ls "$output/${name}_"*.deb >/dev/null 2>&1 || {
        echo "no package $name in $output" >&2
        exit 1
    }
done
ls "$output"/*.deb
