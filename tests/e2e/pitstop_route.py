#!/usr/bin/env python3
"""Writes the scripted pit stop on the coast track (seed 3, 1/60 s frames) as an --input
script: steer the worn car into the pit lane, then walk the mechanic with the joystick to
the tire rack, the front-left wheel, back to the rack, the front-right wheel, round the
car to the fuel tank and to the filler, standing still at each part until it is fixed.
Usage: pitstop_route.py OUT [--no-repair]"""
import json
import math
import sys

SPEED = 11.0            # units per second: the mechanic at level 1 with the player's body
START = (2.6, -2.0)     # where he stands as the pit stop comes up (x, z about the car)
CENTRE = (540, 1000)    # where the finger goes down on the 1080x1920 canvas
REACH = 200             # canvas pixels of drag: past the stick's radius, full speed

lines = []


def ev(t, kind, x, y):
    lines.append({"t": round(t, 3), "pointer": kind, "x": round(x, 1), "y": round(y, 1)})


# Into the pit lane: the tank is below 80 % as the car nears the pit straight.
ev(18, "down", 540, 1500)
ev(18.2, "move", 200, 1500)
ev(27, "up", 200, 1500)

t = 28.0
pos = list(START)


def go(x, z):
    """A drag toward (x, z), held for the walk there: screen up is the car's forward."""
    global t
    dx, dz = x - pos[0], z - pos[1]
    d = math.hypot(dx, dz)
    ux, uz = dx / d, dz / d
    tip = (CENTRE[0] + REACH * ux, CENTRE[1] - REACH * uz)
    ev(t, "down", *CENTRE)
    ev(t + 0.02, "move", *tip)
    ev(t + 0.02 + d / SPEED, "up", *tip)
    t += d / SPEED + 0.15
    pos[:] = [x, z]


def repair():
    global t
    t += 5.5  # a part takes 100 / 20.5 s at level 1


if "--no-repair" not in sys.argv:
    go(1.9, 2.5); go(-3.0, 3.2); go(-1.65, 1.3); repair()      # rack, front-left wheel
    go(-3.0, 3.2); go(1.9, 2.5); go(1.75, 1.3); repair()       # rack, front-right wheel
    go(1.9, -2.6); go(-2.4, -3.0); go(-1.8, -0.5); repair()    # tank, filler
with open(sys.argv[1], "w") as f:
    f.write("".join(json.dumps(line) + "\n" for line in lines))
