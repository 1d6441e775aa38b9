#!/usr/bin/env bash
# Each manual page reads without a warning from man (groff) and has a NAME line lexgrog (the
# whatis database) understands.
#   man_pages_test.sh <page.1>...
set -euo pipefail
status=0
for page in "$@"; do
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "$page: man warns: $warnings" >&2
        status=1
    fi
    if ! lexgrog "$page" | grep -q " - "; then
        echo "$page: lexgrog finds no NAME line" >&2
        status=1
    fi
done
exit "$status"
