#!/usr/bin/env python3
"""Builds a race-track scene file from a short description: the centre path from
straights and arcs, the road with its pit lane, the pit-zone and finish volumes, and
low-poly scenery placed clear of the road. Race objects (cars, camera, interface) are
placed from templates. Usage, from the repository root:
    tools/trackgen.py TRACK_NAME > content/scenes/track-NAME.json
(it also writes the tracks' shared clip, content/assets/animators/hurt-panel.json)
Edit the tables below and run it again; the output is plain content, safe to hand-edit.
The tutorial track also writes its car template, content/templates/tutorial-car.json, from
the computer car's template."""
import json
import math
import os
import random
import sys

from scenekit import box, image, rect

ROAD_HALF = 10.5      # asphalt edge from the centre line
PIT_OFFSET = 17.0     # centre line to the pit lane's centre, toward the car's -x
PIT_WIDTH = 10.0
CAM_SIDE_FOLLOW = 1.0  # share of the body's sideways offset the chase camera follows
CAM_LENS = [0, 2.5, -11]  # the chase camera's lens from its followed point (6.5 above the car root)
CAM_PITCH = 16            # degrees down
CAM_FOV = 66              # degrees, vertical
LINE_DISTANCE = 10        # path units from the path's start to the finish line

TRACKS = {
    # segments: ('S', length) or ('R'|'L', radius, degrees); the path starts heading +z
    "coast": {
        "segments": [('S', 100), ('R', 50, 90), ('S', 40), ('L', 35, 90), ('R', 35, 90),
                     ('R', 60, 90), ('S', 180), ('R', 60, 90), ('S', 110), ('R', 50, 90),
                     ('S', 30)],
        "pit_straight": 6,            # index of the segment the pit lane runs along
        "laps": 3,
        # Seaside: light grass and sand, the sea along one side, palms, a deep blue sky.
        "ground": [0.56, 0.78, 0.36, 1], "sand": [0.93, 0.86, 0.62, 1], "sea": [0.1, 0.45, 0.78, 1],
        "sky_top": [0.1, 0.42, 0.92, 1], "sky_horizon": [0.72, 0.9, 1.0, 1],
        "trees": 70, "tree_kind": "palm",
        "tree_colors": [[0.2, 0.62, 0.25, 1], [0.3, 0.7, 0.28, 1], [0.16, 0.54, 0.2, 1]],
        "grandstand": [0.2, 0.4, 0.85, 1],
        "seed": 11, "ai_cars": 6,
    },
    "forest": {
        "segments": [('S', 60), ('R', 50, 90), ('S', 100), ('R', 50, 90), ('S', 150), ('R', 40, 90),
                     ('S', 30), ('L', 30, 90), ('R', 30, 90), ('S', 30), ('R', 40, 90), ('S', 150)],
        "pit_straight": 4,
        "laps": 3,
        # Deep woods: dark grass, tall dark pines close to the road, a grey-green misty sky.
        "ground": [0.22, 0.42, 0.2, 1],
        "sky_top": [0.4, 0.52, 0.6, 1], "sky_horizon": [0.72, 0.8, 0.76, 1],
        "trees": 220, "tree_kind": "pine",
        "tree_colors": [[0.06, 0.3, 0.16, 1], [0.1, 0.36, 0.2, 1], [0.05, 0.26, 0.14, 1]],
        "rocks": 20, "rock_colors": [[0.45, 0.46, 0.44, 1], [0.36, 0.37, 0.36, 1]],
        "grandstand": [0.55, 0.35, 0.2, 1],
        "seed": 23, "ai_cars": 7,
    },
    "desert": {
        "segments": [('S', 40), ('L', 60, 90), ('S', 30), ('R', 30, 90), ('L', 30, 90), ('L', 50, 90),
                     ('S', 160), ('L', 50, 90), ('S', 90), ('L', 60, 90), ('S', 40)],
        "pit_straight": 6,
        "laps": 3,
        # Desert: orange sand, red rocks and cacti under a hazy, warm sky.
        "ground": [0.9, 0.68, 0.42, 1],
        "sky_top": [0.35, 0.55, 0.82, 1], "sky_horizon": [1.0, 0.8, 0.58, 1],
        "trees": 45, "tree_kind": "cactus", "tree_colors": [[0.35, 0.6, 0.3, 1], [0.42, 0.66, 0.32, 1]],
        "rocks": 60, "rock_colors": [[0.72, 0.36, 0.2, 1], [0.62, 0.3, 0.18, 1], [0.8, 0.48, 0.28, 1]],
        "grandstand": [0.85, 0.45, 0.15, 1],
        "seed": 37, "ai_cars": 5,
    },
    # The first race of a new save: one wide, gentle loop with the pit straight on the far
    # side, a small scripted field and the guided steps. Its race ends on the first
    # crossing after the pit stop.
    "tutorial": {
        "segments": [('S', 100), ('R', 50, 90), ('S', 40), ('R', 50, 90), ('S', 200), ('R', 50, 90),
                     ('S', 40), ('R', 50, 90), ('S', 100)],
        "pit_straight": 4,
        "laps": 1,
        "ground": [0.55, 0.78, 0.4, 1],
        "sky_top": [0.28, 0.6, 0.95, 1], "sky_horizon": [0.86, 0.93, 0.99, 1],
        "trees": 50, "tree_colors": [[0.25, 0.62, 0.3, 1], [0.33, 0.7, 0.34, 1]],
        "seed": 5, "ai_cars": 5, "tutorial": True,
    },
}


def walk(segments):
    """Points every few units along the segments, and each segment's start distance."""
    x, z, h = 0.0, 0.0, 0.0
    pts = [(x, z)]
    starts = []
    dist = 0.0
    for s in segments:
        starts.append((dist, x, z, h))
        if s[0] == 'S':
            n = max(1, round(s[1] / 25))
            for _ in range(n):
                x += math.sin(h) * s[1] / n
                z += math.cos(h) * s[1] / n
                pts.append((x, z))
            dist += s[1]
        else:
            r, ang = s[1], math.radians(s[2])
            sign = 1 if s[0] == 'R' else -1
            n = max(2, round(r * ang / 14))
            for _ in range(n):
                step = 2 * r * math.sin(ang / n / 2)
                hm = h + sign * ang / n / 2
                x += math.sin(hm) * step
                z += math.cos(hm) * step
                h += sign * ang / n
                pts.append((x, z))
            dist += r * ang
    if math.hypot(x, z) > 0.5:
        sys.exit(f"the segments do not close: they end at ({x:.1f}, {z:.1f})")
    return pts[:-1], starts, dist


