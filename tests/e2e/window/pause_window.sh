#!/usr/bin/env bash
# pause_window.sh PITLANE PNG_PROBE WORKDIR: the pause in a real window. On a shipped
# track a finger taps the pause control, then Settings: the pictures at 360x640 and
# 1080x1920 show the pause screen's Resume and the settings' Back where they belong, and
# the game clock stopped at the tap. Then, in real time, the Escape key pauses the race:
# its clock falls behind the frames shown by the pause. Runs on a private X display; skips
# unless PITLANE_WINDOW_TESTS is set.
set -euo pipefail
pitlane=$1 probe=$2
. "$(dirname "$0")/window_test.sh"
window_test "pause window test" "$3" 1280x2048

# A returning player (no tutorial card stops the race) on the coast track.
save='{"CarDurabilityLevel":1,"TireDurabilityLevel":1,"GasTankCapacityLevel":1,"PitstopSpeedLevel":1,"CarSkinIndex":0,"MoneyCount":500,"HasFixedTires":true,"HasFoughtFire":true,"HasRefueledGas":true,"IsFirstPlaySession":false,"FinishedRaceCount":3,"HasBoughtUpgrades":true,"LastRaceTrackSceneIndex":2}'
# Canvas pixels from the top-left: the pause control, then Settings on the pause screen.
cat >"$work/taps.jsonl" <<'TAPS'
{"frame": 480, "pointer": "down", "x": 975, "y": 525}
{"frame": 483, "pointer": "up", "x": 975, "y": 525}
{"frame": 600, "pointer": "down", "x": 540, "y": 1210}
{"frame": 603, "pointer": "up", "x": 540, "y": 1210}
TAPS
# count BOX: the share in percent of the box's pixels near the buttons' orange.
orange() { "$probe" "$1" count $2 $3 $4 $5 255 153 25 40 | awk '{ print int(100 * $1 / $2) }'; }
for size in 360x640 1080x1920; do
  w=${size%x*}; s=$(awk -v w="$w" 'BEGIN { print w / 1080 }')
  box() { awk -v s="$s" -v a="$1" -v b="$2" -v c="$3" -v d="$4" \
    'BEGIN { printf "%d %d %d %d", a * s, b * s, c * s, d * s }'; }
  data="$work/data-$size"; mkdir -p "$data"
  "$pitlane" save write "$data/sd.vrox" "$save" >/dev/null 2>&1
  for shot in paused:560 settings:700; do
    name=${shot%:*} frame=${shot#*:}
    "$pitlane" --scene 2 --window "$size" --mute --no-analytics --fixed-dt 0.0166667 \
      --data-dir "$data" --input "$work/taps.jsonl" --screenshot "$work/$name-$size.png" \
      --at-frame "$frame" --report "$work/$name-$size.json" >"$work/game.out" 2>"$work/game.err" \
      || fail "the $name run at $size failed"
  done
  # Resume on the pause screen (640x150 at 220 above the middle), Back on the settings (560x150 at 480 below).
  resume=$(orange "$work/paused-$size.png" $(box 260 770 820 850))
  [ "$resume" -ge 40 ] || fail "no Resume button on the pause screen at $size ($resume % orange)"
  back=$(orange "$work/settings-$size.png" $(box 300 1400 780 1480))
  [ "$back" -ge 40 ] || fail "no Back button on the settings screen at $size ($back % orange)"
  [ "$(orange "$work/settings-$size.png" $(box 260 770 820 850))" -lt 10 ] ||
    fail "the pause screen shows through the settings at $size"
  # The clock stopped at the tap (frame 481 or so), whatever ran after it.
  python3 - "$work/settings-$size.json" <<'PY' || fail "the game clock ran on while paused at $size"
import json, sys
t = json.load(open(sys.argv[1]))["gameTime"]
sys.exit(0 if 470 / 60 < t < 490 / 60 else 1)
PY
done

# Escape, in real time with frames of a fixed length: the frames shown while paused add
# nothing to the game clock, which falls behind the frame count by at least a second.
data="$work/data-keys"; mkdir -p "$data"
"$pitlane" save write "$data/sd.vrox" "$save" >/dev/null 2>&1
"$pitlane" --scene 2 --window 360x640 --mute --no-analytics --data-dir "$data" \
  --fixed-dt 0.0166667 --report "$work/keys.json" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
# Searched for once the race runs (the window the game draws in, not one made on the way).
sleep 6
wid=$(xdotool search --sync --onlyvisible --name '^pitlane$' | head -1)
[ -n "$wid" ] || fail "no window named pitlane"
xdotool key --window "$wid" Escape
sleep 3
kill -TERM "$game_pid"
wait "$game_pid" || fail "the game did not quit cleanly"
game_pid=""
python3 - "$work/keys.json" <<'PY' || fail "Escape did not pause the race"
import json, sys
report = json.load(open(sys.argv[1]))
played, shown = report["gameTime"], report["frames"] / 60
print(f"game clock {played:.2f} s over {shown:.2f} s of frames")
sys.exit(0 if played < shown - 1.0 else 1)
PY
echo ok
