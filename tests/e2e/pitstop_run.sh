#!/usr/bin/env bash
# pitstop_run.sh PITLANE: the real program, headless, on the coast: a worn car steered into
# the pit lane by an input script stops in its box and the pit stop loads on top of the race,
# which runs on underneath.
set -euo pipefail
game=$1
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$dir/d"
"$game" save write "$dir/d/sd.vrox" '{"IsFirstPlaySession": false, "MoneyCount": 1000}'
# A finger down low in the middle at 18 s, pulled hard left, lifted at 27 s: the car nears
# the pit straight with its tank below 80 % and turns in.
printf '%s\n' '{"t": 18, "pointer": "down", "x": 540, "y": 1500}' \
  '{"t": 18.2, "pointer": "move", "x": 200, "y": 1500}' \
  '{"t": 27, "pointer": "up", "x": 200, "y": 1500}' > "$dir/pit.jsonl"
run() {  # run FRAMES OUT
  "$game" --headless --scene 2 --frames "$1" --fixed-dt 0.0166667 --seed 3 --data-dir "$dir/d" \
    --input "$dir/pit.jsonl" --report "$2" --log-level error
}
cp "$dir/d/sd.vrox" "$dir/start.vrox"
run 1500 "$dir/early.json"
cp "$dir/start.vrox" "$dir/d/sd.vrox"
run 2100 "$dir/late.json"
python3 - "$dir/early.json" "$dir/late.json" <<'PY' || fail "pit stop"
import json, sys
early, late = (json.load(open(f)) for f in sys.argv[1:3])
for r in (early, late):
    assert r["loadedScenes"] == [2, 6], r["loadedScenes"]
    p = [c for c in r["cars"] if c["kind"] == "player"][0]
    assert p["pitstop"]["started"] == 1 and p["state"] == "StopState", p
    assert abs(p["x"] - -19.3) < 0.05, p
# The computer cars drive on while the player is in the pit stop.
ai = lambda r: max(c["distance"] for c in r["cars"] if c["kind"] == "ai")
assert ai(late) > ai(early) + 100, (ai(early), ai(late))
PY
echo "pit stop run: ok"
