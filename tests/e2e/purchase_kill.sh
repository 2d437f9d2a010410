#!/usr/bin/env bash
# purchase_kill.sh PITLANE: progress is on disk the moment it changes. A skill bought in
# the garage reaches the save while the game plays on (no scene change, pause or quit), so
# a SIGKILL right after keeps it; kills at random moments while purchases are being saved
# leave a whole save every time, and the lock on the data folder dies with the process.
set -euo pipefail
game=$1; times=${2:-6}
dir=$(mktemp -d); trap 'kill -KILL $pid 2>/dev/null || true; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
pid=
start='{"IsFirstPlaySession": false, "FinishedRaceCount": 2, "CarDurabilityLevel": 3,
  "TireDurabilityLevel": 3, "GasTankCapacityLevel": 3, "PitstopSpeedLevel": 3,
  "MoneyCount": 1000, "LastRaceTrackSceneIndex": 2}'
field() { "$game" save show "$1" | sed -n "s/.*\"$2\":\([0-9-]*\).*/\1/p"; }
# UPGRADE on each skill's row in turn, once a second (a row at level 4 buys nothing).
python3 - >"$dir/taps.jsonl" <<'PY'
import json
rows = (1075, 1255, 1435, 1615)
for i in range(40):
    for kind, at in (("down", 1 + i), ("up", 1.1 + i)):
        print(json.dumps({"t": at, "pointer": kind, "x": 875, "y": rows[i % 4]}))
PY

# In real time: the first purchase lands in the save within moments; then the kill.
mkdir "$dir/live"; "$game" save write "$dir/live/sd.vrox" "$start"
"$game" --headless --scene 5 --input "$dir/taps.jsonl" --data-dir "$dir/live" --log-level error &
pid=$!
for _ in $(seq 1200); do
  [ "$(field "$dir/live/sd.vrox" CarDurabilityLevel)" = 4 ] && break
  kill -0 $pid 2>/dev/null || fail "the game ended"
  sleep 0.05
done
[ "$(field "$dir/live/sd.vrox" CarDurabilityLevel)" = 4 ] || fail "the purchase never reached the save"
kill -KILL $pid; wait $pid 2>/dev/null || true; pid=
[ "$(field "$dir/live/sd.vrox" CarDurabilityLevel)" = 4 ] || fail "the purchase is lost"
[ "$(field "$dir/live/sd.vrox" MoneyCount)" -lt 1000 ] || fail "the price is not paid in the save"
"$game" --headless --frames 2 --fixed-dt 0.02 --data-dir "$dir/live" >/dev/null 2>&1 ||
  fail "the killed game's lock outlived it"

# Kills at random moments while purchases are saved (the fourth skill at 4 brings a new
# body, back at level 1, and buying goes on).
for i in $(seq 1 "$times"); do
  d="$dir/k$i"; mkdir "$d"; "$game" save write "$d/sd.vrox" "$start"
  "$game" --headless --scene 5 --input "$dir/taps.jsonl" --data-dir "$d" --log-level error \
    >/dev/null 2>&1 &
  pid=$!
  sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.2f", 2 + r % 600 / 100 }')"
  kill -KILL $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; pid=
  money=$(field "$d/sd.vrox" MoneyCount) || fail "kill $i: the save does not decode"
  [ "$money" -ge 0 ] && [ "$money" -le 1000 ] || fail "kill $i: money $money"
  "$game" --headless --frames 2 --fixed-dt 0.02 --data-dir "$d" >/dev/null 2>&1 ||
    fail "kill $i: the next game does not start"
  ! compgen -G "$d/sd.vrox.tmp-*" >/dev/null || fail "kill $i: a temporary file outlived a start"
done
echo "purchases saved at once: kept through SIGKILL; $times random kills left whole saves"
