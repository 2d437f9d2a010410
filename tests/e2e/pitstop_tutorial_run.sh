#!/usr/bin/env bash
# pitstop_tutorial_run.sh PITLANE: the first pit stop of a player who has learned no repair
# yet, through the real program, headless, driven only by a scripted finger
# (tests/e2e/pitstop_tutorial_route.py). The tire lesson comes first: its card pauses the
# stop until tapped, a finger points at the rack, then at both flat wheels once a tire is
# in hand, and none shows during a repair; then the fuel lesson, the same way. Every part
# is fixed, the two kinds are learned, fire is not. A player who has learned them all sees
# no card and no finger.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$game" save write "$dir/new.vrox" '{"IsFirstPlaySession": false, "MoneyCount": 1000,
  "HasFixedTires": false, "HasFoughtFire": false, "HasRefueledGas": false}'
"$game" save write "$dir/learned.vrox" '{"IsFirstPlaySession": false, "MoneyCount": 1000}'
python3 "$here/pitstop_tutorial_route.py" "$dir/route.jsonl" "$dir/marks.json"
run() {  # run SAVE MARK OUT: the stop as it stands at the route's mark (or a frame count)
  frames=$(python3 -c "import json, math, sys; m = json.load(open(sys.argv[1]));
print(int(math.ceil(m[sys.argv[2]] * 60)) if sys.argv[2] in m else sys.argv[2])" "$dir/marks.json" "$2")
  rm -rf "$dir/d"; mkdir -p "$dir/d"; cp "$1" "$dir/d/sd.vrox"
  "$game" --headless --scene 2 --frames "$frames" --fixed-dt 0.0166667 --seed 3 --data-dir "$dir/d" \
    --input "$dir/route.jsonl" --report "$3" --log-level error
}
marks=(tireCardOpen toRack toWheel repairing repairing2 gasCardOpen toFiller refuelling)
for m in "${marks[@]}"; do run "$dir/new.vrox" "$m" "$dir/$m.json"; done
run "$dir/new.vrox" 3600 "$dir/whole.json"
run "$dir/learned.vrox" tireCardOpen "$dir/learned.json"
python3 - "$dir" "${marks[@]}" <<'PY' || fail "pit-stop tutorial"
import json, sys
d = sys.argv[1]
r = {m: json.load(open(f"{d}/{m}.json")) for m in sys.argv[2:] + ["whole", "learned"]}
stop = lambda m: r[m]["pitstopScene"]
tut = lambda m: stop(m)["tutorial"]
learned = lambda m: tuple(r[m]["playerStats"][k] for k in ("HasFixedTires", "HasFoughtFire", "HasRefueledGas"))
# (mark, open card, fingers' targets, tool in hand, still broken, learned kinds)
expected = [
    ("tireCardOpen", "TireCard", ["TireRack"], None, ["TireFL", "TireFR", "Fuel"], (False, False, False)),
    ("toRack", None, ["TireRack"], None, ["TireFL", "TireFR", "Fuel"], (False, False, False)),
    ("toWheel", None, ["TireFL", "TireFR"], "Tire", ["TireFL", "TireFR", "Fuel"], (False, False, False)),
    ("repairing", None, [], "Tire", ["TireFL", "TireFR", "Fuel"], (False, False, False)),
    ("repairing2", None, [], "Tire", ["TireFR", "Fuel"], (False, False, False)),
    ("gasCardOpen", "GasCard", ["FuelTank"], None, ["Fuel"], (True, False, False)),
    ("toFiller", None, ["Fuel"], "GasHose", ["Fuel"], (True, False, False)),
    ("refuelling", None, [], "GasHose", ["Fuel"], (True, False, False)),
]
for mark, card, fingers, tool, broken, kinds in expected:
    got = (tut(mark)["card"], sorted(tut(mark)["fingers"]), stop(mark)["tool"],
           sorted(stop(mark)["brokenParts"]), learned(mark))
    assert got == (card, sorted(fingers), tool, sorted(broken), kinds), (mark, got)
    # A card stops the game's clock; closing it starts it again.
    assert tut(mark)["timeScale"] == (0 if card else 1), (mark, tut(mark))
# Everything fixed on time and paid; tires and fuel learned, fire not (it never burned).
w = r["whole"]
p = [c for c in w["cars"] if c["kind"] == "player"][0]
assert w["loadedScenes"] == [2] and w["pitstopScene"] is None, w["loadedScenes"]
assert p["pitstop"] == {"started": 1, "finishedOnTime": 1, "finishedLate": 0}, p["pitstop"]
assert learned("whole") == (True, False, True), learned("whole")
assert w["playerStats"]["MoneyCount"] == 1500, w["playerStats"]["MoneyCount"]
# A player who knows every repair gets the stop without a lesson.
assert tut("learned") == {"card": None, "fingers": [], "timeScale": 1}, tut("learned")
PY
echo "pit-stop tutorial runs: ok"