def polyline_distance(p, pts):
    best = 1e9
    for i in range(len(pts)):
        ax, az = pts[i]
        bx, bz = pts[(i + 1) % len(pts)]
        dx, dz = bx - ax, bz - az
        t = max(0, min(1, ((p[0] - ax) * dx + (p[1] - az) * dz) / (dx * dx + dz * dz or 1)))
        best = min(best, math.hypot(p[0] - ax - t * dx, p[1] - az - t * dz))
    return best


def shape(name, kind, pos, size, color):
    return {"name": name, "position": pos,
            "components": [{"type": "MeshRenderer", "_shape": kind, "_size": size, "_color": color}]}


def build(name):
    t = TRACKS[name]
    pts, starts, length = walk(t["segments"])
    rnd = random.Random(t["seed"])
    seg_start, px, pz, ph = starts[t["pit_straight"]]
    pit_len = t["segments"][t["pit_straight"]][1]
    fwd = (math.sin(ph), math.cos(ph))
    right = (math.cos(ph), -math.sin(ph))  # the car's +x; the pit lane lies on -x

    def along(d, side):
        return [px + fwd[0] * d - right[0] * side, 0, pz + fwd[1] * d - right[1] * side]

    objects = []
    # Every scene moves the progress between the file and the game: loaded as the track
    # opens, saved when it closes, loses focus or the game quits.
    objects.append({"name": "SaveData", "components": [{"type": "SaveLoadHandler"}]})
    objects.append({"name": "Settings", "components": [{
        "type": "RenderSettings", "_skyTopColor": t["sky_top"], "_skyHorizonColor": t["sky_horizon"],
        "_fogColor": t["sky_horizon"], "_fogStart": 120, "_fogEnd": 520}]})
    objects.append({"name": "Sun", "rotation": [50, -30, 0], "components": [
        {"type": "Light", "_color": [1, 0.97, 0.9, 1], "_intensity": 0.6}]})
    objects.append({"name": "Track", "components": [
        {"type": "SplinePath", "_points": [[round(x, 2), 0, round(z, 2)] for x, z in pts]},
        {"type": "RoadRenderer", "_width": 2 * ROAD_HALF, "_laneOffset": PIT_OFFSET,
         "_laneWidth": PIT_WIDTH, "_laneStart": round(seg_start - 15, 1),
         "_laneEnd": round(seg_start + pit_len + 15, 1), "_laneTaper": 25}]})
    cx = sum(p[0] for p in pts) / len(pts)
    cz = sum(p[1] for p in pts) / len(pts)
    objects.append(shape("Ground", "Plane", [round(cx, 1), -0.05, round(cz, 1)], [900, 1, 900],
                         t["ground"]))
    # The pit zone: the whole road width and the lane, along the first part of the straight.
    zone_from, zone_len = 15, min(100, pit_len - 40)
    zone_mid = along(zone_from + zone_len / 2, (PIT_OFFSET + PIT_WIDTH / 2 - ROAD_HALF - 1) / 2)
    objects.append({"name": "PitZone", "layer": "PitZone", "position": [round(v, 2) for v in zone_mid],
                    "rotation": [0, round(math.degrees(ph), 2), 0], "components": [
                        {"type": "BoxCollider", "_isTrigger": True,
                         "_size": [ROAD_HALF + PIT_OFFSET + PIT_WIDTH / 2 + 2, 6, zone_len]}]})
    # Pit garages beside the lane, outside it.
    for i in range(5):
        d = 30 + i * (pit_len - 60) / 4
        objects.append(box(f"PitGarage{i}", [round(v, 2) for v in along(d, PIT_OFFSET + PIT_WIDTH / 2 + 6)],
                           [8, 5, 10], [0.92, 0.92, 0.95, 1], (0, math.degrees(ph), 0)))
    # A grandstand along the start straight, on the car's right.
    objects.append(box("Grandstand", [ROAD_HALF + 14, 2.5, 50], [10, 5, 70], t.get("grandstand", [0.2, 0.4, 0.85, 1])))
    objects.append(box("GrandstandRoof", [ROAD_HALF + 16, 7.5, 50], [14, 0.6, 72], [0.95, 0.95, 0.97, 1]))
    # Trees, clear of road and lane.
    placed = 0
    tries = 0
    while placed < t["trees"] and tries < 5000:
        tries += 1
        p = (cx + rnd.uniform(-320, 320), cz + rnd.uniform(-320, 320))
        if polyline_distance(p, pts) < PIT_OFFSET + PIT_WIDTH + 12:
            continue
        h = rnd.uniform(7, 13)
        col = rnd.choice(t["tree_colors"])
        kind = t.get("tree_kind", "round")
        if kind == "cactus":
            parts = [shape("Stem", "Capsule", [0, h * 0.4, 0], [1.4, h * 0.8, 1.4], col),
                     shape("Arm", "Capsule", [1.1, h * 0.45, 0], [0.9, h * 0.35, 0.9], col)]
        elif kind == "pine":
            # Tall and narrow: a trunk under three tiers that narrow upward.
            h *= 1.5
            parts = [shape("Trunk", "Cylinder", [0, h * 0.15, 0], [0.7, h * 0.3, 0.7], [0.35, 0.22, 0.12, 1])]
            parts += [shape(f"Tier{i}", "Capsule", [0, h * (0.35 + 0.2 * i), 0],
                            [h * (0.36 - 0.09 * i), h * 0.34, h * (0.36 - 0.09 * i)], col) for i in range(3)]
        elif kind == "palm":
            # A thin leaning trunk and a flat crown.
            parts = [shape("Trunk", "Cylinder", [0.4, h * 0.45, 0], [0.5, h * 0.9, 0.5], [0.6, 0.45, 0.28, 1]),
                     shape("Crown", "Sphere", [0.8, h * 0.92, 0], [h * 0.6, h * 0.18, h * 0.6], col)]
        else:
            parts = [shape("Trunk", "Cylinder", [0, h * 0.25, 0], [0.8, h * 0.5, 0.8], [0.45, 0.3, 0.18, 1]),
                     shape("Leaves", "Sphere", [0, h * 0.65, 0], [h * 0.75, h * 0.75, h * 0.75], col)]
        objects.append({"name": f"Tree{placed}", "position": [round(p[0], 1), 0, round(p[1], 1)],
                        "children": parts})
        placed += 1
    objects += rocks(t, rnd, pts, cx, cz)
    if "sea" in t:
        objects += seaside(t, pts)
    if t.get("tutorial"):
        objects.append(pit_lane_markers(along))
        write_tutorial_car()
    objects += race_objects(t, length, pts, seg_start + zone_from)
    scene = {"name": name, "objects": objects}
    sys.stderr.write(f"{name}: lap {length:.0f} units, pit straight {seg_start:.0f}-{seg_start + pit_len:.0f}, "
                     f"pit zone {seg_start + zone_from:.0f}-{seg_start + zone_from + zone_len:.0f}\n")
    return scene


