#!/usr/bin/env python3
"""Builds the pit-stop scene (content/scenes/pitstop.json), the pit-stop car's drive clips
(content/assets/animators/pit-car.json), the mechanic's clips
(content/assets/animators/mechanic.json), his tools (content/templates/pitstop/*.json) and
their data (content/assets/tools/*.json). Run from the repository root:
    tools/pitgen.py
The scene loads on top of a running race, so everything stands far from the tracks
(PIT_ORIGIN) and its camera draws over the race's. A garage box seen from above and
behind: the car in the middle with its eight repairable places (four tires, three fire
places, the fuel filler), room around it for the mechanic and his shelves, the stopwatch,
the repair circle and the done marker; the mechanic walked with a floating stick that
covers the screen, a tire rack and a fire box ahead of the car, the fuel tank behind it on
the filler's side, all within the camera's view. Change this file, not its output."""
import json
import math
import os

from scenekit import box, image, rect

PIT_ORIGIN = [3000, 0, 3000]  # far outside every track (they span a few hundred units)
CAR_SCALE = 0.7               # the pit-stop car dresses in a copy of the body at this scale
# Seconds on the stopwatch, set from the biggest stop: with every part broken at level 1 a
# clean run by the scripted player takes about 57.5 s (the tightest scripted route 44.7 s),
# which leaves more than a quarter of the time, so a person who plays well can earn it.
STOP_TIME = 80

CONCRETE = [0.62, 0.63, 0.66, 1]
WALL = [0.86, 0.87, 0.9, 1]
STRIPE = [0.98, 0.8, 0.12, 1]
DARK = [0.1, 0.1, 0.12, 1]
TIRE = [0.12, 0.12, 0.14, 1]
WARN = [1.0, 0.55, 0.1, 1]


def shape(name, kind, pos, size, color, rot=(0, 0, 0), segments=12):
    return {"name": name, "position": pos, "rotation": list(rot),
            "components": [{"type": "MeshRenderer", "_shape": kind, "_size": size, "_color": color,
                            "_segments": segments}]}


def text(content, size, color=(1, 1, 1, 1)):
    return [{"type": "Text", "_text": content, "_fontSize": size, "_color": list(color), "_bold": True,
             "_alignment": "Center", "_verticalAlignment": "Middle"},
            {"type": "Shadow", "_effectColor": [0, 0, 0, 0.7], "_effectDistance": [3, -3]}]


def flames(name, pos):
    """A burning place: the same fire as the race cars', burning from the moment it shows."""
    return {"name": name, "position": pos, "active": False, "components": [{
        "type": "ParticleSystem", "_playOnAwake": True, "_rateOverTime": 40, "_startLifetime": 0.7,
        "_startSpeed": 2.2, "_startSize": 0.8, "_endSize": 0.1, "_startColor": [1, 0.75, 0.2, 1],
        "_endColor": [0.9, 0.2, 0.05, 0], "_direction": [0, 1, 0], "_spreadAngle": 25}]}


# Each kind of part has its own sign above it, told apart by shape as well as colour:
# a tire (a ring on its side), a flame (a triangle) and a fuel can (a box with a spout).
def sign(kind, at):
    if kind == "Tire":
        parts = [shape("Ring", "Cylinder", [0, 0, 0], [0.9, 0.28, 0.9], TIRE, (90, 0, 0), 16),
                 shape("Hub", "Cylinder", [0, 0, 0], [0.42, 0.3, 0.42], WARN, (90, 0, 0), 16)]
    elif kind == "FireExtinguisher":
        parts = [shape("Flame", "Cylinder", [0, 0, 0], [0.9, 0.2, 0.9], WARN, (90, 0, 0), 3),
                 shape("Core", "Cylinder", [0, -0.08, 0.01], [0.42, 0.22, 0.42], [1, 0.9, 0.3, 1], (90, 0, 0), 3)]
    else:
        parts = [box("Can", [0, 0, 0], [0.6, 0.8, 0.25], [0.85, 0.15, 0.12, 1]),
                 box("Spout", [0.22, 0.5, 0], [0.14, 0.3, 0.14], DARK),
                 box("Label", [0, 0, -0.14], [0.34, 0.12, 0.02], [1, 1, 1, 1])]
    # A dark plate behind the sign keeps it readable over the bright floor.
    return {"name": "Sign", "position": at, "rotation": [50, 0, 0], "scale": [0.7, 0.7, 0.7],
            "active": False,
            "children": [box("Plate", [0, 0, 0.2], [1.3, 1.3, 0.06], [0.05, 0.05, 0.07, 1])] + parts}


# Where each part's sign stands, from the part: out from the car beside its own part, so
# that no two signs and no sign and the car's body share a place on the screen.
SIGN_AT = {"TireFL": [-1.9, 1.2, 0.2], "TireFR": [1.9, 1.2, 0.2], "TireBL": [-1.9, 1.2, -0.4],
           "TireBR": [1.9, 1.2, -0.4], "FireHood": [0, 1.1, 1.7], "FireRearL": [-0.1, 1.0, -0.3],
           "FireRearR": [0.1, 1.0, -0.3], "Fuel": [-1.9, 1.0, 0.3]}


def part(name, kind, place, trigger_center, trigger_size, broken_look, counter):
    """A repairable place: its trigger volume where the mechanic stands to work on it, the
    sign shown while it is broken, and the look of the damage."""
    path = f"Pitstop/PitCar/Parts/{name}"
    return {"name": name, "position": place, "components": [
        {"type": "BoxCollider", "_isTrigger": True, "_center": trigger_center, "_size": trigger_size},
        {"type": "CarPartToFix", "_panel": f"{path}/Sign", "_toolType": kind, "_pointTarget": f"{path}/PointAt",
         "_onBroken": [{"target": path, "component": "ObjectSwitch", "method": "SwitchOn"}],
         "_repairFinished": [
             {"target": path, "component": "ObjectSwitch", "method": "SwitchOff"},
             {"target": "Pitstop/Mechanic", "component": "RepairController", "method": "OnPartFixed"},
             {"target": "Pitstop/PitCar", "component": "CarPitstop", "method": counter},
             {"target": "Pitstop/Mechanic", "component": "Stickman", "method": "DisposeTool"}]},
        {"type": "ObjectSwitch", "_objects": [f"{path}/{c['name']}" for c in broken_look]}],
        # The first stop's finger points down at the sign from just above it: pointing at
        # the part, it would cover a sign that stands above the part on the screen.
        "children": broken_look + [sign(kind, SIGN_AT[name]),
                                   {"name": "PointAt", "position": [SIGN_AT[name][0], SIGN_AT[name][1] + 0.75,
                                                                    SIGN_AT[name][2]]}]}


