#!/usr/bin/env bash
# Builds the release (preset "release", installed under /usr) and makes its four Debian packages
# with CPack: build/release/ondapost_*.deb, libvostel1_*.deb, libvostel-dev_*.deb and
# ondapost-gateway-sim_*.deb. Then checks them with lintian when it is there.
#   scripts/package.sh [--jobs N]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=2
if [ "${1:-}" = "--jobs" ] && [ -n "${2:-}" ]; then
    jobs=$2
fi

# Debian's hardening flags (fortified functions, stack protector, read-only relocations bound
# at start), as a Debian build of the same sources would have them.
flags=()
if command -v dpkg-buildflags >/dev/null; then
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    cppflags=$(dpkg-buildflags --get CPPFLAGS)
    flags=(-DCMAKE_C_FLAGS="$cppflags $(dpkg-buildflags --get CFLAGS)"
           -DCMAKE_CXX_FLAGS="$cppflags $(dpkg-buildflags --get CXXFLAGS)"
           -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
           -DCMAKE_SHARED_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)")
fi
cmake --preset release -DCMAKE_INSTALL_PREFIX=/usr "${flags[@]}"
cmake --build --preset release -j "$jobs"
rm -f build/release/*.deb
(cd build/release && cpack -G DEB)
rm -rf build/release/_CPack_Packages
if command -v lintian >/dev/null; then
    lintian --info --suppress-tags-from-file tests/package/lintian-explained-tags \
        --fail-on error,warning build/release/*.deb
fi
ls -l build/release/*.deb
