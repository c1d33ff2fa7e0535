#!/bin/sh
# Fails when an include crosses the tree's layers: the engine (source/) never sees the game,
# SDL, OpenAL and sockets stay in their engine areas, the game keeps off the platform and window
# internals, and no game file includes a floor above its own, nor defines what a lower floor
# declares. Tests, benchmarks, fuzz targets and tools may reach what they exercise. Includes are
# read as the compiler finds them: quoted ones next to the including file first, then every one
# from the include folders the build names (".." resolved). Last, two owners the game keeps: the
# monster bank's (Monster) and the biome kinds' names.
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
# The include folders inside the tree that the build hands the compiler, in the order its files
# name them, "." for the root: what an include climbing out with ".." lands on depends on them.
# shellcheck disable=SC2016
includeDirs=$(cat CMakeLists.txt cmake/*.cmake 2> /dev/null | awk '
    /include_directories[[:space:]]*\(/ { open = 1 }
    open {
        line = $0
        while (match(line, /\$\{CMAKE_(CURRENT_)?SOURCE_DIR\}[^[:space:])>";]*/)) {
            dir = substr(line, RSTART, RLENGTH)
            line = substr(line, RSTART + RLENGTH)
            sub(/^[^}]*}\/*/, "", dir)
            sub(/\/+$/, "", dir)
            if (dir == "")
                dir = "."
            if (!(dir in seen))
                printf "%s%s", (count++ ? " " : ""), dir
            seen[dir] = 1
        }
        if ($0 ~ /\)/)
            open = 0
    }')
[ -n "$includeDirs" ] || { echo "no include folder of the tree in CMakeLists.txt or cmake/*.cmake"; exit 2; }
# Headers of the platform layer and the window's own record and input writers.
internals='platform/[^">]*|window/windowImpl\.h|window/inputState\.h'

sources() { # sources DIR...: the C and C++ files under the existing DIRs
    dirs=""
    for d in "$@"; do [ -d "$d" ] && dirs="$dirs $d"; done
    [ -n "$dirs" ] || return 0
    # shellcheck disable=SC2086
    find $dirs -type f \( -name '*.cpp' -o -name '*.c' -o -name '*.h' -o -name '*.hpp' \)
}

# resolved DIR...: file:line:text of every #include under the existing DIRs, the header as the
# compiler finds it: in the first folder holding it, the including file's own (for a quoted one)
# then the include folders, as its path from the root, a path into source/ in the engine's own
# form; such a line ends with the include as written, which the rules read too. A header the
# tree lacks (a library's) goes to the first of these folders that keeps it inside the tree, a
# relative quoted one beside its file.
resolved() {
    files=$(sources "$@")
    [ -n "$files" ] || return 0
    # shellcheck disable=SC2086
    grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' $files |
        awk -v files="$files" -v includeDirs="$includeDirs" '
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
        function under(dir, name) {
            return dir == "." ? name : dir "/" name
        }
        function holds(dir, name) {
            return dir == "." || index(name, dir "/") == 1
        }
        BEGIN {
            n = split(files, list, "\n")
            for (i = 1; i <= n; i++)
                present[list[i]] = 1
            folders = split(includeDirs, folder, " ")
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
            quoted = written ~ /"$/
            dir = file
            if (!sub(/\/[^\/]*$/, "", dir))
                dir = "."
            # Where the compiler looks, in order. The include folders holding the file come
            # first, deepest first: the engine is built with source/ alone, the game with the
            # root before the engine folder it takes from the engine library.
            k = 0
            if (quoted)
                look[++k] = dir
            for (i = 1; i <= folders; i++)
                taken[i] = 0
            do {
                best = 0
                for (i = 1; i <= folders; i++)
                    if (!taken[i] && holds(folder[i], file) &&
                        (best == 0 || length(folder[i]) > length(folder[best])))
                        best = i
                if (best) {
                    taken[best] = 1
                    look[++k] = folder[best]
                }
            } while (best)
            for (i = 1; i <= folders; i++)
                if (!taken[i])
                    look[++k] = folder[i]
            path = ""
            for (i = 1; i <= k && path == ""; i++)
                if ((p = normalise(under(look[i], header))) in present)
                    path = p
            if (path == "" && quoted && header ~ /^\.\.?\//)
                path = normalise(under(dir, header))
            for (i = quoted ? 2 : 1; i <= k && path == ""; i++)
                if ((p = normalise(under(look[i], header))) != ".." && substr(p, 1, 3) != "../")
                    path = p
            if (path == "")
                path = header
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

# Every include is resolved once, against all the headers of the engine and the game.
# shellcheck disable=SC2086
allIncludes=$(resolved source $gameDirs)
includes() { # includes DIR...: the resolved includes of the files under the DIRs
    printf '%s\n' "$allIncludes" | grep -E "^($(echo "$*" | tr ' ' '|'))/"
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
# that no include shows. A definition is read wherever it stands, in a source or a header: at
# namespace scope (inside no function or class body), a declaration whose declarator, before its
# first "(", "=", "{" or ";", ends in "Class::member". Comments, literals and preprocessor lines
# are read past. A class counts on the highest floor where a header declares one of its name, in
# column 0.
# shellcheck disable=SC2046
hits=$(awk -v floors="$floors" "$floorOf"'
    # The code of a line, comments and literals blanked (a literal keeps its quotes); a block
    # comment left open goes on into the next line.
    function code(line, out, c) {
        out = ""
        while (line != "") {
            if (comment) {
                if (!match(line, /\*\//))
                    return out
                comment = 0
                line = substr(line, RSTART + 2)
                out = out " "
                continue
            }
            if (!match(line, /\/[\/*]|["\047]/))
                return out line
            out = out substr(line, 1, RSTART - 1)
            c = substr(line, RSTART, RLENGTH)
            line = substr(line, RSTART + RLENGTH)
            if (c == "//")
                return out
            if (c == "/*") {
                comment = 1
                out = out " "
            } else if (c == "\047" && out ~ /[0-9][0-9A-Fa-fxX]*$/ && line ~ /^[0-9A-Fa-f]/) {
                out = out "0" # a digit separator
            } else {
                while (match(line, /\\.|["\047]/) && substr(line, RSTART, RLENGTH) != c)
                    line = substr(line, RSTART + RLENGTH)
                line = RSTART ? substr(line, RSTART + RLENGTH) : ""
                out = out " " c c " "
            }
        }
        return out
    }
    # The statement at namespace scope starts over.
    function restart() {
        head = ""
        ended = 0
    }
    function grow(text) {
        if (!open && !ended && text ~ /[^[:space:]]/) {
            head = head " " text
            where = FNR ":" $0
        }
    }
    # The declarator is complete: a qualified name ending it is a definition of a member of each
    # class it names (a class head naming its bases is none).
    function finish(bare, tail, part, parts, i, names) {
        ended = 1
        bare = head
        sub(/^[[:space:]]*template[[:space:]]*<[^;{}]*>/, "", bare)
        if (bare ~ /^[[:space:]]*(class|struct|union|enum|using|typedef|friend|namespace)([^A-Za-z0-9_]|$)/)
            return
        if (!match(head, "(" qualified ")(~[[:space:]]*)?[A-Za-z_][A-Za-z0-9_]*[[:space:]]*$") &&
            !match(head, "(" qualified ")operator([^A-Za-z0-9_].*)?$"))
            return
        tail = substr(head, RSTART, RLENGTH)
        parts = split(tail, part, "::")
        names = ""
        for (i = 1; i < parts; i++) {
            sub(/<.*/, "", part[i])
            gsub(/[[:space:]]/, "", part[i])
            names = names " " part[i]
        }
        defs[++count] = FILENAME ":" where
        defined[count] = names
        from[count] = floorOf(FILENAME)
    }
    BEGIN {
        n = split(floors, floor, " ")
        qualified = "([A-Za-z_][A-Za-z0-9_]*[[:space:]]*(<[^<>]*>)?[[:space:]]*::[[:space:]]*)+"
    }
    FNR == 1 {
        open = comment = directive = 0
        restart()
    }
    FILENAME ~ /\.(h|hpp)$/ && match($0, /^(class|struct)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*/) &&
        $0 !~ /;[[:space:]]*$/ {
        name = substr($0, RSTART, RLENGTH)
        sub(/^(class|struct)[[:space:]]+/, "", name)
        f = floorOf(FILENAME)
        if (!(name in declared) || f > declared[name]) {
            declared[name] = f
            header[name] = FILENAME
        }
    }
    {
        text = code($0)
        if (directive || text ~ /^[[:space:]]*#/) {
            directive = $0 ~ /\\$/
            next
        }
        # A brace opens a namespace (or extern "C") or anything else, which open counts.
        while (match(text, /[{};(=]/)) {
            c = substr(text, RSTART, 1)
            grow(substr(text, 1, RSTART - 1))
            text = substr(text, RSTART + 1)
            if (open) {
                if (c == "{")
                    open++
                else if (c == "}" && --open == 0)
                    restart()
            } else if (c == "}")
                restart()
            else {
                outer = !ended && (head ~ /^[[:space:]]*(inline[[:space:]]+)?namespace([^A-Za-z0-9_]|$)/ ||
                    head ~ /^[[:space:]]*extern[[:space:]]*""[[:space:]]*$/)
                if (!ended)
                    finish()
                if (c == ";" || (c == "{" && outer))
                    restart()
                else if (c == "{")
                    open = 1
            }
        }
        grow(text)
    }
    END {
        for (i = 1; i <= count; i++) {
            k = split(defined[i], names, " ")
            for (j = 1; j <= k; j++)
                if ((names[j] in declared) && declared[names[j]] > 0 && from[i] > declared[names[j]]) {
                    print defs[i] " (declared in " header[names[j]] ")"
                    break
                }
        }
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