def parts():
    out = []
    # Tires, in breaking order: the front pair first. Each volume reaches out beside its wheel.
    for name, x, z in (("TireFL", -0.95, 1.3), ("TireFR", 0.95, 1.3), ("TireBL", -0.95, -1.3),
                       ("TireBR", 0.95, -1.3)):
        side = -1 if x < 0 else 1
        look = [shape("Flat", "Cylinder", [side * 0.25, -0.02, 0], [0.95, 0.22, 0.95], TIRE, (0, 0, 90), 16),
                box("Rim", [side * 0.4, 0.05, 0], [0.08, 0.5, 0.5], [0.7, 0.7, 0.72, 1])]
        for o in look:
            o["active"] = False
        out.append(part(name, "Tire", [x, 0.4, z], [side * 0.7, 0.6, 0], [1.8, 2, 1.8], look, "OnTireFixed"))
    # Fire places: the bonnet, then the two rear corners.
    for name, pos, center, size in (("FireHood", [0, 0.95, 1.3], [0, 0.05, 1.2], [2.6, 2, 1.8]),
                                    ("FireRearL", [-0.6, 0.95, -1.3], [-0.9, 0.05, -0.6], [1.8, 2, 2]),
                                    ("FireRearR", [0.6, 0.95, -1.3], [0.9, 0.05, -0.6], [1.8, 2, 2])):
        out.append(part(name, "FireExtinguisher", pos, center, size, [flames("Flames", [0, 0, 0])],
                        "OnFireEliminated"))
    # The fuel filler on the left flank, behind the cabin.
    look = [box("Cap", [-0.05, 0, 0], [0.08, 0.3, 0.3], [0.85, 0.15, 0.12, 1], active=False)]
    out.append(part("Fuel", "GasHose", [-1.0, 0.8, -0.5], [-0.8, -0.2, 0], [1.8, 2, 1.6], look,
                    "OnTankIsFull"))
    return out


def garage():
    """The box: floor with the painted stop, side walls, a back wall with a door, lamps."""
    objs = [box("Floor", [0, -0.05, 0], [16, 0.1, 26], CONCRETE),
            box("WallL", [-8, 2.5, 0], [0.4, 5, 26], WALL), box("WallR", [8, 2.5, 0], [0.4, 5, 26], WALL),
            box("BeamFront", [0, 5.2, 9], [16.4, 0.4, 0.6], [0.3, 0.32, 0.36, 1]),
            box("BeamBack", [0, 5.2, -9], [16.4, 0.4, 0.6], [0.3, 0.32, 0.36, 1])]
    # The pit box painted on the floor: a yellow frame round the car.
    for name, pos, size in (("LineL", [-2.4, 0.01, 0], [0.2, 0.02, 6.4]), ("LineR", [2.4, 0.01, 0], [0.2, 0.02, 6.4]),
                            ("LineF", [0, 0.01, 3.2], [5, 0.02, 0.2]), ("LineB", [0, 0.01, -3.2], [5, 0.02, 0.2])):
        objs.append(box(name, pos, size, STRIPE))
    # Hazard stripes along the walls, and lamps hanging from the beams.
    for i in range(6):
        objs.append(box(f"HazardL{i}", [-7.75, 0.4, -11 + i * 4.4], [0.1, 0.8, 1.6], STRIPE if i % 2 else DARK))
        objs.append(box(f"HazardR{i}", [7.75, 0.4, -11 + i * 4.4], [0.1, 0.8, 1.6], DARK if i % 2 else STRIPE))
    for i, x in enumerate((-5, 5)):
        objs.append(box(f"Lamp{i}", [x, 4.9, 0], [1.6, 0.12, 0.5], [1, 0.98, 0.85, 1]))
    # What the mechanic walks on, and an unseen fence that keeps him in the camera's view:
    # the camera sees the floor from about z -6 up, and less of the width near the bottom
    # of the screen, so the side fences lean in towards the back.
    objs.append({"name": "FloorBody", "position": [0, -0.5, 0],
                 "components": [{"type": "BoxCollider", "_size": [16, 1, 26]}]})
    for name, pos, size, yaw in (("FenceL", [-3.9, 1, -0.1], [0.4, 2, 10.6], -7.8),
                                 ("FenceR", [3.9, 1, -0.1], [0.4, 2, 10.6], 7.8),
                                 ("FenceBack", [0, 1, -5.2], [8, 2, 0.4], 0),
                                 ("FenceFront", [0, 1, 5.4], [10, 2, 0.4], 0)):
        objs.append({"name": name, "position": pos, "rotation": [0, yaw, 0],
                     "components": [{"type": "BoxCollider", "_size": size}]})
    return {"name": "Garage", "children": objs}


def pit_car():
    """The car the stop works on: dressed in the player's body at run time (a plain coupe if
    none), drives in along +z and out again through the front."""
    return {"name": "PitCar", "position": [0, 0, 0], "components": [
        {"type": "BoxCollider", "_center": [0, 0.6, 0], "_size": [2, 1.2, 4]},
        {"type": "Animator", "_controller": "assets/animators/pit-car.json"},
        {"type": "CarPitstopAnimatorController"},
        {"type": "CarPitstop",
         "_tirePlaces": [f"Pitstop/PitCar/Parts/{n}" for n in ("TireFL", "TireFR", "TireBL", "TireBR")],
         "_firePlaces": [f"Pitstop/PitCar/Parts/{n}" for n in ("FireHood", "FireRearL", "FireRearR")],
         "_gasPlace": "Pitstop/PitCar/Parts/Fuel", "_carModel": "Pitstop/PitCar/Holder/Default",
         "_pistopManager": "Pitstop"}],
        # The first child takes the copy of the body; it is scaled back up so the car
        # stands as large as it races.
        "children": [{"name": "Holder", "position": [0, 0.6, 0],
                      "scale": [1 / CAR_SCALE] * 3,
                      "children": [{"template": "templates/cars/coupe.json", "name": "Default",
                                    "scale": [CAR_SCALE] * 3}]}]}


