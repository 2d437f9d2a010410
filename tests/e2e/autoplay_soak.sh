#!/usr/bin/env bash
# autoplay_soak.sh PITLANE [RACES]: the scripted player plays RACES races (50) in one run
# from a new save. The game's heap peak after the last race may be at most 1 MB above
# its peak after race 5, and so may the process's peak resident size where it measures
# the game alone (not under AddressSanitizer, whose shadow and bookkeeping grow on their
# own as new code paths run). A leak-checking build must report no leaks at exit.
set -euo pipefail
game=$1; races=${2:-50}
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# The sanitizers' quarantine of freed memory would read as growth: keep it small.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:quarantine_size_mb=1"
status=0
"$game" --autoplay --headless --races "$races" --fixed-dt 0.0166667 --seed 21 --data-dir "$dir" \
  --no-analytics --log-level warning --stats >"$dir/out" 2>"$dir/err" || status=$?
[ $status -eq 0 ] || fail "exit status $status"$'\n'"$(tail -40 "$dir/err")"
grep -q "LeakSanitizer" "$dir/err" && fail "leaks reported:"$'\n'"$(head -60 "$dir/err")"
# stats: race N: heap in use A kB, heap peak B kB, peak resident C kB[ (with the sanitizer's own)]
line() { grep "^stats: race $1: " "$dir/out" || true; }
field() { sed -n "s/.* $1 \([0-9]*\) kB.*/\1/p" <<<"$2"; }
grep "^stats: race " "$dir/out" | sed 's/^stats: //'
at5=$(line 5); last=$(line "$races")
[ -n "$last" ] || fail "played $(grep -c '^stats: race ' "$dir/out") races of $races"
[ -n "$at5" ] || fail "no memory reading after race 5"
heap=$(( $(field "heap peak" "$last") - $(field "heap peak" "$at5") ))
resident=$(( $(field "peak resident" "$last") - $(field "peak resident" "$at5") ))
echo "growth from race 5 to race $races: heap peak $heap kB, peak resident $resident kB"
[ $heap -le 1024 ] || fail "the heap peak grew by $heap kB (over 1 MB)"
if grep -q "with the sanitizer's own" <<<"$last"; then
  echo "peak resident not judged: it holds the sanitizer's own memory"
else
  [ $resident -le 1024 ] || fail "the peak resident size grew by $resident kB (over 1 MB)"
fi
echo ok