def rocks(t, rnd, pts, cx, cz):
    """Boulders, clear of road and lane, in the track's own stone."""
    out = []
    tries = 0
    while len(out) < t.get("rocks", 0) and tries < 5000:
        tries += 1
        p = (cx + rnd.uniform(-300, 300), cz + rnd.uniform(-300, 300))
        if polyline_distance(p, pts) < PIT_OFFSET + PIT_WIDTH + 10:
            continue
        w = rnd.uniform(3, 9)
        out.append(box(f"Rock{len(out)}", [round(p[0], 1), round(w * 0.3, 2), round(p[1], 1)],
                       [round(w, 2), round(w * 0.7, 2), round(w * rnd.uniform(0.7, 1.2), 2)],
                       rnd.choice(t["rock_colors"]), (0, round(rnd.uniform(0, 90)), 0)))
    return out


def seaside(t, pts):
    """The sea beyond the track's east side, a beach between it and the grass."""
    east = max(p[0] for p in pts) + PIT_OFFSET + PIT_WIDTH + 40
    cz = sum(p[1] for p in pts) / len(pts)
    return [shape("Beach", "Plane", [round(east + 20, 1), 0.02, round(cz, 1)], [40, 1, 900], t["sand"]),
            shape("Sea", "Plane", [round(east + 440, 1), 0.06, round(cz, 1)], [800, 1, 900], t["sea"])]


def text(content, size, color=(1, 1, 1, 1), bold=True, align="Center"):
    return [{"type": "Text", "_text": content, "_fontSize": size, "_color": list(color), "_bold": bold,
             "_alignment": align, "_verticalAlignment": "Middle"},
            {"type": "Shadow", "_effectColor": [0, 0, 0, 0.6], "_effectDistance": [3, -3]}]


def point_at(pts, d):
    """Position and heading (degrees) at distance d along the closed polyline."""
    total = 0.0
    n = len(pts)
    while True:
        for i in range(n):
            a, b = pts[i], pts[(i + 1) % n]
            seg = math.hypot(b[0] - a[0], b[1] - a[1])
            if total + seg >= d:
                f = (d - total) / seg
                return ([a[0] + (b[0] - a[0]) * f, 0, a[1] + (b[1] - a[1]) * f],
                        math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])))
            total += seg


# Heights on the race screen (shares of it, from the bottom), top down: the gauges end
# 484 units below the top; the start lights and later the final-lap sign stand under
# them, the pit-lane hint under those, the tutorial's prompts under that, above the car.
LAMPS_Y = 0.69
PIT_HINT_Y = 0.59
PROMPT_Y = 0.465
# The "Drag to steer" card at the start: below the start lamps and above the player's car,
# which fills some 30 to 40 % of the screen's height from the bottom.
MOVE_CARD_Y = 0.52

GAUGE_WIDTH = 440     # canvas units, the whole gauge
GAUGE_PLATE = 130     # canvas units, the label's plate at the gauge's left end
GAUGE_PLATE_COLOR = [0.07, 0.08, 0.1, 1]  # opaque: white text on it reads at about 18:1
WARN_SIZE = 48        # canvas units, the low gauge's badge
WARN_COLOR = [1.0, 0.62, 0.1, 1]  # dark "!" on it reads at about 9:1


def gauge(name, kind, y, label, color, pulse=False):
    """A condition bar: the label on its own dark plate, the coloured fill beside it. White
    text over the light or saturated fills (and over the sky once a bar empties) would not
    read. With `pulse` the plate is the gauge's icon, which the tutorial makes pulse."""
    plate = [rect((0, 0), (0, 1), (0, 0), (GAUGE_PLATE, 0), (0, 0.5)), image(GAUGE_PLATE_COLOR, "Rounded", 22)]
    if pulse:
        plate.append({"type": "TweenScaleBlob", "_transformToBlob": f"RaceUI/InGame/{name}/Plate",
                      "_duration": 0.6, "_scaleFactor": 0.45})
    badge = {"name": "Warn", "active": False, "components": [
        rect((1, 0.5), (1, 0.5), (14 + WARN_SIZE / 2, 0), (WARN_SIZE, WARN_SIZE)), image(WARN_COLOR, "Circle")],
        "children": [{"name": "Mark", "components": [rect((0, 0), (1, 1))] + text("!", 40, DARK_TEXT)[:1]}]}
    return {"name": name, "components": [
        rect((0, 1), (0, 1), (40, y), (GAUGE_WIDTH, 44), (0, 1)), image([0.05, 0.05, 0.07, 0.55], "Rounded", 22),
        {"type": "GaugeWarning", "_fill": f"RaceUI/InGame/{name}/Fill", "_badge": f"RaceUI/InGame/{name}/Warn"}],
        "children": [badge,
            {"name": "Fill", "components": [rect((0, 0), (1, 1), (GAUGE_PLATE / 2, 0), (-GAUGE_PLATE - 12, -12)),
                                            dict(image(color, "Rounded", 16), _fillMethod="Horizontal",
                                                 _fillAmount=1),
                                            {"type": kind, "_fillBar": f"RaceUI/InGame/{name}/Fill", "_carHealth": "PlayerCar"}]},
            {"name": "Plate", "components": plate,
             "children": [{"name": "Label", "components": [rect((0, 0), (1, 1))] + text(label, 30)}]}]}


BANNER_HEIGHT = 17.0  # units: above the chase camera's view while the grid waits behind the line
BANNER_TILE = 0.8     # units, one check of the banner


