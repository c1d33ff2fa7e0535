#!/bin/sh
# Fails when project code calls the C library's rand/srand instead of amb::rand.
root="${1:-.}"
cd "$root" || exit 2
hits=$(grep -rnE --include='*.cpp' --include='*.h' '(^|[^A-Za-z0-9_:.>])(std::|::)?s?rand[[:space:]]*\(' \
    source common assets_api terra donjon living magic monsters gui ambience game tools tests bench fuzz 2>/dev/null \
    | grep -vE '^source/core/random\.(h|cpp):' \
    | grep -vE '//.*rand' )
if [ -n "$hits" ]; then
    echo "C runtime rand/srand called; use amb::rand/amb::srand:"
    echo "$hits"
    exit 1
fi
exit 0
