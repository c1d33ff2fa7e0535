#!/usr/bin/env bash
# runFuzz.sh BINARY FUZZDIR SECONDS: replays the kept regressions, then fuzzes
# for SECONDS on a scratch copy of the seed corpus. Any crash fails.
# FUZZDIR/fuzz.options may hold further libFuzzer flags (memory limits...),
# which come last and so override the defaults.
set -eu
bin=$1; dir=$2; secs=${3:-30}
options=()
[ -f "$dir/fuzz.options" ] && read -r -a options < "$dir/fuzz.options"
[ -x "$bin" ] || { echo "missing fuzz binary $bin"; exit 1; }
if [ -d "$dir/regressions" ] && [ -n "$(ls -A "$dir/regressions" 2>/dev/null)" ]; then
    "$bin" "${options[@]}" -runs=1 "$dir"/regressions/*
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -d "$dir/corpus" ] && cp -r "$dir/corpus/." "$work/" 2>/dev/null || true
cd "$work"
"$bin" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 "${options[@]}" "$work" 2>&1 | tail -n 30
exit "${PIPESTATUS[0]}"
