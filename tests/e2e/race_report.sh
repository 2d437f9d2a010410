#!/usr/bin/env bash
# race_report.sh PITLANE: headless races on the three tracks, read back from --report.
set -euo pipefail
game=$1
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A returning player: the steering hint does not wait for a touch.
mkdir -p "$dir/d"
"$game" save write "$dir/d/sd.vrox" '{"IsFirstPlaySession": false}'
race() {  # race SCENE FRAMES SEED OUT
  "$game" --headless --scene "$1" --frames "$2" --fixed-dt 0.0166667 --seed "$3" \
    --data-dir "$dir/d" --report "$4" --log-level error
}

# Thirty seconds on the coast: the lamps ran, the car drives, tires worn by the distance.
race 2 1800 7 "$dir/short.json"
python3 - "$dir/short.json" <<'PY' || fail "short race"
import json, sys
r = json.load(open(sys.argv[1]))
p = [c for c in r["cars"] if c["kind"] == "player"][0]
assert p["state"] == "MoveOnTrackState", p
assert p["distance"] > 500, p
worn = r["playerStats"]["MaxTireIntegrity"] - p["tires"]
assert abs(worn - p["distance"]) < 0.05, (worn, p["distance"])
PY

# Ninety seconds: past a lap, the tank empty and the car crawling.
race 2 5400 7 "$dir/long.json"
python3 - "$dir/long.json" <<'PY' || fail "long race"
import json, sys
r = json.load(open(sys.argv[1]))
p = [c for c in r["cars"] if c["kind"] == "player"][0]
assert p["distance"] >= r["lapLength"], p
assert p["fuel"] == 0, p
assert p["isBroken"], p
PY

# Three minutes on each track: every car placed, some computer car through its pit stop.
for scene in 2 3 4; do
  race "$scene" 10800 7 "$dir/full$scene.json"
  python3 - "$dir/full$scene.json" <<'PY' || fail "full race on scene $scene"
import json, sys
r = json.load(open(sys.argv[1]))
cars = r["cars"]
assert len([c for c in cars if c["kind"] == "ai"]) >= 5, len(cars)
assert sorted(c["place"] for c in cars) == list(range(1, len(cars) + 1)), [c["place"] for c in cars]
assert any(c["pitStops"] >= 1 for c in cars if c["kind"] == "ai"), cars
PY
done

# A whole race on each track for a returning player with level-3 skills, given no input:
# the track loads the save, the place shows from the first frame, every computer car past
# the race distance ends its own race, and the player's car never turns into the pit lane.
mkdir -p "$dir/l3"
"$game" save write "$dir/l3/sd.vrox" '{"IsFirstPlaySession": false, "CarDurabilityLevel": 3,
  "TireDurabilityLevel": 3, "GasTankCapacityLevel": 3, "PitstopSpeedLevel": 3}'
for scene in 2 3 4; do
  mkdir -p "$dir/l3-$scene"; cp "$dir/l3/sd.vrox" "$dir/l3-$scene/"
  "$game" --headless --scene "$scene" --frames 1 --fixed-dt 0.0166667 --seed 3 \
    --data-dir "$dir/l3-$scene" --report "$dir/first$scene.json" --log-level error
  "$game" --headless --scene "$scene" --frames 30000 --fixed-dt 0.0166667 --seed 3 \
    --data-dir "$dir/l3-$scene" --report "$dir/whole$scene.json" --log-level error &
done
wait
for scene in 2 3 4; do
  python3 - "$dir/first$scene.json" "$dir/whole$scene.json" <<'PY' || fail "whole race on scene $scene"
import json, sys
first = json.load(open(sys.argv[1]))
r = json.load(open(sys.argv[2]))
assert first["placeText"] in ("%d%s" % (c["place"], "TH") for c in first["cars"] if c["kind"] == "player"), first["placeText"]
assert sorted(c["place"] for c in first["cars"]) == list(range(1, len(first["cars"]) + 1)), first["cars"]
assert r["raceFinished"], r
assert r["playerStats"]["CarDurabilityLevel"] == 3 and r["playerStats"]["PitstopSpeedLevel"] == 3, r["playerStats"]
assert r["raceDistance"] > 0, r
done = [c for c in r["cars"] if c["kind"] == "ai" and c["distance"] >= r["raceDistance"]]
assert done, r["cars"]
for c in done:
    assert c["state"] in ("EnemyFinishRaceState", "StopState"), c
p = [c for c in r["cars"] if c["kind"] == "player"][0]
assert p["pitLaneEntries"] == 0 and p["x"] >= -9.31, p
PY
done

# From the start-up scene the save opens its track; the finished race is on disk at quit.
mkdir -p "$dir/from0"
"$game" save write "$dir/from0/sd.vrox" '{"IsFirstPlaySession": false, "LastRaceTrackSceneIndex": 3}'
"$game" --headless --frames 30000 --fixed-dt 0.0166667 --seed 3 --data-dir "$dir/from0" \
  --report "$dir/from0.json" --log-level error
"$game" save show "$dir/from0/sd.vrox" > "$dir/from0-save.json"
python3 - "$dir/from0.json" "$dir/from0-save.json" <<'PY' || fail "finished race saved at quit"
import json, sys
r = json.load(open(sys.argv[1]))
saved = json.load(open(sys.argv[2]))
assert r["scene"] == 3 and r["raceFinished"], (r["scene"], r["raceFinished"])
assert saved["FinishedRaceCount"] == 1, saved
PY

# The same seed and frame time give the same bytes.
race 2 10800 7 "$dir/again.json"
cmp -s "$dir/full2.json" "$dir/again.json" || fail "two runs with seed 7 differ"
echo "race reports: ok"
