#!/usr/bin/env python3
"""Writes a scripted pit stop (1/60 s frames, seed 3) as an --input script: steer the worn
car into the pit lane, then walk the mechanic with the joystick from shelf to part,
standing still at each part until it is fixed.
  pitstop_route.py OUT [--no-repair]  the coast: both front tires and the fuel; the stop
                                      comes up at about 21.5 s
  pitstop_route.py OUT --every-part   the worn desert car of pitstop_every_part.sh on its
                                      second lap: all four tires, the three fires and the
                                      fuel; the stop comes up at about 84.1 s
Positions are (x, z) about the pit-stop car, as tools/pitgen.py lays out the bay."""
import json
import math
import sys

SPEED = 11.0            # units per second: the mechanic at level 1 with the player's body
DT = 1 / 60             # the run's fixed frame time
START = (3.0, 0.0)      # where he stands as the pit stop comes up
CENTRE = (540, 1000)    # where the finger goes down on the 1080x1920 canvas
REACH = 200             # canvas pixels of drag: past the stick's radius, full speed
REPAIR = 294            # frames standing at a part: 100 / 20.5 s at level 1, and two to start

# Where he walks 0.3 units into each shelf's volume through its face towards the car (over
# two physics steps of 0.02 s inside it, so that the entry is seen),
# and the ways round the car's front.
RACK = (-2.3, 2.65)
BOX = (2.45, -2.85)
TANK = (-1.9, -3.55)
FRONT_L, FRONT_R = (-1.45, 2.45), (1.45, 2.45)
# Where he stands to work on each part: inside its volume and nearer to it than to any
# other part still broken there; outside the shelves, so that the next walk into one is
# an entry.
AT = {"TireFL": (-1.9, 1.3), "TireFR": (1.9, 1.3), "TireBL": (-1.9, -1.3), "TireBR": (1.9, -1.3),
      "FireHood": (1.4, 2.7), "FireRearL": (-1.0, -2.9), "FireRearR": (1.45, -2.95), "Fuel": (-2.2, -0.4)}

lines = []
frame = 0               # the frame the next event falls in
pos = list(START)       # where he is by the script's reckoning


def ev(kind, x, y):
    # Halfway through a frame, so that each event lands in one known frame.
    lines.append({"t": round((frame + 0.5) * DT, 4), "pointer": kind, "x": round(x, 1), "y": round(y, 1)})


def go(*points):
    """One drag that walks through the points in turn, the finger turning toward each next
    one without lifting: screen up is the car's forward. Each stretch lasts whole frames,
    and the reckoning follows the frames walked, so rounding does not add up."""
    global frame
    ev("down", *CENTRE)
    frame += 1
    for x, z in points:
        dx, dz = x - pos[0], z - pos[1]
        d = math.hypot(dx, dz)
        ux, uz = dx / d, dz / d
        tip = (CENTRE[0] + REACH * ux, CENTRE[1] - REACH * uz)
        ev("move", *tip)
        n = max(1, round(d / (SPEED * DT)))
        frame += n
        pos[0] += ux * n * SPEED * DT
        pos[1] += uz * n * SPEED * DT
    ev("up", *tip)
    frame += 1


def fix(part, *way):
    """Walks by way to the part and stands there until it is fixed."""
    global frame
    go(*way, AT[part])
    frame += REPAIR


def steer_into_pit_lane(start, end):
    """A finger held far to the left from second start to second end."""
    global frame
    frame = round(start / DT)
    ev("down", 540, 1500)
    frame += 12
    ev("move", 200, 1500)
    frame = round(end / DT)
    ev("up", 200, 1500)


if "--every-part" in sys.argv:
    # Past the pit straight on the first lap, dry and on bare rims on the second.
    steer_into_pit_lane(72, 84)
    frame = 5058  # 84.3 s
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
    frame = 1680  # 28 s
    if "--no-repair" not in sys.argv:
        fix("TireFL", FRONT_R, RACK)
        fix("TireFR", RACK, FRONT_L, FRONT_R)
        fix("Fuel", FRONT_R, FRONT_L, TANK)
with open(sys.argv[1], "w") as f:
    f.write("".join(json.dumps(line) + "\n" for line in lines))
