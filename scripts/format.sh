#!/usr/bin/env bash
# Formats every C and C++ file of the project with clang-format 14 and the committed
# .clang-format. With --check it changes nothing, names the files that differ and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

tool=clang-format-14
if ! command -v "$tool" >/dev/null 2>&1; then
    echo "format: $tool is missing (scripts/bootstrap.sh installs it)" >&2
    exit 1
fi

mapfile -t files < <(find src include tests bench fuzz tools examples -name node_modules -prune -o -type f \
    \( -name '*.c' -o -name '*.h' -o -name '*.cpp' \) -print | sort)

if [ "${1:-}" = "--check" ]; then
    drifted=()
    for file in "${files[@]}"; do
        "$tool" --dry-run --Werror "$file" >/dev/null 2>&1 || drifted+=("$file")
    done
    if [ ${#drifted[@]} -gt 0 ]; then
        echo "format: these files differ from clang-format's layout (run scripts/format.sh):" >&2
        printf '  %s\n' "${drifted[@]}" >&2
        exit 1
    fi
    echo "format: ${#files[@]} files checked"
else
    "$tool" -i "${files[@]}"
fi
