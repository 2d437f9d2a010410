#!/usr/bin/env bash
# autoplay_soak.sh PITLANE [RACES]: the scripted player plays RACES races (50) in one run
# from a new save. The peak memory after the last race may be at most 1 MB above the
# peak after race 5, and a leak-checking build must report no leaks at exit.
set -euo pipefail
game=$1; races=${2:-50}
dir=$(mktemp -d); trap 'kill $pid 2>/dev/null || true; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# The sanitizers' quarantine of freed memory would read as growth: keep it small.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:quarantine_size_mb=1"
"$game" --autoplay --headless --races "$races" --fixed-dt 0.0166667 --seed 21 --data-dir "$dir" \
  --report "$dir/r.json" --no-analytics --log-level warning 2>"$dir/err" &
pid=$!
done_races() { sed -n 's/^    "races": \([0-9]*\),$/\1/p' "$dir/r.json" 2>/dev/null | tail -1 || true; }
peak() { sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null; }
at5=""; last=""; seen=0
while kill -0 $pid 2>/dev/null; do
  n=$(done_races || true); n=${n:-0}
  if [ "$n" != "$seen" ]; then
    seen=$n
    p=$(peak) || true
    [ -n "$p" ] || continue
    [ "$n" -eq 5 ] && at5=$p
    [ "$n" -ge 5 ] && last=$p && echo "race $n: peak $p kB"
  fi
  sleep 0.05
done
wait $pid || fail "exit status $? (see below)"$'\n'"$(tail -40 "$dir/err")"
grep -q "LeakSanitizer" "$dir/err" && fail "leaks reported:"$'\n'"$(head -60 "$dir/err")"
[ "$(done_races)" = "$races" ] || fail "played $(done_races) races of $races"
[ -n "$at5" ] && [ -n "$last" ] || fail "no memory readings"
growth=$(( last - at5 ))
echo "peak after race 5: $at5 kB, after the last seen: $last kB, growth $growth kB"
[ $growth -le 1024 ] || fail "memory grew by $growth kB (over 1 MB)"
echo ok