def lap_signs(laps):
    """The lap count, top right under the money, and the sign that comes up for a moment as
    the last lap begins (where the start lights stood)."""
    count = {"name": "Lap", "components": [
        rect((1, 1), (1, 1), (-40, -320), (330, 100), (1, 1)), image(GAUGE_PLATE_COLOR, "Rounded", 34)],
        "children": [{"name": "Count", "components": [rect((0, 0), (1, 1))] + text(f"LAP 1/{laps}", 60)}]}
    sign = {"name": "FinalLap", "active": False, "components": [
        rect((0.5, LAMPS_Y), (0.5, LAMPS_Y), (0, 0), (700, 140)), image([1, 0.8, 0.15, 1], "Rounded", 48)],
        "children": [{"name": "Label", "components": [rect((0, 0), (1, 1))] + text("FINAL LAP", 90, DARK_TEXT)}]}
    return [count, sign]


def chequered_flag(name, x):
    """A small chequered flag on the result card, beside the title."""
    cols, rows, tile = 4, 3, 26
    checks = [{"name": f"Check{r}_{c}", "components": [
        rect((0, 0), (0, 0), ((c + 0.5) * tile, (r + 0.5) * tile), (tile, tile)), image(DARK_TEXT)]}
        for r in range(rows) for c in range(cols) if (r + c) % 2]
    return {"name": name, "components": [rect((0.5, 1), (0.5, 1), (x, -90), (cols * tile, rows * tile)),
                                          image([0.97, 0.97, 0.97, 1])], "children": checks}


def finish_banner():
    """The gantry's banner between the posts: a chequered flag, two rows of checks, so from
    afar it reads as the finish and not as a stray band across the sky."""
    width = 2 * ROAD_HALF + 4.6
    count = round(width / BANNER_TILE)
    tiles = []
    for row in range(2):
        for i in range(count):
            if (i + row) % 2:
                tiles.append(box(f"Check{row}_{i}", [round(-width / 2 + (i + 0.5) * BANNER_TILE, 3),
                                                     round((row - 0.5) * BANNER_TILE, 3), 0],
                                 [BANNER_TILE, BANNER_TILE, 0.5], [0.08, 0.08, 0.1, 1]))
    banner = box("Banner", [0, BANNER_HEIGHT, 0], [width, 2 * BANNER_TILE, 0.4], [0.97, 0.97, 0.97, 1])
    banner["children"] = tiles
    return banner


DARK_TEXT = (0.08, 0.08, 0.1, 1)  # on the medals, the button and the packs: 6:1 or better
# The medal for each place: a round plate with the place number in it, so the place reads
# by its number and not by colour alone. Dark numbers on each of them read at 6:1 or better.
MEDALS = [("Gold", [1.0, 0.78, 0.1, 1]), ("Silver", [0.78, 0.8, 0.84, 1]),
          ("Bronze", [0.8, 0.5, 0.25, 1]), ("Other", [0.62, 0.64, 0.67, 1])]


def money_counter():
    """The player's money, top right on an opaque plate: the packs of the prize fly here and
    it pulses at every change."""
    return {"name": "MoneyCounter", "components": [
        rect((1, 1), (1, 1), (-40, -40), (330, 100), (1, 1)), image(GAUGE_PLATE_COLOR, "Rounded", 34),
        {"type": "TweenScaleBlob", "_transformToBlob": "RaceUI/MoneyCounter", "_duration": 0.25,
         "_scaleFactor": 0.15},
        {"type": "MoneyPanel"}],
        # The count comes first: the counter writes into the first text among its children.
        "children": [
            {"name": "Count", "components": [rect((0, 0), (1, 1), (40, 0), (-120, 0))] +
             text("0", 56, align="Right")},
            {"name": "Coin", "components": [rect((0, 0.5), (0, 0.5), (52, 0), (68, 68)),
                                            image([1.0, 0.78, 0.1, 1], "Circle")],
             "children": [{"name": "Sign", "components": [rect((0, 0), (1, 1))] + text("$", 46, DARK_TEXT)}]}]}


def result_panel():
    """Slides up over the race at the player's finish: the medal with the place in it, the
    prize counting down as its money packs fly to the counter, and the way on."""
    medal_size = 300
    pictures = [{"name": name, "active": False, "components": [
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (medal_size, medal_size)), image(color, "Circle")]}
        for name, color in MEDALS]
    return {"name": "Result", "components": [
        rect((0, 0), (1, 1)), image([0, 0, 0, 0.5]),
        # Off below the screen until the finish: far enough for a tall phone too (its
        # canvas is some 2,400 high), where a shorter slide left the dimming peeking in.
        {"type": "TweenCard", "_onScreenPosition": [0, 0], "_offScreenPosition": [0, -5000],
         "_isStartingOnScreen": False, "_tweenSpeed": 0.4},
        {"type": "WinPanel", "_placeTracker": "Places", "_winMedal": "RaceUI/Result/Card/Medal",
         "_firstPlace": "RaceUI/Result/Card/Gold", "_secondPlace": "RaceUI/Result/Card/Silver",
         "_thirdPlace": "RaceUI/Result/Card/Bronze", "_otherPlace": "RaceUI/Result/Card/Other"},
        {"type": "WinMoneyUpdater", "_moneyManager": "Money", "_text": "RaceUI/Result/Card/Prize",
         "_placeTracker": "Places", "_to": "RaceUI/MoneyCounter/Coin", "_manager": "Money",
         "_packTemplate": "RaceUI/Result/Pack", "_saveLoadHandler": "SaveData"}],
        "children": [
            {"name": "Card", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 60), (820, 1060)),
                                            image([0.08, 0.09, 0.12, 0.97], "Rounded", 48)],
             "children": pictures + [
                 {"name": "Title", "components": [rect((0.5, 1), (0.5, 1), (0, -90), (500, 110))] +
                  text("FINISHED", 84)},
                 chequered_flag("FlagL", -320), chequered_flag("FlagR", 320),
                 {"name": "Medal", "components": [
                     rect((0.5, 1), (0.5, 1), (0, -330), (medal_size, medal_size)),
                     image(MEDALS[3][1], "Circle")],
                  "children": [{"name": "Place", "components": [rect((0, 0), (1, 1))] +
                                text("", 170, DARK_TEXT)}]},
                 {"name": "PrizeLabel", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, -60), (700, 60))] +
                  text("PRIZE", 44, (0.78, 0.8, 0.84, 1))},
                 {"name": "Prize", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, -150), (700, 130))] +
                  text("0", 120, (1.0, 0.8, 0.2, 1))},
                 # The race clock, green light to finish line.
                 {"name": "Time", "components": [rect((0.5, 0), (0.5, 0), (0, 262), (700, 80))] +
                  text("", 56, (0.78, 0.8, 0.84, 1))},
                 {"name": "Continue", "components": [
                     rect((0.5, 0), (0.5, 0), (0, 130), (560, 150)), image([1, 0.6, 0.1, 1], "Rounded", 75, True),
                     {"type": "Button", "onClick": [
                         {"target": "RaceUI/Result", "component": "WinMoneyUpdater", "method": "OnNextLevel"}]}],
                  "children": [{"name": "Label", "components": [rect((0, 0), (1, 1))] +
                                text("CONTINUE", 64, DARK_TEXT)}]}]},
            # The template of a money pack; its copies burst out around here, beside the prize
            # number, and fly to the counter's coin.
            {"name": "Pack", "active": False, "components": [
                rect((0.5, 0.5), (0.5, 0.5), (265, -90), (96, 64)), image([0.3, 0.78, 0.36, 1], "Rounded", 14),
                {"type": "MoneyPack", "_duration": 0.6},
                {"type": "TweenScaleBlob", "_transformToBlob": "RaceUI/Result/Pack", "_duration": 0.3,
                 "_scaleFactor": 0.35}],
             "children": [{"name": "Sign", "components": [rect((0, 0), (1, 1))] + text("$", 44, DARK_TEXT)}]}]}


