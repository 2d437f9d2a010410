#!/usr/bin/env bash
# missing_next_scene.sh PITLANE CONTENT: the garage's CONTINUE loads the next track, whose
# scene file is missing from the content: the game ends with one line naming the file and
# status 2, frees what it built (the leak checker has nothing to say), and the purchase made
# in the garage just before is in the save.
set -euo pipefail
game=$1; content=$2
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp -r "$content" "$dir/content"
rm "$dir/content/scenes/track-coast.json"
mkdir "$dir/data"
"$game" save write "$dir/data/sd.vrox" '{"IsFirstPlaySession": false, "FinishedRaceCount": 2,
  "CarDurabilityLevel": 3, "TireDurabilityLevel": 3, "GasTankCapacityLevel": 3,
  "PitstopSpeedLevel": 3, "MoneyCount": 1000, "LastRaceTrackSceneIndex": 2}'
# UPGRADE on the fire-resistance row once a second, then the garage's CONTINUE.
python3 - >"$dir/taps.jsonl" <<'PY'
import json
for t, x, y in [(s, 875, 1075) for s in range(1, 12)] + [(s, 540, 1810) for s in range(12, 25)]:
    for kind, at in (("down", t), ("up", t + 0.1)):
        print(json.dumps({"t": at, "pointer": kind, "x": x, "y": y}))
PY
status=0
out=$("$game" --headless --frames 1500 --fixed-dt 0.02 --scene 5 --input "$dir/taps.jsonl" \
  --data-dir "$dir/data" --content "$dir/content" --log-level error 2>&1) || status=$?
[ "$status" = 2 ] || { echo "$out"; fail "exit status $status, wanted 2"; }
[ "$out" = "pitlane: scenes/track-coast.json: cannot open the file (No such file or directory)" ] ||
  { echo "$out"; fail "not the one line naming the missing file"; }
"$game" save show "$dir/data/sd.vrox" | grep -qF '"CarDurabilityLevel":4' ||
  fail "the purchase is not in the save"
echo "a missing next scene: one line, status 2, nothing leaked, the purchase saved"
