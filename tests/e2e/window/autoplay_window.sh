#!/usr/bin/env bash
# autoplay_window.sh PITLANE WORKDIR: the scripted player's demo in a real window from a
# new save: it drives the race by itself (its pictures of the start and the race are
# taken), and the person's first mouse move takes control back at once while the game
# goes on. Runs on a private X display; skips unless PITLANE_WINDOW_TESTS is set.
set -euo pipefail
pitlane=$1 work=$2
if [ -z "${PITLANE_WINDOW_TESTS:-}" ] || [ "${PITLANE_WINDOW_TESTS}" = "0" ]; then
  echo "SKIP: autoplay window test (set PITLANE_WINDOW_TESTS=1 to run it)"
  exit 0
fi
rm -rf "$work"; mkdir -p "$work/data"  # the pictures' folder is the game's to make
game_pid=""; xvfb_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; tail -30 "$work/game.err" 2>/dev/null; exit 1; }
wait_for() {
  for _ in $(seq 1 1800); do
    if eval "$2"; then return 0; fi
    [ -n "$game_pid" ] && ! kill -0 "$game_pid" 2>/dev/null && fail "the game exited while waiting for $1"
    sleep 0.1
  done
  fail "gave up waiting for $1"
}
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for "the X server" '[ -s "$work/display" ]'
export DISPLAY=":$(head -1 "$work/display")"
unset SDL_VIDEODRIVER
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
