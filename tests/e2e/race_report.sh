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

# The same seed and frame time give the same bytes.
race 2 10800 7 "$dir/again.json"
cmp -s "$dir/full2.json" "$dir/again.json" || fail "two runs with seed 7 differ"
echo "race reports: ok"