# --- Feedback effects: the red flash of a hit. ------------------------------------------

HURT_ANIMATOR = "assets/animators/hurt-panel.json"


def hurt_panel():
    """The red flash over the race when the player's car is hit: a light tint of the whole
    view with deeper red along the edges, so the road stays readable through it. Hidden
    until its "Hurt" clip plays; nothing in it takes touches."""
    red = [0.9, 0.05, 0.05]
    edges = [("Top", (0, 1), (1, 1), (0, 0), (0, 160), (0.5, 1)),
             ("Bottom", (0, 0), (1, 0), (0, 0), (0, 160), (0.5, 0)),
             ("Left", (0, 0), (0, 1), (0, 0), (110, 0), (0, 0.5)),
             ("Right", (1, 0), (1, 1), (0, 0), (110, 0), (1, 0.5))]
    return {"name": "Hurt", "components": [
        rect((0, 0), (1, 1)), {"type": "Animator", "_controller": HURT_ANIMATOR}, {"type": "HurtPanel"}],
        "children": [{"name": "Red", "active": False, "components": [rect((0, 0), (1, 1)), image(red + [0.22])],
                      "children": [{"name": name, "components": [rect(a, b, p, size, pivot), image(red + [0.45])]}
                                   for name, a, b, p, size, pivot in edges]}]}


def hurt_animator():
    """Two quick pulses of the red flash, the length of the car's first two blinks."""
    return {"type": "AnimatorControllerAsset",
            "_layers": [{"name": "Base", "weight": 1, "defaultState": "Idle", "states": [
                {"name": "Idle", "loop": True, "length": 1,
                 "curves": [{"path": "Red", "property": "active", "keys": [[0, False]]}]},
                {"name": "Hurt", "loop": False, "length": 0.8,
                 "curves": [{"path": "Red", "property": "active",
                             "keys": [[0, True], [0.2, False], [0.4, True], [0.6, False]]}],
                 "transitions": [{"to": "Idle", "exitTime": 1}]}]}]}


def with_hurt_panel(race_ui, player_car):
    """The overlay goes over the race but under its gauges, place and counter, whose text
    would lose its contrast under the red; the car's hit flasher plays it."""
    children = race_ui["children"]
    at = next(i for i, c in enumerate(children) if c["name"] == "InGame")
    children.insert(at, hurt_panel())
    player_car["overrides"].append({"object": "Body/Flasher", "component": "HitFlasher",
                                    "fields": {"_hurtPanel": "RaceUI/Hurt"}})


def write_assets():
    """The tracks' shared clips, next to the scenes that use them (under ./content, as
    every generator writes)."""
    path = os.path.join("content", HURT_ANIMATOR)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(hurt_animator(), f, indent=1)
        f.write("\n")


STRIP = {False: "RacePositionProgressBar", True: "TutorialRacePositionProgressBar"}
FIRE_FILL = [0.95, 0.35, 0.25, 1]
FIRE_FILL_ON_HIT = [1.0, 0.1, 0.05, 1]  # the gauge lights up while the tutorial points at it


# The pit card comes up this far before the pit zone: tapped away after its second, the
# card leaves the player about three seconds to steer over before the lane opens.
PIT_CARD_LEAD = 80  # path units


def tutorial_controller(pit_zone_start):
    """The guided steps of the tutorial race: being hit, steering, the first pit stop."""
    return {"name": "Tutorial", "components": [{
        "type": "RaceTutorialController", "_carPlayer": "PlayerCar",
        "_fireResistanceIcon": "RaceUI/InGame/Fire/Plate", "_tireIcon": "RaceUI/InGame/Tires/Plate",
        "_pitstopEnterController": "PlayerCar/Body/PitSensor", "_pitStopTutorialPanel": "RaceUI/PitCard",
        "_pitStopToSwitchOn": "PitLaneMarkers", "_progressTracker": "RaceUI/InGame/Strip",
        "_fireResistFill": "RaceUI/InGame/Fire/Fill", "_fireResistColorOnHit": FIRE_FILL_ON_HIT,
        "_fireResistRegularColor": FIRE_FILL, "_placeTracker": "Places",
        "_steeringPrompt": "RaceUI/SteerPrompt", "_steeringHint": "RaceUI/SteerPrompt/Hint",
        "_steeringArrows": "RaceUI/SteerPrompt/Arrows", "_hitPrompt": "RaceUI/HitPrompt",
        "_track": "Track", "_pitCardFrom": round(pit_zone_start - PIT_CARD_LEAD, 1),
        "_pitCardTo": round(pit_zone_start, 1), "_pitCardHint": "RaceUI/PitCard/Card/Hint"}]}