SKIN = [0.95, 0.8, 0.65, 1]
OVERALL = [0.95, 0.4, 0.1, 1]
TROUSERS = [0.15, 0.2, 0.45, 1]
WHITE = [0.95, 0.95, 0.97, 1]


def limb(name, pos, length, width, color):
    """A limb hanging from its joint, so the clips turn it about the shoulder or hip."""
    return {"name": name, "position": pos, "children": [
        shape("Mesh", "Capsule", [0, -length / 2, 0], [width, length, width], color)]}


def mechanic():
    """The mechanic beside the car on the right: a body walked by the floating stick, his
    repair side, and a jointed figure (overall, cap, arms and legs) that his clips animate.
    Tools hang from the hand anchor in front of his chest."""
    body = {"name": "Body", "position": [0, 0.95, 0], "children": [
        shape("Torso", "Capsule", [0, 0.25, 0], [0.55, 0.75, 0.4], OVERALL),
        box("Bib", [0, 0.3, 0.19], [0.3, 0.3, 0.04], WHITE),
        shape("Head", "Sphere", [0, 0.82, 0], [0.38, 0.38, 0.38], SKIN),
        shape("Cap", "Cylinder", [0, 0.99, 0.03], [0.4, 0.1, 0.42], WHITE),
        box("Peak", [0, 0.96, 0.24], [0.3, 0.04, 0.16], WHITE),
        limb("ArmL", [-0.34, 0.5, 0], 0.6, 0.15, OVERALL),
        limb("ArmR", [0.34, 0.5, 0], 0.6, 0.15, OVERALL),
        {"name": "Hand", "position": [0, 0.2, 0.45]}]}
    model = {"name": "Model", "components": [
        {"type": "Animator", "_controller": "assets/animators/mechanic.json"}],
        "children": [body, limb("LegL", [-0.14, 0.95, 0], 0.9, 0.2, TROUSERS),
                     limb("LegR", [0.14, 0.95, 0], 0.9, 0.2, TROUSERS)]}
    return {"name": "Mechanic", "position": MECHANIC_AT, "components": [
        {"type": "CharacterController", "_center": [0, 0.95, 0], "_radius": 0.35, "_height": 1.9},
        {"type": "RepairController", "_repairmentDone": "PitUI/Done"},
        {"type": "Stickman", "_tireHandle": "Pitstop/Mechanic/Model/Body/Hand",
         "_modelTransform": "Pitstop/Mechanic/Model", "_joystick": "PitUI/Joystick"}],
        "children": [model]}


def blob(path):
    return {"type": "TweenScaleBlob", "_transformToBlob": path, "_duration": 0.35, "_scaleFactor": 0.3}


# The bay is laid out for a stop with every part broken: eight repairs of about 4.9 s each
# at level 1 leave the mechanic (11 units a second) only a few seconds of walking inside the
# stopwatch, so each shelf stands a step or two from the parts it serves, clear of the lane
# the car drives in and out along (|x| < 1.4). No shelf's volume comes within the
# mechanic's width (0.7) of a part that needs another kind of tool, so working on a part
# never swaps the tool in hand.
RACK_AT = [-2.8, 0, 3.5]   # ahead of the car's left front wheel: the four tires
BOX_AT = [2.7, 0, -3.7]    # behind the car on the right: both rear fires, then the bonnet
TANK_AT = [-2.4, 0, -4.4]  # behind the car on the filler's side
MECHANIC_AT = [3.0, 0, 0.0]  # beside the car on the right, in no part's volume


def shelf_volume():
    return {"type": "BoxCollider", "_isTrigger": True, "_center": [0, 1, 0], "_size": [1.6, 2, 1.6]}


def tire_rack():
    """A frame with a stack of spare tires; walking into it hands over a tire."""
    tires = [shape(f"Spare{i}", "Cylinder", [0, 0.25 + i * 0.32, 0], [0.85, 0.28, 0.85], TIRE, segments=16)
             for i in range(3)]
    hubs = [shape(f"Hub{i}", "Cylinder", [0, 0.25 + i * 0.32, 0], [0.4, 0.3, 0.4], [0.7, 0.7, 0.72, 1], segments=16)
            for i in range(3)]
    look = {"name": "Look", "children": [box("Base", [0, 0.04, 0], [1.2, 0.08, 1.2], DARK),
                                         box("Post", [-0.55, 0.6, -0.55], [0.1, 1.2, 0.1], DARK),
                                         box("Post2", [0.55, 0.6, -0.55], [0.1, 1.2, 0.1], DARK)] + tires + hubs}
    return {"name": "TireRack", "position": RACK_AT, "components": [
        shelf_volume(), blob("Pitstop/TireRack/Look"),
        {"type": "PoolBasedShelf", "_toolTemplate": "@templates/pitstop/tire-tool.json", "_toolType": "Tire",
         "_poolSize": 2}], "children": [look]}


def fire_box():
    """A red cabinet with a white cross and an extinguisher standing beside it."""
    look = {"name": "Look", "children": [
        box("Cabinet", [0, 0.6, 0], [0.85, 1.2, 0.6], [0.8, 0.1, 0.1, 1]),
        box("CrossV", [0, 0.7, -0.31], [0.14, 0.5, 0.02], WHITE),
        box("CrossH", [0, 0.7, -0.31], [0.5, 0.14, 0.02], WHITE),
        # The spare stands on the side towards the car, where the camera sees it.
        shape("Spare", "Cylinder", [-0.58, 0.35, -0.1], [0.26, 0.7, 0.26], [0.8, 0.1, 0.1, 1]),
        box("SpareTop", [-0.58, 0.75, -0.1], [0.12, 0.12, 0.12], DARK)]}
    return {"name": "FireBox", "position": BOX_AT, "components": [
        shelf_volume(), blob("Pitstop/FireBox/Look"),
        {"type": "PoolBasedShelf", "_toolTemplate": "@templates/pitstop/extinguisher-tool.json",
         "_toolType": "FireExtinguisher", "_poolSize": 1}], "children": [look]}


