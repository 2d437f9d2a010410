#!/usr/bin/env python3
"""Builds the pit-stop scene (content/scenes/pitstop.json) and the pit-stop car's drive
clips (content/assets/animators/pit-car.json). Run from the repository root:
    tools/pitgen.py
The scene loads on top of a running race, so everything stands far from the tracks
(PIT_ORIGIN) and its camera draws over the race's. A garage box seen from above and
behind: the car in the middle with its eight repairable places (four tires, three fire
places, the fuel filler), room around it for the mechanic and his shelves, the stopwatch,
the repair circle and the done marker. The output is plain content, safe to hand-edit."""
import json
import os

PIT_ORIGIN = [3000, 0, 3000]  # far outside every track (they span a few hundred units)
CAR_SCALE = 0.7               # the pit-stop car dresses in a copy of the body at this scale
STOP_TIME = 30                # seconds on the stopwatch

CONCRETE = [0.62, 0.63, 0.66, 1]
WALL = [0.86, 0.87, 0.9, 1]
STRIPE = [0.98, 0.8, 0.12, 1]
DARK = [0.1, 0.1, 0.12, 1]
TIRE = [0.12, 0.12, 0.14, 1]
WARN = [1.0, 0.55, 0.1, 1]


def box(name, pos, size, color, rot=(0, 0, 0), active=True):
    o = {"name": name, "position": pos, "rotation": list(rot),
         "components": [{"type": "MeshRenderer", "_shape": "Box", "_size": size, "_color": color}]}
    if not active:
        o["active"] = False
    return o


def shape(name, kind, pos, size, color, rot=(0, 0, 0), segments=12):
    return {"name": name, "position": pos, "rotation": list(rot),
            "components": [{"type": "MeshRenderer", "_shape": kind, "_size": size, "_color": color,
                            "_segments": segments}]}


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "_anchorMin": list(anchor_min), "_anchorMax": list(anchor_max),
            "_anchoredPosition": list(pos), "_sizeDelta": list(size), "_pivot": list(pivot)}


def image(color, kind="Plain", radius=0):
    c = {"type": "Image", "_color": color, "_type": kind, "_raycastTarget": False}
    if radius:
        c["_cornerRadius"] = radius
    return c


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
def sign(kind):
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
    return {"name": "Sign", "position": [0, 1.9, 0], "rotation": [50, 0, 0], "scale": [0.7, 0.7, 0.7],
            "active": False,
            "children": [box("Plate", [0, 0, 0.2], [1.3, 1.3, 0.06], [0.05, 0.05, 0.07, 1])] + parts}


def part(name, kind, place, trigger_center, trigger_size, broken_look, counter):
    """A repairable place: its trigger volume where the mechanic stands to work on it, the
    sign shown while it is broken, and the look of the damage."""
    path = f"Pitstop/Parts/{name}"
    return {"name": name, "position": place, "components": [
        {"type": "BoxCollider", "_isTrigger": True, "_center": trigger_center, "_size": trigger_size},
        {"type": "CarPartToFix", "_panel": f"{path}/Sign", "_toolType": kind, "_pointTarget": path,
         "_onBroken": [{"target": path, "component": "ObjectSwitch", "method": "SwitchOn"}],
         "_repairFinished": [
             {"target": path, "component": "ObjectSwitch", "method": "SwitchOff"},
             {"target": "Pitstop/Mechanic", "component": "RepairController", "method": "OnPartFixed"},
             {"target": "Pitstop/PitCar", "component": "CarPitstop", "method": counter}]},
        {"type": "ObjectSwitch", "_objects": [f"{path}/{c['name']}" for c in broken_look]}],
        "children": broken_look + [sign(kind)]}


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
    return {"name": "Garage", "children": objs}