def tutorial_cards():
    """The steering prompt (the game runs on) and the pausing pit-stop card (the game stands
    until it is tapped away). Both drawn over the race interface."""
    # Below the pit-lane hint and above the car, so it covers neither.
    prompt = {"name": "SteerPrompt", "active": False, "components": [
        rect((0.5, PROMPT_Y), (0.5, PROMPT_Y), (0, 0), (820, 220)), image([0.08, 0.09, 0.12, 0.85], "Rounded", 48)],
        "children": [
            {"name": "Arrows", "components": [rect((0, 0.45), (1, 1))] + text("<   >", 100)},
            {"name": "Hint", "components": [rect((0, 0), (1, 0.5))] + text("Drag left and right", 60)}]}
    # What a bump costs, while the tutorial points at the car's gauge after the first one.
    hit = {"name": "HitPrompt", "active": False, "components": [
        rect((0.5, PROMPT_Y), (0.5, PROMPT_Y), (0, 0), (820, 220)), image([0.08, 0.09, 0.12, 0.85], "Rounded", 48)],
        "children": [
            {"name": "Title", "components": [rect((0, 0.45), (1, 1))] + text("Bumps burn your car", 64)},
            {"name": "Hint", "components": [rect((0, 0), (1, 0.5))] +
             text("watch the CAR gauge", 52, (1.0, 0.8, 0.2, 1), bold=False)}]}
    card = {"name": "PitCard", "active": False, "components": [
        rect((0, 0), (1, 1)), image([0, 0, 0, 0.6], raycast=True),
        {"type": "PitstopTutorialPanel", "_inputDelayTime": 1}],
        "children": [
            {"name": "Card", "components": [rect((0.5, 0.55), (0.5, 0.55), (0, 0), (880, 560)),
                                            image([1, 0.8, 0.15, 1], "Rounded", 48)],
             "children": [
                 {"name": "Title", "components": [rect((0, 0.62), (1, 0.95))] +
                  text("Your car is worn", 76, DARK_TEXT)},
                 {"name": "Arrow", "components": [rect((0, 0.3), (0.3, 0.62))] + text("<", 150, DARK_TEXT)},
                 {"name": "Hint", "components": [rect((0.22, 0.3), (1, 0.62))] +
                  text("steer into the pit lane", 52, DARK_TEXT)},
                 {"name": "Tap", "components": [rect((0, 0.05), (1, 0.28))] +
                  text("tap to go on", 40, (0.2, 0.2, 0.22, 1), bold=False)}]}]}
    return [prompt, hit, card]


def pit_lane_markers(along):
    """Orange cones along the pit-lane mouth, switched on when the tutorial sends the player in."""
    cones = [shape(f"Cone{i}", "Cylinder", [round(v, 2) for v in along(-10 + i * 12, ROAD_HALF + 1.5)],
                   [0.8, 1.6, 0.8], [1, 0.5, 0.05, 1]) for i in range(8)]
    return {"name": "PitLaneMarkers", "active": False, "children": cones}


