#!/usr/bin/env bash
# The sandbox scene in a real window, driven like a person would:
#   sandbox_window.sh screenshot|drag|click PITLANE PNG_PROBE WORKDIR
# screenshot: a frame shows the sky at the top, the road where the camera looks and the
#             panel's text colours inside their rectangles (sampled colours, no golden image)
# drag:       dragging across the steering area moves "Horizontal" to that side, and
#             releasing brings it back to 0
# click:      clicking the button raises its click event exactly once
# record:     a drag recorded with --record-input, replayed headless with --input, moves
#             the axis through the same values
# Each run gets a private X display, so tests running side by side never share a pointer.
set -euo pipefail
check=$1 pitlane=$2 probe=$3

. "$(dirname "$0")/window_test.sh"
window_test "window test '$check'" "$4"

game=("$pitlane" --scene-file scenes/sandbox.json --window 540x960 --data-dir "$work/data"
      --no-analytics --seed 1)

# Pixels of the 540x960 window (top-left origin) come from the sandbox's layout: the
# canvas is drawn at half its 1080x1920 reference size.
screenshot_check() {
  "${game[@]}" --screenshot "$work/shot.png" --at-frame 30 >"$work/game.out" 2>"$work/game.err" ||
    fail "the game exited with status $?"
  [ -s "$work/shot.png" ] || fail "no screenshot was written"
  read -r w h < <("$probe" "$work/shot.png" size)
  [ "$w" = 540 ] && [ "$h" = 960 ] || fail "screenshot is ${w}x${h}, expected 540x960"

  # share BOX COLOUR TOLERANCE: the percentage of the box's pixels near the colour.
  share() {
    read -r n total < <("$probe" "$work/shot.png" count "$@")
    echo $((n * 100 / (total > 0 ? total : 1)))
  }
  expect_share() {
    local what=$1 least=$2
    shift 2
    local got
    got=$(share "$@")
    [ "$got" -ge "$least" ] ||
      fail "$what: $got% of box ($1,$2)-($3,$4) near ($5,$6,$7), expected at least $least%" \
        "(mean colour $("$probe" "$work/shot.png" mean "$1" "$2" "$3" "$4"))"
    echo "ok: $what ($got% near the expected colour)"
  }
  # Sky blue across the top edge, above the panel.
  expect_share "sky at the top" 90 200 0 340 12 100 162 237 40
  # Asphalt where the camera looks: beside the centre line, above the car.
  expect_share "road where the camera looks" 80 300 430 360 480 70 74 86 24
  # The panel's white title and yellow readout inside their rectangles; both also
  # show the dark panel between the letters, so only a share is the text's.
  expect_share "white title text in its rectangle" 5 40 58 500 108 255 255 255 24
  expect_share "yellow readout text in its rectangle" 3 40 114 500 154 255 210 63 32
  expect_share "dark panel behind the title" 40 40 58 500 108 20 33 61 24
}

start_game() {  # start_game [MORE ARGUMENTS...]
  "${game[@]}" "$@" >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  wait_for "the first frame" 'grep -q "^axis Horizontal" "$work/game.out"'
  wid=$(xdotool search --sync --onlyvisible --name '^pitlane$' | head -1)
  [ -n "$wid" ] || fail "no window named pitlane"
}

stop_game() {
  kill -TERM "$game_pid"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" = 0 ] || fail "the game exited with status $status after SIGTERM"
}

last_axis() { grep "^axis Horizontal" "$work/game.out" | tail -1 | awk '{print $3}'; }
axis_is() { awk -v v="$(last_axis)" "BEGIN { exit !(v $1) }"; }

