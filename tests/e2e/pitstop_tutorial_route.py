#!/usr/bin/env python3
"""Writes the scripted first pit stop with the tutorial on (coast, seed 3, 1/60 s frames) as
an --input script: steer the worn car into the pit lane; tap the tire card away after its
delay; walk the mechanic with the joystick to the tire rack, the front-left wheel, back to
the rack and the front-right wheel, standing still at each; stand until the fuel card has
come up and tap it away; then the fuel tank and the filler. Also writes MARKS, a JSON map
from moments of the stop to script times (seconds), for the checks.
Usage: pitstop_tutorial_route.py OUT MARKS"""
import json
import math
import sys

SPEED = 11.0            # units per second: the mechanic at level 1 with the player's body
START = (2.6, -2.0)     # where he stands as the pit stop comes up (x, z about the car)
CENTRE = (540, 1000)    # where the finger goes down on the 1080x1920 canvas
REACH = 200             # canvas pixels of drag: past the stick's radius, full speed
TIRE_CARD_TAP = 25.0    # the card comes up about 23.4 s in (the stop loads at 21.5)
PAUSE = 1.6             # what the card held the game up, so the walk starts as it would

lines = []
marks = {}
t = 0.0
pos = list(START)


def ev(at, kind, x, y):
    lines.append({"t": round(at, 3), "pointer": kind, "x": round(x, 1), "y": round(y, 1)})


def tap(name):
    global t
    marks[name + "Open"] = t - 0.2
    ev(t, "down", 540, 1500)
    ev(t + 0.05, "up", 540, 1500)
    t += 0.3
    marks[name + "Closed"] = t


def go(x, z, mark=None):
    """A drag toward (x, z), held for the walk there: screen up is the car's forward."""
    global t
    dx, dz = x - pos[0], z - pos[1]
    d = math.hypot(dx, dz)
    ux, uz = dx / d, dz / d
    tip = (CENTRE[0] + REACH * ux, CENTRE[1] - REACH * uz)
    ev(t, "down", *CENTRE)
    ev(t + 0.02, "move", *tip)
    if mark:
        marks[mark] = t + 0.02 + d / SPEED / 2  # halfway there
    ev(t + 0.02 + d / SPEED, "up", *tip)
    t += d / SPEED + 0.15
    pos[:] = [x, z]


def repair(mark):
    global t
    marks[mark] = t + 2.5  # in the middle of it
    t += 5.5  # a part takes 100 / 20.5 s at level 1


# Into the pit lane: the tank is below 80 % as the car nears the pit straight.
ev(18, "down", 540, 1500)
ev(18.2, "move", 200, 1500)
ev(23, "up", 200, 1500)  # in the pit box by now, before the card

t = TIRE_CARD_TAP
tap("tireCard")
t = 28.0 + PAUSE
go(1.9, 2.5, "toRack"); go(-3.0, 3.2); go(-1.65, 1.3, "toWheel"); repair("repairing")
go(-3.0, 3.2); go(1.9, 2.5); go(1.75, 1.3); repair("repairing2")
# The fuel lesson's card comes up 1.8 s after the last tire is fixed.
t += 2.5
tap("gasCard")
go(1.9, -2.6, "toTank"); go(-2.4, -3.0); go(-1.8, -0.5, "toFiller"); repair("refuelling")
marks["end"] = t
with open(sys.argv[1], "w") as f:
    f.write("".join(json.dumps(line) + "\n" for line in lines))
with open(sys.argv[2], "w") as f:
    json.dump(marks, f)