def race_objects(t, lap_length, pts, pit_zone_start):
    """The race: car bodies, loader, race flow, finish line, chase camera and interface."""
    laps = t["laps"]
    tutorial = t.get("tutorial", False)
    detectors = []
    for i, d in enumerate(range(48, int(lap_length) - 40, 90)):
        pos, heading = point_at(pts, d)
        detectors.append({"name": f"Detector{i}", "position": [round(v, 2) for v in pos],
                          "rotation": [0, round(heading, 2), 0], "components": [
                              {"type": "BoxCollider", "_isTrigger": True, "_size": [2 * ROAD_HALF + 2, 6, 1]},
                              {"type": "TutorialCarDetector" if tutorial else "CarDetector",
                               "_placeTracker": "Places"}]})
    lamps = []
    lamp_colors = [[0.95, 0.15, 0.12, 1], [1.0, 0.72, 0.1, 1], [0.2, 0.85, 0.3, 1]]
    for i, col in enumerate(lamp_colors):
        lamps.append({"name": f"Lamp{i}", "components": [
            rect((0.5, 0.5), (0.5, 0.5), ((i - 1) * 130, 0), (104, 104)), image([0.1, 0.1, 0.12, 1], "Circle")],
            "children": [{"name": "Lit", "components": [
                rect((0.5, 0.5), (0.5, 0.5), (0, 0), (88, 88)), image(col, "Circle")]}]})
    checker = []
    for row in range(2):
        for i in range(14):
            white = (i + row) % 2 == 0
            checker.append(box(f"Tile{row}_{i}", [-9.75 + i * 1.5, 0.015, row * 1.5 - 0.75], [1.5, 0.03, 1.5],
                               [0.97, 0.97, 0.97, 1] if white else [0.08, 0.08, 0.1, 1]))
    objects = ([tutorial_controller(pit_zone_start)] if tutorial else []) + [
        {"name": "CarBodies", "components": [{"type": "CarSkinManager",
            "_playerCarSkinDB": "assets/carskins/player-car-skins.json",
            "_carSkinDB": ["assets/carskins/rival-green.json", "assets/carskins/rival-purple.json",
                           "assets/carskins/rival-teal.json", "assets/carskins/rival-white.json"]}]},
        # The scene flow: the pit stop loads on top behind the black panel, the race's
        # interface slides away meanwhile, and the car returns once it has unloaded.
        {"name": "Loader", "components": [{"type": "SceneLoader", "_loadingScreen": "FadeUI/LoadingScreen",
            "_blackPanel": "FadeUI/BlackPanel", "_mainCamera": "ChaseCamera/Lens",
            "_inGame": "RaceUI/InGame", "_exitButton": "RaceUI/PitHint", "_moneyUpdater": "RaceUI/Result",
            "_dragArea": "RaceUI/DragArea",
            "_onPitstopUnloaded": [{"target": "PlayerCar", "component": "CarPlayer",
                                    "method": "ReturnFromPitStop"}]}]},
        # The player's money: the pit stop's bonus lands here.
        {"name": "Money", "components": [{"type": "MoneyManager"}]},
        {"name": "Race", "components": [
            {"type": "RaceStarter", "_cameraFollow": "ChaseCamera"},
            {"type": "TrafficLights", "_timeBetweenSwitch": 1.0,
             "_trafficLights": [f"RaceUI/Lamps/Lamp{i}/Lit" for i in range(3)],
             "OnLightsOn": [{"target": "Race", "component": "RaceStarter", "method": "StartRace"},
                            {"target": "Race", "component": "MovePanelController", "method": "OnGameStarted"},
                            {"target": "RaceUI/Lamps", "component": "TweenCard", "method": "CardOut"},
                            {"target": "Race", "component": "LapCounter", "method": "StartClock"}]},
            {"type": "MovePanelController", "_movePanel": "RaceUI/MovePanel"},
            {"type": "TutorialSpawner" if tutorial else "Spawner", "_carPlayer": "PlayerCar",
             "_carAITemplate": "@templates/tutorial-car.json" if tutorial else "@templates/ai-car.json",
             # The tutorial grid: the player alone, a free row, then the field in fixed slots.
             "_rowCount": 3, "_placeCount": 6 if tutorial else 4, "_enemyCarCount": t["ai_cars"],
             "_rowDistance": 6, "_placeDistance": 12,
             "OnCarSpawned": [
                 {"target": "Places", "component": "PlaceTracker", "method": "InitializePlaceTracker"},
                 {"target": "RaceUI/InGame/Strip", "component": STRIP[tutorial], "method": "GenerateIcons"},
                 {"target": "Race", "component": "TrafficLights", "method": "SwitchOnLights"}] +
             # The guided steps collect the tutorial cars, so they are built once these exist.
             ([{"target": "Tutorial", "component": "RaceTutorialController",
                "method": "GenerateTutorials"}] if tutorial else [])},
            {"type": "RaceManager"},
            # The tutorial's one lap ends at its own finish line: it shows the race time only.
            {"type": "LapCounter", "_player": "PlayerCar", "_path": "Track",
             "_lineDistance": LINE_DISTANCE, "_timeText": "RaceUI/Result/Card/Time",
             **({} if tutorial else {"_finishLine": "FinishLine", "_lapText": "RaceUI/InGame/Lap/Count",
                                     "_finalLapSign": "RaceUI/InGame/FinalLap"})}]},
        {"name": "Places", "components": [
            {"type": "PlaceTracker"},
            {"type": "TutorialPlayerProgressTracker" if tutorial else "PlayerProgressTracker",
             "_player": "PlayerCar", "_path": "Track",
             "_finishLine": "FinishLine", "_raceProgressBar": "RaceUI/InGame/Strip"}]},
        {"name": "CarDetectors", "children": detectors},
        {"name": "FinishLine", "layer": "FinishLine", "position": [0, 0, LINE_DISTANCE], "components": [
            {"type": "BoxCollider", "_isTrigger": True, "_size": [2 * ROAD_HALF + 4, 6, 1]},
            # The result panel comes up: the medal first (it refreshes the place), then the
            # prize for that same place.
            {"type": "TutorialFinishLine" if tutorial else "FinishLine", "_lapCount": laps,
             "_pathLength": round(laps * lap_length - 1, 1),
             "_onRaceFinished": [
                 {"target": "RaceUI/InGame", "component": "TweenCard", "method": "CardOut"},
                 {"target": "RaceUI/Result", "component": "TweenCard", "method": "CardIn"},
                 {"target": "RaceUI/Result", "component": "WinPanel", "method": "OnRaceFinished"},
                 {"target": "RaceUI/Result", "component": "WinMoneyUpdater", "method": "OnRaceFinished"}]}],
         "children": checker + [
             box("PostL", [-ROAD_HALF - 2, BANNER_HEIGHT / 2, 0], [0.6, BANNER_HEIGHT, 0.6], [0.9, 0.9, 0.92, 1]),
             box("PostR", [ROAD_HALF + 2, BANNER_HEIGHT / 2, 0], [0.6, BANNER_HEIGHT, 0.6], [0.9, 0.9, 0.92, 1]),
             finish_banner()]},
        {"name": "ChaseCamera", "position": [0, 6.5, -0.45], "components": [
            {"type": "FollowLerp", "_target": "PlayerCar/CamTarget", "_carRoot": "PlayerCar",
             "_sideTarget": "PlayerCar/Body", "_sideFollow": CAM_SIDE_FOLLOW, "_lerpValue": 5}],
         # The lens sits behind and above the followed point, which shares the body's
         # sideways offset: the narrow portrait view keeps the car, the road ahead and
         # the nearer edge in sight at either bound.
         "children": [{"name": "Lens", "position": CAM_LENS, "rotation": [CAM_PITCH, 0, 0], "components": [
             {"type": "Camera", "_fieldOfView": CAM_FOV, "_nearClipPlane": 0.5, "_farClipPlane": 700},
             {"type": "AudioListener"}]}]},
        {"name": "Impacts", "components": [{"type": "ImpactEffects", "_player": "PlayerCar",
            "_sparks": "PlayerCar/Body/Sparks", "_smoke": "PlayerCar/Body/Smoke", "_camera": "ChaseCamera/Lens"}]},
        {"template": "templates/player-car.json", "name": "PlayerCar", "overrides": [
            {"component": "CarPlayer", "fields": {"_sceneLoader": "Loader", "_camFollower": "ChaseCamera"}}]},
        {"name": "RaceUI", "components": [{"type": "Canvas"}, {"type": "EventSystem"},
                                          {"type": "EventSystemSingleton"}],
         "children": [
             {"name": "DragArea", "components": [
                 rect((0, 0), (1, 0.6)), {"type": "AxisDragControl", "_axisName": "Horizontal",
                                          "_fullDeflection": 0.25}]},
             {"name": "InGame", "components": [
                 rect((0, 0), (1, 1)),
                 {"type": "TweenCard", "_onScreenPosition": [0, 0], "_offScreenPosition": [0, 1400],
                  "_isStartingOnScreen": True, "_tweenSpeed": 0.5}],
              "children": [
             {"name": "Place", "components": [rect((0, 1), (0, 1), (40, -40), (190, 170), (0, 1))] +
              text("", 150, align="Right") +
              [{"type": "PlaceTextUpdater", "_lettersTextBox": "RaceUI/InGame/Place/Letters"}],
              "children": [{"name": "Letters", "components": [
                  rect((1, 1), (1, 1), (8, -30), (110, 80), (0, 1))] + text("", 60, align="Left")}]},
             # In the tutorial the race progress comes up only after the pit stop, with a pulse.
             {"name": "Strip", **({"active": False} if tutorial else {}), "components": [
                 rect((0.5, 1), (0.5, 1), (0, -250), (860, 70)), image([0.05, 0.05, 0.07, 0.45], "Rounded", 35),
                 {"type": STRIP[tutorial], "_enemyIconTemplate": "RaceUI/InGame/Strip/EnemyIcon",
                  "_playerIcon": "RaceUI/InGame/Strip/PlayerIcon", "_carPlayer": "PlayerCar",
                  "_minX": -365, "_maxX": 271, "_pathLength": round(laps * lap_length, 1)},
                 {"type": "LevelProgressBarUpdater", "_progressTracker": "Places", "_fillBar": "RaceUI/InGame/Strip/Progress"}] +
                 ([{"type": "TweenScaleBlob", "_transformToBlob": "RaceUI/InGame/Strip", "_duration": 0.6,
                    "_scaleFactor": 0.2}] if tutorial else []),
              "children": [
                  {"name": "Progress", "components": [rect((0, 0), (1, 0), (0, 4), (-40, 8), (0.5, 0)),
                                                     dict(image([1, 0.62, 0.1, 1]), _fillMethod="Horizontal", _fillAmount=0)]},
                  {"name": "EnemyIcon", "active": False, "components": [
                      rect((0.5, 0.5), (0.5, 0.5), (-365, 0), (40, 40)), image([0.85, 0.86, 0.9, 1], "Circle")]},
                  {"name": "PlayerIcon", "components": [
                      rect((0.5, 0.5), (0.5, 0.5), (-365, 0), (54, 54)), image([1, 0.5, 0.1, 1], "Circle")]}]},
             gauge("Tires", "TireIntegrityProgressBar", -320, "TIRES", [0.3, 0.75, 1, 1], tutorial),
             gauge("Fire", "FireExtinguisherProgressBar", -380, "CAR", FIRE_FILL, tutorial),
             gauge("Fuel", "GasAmountProgressBar", -440, "FUEL", [1, 0.72, 0.15, 1])] +
             ([] if tutorial else lap_signs(laps))},
             {"name": "Lamps", "components": [
                 rect((0.5, LAMPS_Y), (0.5, LAMPS_Y), (0, 0), (420, 150)), image([0.05, 0.05, 0.07, 0.55], "Rounded", 40),
                 # Slides off to the right once the race is under way, clear of the gauges: far
                 # enough to leave a landscape screen too (its canvas is some 3,400 wide).
                 {"type": "TweenCard", "_onScreenPosition": [0, 0], "_offScreenPosition": [5000, 0],
                  "_isStartingOnScreen": True, "_tweenSpeed": 0.8}],
              "children": lamps},
             {"name": "MovePanel", "active": False, "components": [
                 rect((0, 0), (1, 1)), image([0, 0, 0, 0.45]), {"type": "MovePanel"}],
              "children": [
                  {"name": "Card", "components": [
                      rect((0.5, MOVE_CARD_Y), (0.5, MOVE_CARD_Y), (0, 0), (860, 300)),
                      image([0.08, 0.09, 0.12, 0.9], "Rounded", 48)],
                   "children": [
                       {"name": "Arrows", "components": [rect((0, 0.5), (1, 1))] + text("<   >", 110)},
                       {"name": "Hint", "components": [rect((0, 0), (1, 0.5))] + text("Drag to steer", 64)}]}]},
             # The pit-lane hint: slides in from the left while the car is in the pit zone
             # and needs repair. Dark text on the yellow card, and an arrow to the lane.
             {"name": "PitHint", "components": [
                 rect((0, PIT_HINT_Y), (0, PIT_HINT_Y), (30, 0), (560, 210), (0, 0.5)), image([1, 0.8, 0.15, 1], "Rounded", 40),
                 {"type": "TweenCard", "_onScreenPosition": [30, 0], "_offScreenPosition": [-700, 0],
                  "_isStartingOnScreen": False, "_tweenSpeed": 0.35},
                 {"type": "PitstopExitButton", "_pitstopController": "PlayerCar/Body/PitSensor"}],
              "children": [
                  {"name": "Arrow", "components": [rect((0, 0), (0, 1), (20, 0), (130, 0), (0, 0.5))] +
                   text("<", 150, color=(0.08, 0.08, 0.1, 1))},
                  {"name": "Title", "components": [rect((0, 0.5), (1, 1), (70, 0), (-140, 0))] +
                   text("PIT STOP", 70, color=(0.08, 0.08, 0.1, 1))},
                  {"name": "Hint", "components": [rect((0, 0), (1, 0.5), (70, 0), (-140, 0))] +
                   text("steer into the lane", 40, color=(0.08, 0.08, 0.1, 1))}]},
             # Drawn after the result panel, so the packs fly up to a counter in front.
             result_panel(),
             money_counter()] + (tutorial_cards() if tutorial else [])},
        # Fades between scenes draw over every interface, the pit stop's included.
        {"name": "FadeUI", "components": [{"type": "Canvas", "_sortingOrder": 20}],
         "children": [
             {"name": "BlackPanel", "active": False, "components": [
                 rect((0, 0), (1, 1)), image([0, 0, 0, 0]),
                 {"type": "TweenImageFade", "_fadeDuration": 0.8}, {"type": "BlackPanel"}]},
             {"name": "LoadingScreen", "active": False, "components": [
                 rect((0, 0), (1, 1)), image([0.06, 0.07, 0.09, 0]),
                 {"type": "TweenImageFade", "_fadeDuration": 0.4}],
              "children": [{"name": "Label", "components": [rect((0, 0.45), (1, 0.55))] + text("LOADING", 80)}]}]},
    ]
    by_name = {o["name"]: o for o in objects}
    with_hurt_panel(by_name["RaceUI"], by_name["PlayerCar"])
    return objects