drag_check() {
  start_game
  # The steering area spans the bottom of the screen; its middle is at (270, 850).
  for side in right left; do
    local step=30 expect="> 0.5"
    [ "$side" = left ] && step=-30 && expect="< -0.5"
    local presses
    presses=$(grep -c "^press" "$work/game.out" || true)
    xdotool mousemove --window "$wid" 270 850 mousedown 1
    # The drag starts once a frame has taken the press, so the press is where it began.
    wait_for "the press" "[ \$(grep -c '^press' '$work/game.out') -gt $presses ]"
    for i in 1 2 3 4 5 6; do
      xdotool mousemove --window "$wid" $((270 + step * i)) 850
      sleep 0.05
    done
    wait_for "the axis to read $expect while dragging $side" "axis_is '$expect'"
    echo "ok: dragging $side reads $(last_axis)"
    xdotool mouseup 1
    wait_for "the axis to return to 0 on release" "axis_is '== 0'"
    echo "ok: released, reads $(last_axis)"
  done
  stop_game
}

click_check() {
  start_game
  # The button's middle: right of the clicks counter, above the steering area.
  xdotool mousemove --window "$wid" 405 705 click 1
  wait_for "the click event" 'grep -q "^button clicked 1$" "$work/game.out"'
  # Some frames later there is still only the one click.
  sleep 1
  local clicks
  clicks=$(grep -c "^button clicked" "$work/game.out" || true)
  [ "$clicks" = 1 ] || fail "the click event was raised $clicks times, expected once"
  echo "ok: one click raised the event once"
  stop_game
}

record_check() {
  start_game --fixed-dt 0.0166667 --record-input "$work/play.jsonl"
  xdotool mousemove --window "$wid" 270 850 mousedown 1
  wait_for "the press" "grep -q '^press' '$work/game.out'"
  for i in 1 2 3 4 5 6; do
    xdotool mousemove --window "$wid" $((270 + 30 * i)) 850
    sleep 0.05
  done
  wait_for "the axis to read > 0.5" "axis_is '> 0.5'"
  xdotool mouseup 1
  wait_for "the release" "grep -q '^release' '$work/game.out'"
  wait_for "the axis back at 0" "axis_is '== 0'"
  stop_game
  cp "$work/game.out" "$work/played.out"
  # Canvas pixels from the top-left: the 540x960 window is the canvas at half size.
  python3 - "$work/play.jsonl" <<'PY' || fail "the recording"
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
kinds = [l["pointer"] for l in lines]
assert kinds[0] == "down" and kinds[-1] == "up" and set(kinds[1:-1]) == {"move"}, kinds
assert (lines[0]["x"], lines[0]["y"]) == (540, 1700), lines[0]
assert (lines[-1]["x"], lines[-1]["y"]) == (900, 1700), lines[-1]
assert all(a["t"] <= b["t"] for a, b in zip(lines, lines[1:])), lines
PY
  echo "ok: recorded $(wc -l <"$work/play.jsonl") pointer events"
  # The replay, headless on its 1080x1920 screen, runs a second past the last event.
  local frames
  frames=$(python3 -c "import json,sys; print(int(json.loads(open(sys.argv[1]).readlines()[-1])['t'] / 0.0166667) + 60)" "$work/play.jsonl")
  "$pitlane" --headless --scene-file scenes/sandbox.json --data-dir "$work/data" --no-analytics \
    --seed 1 --fixed-dt 0.0166667 --frames "$frames" --input "$work/play.jsonl" \
    >"$work/replayed.out" 2>"$work/game.err" || fail "the replay exited with status $?"
  diff <(grep '^axis' "$work/played.out") <(grep '^axis' "$work/replayed.out") ||
    fail "the replay's axis values differ from the play's"
  [ "$(grep -c '^press' "$work/replayed.out")" = 1 ] || fail "the replay pressed other than once"
  echo "ok: the replay moved the axis through the same $(grep -c '^axis' "$work/replayed.out") values"
}

case "$check" in
  screenshot) screenshot_check ;;
  drag) drag_check ;;
  click) click_check ;;
  record) record_check ;;
  *) echo "usage: $0 screenshot|drag|click|record PITLANE PNG_PROBE WORKDIR" >&2; exit 2 ;;
esac
