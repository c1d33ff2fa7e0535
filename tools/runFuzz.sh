#!/usr/bin/env bash
# runFuzz.sh BINARY FUZZDIR SECONDS: replays the kept regressions, then fuzzes
# for SECONDS on a scratch copy of the seed corpus. Any crash fails.
set -eu
bin=$1; dir=$2; secs=${3:-30}
[ -x "$bin" ] || { echo "missing fuzz binary $bin"; exit 1; }
if [ -d "$dir/regressions" ] && [ -n "$(ls -A "$dir/regressions" 2>/dev/null)" ]; then
    "$bin" -runs=1 "$dir"/regressions/*
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -d "$dir/corpus" ] && cp -r "$dir/corpus/." "$work/" 2>/dev/null || true
cd "$work"
"$bin" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 "$work" 2>&1 | tail -n 30
exit "${PIPESTATUS[0]}"
