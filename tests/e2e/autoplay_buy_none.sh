#!/usr/bin/env bash
# autoplay_buy_none.sh PITLANE: a player who never buys anything, from a new save: the
# scripted player plays the tutorial race, leaves the first garage visit through continue
# with nothing bought, and the second race track opens and is raced.
set -euo pipefail
game=$1
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
"$game" --autoplay --headless --buy none --races 2 --fixed-dt 0.0166667 --seed 5 \
  --data-dir "$dir" --report "$dir/r.json" --no-analytics --log-level warning --frames 200000 \
  || fail "exit $?"
"$game" save show "$dir/sd.vrox" > "$dir/save.json"
python3 - "$dir/r.json" "$dir/save.json" <<'PY' || fail "never buying"
import json, sys
report, save = (json.load(open(f)) for f in sys.argv[1:3])
races = report["races"]
assert [r["track"] for r in races] == [1, 2], [r["track"] for r in races]
assert all(not r["bought"] for r in races), [r["bought"] for r in races]
assert not save["HasBoughtUpgrades"] and save["FinishedRaceCount"] == 2, save
assert save["LastRaceTrackSceneIndex"] == 3, save
print("never buying: the tutorial, the garage and the second track")
PY
echo "autoplay, never buying: ok"
