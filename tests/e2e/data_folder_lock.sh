#!/usr/bin/env bash
# data_folder_lock.sh PITLANE: one game per data folder. While a game plays, a second one
# on the same folder says so in one line and exits 2, touching nothing, and `save write`
# into that folder is refused the same way; games on other folders play side by side; once
# the game has quit, both work again. A folder named like the temporary file does not stop
# a save, and a save that can never be written ends the run with one line and status 2.
set -euo pipefail
game=$1
dir=$(mktemp -d); trap 'kill $first 2>/dev/null || true; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
first=
money() { "$game" save show "$1" | sed -n 's/.*"MoneyCount":\([0-9-]*\).*/\1/p'; }

mkdir "$dir/a"
"$game" save write "$dir/a/sd.vrox" '{"MoneyCount": 77}' || fail "first write"
"$game" --headless --fixed-dt 0.02 --data-dir "$dir/a" >"$dir/first.log" 2>&1 &
first=$!
# The lock is taken before anything loads: once the first game says it has started, it
# holds it (a second game started at the same moment could otherwise take it first).
for _ in $(seq 600); do
  grep -q "started" "$dir/first.log" 2>/dev/null && break
  kill -0 $first 2>/dev/null || { cat "$dir/first.log"; fail "the first game ended at once"; }
  sleep 0.05
done
for _ in $(seq 600); do
  out=$("$game" --headless --frames 2 --fixed-dt 0.02 --data-dir "$dir/a" 2>&1) && status=0 || status=$?
  [ "$status" = 2 ] && break
  sleep 0.05
done
[ "$status" = 2 ] || fail "a second game on the folder: exit status $status, wanted 2"
[ "$out" = "pitlane: the data folder $dir/a is in use by another game" ] ||
  fail "a second game on the folder said: $out"
status=0; out=$("$game" save write "$dir/a/sd.vrox" '{"MoneyCount": 5}' 2>&1) || status=$?
[ "$status" = 2 ] || fail "save write during a game: exit status $status, wanted 2"
grep -qF "is in use by another game" <<<"$out" || fail "save write during a game said: $out"
[ "$(money "$dir/a/sd.vrox")" = 77 ] || fail "the refused write changed the save"
"$game" --headless --frames 30 --fixed-dt 0.02 --data-dir "$dir/b" >/dev/null 2>&1 ||
  fail "a game on another folder"
kill -TERM $first; status=0; wait $first || status=$?; first=
[ "$status" = 0 ] || { cat "$dir/first.log"; fail "the first game: exit status $status"; }
"$game" save write "$dir/a/sd.vrox" '{"MoneyCount": 5}' || fail "save write after the game"
"$game" --headless --frames 2 --fixed-dt 0.02 --data-dir "$dir/a" >/dev/null 2>&1 ||
  fail "a game after the first has quit"

# Something of that name where the temporary file used to go is no obstacle.
mkdir -p "$dir/c/sd.vrox.tmp"
"$game" save write "$dir/c/sd.vrox" '{"MoneyCount": 9}' || fail "save write beside sd.vrox.tmp/"
"$game" --headless --frames 30 --fixed-dt 0.02 --data-dir "$dir/c" >"$dir/c.log" 2>&1 ||
  { cat "$dir/c.log"; fail "a game beside sd.vrox.tmp/"; }
[ "$(money "$dir/c/sd.vrox")" = 9 ] || fail "the save beside sd.vrox.tmp/"
[ -d "$dir/c/sd.vrox.tmp" ] || fail "the folder sd.vrox.tmp/ is gone"

# A data folder that can never be made (a file stands where its parent would be): the run
# plays, and its end says in one line that progress was not saved, with status 2.
touch "$dir/file"
status=0
out=$("$game" --headless --frames 30 --fixed-dt 0.02 --data-dir "$dir/file/data" 2>&1) || status=$?
[ "$status" = 2 ] || { echo "$out"; fail "unsaveable run: exit status $status, wanted 2"; }
[ "$(grep -c '^pitlane: progress not saved: ' <<<"$out")" = 1 ] ||
  { echo "$out"; fail "unsaveable run: no line saying progress was not saved"; }
echo "data folder lock: one game a folder, save write refused while it plays"
