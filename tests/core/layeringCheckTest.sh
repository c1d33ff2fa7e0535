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
    # The game's folders and the include folders, as the build names them.
    build=$(dirname "$checker")/../cmake
    grep 'include_directories' "$build/Engine.cmake" > "$work/tree/cmake/Engine.cmake"
    grep -E '^set\(HV_GAME_DIRS |include_directories' "$build/Game.cmake" > "$work/tree/cmake/Game.cmake"
    mkdir -p "$work/tree/source/platform" "$work/tree/source/sound" "$work/tree/source/network" \
        "$work/tree/source/collision" "$work/tree/terra" "$work/tree/game" "$work/tree/tests/window"
    cd "$work/tree" || exit 2
    printf '#include <SDL.h>\n#include "platform/backend.h"\n' > source/platform/sdlBackend.cpp
    printf '#include <AL/al.h>\n#include <AL/alc.h>\n' > source/sound/sound.cpp
    printf '#include <sys/socket.h>\n#include <netdb.h>\n' > source/network/socket.cpp
    printf '#include "collision/rect.h"\n#include "core/pt2.h"\n' > source/collision/grid.cpp
    printf '#include "window/view.h"\n#include "terra/world.h"\n' > terra/lighting.cpp
    printf '#include "window/window.h"\n#include <GL/gl.h>\n#include "common/objectType.h"\n' > game/game.cpp
    # Downward and same-floor includes, a sub-folder floor over its parent's.
    mkdir -p "$work/tree/common" "$work/tree/living" "$work/tree/terra/generation"
    printf '#include "common/objectType.h"\n#include "core/pt2.h"\n' > common/objectType.cpp
    printf '#include "common/gameHost.h"\n#include "terra/world.h"\n' > living/tree.cpp
    printf '#include "living/tree.h"\n#include "terra/world.h"\n' > terra/generation/worldGenerator.cpp
    printf '#include "terra/world.h"\n' > terra/generation/worldGenerator.h
    # Written from the file's own folder or from an include root: the same floors.
    printf '#include "../living/tree.h"\n#include <terra/world.h>\n#include <vector>\n' > game/gameApp.cpp
    printf '#include "worldGenerator.h"\n#include "../world.h"\n' > terra/generation/caves.cpp
    printf '#include "living/tree.h"\n' > game/game.h
    # A class defined on its own floor and used from a higher one.
    printf 'class PlayerSkills {\npublic:\n    bool isLearned(int skill) const;\n};\n' > common/playerSkills.h
    printf '#include "common/playerSkills.h"\nbool PlayerSkills::isLearned(int) const { return false; }\n' \
        > common/playerSkills.cpp
    printf 'bool learned(int skill) { return PlayerSkills::instance().isLearned(skill); }\n' > living/character.cpp
    # Uses of it in a header above, beside text that only looks like a definition.
    mkdir -p "$work/tree/gui"
    printf '%s\n' '#include "common/playerSkills.h"' \
        '// Drawn from PlayerSkills::isLearned(int) each frame, as PlayerSkills::learn(int) { says.' \
        '/* PlayerSkills::forget(int) {' '*/ static const bool firstLearned = PlayerSkills::instance().isLearned(0);' \
        "inline bool learnedAll() { return PlayerSkills::instance().isLearned(1'000) && '{' != '}'; }" \
        'inline const char* hint() { return "PlayerSkills::learn(int) {"; }' \
        'class SkillsPanel : public PlayerSkills::Listener {' '    void click(PlayerSkills::Kind kind);' '};' \
        'PlayerSkills::Kind shownKind = PlayerSkills::Kind::Sword;' > gui/skillsPanel.h
    # The monster bank played by Monster alone; biome kinds by name, other kinds as they are.
    mkdir -p "$work/tree/monsters" "$work/tree/ambience"
    printf 'void Monster::playSound(int e) const { MonsterSoundBank::instance().playAt(e, x, y); }\n' > monsters/monster.cpp
    printf '#include "assets_api/biomeKind.h"\nbool dungeon(BiomeKind kind) { return kind == BiomeKinds::Dungeon; }\n' \
        > game/monsterSpawner.cpp
    printf 'bool ring(int kind) { return kind == 1; }\n' > living/bulletBurst.cpp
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
# Includes running up the game's floors.
plant common/gameHost.cpp '#include "game/game.h"'
plant terra/world.cpp '#include "living/camera.h"'
plant terra/lighting.cpp '#include "terra/generation/worldGenerator.h"'
plant living/tree.cpp '#  include "monsters/createMonster.h"'
plant living/tree.cpp '#include "../game/game.h"'
plant living/tree.cpp '#include <game/game.h>'
plant terra/world.cpp '#include "./generation/worldGenerator.h"'
plant terra/lighting.cpp '#include "generation/worldGenerator.h"'
plant monsters/unique/boss.cpp '#include "../../game/game.h"'
plant game/game.cpp '#include <window/windowImpl.h>'
plant game/game.cpp '#include "../source/platform/platform.h"'
plant source/text/xml.cpp '#include <living/camera.h>'
# Found from the include folders: source/.. is the root, and a quoted header missing beside its
# file is looked for there too.
plant living/tree.cpp '#include <../game/game.h>'
plant terra/generation/caves.cpp '#include "../game/game.h"'
plant game/game.cpp '#include <../source/platform/platform.h>'
# A member defined on a floor above the header that declares its class.
plant game/playerSkillsPanel.cpp 'bool PlayerSkills::click(const amb::View& view)'
plant gui/skills.cpp 'PlayerSkills& PlayerSkills::instance() { static PlayerSkills s; return s; }'
# ... wherever it stands on its line, and in a header too.
plant game/playerSkillsPanel.cpp 'namespace { int clicks; } void PlayerSkills::click() { ++clicks; }'
plant living/character.cpp 'int helper() { return 0; } PlayerSkills::PlayerSkills() = default;'
plant gui/skills.cpp 'namespace gui {
    bool PlayerSkills::forget(int skill) { return skill > 0; }
}'
plant gui/skillsPanel.h 'inline bool PlayerSkills::canLearn(int skill) const { return skill > 0; }'
# Monster sounds around Monster, and biome kinds as numbers.
plant monsters/unique/boss.cpp '    MonsterSoundBank::instance().play(MonsterSoundBank::YetiAttack);'
plant game/monsterSpawner.cpp '    if (biome.kind == 8)'
plant ambience/zoneMusic.h 'inline bool surface(BiomeKind kind) { return 1 <= kind; }'
# The allow-list: an entry nothing uses fails, and so does a list past its bound.
plant tools/layeringAllowed.txt 'living/tree.cpp game/game.h the tree once asked the game'
# An entry past the bound fails (the bound is 0 once every upward include is gone); with room
# for one, the include it names passes.
clean
mkdir -p tools
echo '#include "monsters/createMonster.h"' >> living/tree.cpp
echo 'living/tree.cpp monsters/createMonster.h an eaten seed summons' > tools/layeringAllowed.txt
roomy="$work/checkLayeringRoomy.sh"
sed 's/^maxAllowed=.*/maxAllowed=1/' "$checker" > "$roomy"
out=$(sh "$roomy" "$work/tree" 2>&1) || { echo "FAIL: allowed include rejected: $out"; status=1; }
echo '#include "monsters/spirit.h"' >> living/tree.cpp
echo 'living/tree.cpp monsters/spirit.h a second one' >> tools/layeringAllowed.txt
out=$(sh "$roomy" "$work/tree" 2>&1)
if [ $? -eq 0 ] || ! echo "$out" | grep -q "^tools/layeringAllowed.txt: .*only shrinks"; then
    echo "FAIL: a grown allow-list passed: $out"
    status=1
fi
# An include folder the build adds is searched too.
clean
# shellcheck disable=SC2016
echo 'target_include_directories(halvane_tools PRIVATE ${CMAKE_SOURCE_DIR}/terra/generation)' >> cmake/Game.cmake
echo '#include <../../game/game.h>' >> living/tree.cpp
if out=$("$checker" "$work/tree" 2>&1) || ! echo "$out" | grep -q "^living/tree.cpp:"; then
    echo "FAIL: an include found from a folder the build adds passed: $out"
    status=1
fi
# A game folder the floors do not name.
clean
sed -i '/^set(HV_GAME_DIRS /s/)$/ newpart)/' cmake/Game.cmake
mkdir -p newpart
out=$("$checker" "$work/tree" 2>&1)
if [ $? -eq 0 ] || ! echo "$out" | grep -q "^cmake/Game.cmake: .*newpart"; then
    echo "FAIL: a folder without a floor passed: $out"
    status=1
fi

exit "$status"
