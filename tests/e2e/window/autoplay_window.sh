#!/usr/bin/env bash
# autoplay_window.sh PITLANE WORKDIR: the scripted player's demo in a real window from a
# new save: it drives the race by itself (its pictures of the start and the race are
# taken), and the person's first mouse move takes control back at once while the game
# goes on. Runs on a private X display; skips unless PITLANE_WINDOW_TESTS is set.
set -euo pipefail
pitlane=$1
. "$(dirname "$0")/window_test.sh"
window_test "autoplay window test" "$2"
mkdir -p "$work/data"  # the pictures' folder is the game's to make
"$pitlane" --autoplay --window 540x960 --mute --no-analytics --data-dir "$work/data" \
  --autoplay-shots "$work/png" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
wait_for "the first picture" '[ -s "$work/png/startup.png" ]'
wait_for "the race picture, eight seconds into the race" '[ -s "$work/png/race.png" ]'
grep -q "a person took over" "$work/game.err" && fail "handed back before anyone touched"
wid=$(xdotool search --sync --onlyvisible --name '^pitlane$' | head -1)
[ -n "$wid" ] || fail "no window named pitlane"
xdotool mousemove --window "$wid" 100 100 sleep 0.2 mousemove --window "$wid" 300 500
wait_for "the hand-back" 'grep -q "a person took over" "$work/game.err"'
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the game ended when the person took over"
echo ok