def pit_car():
    """The car the stop works on: dressed in the player's body at run time (a plain coupe if
    none), drives in along +z and out again through the front."""
    return {"name": "PitCar", "position": [0, 0, 0], "components": [
        {"type": "BoxCollider", "_center": [0, 0.6, 0], "_size": [2, 1.2, 4]},
        {"type": "Animator", "_controller": "assets/animators/pit-car.json"},
        {"type": "CarPitstopAnimatorController"},
        {"type": "CarPitstop",
         "_tirePlaces": [f"Pitstop/Parts/{n}" for n in ("TireFL", "TireFR", "TireBL", "TireBR")],
         "_firePlaces": [f"Pitstop/Parts/{n}" for n in ("FireHood", "FireRearL", "FireRearR")],
         "_gasPlace": "Pitstop/Parts/Fuel", "_carModel": "Pitstop/PitCar/Holder/Default",
         "_pistopManager": "Pitstop"}],
        # The first child takes the copy of the body; it is scaled back up so the car
        # stands as large as it races.
        "children": [{"name": "Holder", "position": [0, 0.6, 0],
                      "scale": [1 / CAR_SCALE] * 3,
                      "children": [{"template": "templates/cars/coupe.json", "name": "Default",
                                    "scale": [CAR_SCALE] * 3}]}]}


def mechanic():
    """Where the mechanic stands at the start: beside the car, on the right. His walking,
    tools and shelves come with the mechanic himself; the repair side is here already."""
    return {"name": "Mechanic", "position": [2.6, 0, -2.0], "components": [
        {"type": "RepairController", "_repairmentDone": "PitUI/Done"}],
        "children": [
            shape("Legs", "Capsule", [0, 0.45, 0], [0.42, 0.9, 0.42], [0.15, 0.2, 0.45, 1]),
            shape("Torso", "Capsule", [0, 1.15, 0], [0.55, 0.8, 0.55], [0.95, 0.4, 0.1, 1]),
            shape("Head", "Sphere", [0, 1.75, 0], [0.38, 0.38, 0.38], [0.95, 0.8, 0.65, 1]),
            shape("Cap", "Cylinder", [0, 1.92, 0.05], [0.4, 0.1, 0.45], [0.9, 0.9, 0.95, 1])]}


def camera():
    return {"name": "PitCamera", "position": [0, 10.5, -8.5], "rotation": [50, 0, 0], "components": [
        {"type": "Camera", "_fieldOfView": 55, "_nearClipPlane": 0.5, "_farClipPlane": 120, "_depth": 1,
         "_clearFlags": "Colour", "_backgroundColor": [0.16, 0.17, 0.2, 1]},
        # Off until the race's loader hands the sound over.
        {"type": "AudioListener", "enabled": False},
        {"type": "PitstopCamera"}]}


def interface():
    return {"name": "PitUI", "components": [
        {"type": "Canvas", "_sortingOrder": 5}, {"type": "EventSystem"},
        {"type": "RepairProgressCircle", "_fillImage": "PitUI/Circle/Fill", "_background": "PitUI/Circle",
         "_player": "Pitstop/Mechanic", "_offset": [0, 190], "_cam": "Pitstop/PitCamera"}],
        "children": [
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
            # A short "done" over the mechanic when a part is fixed.
            {"name": "Done", "active": False, "components": [
                rect((0, 0), (0, 0), (0, 0), (260, 100)), image([0.1, 0.55, 0.2, 0.95], "Rounded", 40),
                {"type": "RepairmentDone", "_player": "Pitstop/Mechanic", "_offset": [0, 230],
                 "_cam": "Pitstop/PitCamera"}],
             "children": [{"name": "Label", "components": [rect((0, 0), (1, 1))] + text("FIXED", 60)}]}]}


def scene():
    root = {"name": "Pitstop", "position": PIT_ORIGIN, "components": [
        {"type": "PitstopSceneManager"},
        {"type": "PitstopManager", "_carParts": [f"Pitstop/Parts/{p['name']}" for p in parts()]}],
        "children": [garage(), pit_car(), {"name": "Parts", "children": parts()}, mechanic(), camera()]}
    return {"name": "pitstop", "objects": [
        {"name": "SaveData", "components": [{"type": "SaveLoadHandler"}]},
        root, interface()]}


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


if __name__ == "__main__":
    os.makedirs("content/assets/animators", exist_ok=True)
    with open("content/scenes/pitstop.json", "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    with open("content/assets/animators/pit-car.json", "w") as f:
        json.dump(animator(), f, indent=1)
        f.write("\n")
