#!/usr/bin/env bash
# lintian on the four packages: no error and no warning, except the tags explained in the README
# (its "Packages" section) and listed in lintian-explained-tags. The information tags are shown.
#   lintian_test.sh <packages folder> <explained tags file>
set -euo pipefail
packages=$1
explained=$2
if ! report=$(lintian --info --display-info --suppress-tags-from-file "$explained" \
    --fail-on error,warning "$packages"/*.deb 2>&1); then
    echo "lintian found:" >&2
    echo "$report" >&2
    exit 1
fi
echo "$report"
echo "lintian: the packages are clean"
