#!/usr/bin/env bash
# autoplay_styles.sh PITLANE STYLE: the scripted player from a brand-new save, driving in the
# way STYLE names (never steering, steering only to the right, keeping clear of every car,
# taking the pit lane at every chance), headless with fixed frames and a seed. Whatever it
# does, the tutorial race must end with its pit stop made and every part fixed, the result
# and the garage must be passed, and the game must go on to the second race track: the save
# then holds a finished tutorial, one race and the coast track as the next.
set -euo pipefail
game=$1
style=$2
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL ($style): $*"; exit 1; }

"$game" --autoplay --headless --races 1 --style "$style" --fixed-dt 0.0166667 --seed 5 \
  --data-dir "$dir/data" --report "$dir/r.json" --no-analytics --log-level warning \
  --frames 40000 || fail "exit $?"
"$game" save show "$dir/data/sd.vrox" > "$dir/save.json" || fail "the save does not decode"
python3 - "$dir" "$style" <<'PY' || fail "the tutorial road"
import json, os, sys
d, style = sys.argv[1], sys.argv[2]
r = json.load(open(os.path.join(d, "r.json")))
save = json.load(open(os.path.join(d, "save.json")))
assert len(r["races"]) == 1, r["totals"]
race = r["races"][0]
assert race["track"] == 1 and race["nextTrack"] == 2, race
assert len(race["pitStops"]) >= 1 and all(s["allFixed"] for s in race["pitStops"]), race["pitStops"]
# A hit in the tutorial breaks out a fire, which the first pit stop puts out: a fire place
# besides the worn tires and the tank (one never-hit player may have none).
assert race["prize"] > 0, race
assert save["IsFirstPlaySession"] is False and save["FinishedRaceCount"] == 1, save
assert save["LastRaceTrackSceneIndex"] == 2, save
print(f"{style}: place {race['place']}, {race['raceSeconds']} s, hits {race['hits']}, "
      f"stops {len(race['pitStops'])}, parts fixed {race['pitStops'][0]['partsFixed']}")
PY