TUTORIAL_CAR_SPEED = 20  # units per second: slower than the player's 27, so the player reaches them


def write_tutorial_car():
    """The tutorial car: the computer car's template with the tutorial car's brain, its own
    speed and no finish run. It never pits, so it has no pit-box layer, and its probes see
    only cars on the road (the tutorial field has no computer car standing in a box)."""
    with open("content/templates/ai-car.json") as f:
        car = json.load(f)
    car["name"] = "TutorialCar"
    for c in car["components"]:
        if c["type"] == "CarAI":
            c["type"] = "TutorialCarAI"
            c["_entityData"] = "assets/entity/tutorial-car.json"
            c.pop("_pitBoxLayer", None)
            c["_carLayer"] = "Car"
    body = next(ch for ch in car["children"] if ch["name"] == "Body")
    body["components"] = [c for c in body["components"] if c["type"] != "FinishLineDetector"]
    with open("content/templates/tutorial-car.json", "w") as f:
        json.dump(car, f, indent=1)
        f.write("\n")
    with open("content/assets/entity/tutorial-car.json", "w") as f:
        f.write(json.dumps({"type": "EntityData", "_speed": TUTORIAL_CAR_SPEED}) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] not in TRACKS:
        sys.exit("usage: trackgen.py " + "|".join(TRACKS))
    write_assets()
    json.dump(build(sys.argv[1]), sys.stdout, indent=1)
    sys.stdout.write("\n")