def fuel_tank():
    """A pump with its nozzle resting in a holder; the nozzle is the one hose."""
    look = {"name": "Look", "children": [
        box("Pump", [0, 0.8, 0], [0.9, 1.6, 0.7], [0.2, 0.45, 0.85, 1]),
        box("Screen", [0, 1.25, -0.36], [0.5, 0.3, 0.02], WHITE),
        box("Holder", [0.5, 0.9, 0], [0.12, 0.3, 0.3], DARK)]}
    return {"name": "FuelTank", "position": TANK_AT, "components": [
        shelf_volume(), {"type": "GasShelf", "_toolType": "GasHose", "_gasHose": "Pitstop/FuelTank/Nozzle"}],
        "children": [look, {"name": "Rest", "position": [0.62, 0.95, 0]},
                     {"name": "Nozzle", "position": [0.62, 0.95, 0], "components": [
                         {"type": "GasHoseTool", "_toolData": "assets/tools/gas-hose.json",
                          "_tankTransform": "Pitstop/FuelTank/Rest", "_returnBackDuration": 0.4}],
                      # Big enough to read in the mechanic's hand from the camera.
                      "children": [box("Grip", [0, -0.05, 0], [0.16, 0.32, 0.16], DARK),
                                   box("Spout", [0, 0.08, 0.2], [0.1, 0.1, 0.36], [0.75, 0.75, 0.78, 1])]}]}


def tire_tool():
    """A spare tire carried upright in front of the chest."""
    return {"name": "TireTool", "components": [
        {"type": "TireTool", "_toolData": "assets/tools/tire.json"}, blob("Look")],
        "children": [{"name": "Look", "children": [
            shape("Tire", "Cylinder", [0, -0.1, 0.2], [0.8, 0.26, 0.8], TIRE, (90, 0, 0), 16),
            shape("Hub", "Cylinder", [0, -0.1, 0.2], [0.38, 0.28, 0.38], [0.7, 0.7, 0.72, 1], (90, 0, 0), 16)]}]}


# The spraying pose the game puts the extinguisher in, relative to the hand: turned by
# SPRAY_ROTATION (x, y, z, w) about the hand, then moved to SPRAY_OFFSET.
SPRAY_ROTATION = (-0.7418762, -0.6268837, 0.2376072, 0.0133937)
SPRAY_OFFSET = (-0.309, -0.114, -0.218)


def rotate(q, v):
    x, y, z, w = q
    tx, ty, tz = 2 * (y * v[2] - z * v[1]), 2 * (z * v[0] - x * v[2]), 2 * (x * v[1] - y * v[0])
    return (v[0] + w * tx + y * tz - z * ty, v[1] + w * ty + z * tx - x * tz, v[2] + w * tz + x * ty - y * tx)


def extinguisher_tool():
    """A red extinguisher with a black head and a short hose, foam coming from the hose.
    Carried, it stands upright before the chest; in the spraying pose it lies across the
    chest and the hose points straight ahead, so the model is built about the one place
    that sits before the chest in both (BOTTLE) and the hose along the direction that the
    pose turns to the front (AIM)."""
    x, y, z, w = SPRAY_ROTATION
    aim = rotate((-x, -y, -z, w), (0, 0, 1))
    bottle = (-0.11, 0.08, -0.12)
    head = (bottle[0], round(bottle[1] + 0.34, 3), bottle[2])
    along = lambda d: [round(head[i] + d * aim[i], 3) for i in range(3)]
    pitch = math.degrees(-math.asin(aim[1]))
    yaw = math.degrees(math.atan2(aim[0], aim[2]))
    return {"name": "ExtinguisherTool", "components": [
        {"type": "FireExtinguisherTool", "_toolData": "assets/tools/extinguisher.json"}, blob("Look")],
        "children": [{"name": "Look", "children": [
            shape("Bottle", "Cylinder", list(bottle), [0.24, 0.6, 0.24], [0.8, 0.1, 0.1, 1]),
            box("Band", [bottle[0], bottle[1] + 0.05, bottle[2]], [0.26, 0.1, 0.26], WHITE),
            box("Head", list(head), [0.12, 0.1, 0.12], DARK),
            box("Hose", along(0.15), [0.07, 0.07, 0.3], DARK, (round(pitch, 2), round(yaw, 2), 0))]},
            {"name": "Foam", "position": along(0.32), "components": [{
                "type": "ParticleSystem", "_playOnAwake": False, "_rateOverTime": 60, "_startLifetime": 0.5,
                "_startSpeed": 5, "_startSize": 0.25, "_endSize": 0.7, "_startColor": [1, 1, 1, 0.95],
                "_endColor": [0.85, 0.9, 1, 0], "_direction": [round(c, 4) for c in aim], "_spreadAngle": 15}]}]}


def tool_data():
    """The tire and the extinguisher take both hands; the hose nozzle one."""
    return {"tire.json": {"type": "ToolData", "_toolType": "Tire", "_isTwoHanded": True},
            "extinguisher.json": {"type": "ToolData", "_toolType": "FireExtinguisher", "_isTwoHanded": True},
            "gas-hose.json": {"type": "ToolData", "_toolType": "GasHose", "_isTwoHanded": False}}


def camera():
    # Wide enough that the shelves in the back corners stay on a portrait screen, and
    # raised a little so the bay sits below the stopwatch with room for the markers. On a
    # screen narrower than 0.6 (most phones) it sees as far to the sides as on a 0.6 one,
    # which leaves the shelves a margin at the screen's edges.
    return {"name": "PitCamera", "position": [0, 10.5, -8.5], "rotation": [46, 0, 0], "components": [
        {"type": "Camera", "_fieldOfView": 60, "_nearClipPlane": 0.5, "_farClipPlane": 120, "_depth": 1,
         "_clearFlags": "Colour", "_backgroundColor": [0.16, 0.17, 0.2, 1]},
        # Off until the race's loader hands the sound over.
        {"type": "AudioListener", "enabled": False},
        {"type": "PitstopCamera", "_laidOutAspect": 0.6}]}


