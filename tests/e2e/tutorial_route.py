#!/usr/bin/env python3
"""Writes the scripted tutorial race (a new save, seed 3, 1/60 s frames) as an --input
script timed by frames, since the pausing cards stop the game clock: the steering hint is
tapped away at the lights, the player's car runs into the field and is hit (the hit breaks
out a fire), the finger drags left and right for the steering step, the pit card, which
comes up on the way to the pit zone, is tapped away a second after it came up and the car
is steered over at once and into the pit lane; in the pit stop each lesson's card is tapped
away once it has come up, and the mechanic walked with the joystick fetches a tire for the
front-left wheel, the extinguisher for the fire on the hood and the fuel hose for the filler.
After the finish: CONTINUE on the result, one upgrade in the garage, the garage's CONTINUE.
Usage: tutorial_route.py OUT"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pitbay import BOX, FRONT_L, FRONT_R, RACK, TANK, Walker  # noqa: E402

FPS = 60
lines = []


def ev(frame, kind, x, y):
    lines.append({"frame": int(round(frame)), "pointer": kind, "x": round(x, 1), "y": round(y, 1)})


def tap(frame, x, y):
    ev(frame, "down", x, y)
    ev(frame + 3, "up", x, y)


tap(185, 540, 1500)                                   # "Drag to steer", shown at the lights
ev(480, "down", 540, 1500)                            # the steering step: left, then right
ev(484, "move", 400, 1500)
ev(500, "move", 300, 1500)
ev(520, "move", 700, 1500)
ev(540, "move", 780, 1500)
ev(560, "up", 780, 1500)
tap(830, 540, 1500)                                   # the pit card, up since about frame 745
ev(840, "down", 540, 1500)                            # over at once, and into the pit lane
ev(844, "move", 200, 1500)
ev(1270, "up", 200, 1500)                             # the car is in the pit box
tap(1350, 540, 1500)                                  # the tire lesson's card, up at about 1280

# The pit stop loaded at about frame 1200 and the car has driven in.
walker = Walker(ev, frame=1600)
walker.fix("TireFL", FRONT_R, RACK)                   # round the front, rack, front-left wheel
walker.frame += round(3.2 * FPS)                      # the fire card comes up 1.8 s on and
walker.tap()                                          # takes a tap a second later
walker.frame += round(0.3 * FPS)
walker.fix("FireHood", FRONT_L, FRONT_R, BOX)          # round the front, fire box, the hood
walker.frame += round(3.2 * FPS)                      # the fuel card, the same way
walker.tap()
walker.frame += round(0.3 * FPS)
walker.fix("Fuel", FRONT_L, TANK)                     # along the left side, tank, filler
tap(4660, 540, 1300)                                     # the result's CONTINUE (finish near 4410)
tap(5160, 875, 1075)                                     # one upgrade: the garage's CONTINUE shows
tap(5860, 540, 1810)                                     # the garage's CONTINUE
with open(sys.argv[1], "w") as f:
    f.write("".join(json.dumps(line) + "\n" for line in lines))
