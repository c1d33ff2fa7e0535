#!/bin/sh
# The layering check on a small planted tree: the clean tree passes, and every planted include
# fails it with the offending file named. Usage: layeringCheckTest.sh CHECKER
checker=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

clean() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/cmake"
    grep '^set(HV_GAME_DIRS ' "$(dirname "$checker")/../cmake/Game.cmake" > "$work/tree/cmake/Game.cmake"
    mkdir -p "$work/tree/source/platform" "$work/tree/source/sound" "$work/tree/source/network" \
        "$work/tree/source/collision" "$work/tree/terra" "$work/tree/game" "$work/tree/tests/window"
    cd "$work/tree" || exit 2
    printf '#include <SDL.h>\n#include "platform/backend.h"\n' > source/platform/sdlBackend.cpp
    printf '#include <AL/al.h>\n#include <AL/alc.h>\n' > source/sound/sound.cpp
    printf '#include <sys/socket.h>\n#include <netdb.h>\n' > source/network/socket.cpp
    printf '#include "collision/rect.h"\n#include "core/pt2.h"\n' > source/collision/grid.cpp
    printf '#include "window/view.h"\n#include "terra/world.h"\n' > terra/lighting.cpp
    printf '#include "window/window.h"\n#include <GL/gl.h>\n' > game/game.cpp
    # Tests may reach internals and libraries.
    printf '#include "window/windowImpl.h"\n#include <SDL.h>\n' > tests/window/windowTest.cpp
}

# plant FILE LINE: the check must fail and name FILE.
plant() {
    clean
    mkdir -p "$(dirname "$1")"
    echo "$2" >> "$1"
    out=$("$checker" "$work/tree" 2>&1)
    rc=$?
    if [ "$rc" -eq 0 ] || ! echo "$out" | grep -q "^$1:"; then
        echo "FAIL: '$2' in $1 not caught (rc $rc): $out"
        status=1
    else
        echo "caught: $(echo "$out" | head -n 1) $(echo "$out" | sed -n 2p)"
    fi
}

clean
out=$("$checker" "$work/tree" 2>&1) || { echo "FAIL: clean tree rejected: $out"; status=1; }

plant source/graphics/font.cpp '#include "terra/world.h"'
plant source/math/vec2.h '#  include "game/game.h"'
plant source/text/xml.cpp '#include "../living/camera.h"'
plant source/window/window.cpp '#include <SDL.h>'
plant terra/world.cpp '#include <SDL2/SDL_keycode.h>'
plant source/graphics/texture.h '#include <AL/al.h>'
plant game/gameApp.cpp '#include <alc.h>'
plant source/sound/audioContext.h '#include <AL/alc.h>'
plant source/platform/platform.cpp '#include <sys/socket.h>'
plant living/camera.cpp '#include <arpa/inet.h>'
plant source/collision/grid.cpp '#include "scene/entity2d.h"'
plant game/game.cpp '#include "window/windowImpl.h"'
plant terra/lighting.cpp '#include "platform/platform.h"'
plant monsters/unique/boss.cpp '#include "window/inputState.h"'

exit "$status"