def lamp():
    """The bay's own light. Its switch puts the race's lights out while the pit stop is up
    and lights them again when it closes."""
    return {"name": "Lamp", "rotation": [60, 20, 0], "components": [
        {"type": "Light", "_color": [1, 0.98, 0.94, 1], "_intensity": 0.45}, {"type": "LightSwitch"}]}


def interface():
    return {"name": "PitUI", "components": [
        {"type": "Canvas", "_sortingOrder": 5}, {"type": "EventSystem"},
        {"type": "RepairProgressCircle", "_fillImage": "PitUI/Circle/Fill", "_background": "PitUI/Circle",
         "_player": "Pitstop/Mechanic", "_offset": [0, 190], "_cam": "Pitstop/PitCamera"}],
        "children": [
            # The walking stick: down anywhere, drag a sixth of the width for full speed. While
            # held it shows a translucent ring where the finger went down (sized to the drag
            # for full speed, a dark rim so it reads on the grey floor) and a knob under the
            # finger.
            # On the side the player's settings choose (the area is set as the scene starts).
            {"name": "Joystick", "components": [rect((0, 0), (1, 1)),
                                                {"type": "FloatingJoystick", "_radius": 0.16, "_deadZone": 0.08,
                                                 "_background": "PitUI/Joystick/Base",
                                                 "_handle": "PitUI/Joystick/Knob"},
                                                {"type": "JoystickPlacement"}],
             "children": [
                 {"name": "Base", "active": False,
                  "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (346, 346)),
                                 image([0.05, 0.05, 0.07, 0.45], "Circle")],
                  "children": [
                      {"name": "Ring", "components": [rect((0, 0), (1, 1), (0, 0), (-14, -14)),
                                                      image([1, 1, 1, 0.25], "Circle")]}]},
                 {"name": "Knob", "active": False,
                  "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (150, 150)),
                                 image([0.05, 0.05, 0.07, 0.6], "Circle")],
                  "children": [
                      {"name": "Cap", "components": [rect((0, 0), (1, 1), (0, 0), (-12, -12)),
                                                     image([1, 1, 1, 0.85], "Circle")]}]}]},
            # The stopwatch, top centre: a face, the time filling round it, the hand, and a
            # word under it that says whether the stop is still paid.
            {"name": "Stopwatch", "components": [rect((0.5, 1), (0.5, 1), (0, -190), (250, 250)),
                                                 image([0.05, 0.05, 0.07, 0.85], "Circle"),
                                                 {"type": "TimerPanel", "_fill": "PitUI/Stopwatch/Fill",
                                                  "_timeForStop": STOP_TIME, "_arrow": "PitUI/Stopwatch/Hand"}],
             "children": [
                 {"name": "Fill", "components": [rect((0, 0), (1, 1), (0, 0), (-30, -30)),
                                                 dict(image([0, 1, 0, 1], "Circle"), _fillMethod="Radial",
                                                      _fillAmount=0)]},
                 {"name": "Face", "components": [rect((0, 0), (1, 1), (0, 0), (-70, -70)),
                                                 image([0.08, 0.08, 0.1, 1], "Circle")]},
                 {"name": "Hand", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (14, 95), (0.5, 0)),
                                                 image([1, 1, 1, 1], "Rounded", 7),
                                                 {"type": "RotationTween", "_angles": [0, 0, -360], "_autoPlay": False,
                                                  "_duration": STOP_TIME}]},
                 {"name": "Status", "components": [rect((0.5, 0), (0.5, 0), (0, -60), (420, 80))] +
                  text("ON TIME", 56) + [{"type": "StopwatchStatus", "_lateText": "LATE - NO BONUS",
                                          "_lateColor": [1, 0.35, 0.3, 1]}]}]},
            # Over the mechanic while he works: a ring that fills with the repair.
            {"name": "Circle", "active": False, "components": [rect((0, 0), (0, 0), (0, 0), (150, 150)),
                                                                image([0.05, 0.05, 0.07, 0.8], "Circle")],
             "children": [{"name": "Fill", "components": [rect((0, 0), (1, 1), (0, 0), (-24, -24)),
                                                          dict(image([0.3, 0.85, 1, 1], "Circle"),
                                                               _fillMethod="Radial", _fillAmount=0)]}]},
            # Over the mechanic at a broken part where nothing happens: what the part needs,
            # or to stand still.
            {"name": "Hint", "components": [rect((0, 0), (1, 1)),
                                            {"type": "MechanicHint", "_stickman": "Pitstop/Mechanic",
                                             "_cam": "Pitstop/PitCamera", "_offset": [0, 250],
                                             "_plate": "PitUI/Hint/Plate", "_label": "PitUI/Hint/Plate/Label"}],
             "children": [{"name": "Plate", "active": False, "components": [
                 rect((0, 0), (0, 0), (0, 0), (560, 80)), image([0.05, 0.05, 0.07, 0.9], "Rounded", 36)],
                 "children": [{"name": "Label", "components": [rect((0, 0), (1, 1))] +
                               text("", 42, (1, 0.8, 0.2, 1))}]}]},
            # A short "done" under the mechanic when a part is fixed (over him, by the car's
            # front, it would meet the stopwatch's word).
            {"name": "Done", "active": False, "components": [
                rect((0, 0), (0, 0), (0, 0), (260, 100)), image([0.1, 0.55, 0.2, 0.95], "Rounded", 40),
                {"type": "RepairmentDone", "_player": "Pitstop/Mechanic", "_offset": [0, -150],
                 "_cam": "Pitstop/PitCamera"}],
             "children": [{"name": "Label", "components": [rect((0, 0), (1, 1))] + text("FIXED", 60)}]}]}


