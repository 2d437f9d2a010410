#!/usr/bin/env bash
# analytics_run.sh PITLANE: the local analytics files after whole races, and none with
# --no-analytics.
set -euo pipefail
game=$1
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A returning player with two races behind them and level-3 skills: a whole race on the
# coast is level 2 started and completed; the next one, quit early, is level 3 failed.
mkdir -p "$dir/d"
"$game" save write "$dir/d/sd.vrox" '{"IsFirstPlaySession": false, "FinishedRaceCount": 2,
  "CarDurabilityLevel": 3, "TireDurabilityLevel": 3, "GasTankCapacityLevel": 3, "PitstopSpeedLevel": 3}'
run() {  # run FRAMES [FLAGS...]
  local frames=$1; shift
  "$game" --headless --scene 2 --frames "$frames" --fixed-dt 0.0166667 --seed 3 --log-level error "$@"
}
run 22000 --data-dir "$dir/d"
run 600 --data-dir "$dir/d"
python3 - "$dir/d" <<'PY' || fail "analytics files after two races"
import json, sys
d = sys.argv[1]
design = [json.loads(l) for l in open(d + "/analytics-design.jsonl")]
named = [json.loads(l) for l in open(d + "/analytics-events.jsonl")]
ids = [e["id"] for e in design]
assert ids == ["level:2:start", "level:2:completeRound", "level:3:start", "level:3:fail"], ids
assert [(e["event"], e["params"]) for e in named] == [
    ("level", {"levelID": 2, "state": "start"}), ("level", {"levelID": 2, "state": "completeRound"}),
    ("level", {"levelID": 3, "state": "start"}), ("level", {"levelID": 3, "state": "fail"})], named
# Game time only, and nothing that names the player or the machine.
for e in design: assert sorted(e) == ["gameTime", "id"], e
for e in named: assert sorted(e) == ["event", "gameTime", "params"], e
assert 2 < design[0]["gameTime"] < 10 < design[1]["gameTime"], design
assert design[2]["gameTime"] < 10 and 9 < design[3]["gameTime"] <= 10.1, design
PY

# Turned off: no analytics file at all, and the race runs as before.
mkdir -p "$dir/off"
cp "$dir/d/sd.vrox" "$dir/off/"
run 600 --data-dir "$dir/off" --no-analytics
if ls "$dir/off" | grep -q analytics; then fail "--no-analytics wrote $(ls "$dir/off")"; fi
echo "analytics: ok"
