#!/usr/bin/env bash
# save_cycle.sh PITLANE FIXTURES: the start-up scene loads the save at start and writes
# it at quit; an unreadable save is kept aside byte for byte and a valid one replaces it.
set -euo pipefail
game=$1; fixtures=$2
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A fresh folder: the run creates a valid save.
"$game" --headless --frames 10 --fixed-dt 0.02 --data-dir "$dir/new" >/dev/null 2>&1 || fail "fresh run"
[ -f "$dir/new/sd.vrox" ] || fail "no save written at quit"
"$game" save show "$dir/new/sd.vrox" >/dev/null || fail "written save does not decode"

# A mid-game save survives a run unchanged in its values.
mkdir -p "$dir/mid"; cp "$fixtures/savedata-midgame.bin" "$dir/mid/sd.vrox"
before=$("$game" save show "$dir/mid/sd.vrox")
"$game" --headless --frames 10 --fixed-dt 0.02 --data-dir "$dir/mid" >/dev/null 2>&1 || fail "mid-game run"
after=$("$game" save show "$dir/mid/sd.vrox")
[ "$before" = "$after" ] || fail "values changed: $before -> $after"

# Garbage: exit 0, the garbage kept aside untouched, a valid save in its place.
mkdir -p "$dir/bad"; head -c 300 /dev/urandom > "$dir/bad/sd.vrox"; cp "$dir/bad/sd.vrox" "$dir/garbage"
"$game" --headless --frames 10 --fixed-dt 0.02 --data-dir "$dir/bad" >/dev/null 2>&1 || fail "run with an unreadable save exited $?"
aside=$(ls "$dir/bad" | grep '^sd.vrox.unreadable-' || true)
[ "$(echo "$aside" | wc -w)" = 1 ] || fail "expected one file kept aside, found: $aside"
cmp -s "$dir/garbage" "$dir/bad/$aside" || fail "the kept file differs from the original"
"$game" save show "$dir/bad/sd.vrox" >/dev/null || fail "no valid save after the unreadable one"
if "$game" save show "$dir/bad/$aside" >/dev/null 2>&1; then fail "garbage decoded"; fi
echo "save cycle: ok"
