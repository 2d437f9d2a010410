#!/usr/bin/env python3
"""Writes the scripted tutorial race (a new save, seed 3, 1/60 s frames) as an --input
script timed by frames, since the pausing cards stop the game clock: the steering hint is
tapped away at the lights, the player's car runs into the field and is hit, the finger
drags left and right for the steering step, the pit card is tapped away a second after it
came up in the pit zone, the car is steered into the pit lane, and each lesson's card in the pit
stop is tapped away once it has come up, and the mechanic walked with the joystick fetches
a tire for the front-left wheel and the fuel hose for the filler.
After the finish: CONTINUE on the result, one upgrade in the garage, the garage's CONTINUE.
Usage: tutorial_route.py OUT"""
import json
import math
import sys

FPS = 60
SPEED = 11.0            # units per second: the mechanic at level 1 with the player's body
START = (2.6, -2.0)     # where he stands as the pit stop comes up (x, z about the car)
CENTRE = (540, 1000)    # where the finger goes down on the 1080x1920 canvas
REACH = 200             # canvas pixels of drag: past the stick's radius, full speed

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
tap(1000, 540, 1500)                                  # the pit card, up since about frame 920
ev(1010, "down", 540, 1500)                           # into the pit lane
ev(1014, "move", 200, 1500)
ev(1270, "up", 200, 1500)                             # the car is in the pit box
tap(1350, 540, 1500)                                  # the tire lesson's card, up at about 1280

frame = 1600.0  # the pit stop loaded at about frame 1200 and the car has driven in
pos = list(START)


def go(x, z):
    """A joystick drag toward (x, z), held for the walk there: screen up is the car's forward."""
    global frame
    dx, dz = x - pos[0], z - pos[1]
    d = math.hypot(dx, dz)
    tip = (CENTRE[0] + REACH * dx / d, CENTRE[1] - REACH * dz / d)
    ev(frame, "down", *CENTRE)
    ev(frame + 1, "move", *tip)
    ev(frame + 1 + d / SPEED * FPS, "up", *tip)
    frame += (d / SPEED + 0.15) * FPS + 2
    pos[:] = [x, z]


def repair():
    global frame
    frame += 5.5 * FPS  # a part takes 100 / 20.5 s at level 1


go(1.9, 2.5); go(-3.0, 3.2); go(-1.65, 1.3); repair()   # round the front, rack, front-left wheel
frame += 2.5 * FPS                                      # the fuel lesson's card comes up 1.8 s on:
tap(frame, 540, 1500)                                    # wait for it, tap it away, walk on
frame += 0.3 * FPS
go(-2.4, 1.0); go(-2.4, -3.0); go(-1.8, -0.5); repair()  # along the left side, tank, filler
tap(3900, 540, 1300)                                     # the result's CONTINUE (finish near 3650)
tap(4400, 875, 1075)                                     # one upgrade: the garage's CONTINUE shows
tap(5100, 540, 1810)                                     # the garage's CONTINUE
with open(sys.argv[1], "w") as f:
    f.write("".join(json.dumps(line) + "\n" for line in lines))
