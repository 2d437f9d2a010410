#!/usr/bin/env python3
"""Writes the scripted first pit stop with the tutorial on (coast, seed 3, 1/60 s frames) as
an --input script: steer the worn car into the pit lane; tap the tire card away after its
delay; walk the mechanic with the joystick to the tire rack, the front-left wheel, back to
the rack and the front-right wheel, standing still at each; stand until the fuel card has
come up and tap it away; then the fuel tank and the filler. Also writes MARKS, a JSON map
from moments of the stop to script times (seconds), for the checks.
Usage: pitstop_tutorial_route.py OUT MARKS"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pitbay import DT, FRONT_L, FRONT_R, RACK, TANK, Walker  # noqa: E402

TIRE_CARD_TAP = 25.0    # the card comes up about 23.4 s in (the stop loads at 21.5)

lines = []
marks = {}


def ev(frame, kind, x, y):
    # On the real clock, which runs on under a card; halfway through a frame, so that each
    # event lands in one known frame.
    lines.append({"t": round((frame + 0.5) * DT, 4), "pointer": kind, "x": round(x, 1), "y": round(y, 1)})


walker = Walker(ev)
seconds = lambda frame: frame * DT


def tap(name):
    marks[name + "Open"] = seconds(walker.frame) - 0.2
    walker.tap(hold=3)
    walker.frame += 14
    marks[name + "Closed"] = seconds(walker.frame)


# Into the pit lane: the tank is below 80 % as the car nears the pit straight.
ev(round(18 / DT), "down", 540, 1500)
ev(round(18.2 / DT), "move", 200, 1500)
ev(round(23 / DT), "up", 200, 1500)  # in the pit box by now, before the card

walker.frame = round(TIRE_CARD_TAP / DT)
tap("tireCard")
walker.frame = round(29.6 / DT)  # the walk starts where it would without the card's wait
toRack = walker.go(FRONT_R, RACK)
toWheel, repairing = walker.fix("TireFL")
_, repairing2 = walker.fix("TireFR", RACK, FRONT_L, FRONT_R)
marks.update(toRack=seconds(toRack), toWheel=seconds(toWheel), repairing=seconds(repairing),
             repairing2=seconds(repairing2))
# The fuel lesson's card comes up 1.8 s after the last tire is fixed.
walker.frame += round(3.2 / DT)  # and takes a tap a second after that
tap("gasCard")
toTank = walker.go(FRONT_R, FRONT_L, TANK)
toFiller, refuelling = walker.fix("Fuel")
marks.update(toTank=seconds(toTank), toFiller=seconds(toFiller), refuelling=seconds(refuelling),
             end=seconds(walker.frame))
with open(sys.argv[1], "w") as f:
    f.write("".join(json.dumps(line) + "\n" for line in lines))
with open(sys.argv[2], "w") as f:
    json.dump(marks, f)
