#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format (with the repository's
# .clang-format) makes of it, naming each such file. With --fix, formats them instead.
#   tools/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null; then
    echo "check-format: $format is not installed (Debian: clang-format)" >&2
    exit 2
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^src/engine/web/libcxx/')
if [[ ${1:-} == --fix ]]; then
    "$format" -i "${files[@]}"
    exit 0
fi
differ=()
for file in "${files[@]}"; do
    if ! "$format" --dry-run --Werror "$file" >/dev/null 2>&1; then
        differ+=("$file")
    fi
done
if ((${#differ[@]})); then
    echo "check-format: ${#differ[@]} file(s) differ from clang-format (tools/check-format.sh --fix formats them):" >&2
    printf '  %s\n' "${differ[@]}" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files as clang-format writes them"
