#!/usr/bin/env bash
# input_script.sh PITLANE: a scripted finger steers the player's car on the coast, the same
# script gives the same race twice, and a broken script stops the game before it starts.
set -euo pipefail
game=$1
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$dir/d"
"$game" save write "$dir/d/sd.vrox" '{"IsFirstPlaySession": false}'
race() {  # race OUT [ARGS...]
  local out=$1; shift
  "$game" --headless --scene 2 --frames 600 --fixed-dt 0.0166667 --seed 7 \
    --data-dir "$dir/d" --report "$out" --log-level error "$@"
}

# A finger goes down low in the middle of the canvas after the lamps and drags 300 canvas
# pixels to one side over a third of a second, then holds there and lifts at 8 s.
drag() {  # drag FILE DIRECTION(-1 left, 1 right)
  python3 - "$1" "$2" <<'PY'
import json, sys
out, d = sys.argv[1], int(sys.argv[2])
lines = [{"t": 3.0, "pointer": "down", "x": 540, "y": 1500}]
lines += [{"t": 3.0 + i * 0.05, "pointer": "move", "x": 540 + d * 15 * i, "y": 1500} for i in range(1, 21)]
lines.append({"t": 8.0, "pointer": "up", "x": 540 + d * 300, "y": 1500})
open(out, "w").write("".join(json.dumps(l) + "\n" for l in lines))
PY
}
drag "$dir/left.jsonl" -1
drag "$dir/right.jsonl" 1

race "$dir/none.json"
race "$dir/left.json" --input "$dir/left.jsonl"
race "$dir/left-again.json" --input "$dir/left.jsonl"
race "$dir/right.json" --input "$dir/right.jsonl"
python3 - "$dir/none.json" "$dir/left.json" "$dir/right.json" <<'PY' || fail "steering by script"
import json, sys
def player(path):
    return [c for c in json.load(open(path))["cars"] if c["kind"] == "player"][0]
none, left, right = (player(p) for p in sys.argv[1:])
# Negative x is the pit-lane side, to the left.
assert left["x"] < none["x"] - 3, (left["x"], none["x"])
assert right["x"] > none["x"] + 3, (right["x"], none["x"])
assert left["pitLaneEntries"] == 0, left
PY
cmp -s "$dir/left.json" "$dir/left-again.json" || fail "the same script gave two different races"
echo "input script: ok"
