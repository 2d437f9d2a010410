#!/usr/bin/env bash
# pitstop_run.sh PITLANE: whole pit stops through the real program, headless, driven only by
# a scripted finger (tests/e2e/pitstop_route.py): the worn car on the coast turns into the
# pit lane, the pit stop loads on top of the race, which runs on underneath; the mechanic
# walked with the joystick fetches a tire twice and the fuel hose and repairs each part;
# the car drives out, the pit stop unloads, the car drives on repaired and 500 is paid.
# Without the repairs the car stays in its box.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$game" save write "$dir/start.vrox" '{"IsFirstPlaySession": false, "MoneyCount": 1000}'
python3 "$here/pitstop_route.py" "$dir/route.jsonl"
python3 "$here/pitstop_route.py" "$dir/stay.jsonl" --no-repair
run() {  # run SCRIPT FRAMES OUT
  rm -rf "$dir/d"; mkdir -p "$dir/d"; cp "$dir/start.vrox" "$dir/d/sd.vrox"
  "$game" --headless --scene 2 --frames "$2" --fixed-dt 0.0166667 --seed 3 --data-dir "$dir/d" \
    --input "$1" --report "$3" --log-level error
}
run "$dir/stay.jsonl" 1500 "$dir/early.json"
run "$dir/stay.jsonl" 2100 "$dir/late.json"
run "$dir/route.jsonl" 3300 "$dir/whole.json"
"$game" save show "$dir/d/sd.vrox" > "$dir/saved.json"
python3 - "$dir/early.json" "$dir/late.json" "$dir/whole.json" "$dir/saved.json" <<'PY' || fail "pit stop"
import json, sys
early, late, whole, saved = (json.load(open(f)) for f in sys.argv[1:5])
player = lambda r: [c for c in r["cars"] if c["kind"] == "player"][0]
for r in (early, late):
    assert r["loadedScenes"] == [2, 6], r["loadedScenes"]
    p = player(r)
    assert p["pitstop"]["started"] == 1 and p["state"] == "StopState", p
    assert abs(p["x"] - -19.3) < 0.05, p
    assert set(r["pitstopScene"]["brokenParts"]) == {"TireFL", "TireFR", "Fuel"}, r["pitstopScene"]
# The computer cars drive on while the player is in the pit stop.
ai = lambda r: max(c["distance"] for c in r["cars"] if c["kind"] == "ai")
assert ai(late) > ai(early) + 100, (ai(early), ai(late))
# The whole stop: repaired on time, paid, gone, and the car back on the track.
p = player(whole)
assert whole["loadedScenes"] == [2] and whole["pitstopScene"] is None, whole["loadedScenes"]
stop = p["pitstop"]
assert (stop["started"], stop["finishedOnTime"], stop["finishedLate"]) == (1, 1, 0), stop
# The stopwatch ran from the scene coming up (about 21.5 s) to the last fix (about 45 s).
assert 20 < stop["lastStopSeconds"] < 27, stop
assert p["state"] == "MoveOnTrackState" and not p["isBroken"], p
# Full again at the return, less the couple of hundred units driven since (unrepaired,
# the tank would hold under 40 %).
assert p["fuel"] > 0.75 * whole["playerStats"]["MaxGasTankCapacity"], p
assert p["tires"] > 0.75 * whole["playerStats"]["MaxTireIntegrity"], p
assert whole["playerStats"]["MoneyCount"] == 1500, whole["playerStats"]["MoneyCount"]
assert saved["MoneyCount"] == 1500, saved
PY
echo "pit stop runs: ok"