# --- Feedback effects: dust under the mechanic's feet, the driver in the pit car, the
# rolling tire of a returned spare. Added onto the objects the functions above build.

DUST = [0.58, 0.5, 0.4, 1]  # darker than the floor, so the puffs read on it


def dust_puff():
    """One puff: a few dust particles spreading low and fading, hidden once they are gone,
    which hands the puff back to the mechanic's dust pool."""
    return {"name": "DustPuff", "components": [{
        "type": "ParticleSystem", "_looping": False, "_duration": 0.05, "_rateOverTime": 0, "_burst": 4,
        "_startLifetime": 0.55, "_startSpeed": 0.9, "_startSize": 0.35, "_endSize": 0.9,
        "_startColor": DUST[:3] + [0.8], "_endColor": DUST[:3] + [0], "_direction": [0, 1, 0],
        "_spreadAngle": 70, "_gravityModifier": -0.02, "_simulationSpace": "World",
        "_stopAction": "Disable"}]}


def with_dust(mech):
    """The dust pool at the mechanic's heels (on the turning model, so always behind him)."""
    model = next(c for c in mech["children"] if c["name"] == "Model")
    model["children"].append({"name": "Dust", "position": [0, 0.05, -0.3], "components": [
        {"type": "DustPool", "_dustPart": "@templates/pitstop/dust-puff.json", "_size": 10}]})
    stickman = next(c for c in mech["components"] if c["type"] == "Stickman")
    stickman["_dustPool"] = "Pitstop/Mechanic/Model/Dust"
    return mech


def with_driver(car):
    """A helmeted driver in the pit car's seat who grips the wheel and sets off once every
    part is fixed. After the body holder, which must stay the first child."""
    car["children"].append({"name": "Driver", "position": [0, 1.3, -0.3], "components": [
        {"type": "Animator", "_controller": "assets/animators/driver.json"}, {"type": "Driver"}],
        "children": [{"name": "Head", "children": [
            shape("Helmet", "Sphere", [0, 0, 0], [0.5, 0.5, 0.5], [0.98, 0.98, 0.98, 1]),
            box("Visor", [0, 0.02, 0.2], [0.34, 0.12, 0.12], DARK)]}]})
    return car


def with_parts(car):
    """The repairable places ride on the pit car, so that their broken looks (flat tires,
    flames, the open filler) drive into the bay with it rather than wait there for it."""
    car["children"].append({"name": "Parts", "children": parts()})
    return car


def driver_animator():
    """The driver waits with a slow look about, and once the parts are fixed ("PartsFixed")
    leans into the drive out."""
    return {"type": "AnimatorControllerAsset",
            "_parameters": [{"name": "PartsFixed", "type": "Trigger"}],
            "_layers": [{"name": "Base", "weight": 1, "defaultState": "Wait", "states": [
                looped("Wait", 3, [rot("Head", (0, (0, -15, 0)), (1.5, (0, 15, 0)), (3, (0, -15, 0))),
                                   pos("Head", (0, (0, 0, 0)))],
                       [{"to": "Drive", "conditions": [{"parameter": "PartsFixed", "mode": "True"}]}]),
                looped("Drive", 0.4, [rot("Head", (0, (14, 0, 0))),
                                      pos("Head", (0, (0, -0.04, 0.06)), (0.2, (0, -0.02, 0.06)),
                                          (0.4, (0, -0.04, 0.06)))])]}]}


def rolling_tire():
    """The spare going back to the rack when a fitted tire is put away: it drops from the
    hand to the floor, rolls ahead towards the rack and hides at the clip's end."""
    return {"name": "RollingTire", "children": [{"name": "Tire", "components": [
        {"type": "Animator", "_controller": "assets/animators/rolling-tire.json"}, {"type": "AnimatedTire"}],
        "children": [{"name": "Wheel", "children": [
            shape("Rubber", "Cylinder", [0, 0, 0], [0.8, 0.26, 0.8], TIRE, (0, 0, 90), 16),
            shape("Hub", "Cylinder", [0, 0, 0], [0.38, 0.28, 0.38], [0.7, 0.7, 0.72, 1], (0, 0, 90), 16)]}]}]}


def rolling_tire_animator():
    """From the hand (about 1.2 up) to the floor in 0.2 s, then 3 units on in 0.7 s, turning
    as a 0.8 wide tire does; the end calls DisableTire."""
    floor = -0.8
    return {"type": "AnimatorControllerAsset",
            "_layers": [{"name": "Base", "weight": 1, "defaultState": "Roll", "states": [
                {"name": "Roll", "loop": False, "length": 0.9,
                 "curves": [pos("", (0, (0, 0, 0.3)), (0.2, (0, floor, 0.6)), (0.9, (0, floor, 3.6))),
                            rot("Wheel", (0, (0, 0, 0)), (0.2, (90, 0, 0)), (0.55, (340, 0, 0)),
                                (0.9, (590, 0, 0)))],
                 "events": [{"time": 0.9, "method": "DisableTire"}]}]}]}


def with_rolling_tire(tool):
    tool["components"][0]["_animatedTireTemplate"] = "@templates/pitstop/rolling-tire.json"
    return tool


# --- The pit-stop tutorial: fingers over shelves and broken parts, one card per lesson. ---
LESSONS = (  # (kind, card name, title, text)
    ("Tire", "TireCard", "FLAT TIRES",
     "Drag anywhere to walk. Fetch a spare tire from the rack, then stand still at each flat wheel "
     "until it is changed."),
    ("FireExtinguisher", "FireCard", "FIRE!",
     "Fetch an extinguisher from the red box, then stand still at each fire until it is out."),
    ("GasHose", "GasCard", "LOW FUEL",
     "Fetch the hose from the blue pump, then stand still at the filler until the tank is full."))


