#!/usr/bin/env python3
"""Writes a scripted pit stop (1/60 s frames, seed 3) as an --input script: steer the worn
car into the pit lane, then walk the mechanic with the joystick from shelf to part,
standing still at each part until it is fixed.
  pitstop_route.py OUT [--no-repair]  the coast: both front tires and the fuel; the stop
                                      comes up at about 21.5 s
  pitstop_route.py OUT --every-part   the worn desert car of pitstop_every_part.sh on its
                                      second lap: all four tires, the three fires and the
                                      fuel; the stop comes up at about 84.1 s
The bay and the walking are in pitbay.py."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pitbay import BOX, DT, FRONT_L, FRONT_R, RACK, TANK, Walker  # noqa: E402

lines = []


def ev(frame, kind, x, y):
    # Halfway through a frame, so that each event lands in one known frame.
    lines.append({"t": round((frame + 0.5) * DT, 4), "pointer": kind, "x": round(x, 1), "y": round(y, 1)})


walker = Walker(ev)
fix = walker.fix


def steer_into_pit_lane(start, end):
    """A finger held far to the left from second start to second end."""
    frame = round(start / DT)
    ev(frame, "down", 540, 1500)
    ev(frame + 12, "move", 200, 1500)
    ev(round(end / DT), "up", 200, 1500)


if "--every-part" in sys.argv:
    # Past the pit straight on the first lap, dry and on bare rims on the second.
    steer_into_pit_lane(72, 84)
    walker.frame = 5154  # 85.9 s: the car has driven in (1.6 s), its broken parts with it
    fix("FireRearR", BOX)
    fix("FireRearL", BOX)
    fix("Fuel", TANK)
    fix("TireFL", RACK)
    fix("TireBL", RACK)
    fix("TireFR", RACK, FRONT_L, FRONT_R)
    fix("TireBR", FRONT_R, FRONT_L, RACK, FRONT_L, FRONT_R)
    fix("FireHood", BOX)
else:
    # The tank is below 80 % as the car nears the pit straight on the first lap.
    steer_into_pit_lane(18, 27)
    walker.frame = 1680  # 28 s
    if "--no-repair" not in sys.argv:
        fix("TireFL", FRONT_R, RACK)
        fix("TireFR", RACK, FRONT_L, FRONT_R)
        fix("Fuel", FRONT_R, FRONT_L, TANK)
with open(sys.argv[1], "w") as f:
    f.write("".join(json.dumps(line) + "\n" for line in lines))
