#!/bin/sh
# Fails when an include crosses the tree's layers: the engine (source/) never sees the game,
# SDL, OpenAL and sockets stay in their engine areas, the game keeps off the platform and window
# internals. Tests, benchmarks, fuzz targets and tools may reach what they exercise.
root="${1:-.}"
cd "$root" || exit 2

# The game's folders, as the build globs them.
gameDirs=$(sed -n 's/^set(HV_GAME_DIRS \(.*\))$/\1/p' cmake/Game.cmake)
[ -n "$gameDirs" ] || { echo "no HV_GAME_DIRS line in cmake/Game.cmake"; exit 2; }
gameAlt=$(echo "$gameDirs" | tr ' ' '|')
# Headers of the platform layer and the window's own record and input writers.
internals='platform/[^"]*|window/windowImpl\.h|window/inputState\.h'

includes() { # includes DIR...: file:line:text of every #include under the existing DIRs
    dirs=""
    for d in "$@"; do [ -d "$d" ] && dirs="$dirs $d"; done
    [ -n "$dirs" ] || return 0
    # shellcheck disable=SC2086
    grep -rnE --include='*.cpp' --include='*.c' --include='*.h' --include='*.hpp' \
        '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' $dirs
}

failed=0
rule() { # rule MESSAGE HEADER_REGEX ALLOWED_PATH_REGEX DIR...
    msg=$1 header=$2 allowed=$3
    shift 3
    hits=$(includes "$@" | grep -E "#[[:space:]]*include[[:space:]]*[<\"]($header)")
    [ -z "$allowed" ] || hits=$(echo "$hits" | grep -vE "^($allowed)")
    if [ -n "$hits" ]; then
        echo "$msg:"
        echo "$hits"
        failed=1
    fi
}

# shellcheck disable=SC2086
set -- source $gameDirs # the engine and the game; tests, bench, fuzz and tools are free
rule "game code included by the engine" "($gameAlt)/|\\.\\./" '' source
rule "SDL outside source/platform" 'SDL[^"/>]*\.h|SDL2/' 'source/platform/' "$@"
rule "OpenAL outside source/sound" 'AL/|alc?\.h[">]|efx\.h' 'source/sound/' "$@"
rule "socket headers outside source/network" \
    'sys/socket\.h|sys/un\.h|netinet/|arpa/|netdb\.h|poll\.h|sys/select\.h|winsock2?\.h|ws2tcpip\.h' \
    'source/network/' "$@"
# The engine's headers are what programs include: OpenAL stays behind the sound sources.
hits=$(includes source | grep -E '^[^:]*\.h:' | grep -E '#[[:space:]]*include[[:space:]]*<(AL/|alc?\.h)' |
    grep -v '^source/sound/alSupport\.h:')
if [ -n "$hits" ]; then
    echo "OpenAL in a header programs include:"
    echo "$hits"
    failed=1
fi
rule "collision reaching back into the scene" 'scene/' '' source/collision
shift
rule "platform or window internals included by the game" "($internals)\"" '' "$@"

exit "$failed"
