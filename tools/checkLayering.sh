#!/bin/sh
# Fails when an include crosses the tree's layers: the engine (source/) never sees the game,
# SDL, OpenAL and sockets stay in their engine areas, the game keeps off the platform and window
# internals, and no game file includes a floor above its own, nor defines what a lower floor
# declares. Tests, benchmarks, fuzz targets and tools may reach what they exercise. Includes are
# read as the compiler finds them: quoted ones next to the including file first (".." resolved),
# angle-bracket ones from the include roots too. Last, two owners the game keeps: the monster
# bank's (Monster) and the biome kinds' names.
root="${1:-.}"
cd "$root" || exit 2

# The game's floors, lowest first: a file includes its own floor and the floors below it. A
# sub-folder named here is a floor of its own: world generation fills the tile world with dungeons
# and living objects, so it sits above both.
floors='common assets_api terra living donjon terra/generation magic monsters gui ambience game'
# Upward includes not yet untangled, one "file included-header reason" a line. The list may only
# shrink: an entry that no longer matches fails, and so does a list longer than maxAllowed.
allowList=tools/layeringAllowed.txt
maxAllowed=0

# The game's folders, as the build globs them.
gameDirs=$(sed -n 's/^set(HV_GAME_DIRS \(.*\))$/\1/p' cmake/Game.cmake)
[ -n "$gameDirs" ] || { echo "no HV_GAME_DIRS line in cmake/Game.cmake"; exit 2; }
gameAlt=$(echo "$gameDirs" | tr ' ' '|')
# Headers of the platform layer and the window's own record and input writers.
internals='platform/[^">]*|window/windowImpl\.h|window/inputState\.h'

sources() { # sources DIR...: the C and C++ files under the existing DIRs
    dirs=""
    for d in "$@"; do [ -d "$d" ] && dirs="$dirs $d"; done
    [ -n "$dirs" ] || return 0
    # shellcheck disable=SC2086
    find $dirs -type f \( -name '*.cpp' -o -name '*.c' -o -name '*.h' -o -name '*.hpp' \)
}

