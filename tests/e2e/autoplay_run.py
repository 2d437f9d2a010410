#!/usr/bin/env python3
"""autoplay_run.py PITLANE [RACES] [--kill]: the scripted player from a brand-new data
folder, one race per run, each run resuming from the save the last one left: start-up,
the first race, result and prize, garage and purchases, the next track, and so on.
After every race the save must hold the next track of the rotation, one more finished
race, the money of the report's ledger and the levels of its purchases; every pit stop
ends with all parts fixed and no race takes over three times its expected time.
With --kill every race is first started and killed (SIGKILL) at a random moment: the
save must still decode, its finished races never fall and the money of a completed
race is never lost; the race is then played again from that save."""
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

game = sys.argv[1]
races = int(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2].isdigit() else 6
kill = "--kill" in sys.argv
ROTATION = [1, 2, 3, 4, 2, 3, 4, 2, 3, 4]
SKILLS = {"fire": "CarDurabilityLevel", "tires": "TireDurabilityLevel",
          "fuel": "GasTankCapacityLevel", "pitstop": "PitstopSpeedLevel"}


def fail(msg):
    print("FAIL: " + msg)
    sys.exit(1)


def save(data):
    out = subprocess.run([game, "save", "show", os.path.join(data, "sd.vrox")],
                         capture_output=True, text=True)
    if out.returncode != 0:
        fail("the save does not decode: " + out.stderr.strip())
    return json.loads(out.stdout)


def run(data, report, seed):
    return [game, "--autoplay", "--headless", "--races", "1", "--fixed-dt", "0.0166667",
            "--seed", str(seed), "--data-dir", data, "--report", report, "--no-analytics",
            "--log-level", "warning", "--frames", "200000"]


rng = random.Random(7)
with tempfile.TemporaryDirectory() as data:
    report = os.path.join(data, "r.json")
    before = None  # the save after the last completed race
    for n in range(1, races + 1):
        if kill and before is not None:
            proc = subprocess.Popen(run(data, report, 100 + n), stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.5, 12.0))
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            s = save(data)
            if s["FinishedRaceCount"] < before["FinishedRaceCount"]:
                fail(f"race {n}: a kill lost a finished race")
            if s["FinishedRaceCount"] == before["FinishedRaceCount"] and \
                    s["MoneyCount"] < before["MoneyCount"]:
                fail(f"race {n}: a kill took money back: {s['MoneyCount']} < {before['MoneyCount']}")
            if s["FinishedRaceCount"] > before["FinishedRaceCount"] and \
                    s["LastRaceTrackSceneIndex"] == ROTATION[n]:
                # The race was done before the kill landed (a fast build): it counts.
                print(f"race {n}: finished before the kill")
                before = s
                continue
            before = s
        if os.path.exists(report):
            os.remove(report)
        out = subprocess.run(run(data, report, 100 + n), capture_output=True, text=True)
        if out.returncode != 0:
            fail(f"race {n}: exit {out.returncode}: {out.stderr[-2000:]}")
        r = json.load(open(report))
        if len(r["races"]) != 1:
            fail(f"race {n}: the run did not complete one race: {r['totals']}")
        race = r["races"][0]
        s = save(data)
        expected_track = ROTATION[n - 1]
        if race["track"] != expected_track:
            fail(f"race {n}: played track {race['track']}, the rotation says {expected_track}")
        if s["LastRaceTrackSceneIndex"] != ROTATION[n]:
            fail(f"race {n}: the save's next track is {s['LastRaceTrackSceneIndex']}, wanted {ROTATION[n]}")
        if before is not None and s["FinishedRaceCount"] != before["FinishedRaceCount"] + 1:
            fail(f"race {n}: FinishedRaceCount {s['FinishedRaceCount']} after {before['FinishedRaceCount']}")
        ledger = race["moneyBefore"] + race["prize"] + race["bonus"] - race["spent"]
        if ledger != race["moneyAfter"] or s["MoneyCount"] != race["moneyAfter"]:
            fail(f"race {n}: money {s['MoneyCount']}, report {race['moneyAfter']}, ledger {ledger}")
        if race["prize"] <= 0:
            fail(f"race {n}: no prize paid")
        if before is not None and race["body"] == before["CarSkinIndex"]:
            for skill, key in SKILLS.items():
                want = before[key] + race["bought"].count(skill)
                if s[key] != want:
                    fail(f"race {n}: {key} {s[key]}, wanted {want} after {race['bought']}")
        if race["levels"]["CarDurability"] != s["CarDurabilityLevel"]:
            fail(f"race {n}: the report's levels differ from the save's")
        for i, stop in enumerate(race["pitStops"]):
            if not stop["allFixed"] or stop["partsFixed"] < 1:
                fail(f"race {n}: pit stop {i + 1} ended without every part fixed: {stop}")
        if not 0 < race["raceSeconds"] <= 3 * race["expectedSeconds"]:
            fail(f"race {n}: {race['raceSeconds']} s, over 3 x {race['expectedSeconds']} s")
        print(f"race {n}: track {race['track']}, place {race['place']}, {race['raceSeconds']} s, "
              f"{len(race['pitStops'])} stops, prize {race['prize']}, bonus {race['bonus']}, "
              f"bought {race['bought']}, money {race['moneyAfter']}")
        before = s
print("ok")