def finger():
    """A white hand pointing down, outlined dark so it reads on the floor and the car; its
    pivot is the fingertip, which the placer puts 60 px above what it points at."""
    outline = [0.05, 0.05, 0.07, 1]
    return {"name": "Finger", "active": False, "components": [
        rect((0, 0), (0, 0), (0, 0), (150, 260), (0.5, 0)),
        {"type": "UIElementPlacer", "_cam": "Pitstop/PitCamera", "_offset": [0, 60]}],
        "children": [
            {"name": "FingerRim", "components": [rect((0.5, 0), (0.5, 0), (0, -6), (78, 176), (0.5, 0)),
                                                 image(outline, "Rounded", 39)]},
            {"name": "PalmRim", "components": [rect((0.5, 0), (0.5, 0), (0, 124), (162, 148), (0.5, 0)),
                                               image(outline, "Rounded", 50)]},
            {"name": "Finger", "components": [rect((0.5, 0), (0.5, 0), (0, 0), (60, 160), (0.5, 0)),
                                              image([1, 1, 1, 1], "Rounded", 30)]},
            {"name": "ThumbRim", "components": [rect((0.5, 0), (0.5, 0), (-70, 112), (76, 112), (0.5, 0)),
                                                image(outline, "Rounded", 36)]},
            {"name": "Palm", "components": [rect((0.5, 0), (0.5, 0), (0, 130), (146, 132), (0.5, 0)),
                                            image([1, 1, 1, 1], "Rounded", 44)]},
            {"name": "Thumb", "components": [rect((0.5, 0), (0.5, 0), (-70, 118), (60, 100), (0.5, 0)),
                                             image([1, 1, 1, 1], "Rounded", 30)]},
            {"name": "Cuff", "components": [rect((0.5, 0), (0.5, 0), (0, 232), (150, 40), (0.5, 0)),
                                            image([0.95, 0.4, 0.1, 1], "Rounded", 12)]}]}


def finger_pool():
    return {"name": "Fingers", "components": [rect((0, 0), (1, 1)),
                                              {"type": "UIElementPlacerPool", "_finger": "PitUI/Fingers/Finger"}],
            "children": [finger()]}


def lesson_card(name, title, body):
    """A full-screen card that pauses the stop: a dark veil (which takes the tap), a plate
    with the lesson's title and what to do, and the word to tap on."""
    return {"name": name, "active": False, "components": [
        rect((0, 0), (1, 1)), dict(image([0, 0, 0, 0.6]), _raycastTarget=True),
        {"type": "PitstopTutorialPanel", "_inputDelayTime": 1.0}],
        "children": [{"name": "Plate", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 80), (940, 700)),
                                                      image([0.08, 0.09, 0.12, 0.96], "Rounded", 48)],
                      "children": [
                          {"name": "Title", "components": [rect((0, 1), (1, 1), (0, -90), (-60, 120))] +
                           text(title, 84, (1, 0.8, 0.2, 1))},
                          {"name": "Body", "components": [rect((0, 0), (1, 1), (0, 0), (-100, -340))] +
                           text(body, 46)},
                          {"name": "Tap", "components": [rect((0, 0), (1, 0), (0, 80), (-60, 90))] +
                           text("TAP TO START", 56)}]}]}


def tutorial_ui():
    """Fingers first, so the cards draw over them."""
    return [finger_pool()] + [lesson_card(name, title, body) for _, name, title, body in LESSONS]


def tutorial_controller():
    parts_of = lambda names: [f"Pitstop/PitCar/Parts/{n}" for n in names]
    cards = {kind: f"PitUI/{name}" for kind, name, _, _ in LESSONS}
    return {"name": "Tutorial", "components": [{
        "type": "TutorialController",
        "_tires": parts_of(("TireFL", "TireFR", "TireBL", "TireBR")),
        "_firePlaces": parts_of(("FireHood", "FireRearL", "FireRearR")),
        "_gas": parts_of(("Fuel",)),
        "_tireShelf": "Pitstop/TireRack", "_fireBox": "Pitstop/FireBox", "_gasTank": "Pitstop/FuelTank",
        "_stickman": "Pitstop/Mechanic", "_uiPlacerPool": "PitUI/Fingers",
        "_tireCard": cards["Tire"], "_fireCard": cards["FireExtinguisher"], "_gasCard": cards["GasHose"],
        # After the fade back in and the car's drive into the box (1.6 s).
        "_cardDelay": 1.8}]}


def with_tutorial(root, ui):
    """Wires the tutorial into the scene: the controller under the pit root, which the
    pit-stop car starts once its parts are broken, and the fingers and cards on top of the
    pit-stop interface."""
    root["children"].append(tutorial_controller())
    car = next(c for c in root["children"] if c["name"] == "PitCar")
    next(c for c in car["components"] if c["type"] == "CarPitstop")["_tutorialController"] = "Pitstop/Tutorial"
    ui["children"].extend(tutorial_ui())
    return root, ui


def scene():
    root = {"name": "Pitstop", "position": PIT_ORIGIN, "components": [
        {"type": "PitstopSceneManager"},
        {"type": "PitstopManager", "_carParts": [f"Pitstop/PitCar/Parts/{p['name']}" for p in parts()]}],
        "children": [garage(), with_parts(with_driver(pit_car())),
                     with_dust(mechanic()),
                     tire_rack(), fire_box(), fuel_tank(), camera(), lamp()]}
    root, ui = with_tutorial(root, interface())
    return {"name": "pitstop", "objects": [
        {"name": "SaveData", "components": [{"type": "SaveLoadHandler"}]},
        root, ui]}


def drive(name, z_from, z_to, seconds, event, out):
    return {"name": name, "loop": False, "length": seconds,
            "curves": [{"path": "", "property": "position",
                        "keys": [[0, [0, 0, z_from]], [seconds, [0, 0, z_to]]]}],
            "events": [{"time": seconds, "method": event}],
            "transitions": [{"to": "Stand" if not out else "Away", "exitTime": 1}]}


def animator():
    """The drive clips of the pit-stop car (and of the garage's car): in from behind, out
    through the front; the slow pair for the garage. Each clip's end calls its controller."""
    return {"type": "AnimatorControllerAsset",
            "_layers": [{"name": "Base", "weight": 1, "defaultState": "DriveIn", "states": [
                drive("DriveIn", -16, 0, 1.6, "OnCarDroveIn", False),
                drive("SlowDriveIn", -16, 0, 3.2, "OnCarDroveIn", False),
                drive("DriveOut", 0, 22, 1.6, "OnCarDroveOut", True),
                drive("SlowDriveOut", 0, 22, 3.2, "OnCarDroveOutSlowly", True),
                {"name": "Stand", "loop": True, "length": 1,
                 "curves": [{"path": "", "property": "position", "keys": [[0, [0, 0, 0]]]}]},
                {"name": "Away", "loop": True, "length": 1,
                 "curves": [{"path": "", "property": "position", "keys": [[0, [0, 0, 22]]]}]}]}]}


