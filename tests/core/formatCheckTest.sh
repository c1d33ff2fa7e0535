#!/bin/sh
# The format check on a small planted tree: formatted sources pass, one badly formatted line in a
# game, test or tool source fails it with the file named. Usage: formatCheckTest.sh CHECKER
checker=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

clean() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/cmake" "$work/tree/source/core" "$work/tree/game" "$work/tree/tests/core" \
        "$work/tree/tools/assetgen"
    cp "$(dirname "$checker")/../.clang-format" "$work/tree/"
    echo 'set(HV_GAME_DIRS common game)' > "$work/tree/cmake/Game.cmake"
    cd "$work/tree" || exit 2
    printf 'int twice(int x) { return 2 * x; }\n' > source/core/twice.cpp
    printf '#pragma once\n\nint twice(int x);\n' > game/twice.h
}

# plant FILE: the check must fail and name FILE.
plant() {
    clean
    printf 'int  badly (int x){return x;}\n' >> "$1"
    out=$("$checker" "$work/tree" 2>&1)
    rc=$?
    if [ "$rc" -eq 0 ] || ! echo "$out" | grep -q "^$1:"; then
        echo "FAIL: badly formatted $1 not caught (rc $rc): $out"
        status=1
    else
        echo "caught: $(echo "$out" | sed -n 2p)"
    fi
}

clean
out=$("$checker" "$work/tree" 2>&1) || { echo "FAIL: formatted tree rejected: $out"; status=1; }

plant game/twice.h
plant tests/core/twiceTest.cpp
plant tools/assetgen/main.cpp
plant source/core/twice.cpp

exit "$status"
