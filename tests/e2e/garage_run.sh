#!/usr/bin/env bash
# garage_run.sh PITLANE: the road of play through the real program, headless, from the
# start-up scene, driven only by scripted taps: the save opens the coast track, the race
# runs to its end with no input, the result panel counts the prize down and CONTINUE is
# tapped while the money packs fly; the garage opens (its CONTINUE hidden until the first
# purchase), four upgrades take every skill to level 4 and the car changes body, and
# CONTINUE opens the next track of the rotation. Each run replays the same taps from the
# same save and quits at a later frame, saving on the way out; the save is read back.
set -euo pipefail
game=$1
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$game" save write "$dir/start.vrox" '{"IsFirstPlaySession": false, "FinishedRaceCount": 2,
  "CarDurabilityLevel": 3, "TireDurabilityLevel": 3, "GasTankCapacityLevel": 3, "PitstopSpeedLevel": 3,
  "MoneyCount": 1000, "LastRaceTrackSceneIndex": 2}'
tap() {  # tap T X Y: a finger down and up a tenth of a second later, 1080x1920 canvas pixels
  python3 -c 'import json, sys; t, x, y = map(float, sys.argv[1:])
for k, s in (("down", t), ("up", t + 0.1)): print(json.dumps({"t": round(s, 3), "pointer": k, "x": x, "y": y}))' "$@"
}
# With seed 3 the player (7th, a prize of 150 in three packs) finishes at 337.6 s.
{
  tap 338.8 540 1300    # the result panel's CONTINUE, the packs in the air
  tap 344 540 1810      # the garage's CONTINUE before any purchase: not there yet
  tap 345 875 1075      # UPGRADE on the fire-resistance row
  tap 345.6 875 1255    # tires
  tap 346.2 875 1435    # fuel tank
  tap 346.8 875 1615    # pit-stop speed: the fourth skill at 4, a new body
  tap 356 540 1810      # the garage's CONTINUE
} > "$dir/road.jsonl"
: > "$dir/none.jsonl"
run() {  # run SCRIPT FRAMES NAME: a report NAME.json and the save at quit NAME-save.json
  mkdir -p "$dir/$3"; cp "$dir/start.vrox" "$dir/$3/sd.vrox"
  "$game" --headless --frames "$2" --fixed-dt 0.0166667 --seed 3 --data-dir "$dir/$3" \
    --input "$1" --report "$dir/$3.json" --log-level error
  "$game" save show "$dir/$3/sd.vrox" > "$dir/$3-save.json"
}
# The runs are independent: side by side.
pids=()
run "$dir/road.jsonl" 20330 counting & pids+=($!)  # 338.8 s: the prize counting down
run "$dir/none.jsonl" 20600 waiting & pids+=($!)   # 343.3 s: no tap, the panel waits
run "$dir/road.jsonl" 20700 garage & pids+=($!)    # 345 s: in the garage
run "$dir/road.jsonl" 20780 bought & pids+=($!)    # 346.3 s: three upgrades bought
run "$dir/road.jsonl" 21300 newbody & pids+=($!)   # 355 s: the new body in the garage
run "$dir/road.jsonl" 21400 next & pids+=($!)      # 356.7 s: the next track
for pid in "${pids[@]}"; do wait "$pid" || fail "a run exited with status $?"; done
python3 - "$dir" <<'PY' || fail "garage road"
import json, sys
d = sys.argv[1]
rep = lambda n: json.load(open(f"{d}/{n}.json"))
save = lambda n: json.load(open(f"{d}/{n}-save.json"))
LEVELS = ("CarDurabilityLevel", "TireDurabilityLevel", "GasTankCapacityLevel", "PitstopSpeedLevel")
levels = lambda s: [s[k] for k in LEVELS]
PRICE = 203  # a level-3 skill on the first body: 145 + 0.4 * 145

r = rep("counting")
assert r["loadedScenes"] == [2] and r["raceFinished"], (r["loadedScenes"], r["raceFinished"])
assert r["playerStats"]["MoneyCount"] == 1000, r["playerStats"]  # no pack has landed yet
# Quitting mid-count pays the whole prize and moves the rotation on.
s = save("counting")
assert s["MoneyCount"] == 1150 and s["LastRaceTrackSceneIndex"] == 3 and s["FinishedRaceCount"] == 3, s

# Without CONTINUE every pack lands and the panel stays.
r = rep("waiting")
assert r["loadedScenes"] == [2] and r["playerStats"]["MoneyCount"] == 1150, (r["loadedScenes"], r["playerStats"])

r, s = rep("garage"), save("garage")
assert r["loadedScenes"] == [5], r["loadedScenes"]
assert s["MoneyCount"] == 1150 and levels(s) == [3, 3, 3, 3] and s["CarSkinIndex"] == 0, s
assert s["LastRaceTrackSceneIndex"] == 3 and not s["HasBoughtUpgrades"], s

r, s = rep("bought"), save("bought")
assert r["loadedScenes"] == [5], r["loadedScenes"]
assert levels(s) == [4, 4, 4, 3] and s["MoneyCount"] == 1150 - 3 * PRICE, s
assert s["HasBoughtUpgrades"] and s["CarSkinIndex"] == 0, s

# All four at the top: the next body, every skill back to level 1.
r, s = rep("newbody"), save("newbody")
assert r["loadedScenes"] == [5], r["loadedScenes"]
assert s["CarSkinIndex"] == 1 and levels(s) == [1, 1, 1, 1] and s["MoneyCount"] == 1150 - 4 * PRICE, s

r, s = rep("next"), save("next")
assert r["scene"] == 3 and r["loadedScenes"] == [3], r["loadedScenes"]
# A fresh race on the new body: the player at the start behind the lamps.
p = [c for c in r["cars"] if c["kind"] == "player"][0]
assert p["distance"] == 0 and not p["isBroken"], p
assert r["playerStats"]["CarSkinIndex"] == 1, r["playerStats"]
assert s["LastRaceTrackSceneIndex"] == 3 and s["CarSkinIndex"] == 1 and levels(s) == [1, 1, 1, 1], s
assert s["MoneyCount"] == 1150 - 4 * PRICE and s["FinishedRaceCount"] == 3, s
PY
echo "garage road: ok"