# includes DIR...: file:line:text of every #include under the existing DIRs, the header as the
# compiler finds it: a quoted one written from the including file's folder (or climbing out of
# it) becomes its path from the root, and a path into source/ the engine's own form; such a line
# ends with the include as written, which the rules read too.
includes() {
    files=$(sources "$@")
    [ -n "$files" ] || return 0
    # shellcheck disable=SC2086
    grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' $files | awk -v files="$files" '
        function normalise(path, parts, n, i, out, depth, kept) {
            n = split(path, parts, "/")
            depth = 0
            for (i = 1; i <= n; i++) {
                if (parts[i] == "" || parts[i] == ".")
                    continue
                if (parts[i] == ".." && depth > 0 && kept[depth] != "..")
                    depth--
                else
                    kept[++depth] = parts[i]
            }
            out = ""
            for (i = 1; i <= depth; i++)
                out = out (i > 1 ? "/" : "") kept[i]
            return out
        }
        BEGIN {
            n = split(files, list, "\n")
            for (i = 1; i <= n; i++)
                present[list[i]] = 1
        }
        {
            file = $0
            sub(/:.*/, "", file)
            if (!match($0, /#[[:space:]]*include[[:space:]]*("[^"]*"|<[^>]*>)/)) {
                print
                next
            }
            written = substr($0, RSTART, RLENGTH)
            header = written
            sub(/^[^"<]*["<]/, "", header)
            sub(/[">]$/, "", header)
            path = header
            if (written ~ /"$/) {
                dir = file
                if (!sub(/\/[^\/]*$/, "", dir))
                    dir = "."
                if (header ~ /^\.\.?\// || ((dir "/" header) in present))
                    path = normalise(dir "/" header)
            }
            sub(/^source\//, "", path)
            if (path == header) {
                print
                next
            }
            opening = substr(written, length(written), 1) == ">" ? "<" : "\""
            closing = opening == "<" ? ">" : "\""
            print substr($0, 1, RSTART - 1) "#include " opening path closing " (written " written ")"
        }'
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
rule "platform or window internals included by the game" "($internals)[\">]" '' "$@"

for d in $gameDirs; do
    case " $floors " in
    *" $d "*) ;;
    *)
        echo "cmake/Game.cmake: the game folder $d has no floor in tools/checkLayering.sh"
        failed=1
        ;;
    esac
done

allowed=""
if [ -f "$allowList" ]; then
    allowed=$(grep -nvE '^[[:space:]]*(#|$)' "$allowList")
    count=$(printf '%s' "$allowed" | grep -c .)
    if [ "$count" -gt "$maxAllowed" ]; then
        echo "$allowList: $count entries, at most $maxAllowed: the list only shrinks"
        failed=1
    fi
fi

# The floor of a path (its longest floor prefix), 0 outside the floors; n floors in floor[1..n].
floorOf='
    function floorOf(path, i, best, bestLength) {
        best = 0
        bestLength = 0
        for (i = 1; i <= n; i++)
            if (index(path, floor[i] "/") == 1 && length(floor[i]) > bestLength) {
                best = i
                bestLength = length(floor[i])
            }
        return best
    }'

# Every include running up the floors, as file:line:text, then the allow-list lines it does not
# use, as "stale:N" (N the allow-list line).
verdict=$(includes "$@" | awk -v floors="$floors" -v allowed="$allowed" "$floorOf"'
    BEGIN {
        n = split(floors, floor, " ")
        entries = split(allowed, line, "\n")
        for (i = 1; i <= entries; i++) {
            split(line[i], field, /[:[:space:]]+/)
            key[field[2] " " field[3]] = field[1]
        }
    }
    {
        file = $0
        sub(/:.*/, "", file)
        if (!match($0, /#[[:space:]]*include[[:space:]]*("[^"]*"|<[^>]*>)/))
            next
        header = substr($0, RSTART, RLENGTH)
        sub(/^[^"<]*["<]/, "", header)
        sub(/[">]$/, "", header)
        from = floorOf(file)
        to = floorOf(header)
        if (from == 0 || to <= from)
            next
        if ((file " " header) in key)
            used[file " " header] = 1
        else
            print $0
    }
    END {
        for (k in key)
            if (!(k in used))
                print "stale:" key[k]
    }')
hits=$(echo "$verdict" | grep -v '^stale:' | grep .)
if [ -n "$hits" ]; then
    echo "game code including a floor above its own ($floors, lowest first):"
    echo "$hits"
    failed=1
fi
for s in $(echo "$verdict" | sed -n 's/^stale://p'); do
    echo "$allowList:$s: no longer needed, remove it: $(sed -n "${s}p" "$allowList")"
    failed=1
done

# A member defined on a floor above the header that declares its class is a call up the floors
# that no include shows. Definitions are the lines starting in column 0 with "Class::member" as
# their declarator; a class counts on the highest floor where a header declares one of its name.
# shellcheck disable=SC2046
hits=$(awk -v floors="$floors" "$floorOf"'
    BEGIN { n = split(floors, floor, " ") }
    FILENAME ~ /\.(h|hpp)$/ {
        if (match($0, /^(class|struct)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*/) && $0 !~ /;[[:space:]]*$/) {
            name = substr($0, RSTART, RLENGTH)
            sub(/^(class|struct)[[:space:]]+/, "", name)
            f = floorOf(FILENAME)
            if (!(name in declared) || f > declared[name]) {
                declared[name] = f
                header[name] = FILENAME
            }
        }
        next
    }
    /^[A-Za-z_]/ {
        if (match($0, /[A-Za-z_][A-Za-z0-9_]*::~?[A-Za-z_][A-Za-z0-9_]*[[:space:]]*[(={[]/) &&
            substr($0, 1, RSTART - 1) !~ /[({=]/) {
            name = substr($0, RSTART, RLENGTH)
            sub(/::.*/, "", name)
            defs[++count] = FILENAME ":" FNR ":" $0
            defined[count] = name
            from[count] = floorOf(FILENAME)
        }
    }
    END {
        for (i = 1; i <= count; i++)
            if ((defined[i] in declared) && declared[defined[i]] > 0 && from[i] > declared[defined[i]])
                print defs[i] " (declared in " header[defined[i]] ")"
    }' $(sources "$@" | sort))
if [ -n "$hits" ]; then
    echo "members defined on a floor above their class's header ($floors, lowest first):"
    echo "$hits"
    failed=1
fi

# Two owners kept: the monster bank is played through Monster (monsters/monster.cpp) alone, and
# where biome kinds are spoken of they go by their names (assets_api/biomeKind.h), not numbers.
if [ -d monsters ]; then
    hits=$(grep -rnE 'MonsterSoundBank::instance' monsters |
        grep -vE '^monsters/(monster\.cpp|monsterSoundBank\.(h|cpp)):')
    if [ -n "$hits" ]; then
        echo "monster code playing the monster bank around Monster::playSound:"
        echo "$hits"
        failed=1
    fi
fi
# shellcheck disable=SC2046
hits=$(grep -lrEi 'BiomeKind|biome kind' $(sources "$@") /dev/null |
    xargs grep -nHE '\b[A-Za-z_]*[Kk]ind(\(\))?[[:space:]]*(==|!=|<=|>=|<|>)[[:space:]]*[0-9]|[0-9][[:space:]]*(==|!=|<=|>=|<|>)[[:space:]]*[A-Za-z_.>-]*[Kk]ind\b' /dev/null)
if [ -n "$hits" ]; then
    echo "biome kinds compared with bare numbers (use BiomeKinds, assets_api/biomeKind.h):"
    echo "$hits"
    failed=1
fi

exit "$failed"
