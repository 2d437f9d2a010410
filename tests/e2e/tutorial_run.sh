#!/usr/bin/env bash
# tutorial_run.sh PITLANE: a brand-new save through the real program, headless, driven only
# by a scripted finger (tests/e2e/tutorial_route.py): the start-up opens the tutorial race;
# the hit, steering and pit-stop steps run in that order, the pit card coming up before the
# pit zone; the hit has broken out a fire; the pit stop is played with the joystick while
# the tutorial cars wait out of sight, and it teaches tires, fire and fuel; back on the
# track the field is put back ahead of the player, in sight; the race ends on the crossing
# after the pit stop, and the save then holds a finished tutorial and one race; the result
# and the garage lead on to the first track of the rotation.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

python3 "$here/tutorial_route.py" "$dir/route.jsonl"
run() {  # run FRAMES NAME: from an empty data folder and the start-up scene
  rm -rf "$dir/$2"; mkdir -p "$dir/$2"
  "$game" --headless --frames "$1" --fixed-dt 0.0166667 --seed 3 --data-dir "$dir/$2" \
    --input "$dir/route.jsonl" --report "$dir/$2.json" --log-level error
  if [ -e "$dir/$2/sd.vrox" ]; then "$game" save show "$dir/$2/sd.vrox" > "$dir/$2.save.json"; fi
}
run 1300 inpit       # in the pit stop
run 3700 back        # back on the track, short of the line
run 4500 finished    # over the line, the result panel up
run 6300 next        # through the garage to the next track
python3 - "$dir" <<'PY' || fail "tutorial race"
import json, sys, os
d = sys.argv[1]
rep = lambda n: json.load(open(os.path.join(d, n + ".json")))
inpit, back, finished, nxt = rep("inpit"), rep("back"), rep("finished"), rep("next")
player = lambda r: [c for c in r["cars"] if c["kind"] == "player"][0]
cars = lambda r: [c for c in r["cars"] if c["kind"] == "tutorial"]

# Scene 0 opened the tutorial (scene 1); the pit stop is loaded on top of it.
assert inpit["loadedScenes"] == [1, 6], inpit["loadedScenes"]
assert inpit["tutorial"]["startedSteps"] == ["hit", "steering", "pitstop"], inpit["tutorial"]
# The card came up on the way to the zone, and the car turned in on that same pass.
assert player(inpit)["distance"] < inpit["lapLength"], player(inpit)
# The tutorial's hit broke out a fire for the pit stop to put out.
assert "FireHood" in inpit["pitstopScene"]["brokenParts"], inpit["pitstopScene"]
assert player(inpit)["pitstop"]["started"] == 1 and player(inpit)["state"] == "StopState"
# The pit card held the game: the game clock is behind the frames.
assert 1300 / 60 - inpit["gameTime"] > 1.0, inpit["gameTime"]
# The pit stop's first lesson: its card holds the game, the finger points at the rack.
lesson = inpit["pitstopScene"]["tutorial"]
assert lesson["card"] == "TireCard" and lesson["fingers"] == ["TireRack"], lesson
assert lesson["timeScale"] == 0.0, lesson
# The field waits out of sight, standing.
assert len(cars(inpit)) == 5 and not any(c["shown"] for c in cars(inpit)), cars(inpit)
assert all(c["state"] == "StopState" for c in cars(inpit)), cars(inpit)

# Back from a stop paid on time: the step is over, the field released and shown again, the
# race not yet ended at the first crossing after the start.
p = player(back)
assert back["loadedScenes"] == [1] and p["pitstop"]["finishedOnTime"] == 1, (back["loadedScenes"], p)
assert not back["raceFinished"] and back["tutorial"]["crossings"] == 1, back["tutorial"]
assert not back["tutorial"]["stepRunning"], back["tutorial"]
assert all(c["shown"] and c["released"] for c in cars(back)), cars(back)
# The field was put back just ahead of the player: it is in sight, not a lap behind.
assert all(abs(c["distance"] - p["distance"]) < 150 for c in cars(back)), (p["distance"], cars(back))
assert back["playerStats"]["HasBeenToPitstop"], back["playerStats"]

# The next crossing ends the race, once.
t = finished["tutorial"]
assert finished["raceFinished"] and t["finishAnnounced"] and t["crossings"] == 2, t
assert player(finished)["state"] == "StopState", player(finished)
save = json.load(open(os.path.join(d, "finished.save.json")))
assert save["IsFirstPlaySession"] is False and save["FinishedRaceCount"] == 1, save
assert save["HasFixedTires"] and save["HasFoughtFire"] and save["HasRefueledGas"], save

# The result and the garage lead to the first track of the rotation.
assert nxt["scene"] == 2 and nxt["loadedScenes"] == [2] and nxt["tutorial"] is None, nxt["loadedScenes"]
save = json.load(open(os.path.join(d, "next.save.json")))
assert save["LastRaceTrackSceneIndex"] == 2 and save["FinishedRaceCount"] == 1, save
PY
echo "tutorial race: ok"
