#!/bin/sh
# Fails when a product, test or tool source differs from what clang-format makes of it with the
# tree's .clang-format, naming each file and line.
root="${1:-.}"
cd "$root" || exit 2
command -v clang-format > /dev/null || { echo "clang-format not found"; exit 2; }

gameDirs=$(sed -n 's/^set(HV_GAME_DIRS \(.*\))$/\1/p' cmake/Game.cmake)
[ -n "$gameDirs" ] || { echo "no HV_GAME_DIRS line in cmake/Game.cmake"; exit 2; }
dirs=""
# shellcheck disable=SC2086
for d in source $gameDirs tests bench fuzz tools; do [ -d "$d" ] && dirs="$dirs $d"; done

report=$(mktemp) || exit 2
trap 'rm -f "$report"' EXIT
# shellcheck disable=SC2086
find $dirs -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.c' \) | sort |
    xargs clang-format --dry-run -Werror > /dev/null 2> "$report"
status=$?
if [ "$status" -ne 0 ]; then
    echo "not clang-formatted (run clang-format -i on these files):"
    grep -E ': error: ' "$report" || cat "$report"
    exit 1
fi
exit 0
