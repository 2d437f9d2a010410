#!/usr/bin/env bash
# pitstop_every_part.sh PITLANE CONTENT: the hardest pit stop, whole, through the real
# program, headless, driven only by a scripted finger (tests/e2e/pitstop_route.py
# --every-part). The desert's player car starts the race on its last fifth of fire health
# (the damage model's start share, set in a copy of the track), is hit on the way, and
# passes the pit lane on the first lap: on the second it runs dry and on bare rims, so the
# stop has all four tires, the three fires and the fuel to do. At level 1 the mechanic
# fetches a tool for each of the eight and the stop is done inside the 80 s stopwatch and
# paid; the car rejoins the race repaired.
set -euo pipefail
game=$1
content=$2
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A practised player's save: the pit-stop lessons are done, so nothing waits on them.
"$game" save write "$dir/start.vrox" '{"IsFirstPlaySession": false, "MoneyCount": 1000,
  "HasFixedTires": true, "HasFoughtFire": true, "HasRefueledGas": true}'
python3 - "$content/scenes/track-desert.json" "$dir/worn-desert.json" <<'PY'
import json, sys
track = json.load(open(sys.argv[1]))
car = next(o for o in track["objects"] if o.get("name") == "PlayerCar")
car.setdefault("overrides", []).append({"component": "CarHealth", "fields": {"_startHealthPercentage": 0.2}})
json.dump(track, open(sys.argv[2], "w"))
PY
python3 "$here/pitstop_route.py" "$dir/route.jsonl" --every-part
run() {  # run FRAMES OUT
  rm -rf "$dir/d"; mkdir -p "$dir/d"; cp "$dir/start.vrox" "$dir/d/sd.vrox"
  "$game" --headless --scene-file "$dir/worn-desert.json" --frames "$1" --fixed-dt 0.0166667 \
    --seed 3 --data-dir "$dir/d" --input "$dir/route.jsonl" --report "$2" --log-level error
}
run 5100 "$dir/start.json"   # just after the stop came up at about 84.1 s
run 8300 "$dir/whole.json"   # the mechanic's last repair ends at about 129.9 s
python3 - "$dir/start.json" "$dir/whole.json" <<'PY' || fail "every part"
import json, sys
start, whole = (json.load(open(f)) for f in sys.argv[1:3])
player = lambda r: [c for c in r["cars"] if c["kind"] == "player"][0]
every = {"TireFL", "TireFR", "TireBL", "TireBR", "FireHood", "FireRearL", "FireRearR", "Fuel"}
p = player(start)
assert start["pitstopScene"] and set(start["pitstopScene"]["brokenParts"]) == every, start["pitstopScene"]
assert p["pitstop"]["started"] == 1 and p["state"] == "StopState", p
assert p["tires"] == 0 and p["fuel"] == 0 and p["fire"] <= 0.2 * start["playerStats"]["MaxFireHealth"], p
assert start["playerStats"]["PitstopSpeedLevel"] == 1, start["playerStats"]
p = player(whole)
assert whole["pitstopScene"] is None and len(whole["loadedScenes"]) == 1, whole["loadedScenes"]
stop = p["pitstop"]
assert stop["started"] == 1 and stop["finishedOnTime"] == 1 and stop["finishedLate"] == 0, stop
# Eight repairs of about 4.9 s and the walks between them: well over a quarter of the 80 s left.
assert 39 < stop["lastStopSeconds"] < 60, stop
assert p["state"] == "MoveOnTrackState" and not p["isBroken"], p
# Repaired: full fire health, less one hit (50) at most from the field on the way back.
assert p["fire"] >= whole["playerStats"]["MaxFireHealth"] - 50, p
assert whole["playerStats"]["MoneyCount"] == 1500, whole["playerStats"]["MoneyCount"]
print(f"every part fixed in {stop['lastStopSeconds']:.2f} s on the stopwatch")
PY
echo "every-part pit stop: ok"