def rot(path, *keys):
    return {"path": path, "property": "rotation", "keys": [[t, list(v)] for t, v in keys]}


def pos(path, *keys):
    return {"path": path, "property": "position", "keys": [[t, list(v)] for t, v in keys]}


def looped(name, length, curves, transitions=()):
    return {"name": name, "loop": True, "length": length, "curves": curves, "transitions": list(transitions)}


def speed_is(mode, threshold):
    return {"parameter": "Speed", "mode": mode, "threshold": threshold}


def mechanic_animator():
    """The mechanic's clips on his jointed figure. A limb at rotation x -90 points
    forwards. The base layer walks, stands and works (one clip per kind of tool); the
    holding layer (index 1, weight set by the game while a tool is in hand) holds the
    arms out, one or both by "TwoHanded"."""
    stand = (0, 0.95, 0)
    up = (0, 1.0, 0)
    running = looped("Running", 0.5, [
        rot("LegL", (0, (30, 0, 0)), (0.25, (-30, 0, 0)), (0.5, (30, 0, 0))),
        rot("LegR", (0, (-30, 0, 0)), (0.25, (30, 0, 0)), (0.5, (-30, 0, 0))),
        rot("Body/ArmL", (0, (-25, 0, 0)), (0.25, (25, 0, 0)), (0.5, (-25, 0, 0))),
        rot("Body/ArmR", (0, (25, 0, 0)), (0.25, (-25, 0, 0)), (0.5, (25, 0, 0))),
        rot("Body", (0, (8, 0, 0))),
        pos("Body", (0, stand), (0.125, up), (0.25, stand), (0.375, up), (0.5, stand))],
        [{"to": "Idle", "conditions": [speed_is("Less", 0.5)]}])
    idle = looped("Idle", 2, [
        rot("LegL", (0, (0, 0, 0))), rot("LegR", (0, (0, 0, 0))),
        rot("Body/ArmL", (0, (0, 0, -4))), rot("Body/ArmR", (0, (0, 0, 4))),
        rot("Body", (0, (0, 0, 0))),
        pos("Body", (0, stand), (1, (0, 0.97, 0)), (2, stand))],
        [{"to": "Running", "conditions": [speed_is("Greater", 0.5)]}])
    fixing = looped("Fixing", 0.8, [
        rot("Body", (0, (30, 0, 0))), pos("Body", (0, (0, 0.9, 0))),
        rot("LegL", (0, (0, 0, -6))), rot("LegR", (0, (10, 0, 6))),
        rot("Body/ArmL", (0, (-50, 0, 0)), (0.4, (-75, 0, 0)), (0.8, (-50, 0, 0))),
        rot("Body/ArmR", (0, (-75, 0, 0)), (0.4, (-50, 0, 0)), (0.8, (-75, 0, 0)))])
    fire = looped("FireFight_2", 1.0, [
        rot("Body", (0, (6, -12, 0)), (0.5, (6, 12, 0)), (1.0, (6, -12, 0))), pos("Body", (0, stand)),
        rot("LegL", (0, (0, 0, -8))), rot("LegR", (0, (0, 0, 8))),
        rot("Body/ArmL", (0, (-80, 0, 0))), rot("Body/ArmR", (0, (-80, 0, 0)))])
    refuel = looped("GasRefuel", 1.5, [
        rot("Body", (0, (10, 0, 0))), pos("Body", (0, stand)),
        rot("LegL", (0, (0, 0, -4))), rot("LegR", (0, (0, 0, 4))),
        rot("Body/ArmL", (0, (-15, 0, -6))),
        rot("Body/ArmR", (0, (-75, 0, 0)), (0.75, (-68, 0, 0)), (1.5, (-75, 0, 0)))])
    two = {"parameter": "TwoHanded", "mode": "True"}
    one = {"parameter": "TwoHanded", "mode": "False"}
    hold_one = looped("HoldOne", 1, [rot("Body/ArmR", (0, (-70, 0, 0)))], [{"to": "HoldTwo", "conditions": [two]}])
    hold_two = looped("HoldTwo", 1, [rot("Body/ArmL", (0, (-70, 0, 6))), rot("Body/ArmR", (0, (-70, 0, -6)))],
                      [{"to": "HoldOne", "conditions": [one]}])
    return {"type": "AnimatorControllerAsset",
            "_parameters": [{"name": "Speed", "type": "Float", "default": 0},
                            {"name": "TwoHanded", "type": "Bool"}],
            "_layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
                         "states": [running, idle, fixing, fire, refuel]},
                        {"name": "Holding", "weight": 0, "defaultState": "HoldOne",
                         "states": [hold_one, hold_two]}]}


if __name__ == "__main__":
    os.makedirs("content/assets/animators", exist_ok=True)
    with open("content/scenes/pitstop.json", "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    outputs = {"content/assets/animators/pit-car.json": animator(),
               "content/assets/animators/mechanic.json": mechanic_animator(),
               "content/templates/pitstop/tire-tool.json": with_rolling_tire(tire_tool()),
               "content/templates/pitstop/extinguisher-tool.json": extinguisher_tool()}
    outputs.update({f"content/assets/tools/{n}": d for n, d in tool_data().items()})
    # The feedback effects' templates and clips.
    outputs.update({"content/templates/pitstop/dust-puff.json": dust_puff(),
                    "content/templates/pitstop/rolling-tire.json": rolling_tire(),
                    "content/assets/animators/driver.json": driver_animator(),
                    "content/assets/animators/rolling-tire.json": rolling_tire_animator()})
    for path, content in outputs.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump(content, f, indent=1)
            f.write("\n")
