#!/usr/bin/env python3
"""Builds the garage scene (content/scenes/garage.json), the garage car's drive clips
(content/assets/animators/garage-car.json) and the upgrade buttons' colours
(content/assets/ui/upgrade-colors.json). Run from the repository root:
    tools/garagegen.py
A workshop seen from the front right: the car drives in slowly along a runway onto a
turntable, the car-quality card stands at the top, the skill card slides up from the
bottom with four rows (name, a four-step bar, the garage bars, the upgrade button), and
the continue button waits under it. The output is plain content, safe to hand-edit."""
import json
import math
import os

from scenekit import box, image, rect

CAR_SCALE = 0.7  # the garage car dresses in a copy of the body at this scale
CANVAS_W = 1080
CARD_BG = [0.09, 0.1, 0.15, 1]       # the skill card, opaque: the bars' covers match it
QUALITY_BG = [0.09, 0.1, 0.15, 0.94]
WHITE = [1, 1, 1, 1]
MUTED = [0.78, 0.8, 0.86, 1]
GOLD = [1, 0.8, 0.15, 1]

FLOOR = [0.42, 0.44, 0.48, 1]
WALL = [0.78, 0.76, 0.72, 1]
TRIM = [0.28, 0.3, 0.36, 1]
STRIPE = [0.98, 0.8, 0.12, 1]
DARK = [0.1, 0.1, 0.12, 1]
TIRE = [0.12, 0.12, 0.14, 1]

# The button's two looks. The enabled one: white on green; the disabled one: light grey
# on slate grey with a padlock, so it is told by shape as well as colour.
ENABLED_BG = [0.07, 0.45, 0.2, 1]
DISABLED_BG = [0.3, 0.31, 0.35, 1]
COLORS = {
    "EnabledTextColor": [1, 1, 1, 1],
    "DisabledTextColor": [0.86, 0.87, 0.9, 1],
    "EnabledTextShadowColor": [0, 0, 0, 0.6],
    "DisabledTextShadowColor": [0, 0, 0, 0.35],
    "EnabledCountTextColor": [1, 0.93, 0.55, 1],
    "DisabledCountTextColor": [0.9, 0.9, 0.92, 1],
    "EnabledCountShadowColor": [0, 0, 0, 0.6],
    "DisabledCountShadowColor": [0, 0, 0, 0.35],
}

SKILLS = [  # (row name, caption, kind, garage bar type)
    ("FireResistance", "FIRE RESISTANCE", "CarDurability", "GaragePanelSkillProgressBar"),
    ("Tires", "TIRES", "TireDurability", "GaragePanelSkillProgressBar"),
    ("Fuel", "FUEL TANK", "GasTankCapacity", "GaragePanelSkillProgressBar"),
    ("PitstopSpeed", "PIT-STOP SPEED", "PitstopSpeed", "PitstopSpeedGarageSkillProgressBar"),
]

ROW_H = 180
BUTTON_W, BUTTON_H = 330, 150     # canvas units; rows 180 apart leave 30 between buttons
BAR_X, BAR_W, BAR_H = 50, 580, 30  # the bars' left edge in the row, width, height
CARD_H = 70 + ROW_H * len(SKILLS) + 20


# --- contrast (WCAG relative luminance) -------------------------------------------------

def _lin(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    r, g, b = (_lin(v) for v in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(fg, bg):
    a, b = sorted((luminance(fg), luminance(bg)), reverse=True)
    return (a + 0.05) / (b + 0.05)


def check_sizes():
    """Buttons a thumb can hit: at least 130 units each way, 20 apart."""
    if min(BUTTON_W, BUTTON_H) < 130 or ROW_H - BUTTON_H < 20:
        raise SystemExit("garagegen: upgrade buttons below 130 units or closer than 20")


def check_contrast():
    pairs = [("caption enabled", COLORS["EnabledTextColor"], ENABLED_BG),
             ("caption disabled", COLORS["DisabledTextColor"], DISABLED_BG),
             ("price enabled", COLORS["EnabledCountTextColor"], ENABLED_BG),
             ("price disabled", COLORS["DisabledCountTextColor"], DISABLED_BG),
             ("skill names", WHITE, CARD_BG), ("quality labels", MUTED, QUALITY_BG),
             ("continue", WHITE, ENABLED_BG), ("card title", GOLD, CARD_BG)]
    for name, fg, bg in pairs:
        ratio = contrast(fg, bg)
        if ratio < 4.5:
            raise SystemExit(f"garagegen: {name} contrast {ratio:.2f} is below 4.5:1")


# --- scene helpers (the same look as the pit stop's) ------------------------------------

def shape(name, kind, pos, size, color, rot=(0, 0, 0), segments=16):
    return {"name": name, "position": pos, "rotation": list(rot),
            "components": [{"type": "MeshRenderer", "_shape": kind, "_size": size, "_color": color,
                            "_segments": segments}]}


def text(content, size, color=WHITE, align="Center", shadow=True):
    out = [{"type": "Text", "_text": content, "_fontSize": size, "_color": list(color), "_bold": True,
            "_alignment": align, "_verticalAlignment": "Middle", "_raycastTarget": False}]
    if shadow:
        out.append({"type": "Shadow", "_effectColor": [0, 0, 0, 0.6], "_effectDistance": [2, -2]})
    return out


def ui(name, components, children=(), active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def bind(target, component, method):
    return {"target": target, "component": component, "method": method}


def coin(name, pos, size):
    return ui(name, [rect((0.5, 0.5), (0.5, 0.5), pos, (size, size)), image(GOLD, "Circle")],
              [ui("Mark", [rect((0, 0), (1, 1))] + text("$", int(size * 0.7), [0.45, 0.3, 0, 1], shadow=False))])


# --- the room ---------------------------------------------------------------------------

def room():
    objs = [box("Floor", [0, -0.05, 0], [30, 0.1, 50], FLOOR),
            box("WallLeft", [-9, 3, 0], [0.4, 6, 50], WALL),
            box("WallBack", [-5.5, 3, -18], [7, 6, 0.4], WALL),
            box("WallBackR", [5.5, 3, -18], [7, 6, 0.4], WALL),
            box("Lintel", [0, 5.2, -18], [4, 1.6, 0.4], WALL),
            box("Skirting", [-8.75, 0.3, 0], [0.1, 0.6, 50], TRIM),
            # The runway the car drives along, level with the turntable.
            box("Runway", [0, 0.05, 3], [3, 0.1, 42], [0.3, 0.31, 0.34, 1])]
    for i in range(8):
        z = -16 + i * 5
        if abs(z) < 4.6:
            continue  # the turntable's ring takes over there
        objs.append(box(f"Edge{i}", [-1.6, 0.06, z], [0.15, 0.12, 2.5], STRIPE if i % 2 else DARK))
        objs.append(box(f"EdgeR{i}", [1.6, 0.06, z], [0.15, 0.12, 2.5], DARK if i % 2 else STRIPE))
    # The turntable the car stops on.
    objs += [shape("Turntable", "Cylinder", [0, 0.06, 0], [6, 0.12, 6], [0.2, 0.22, 0.27, 1], segments=32),
             shape("TurntableRing", "Cylinder", [0, 0.05, 0], [6.6, 0.1, 6.6], STRIPE, segments=32)]
    # A tyre stack, a tool chest and a shelf along the left wall, lamps overhead.
    for i in range(4):
        objs.append(shape(f"Tyre{i}", "Cylinder", [-7.6, 0.2 + i * 0.42, -4], [1.3, 0.4, 1.3], TIRE))
    objs += [box("Chest", [-7.8, 0.7, 3], [1.2, 1.4, 2.4], [0.8, 0.12, 0.1, 1]),
             box("ChestTop", [-7.8, 1.45, 3], [1.25, 0.1, 2.45], DARK),
             box("Shelf", [-8.4, 2.4, -10], [0.8, 0.1, 4], TRIM),
             box("Can0", [-8.4, 2.7, -11], [0.5, 0.5, 0.5], [0.2, 0.4, 0.85, 1]),
             box("Can1", [-8.4, 2.7, -9.4], [0.5, 0.5, 0.5], [0.95, 0.55, 0.1, 1]),
             box("Poster", [-8.78, 3.4, 8], [0.05, 1.8, 2.6], [0.95, 0.3, 0.2, 1])]
    for i, z in enumerate((-8, 0, 8)):
        objs.append(box(f"Lamp{i}", [0, 5.6, z], [4, 0.12, 0.5], [1, 0.98, 0.85, 1]))
    return {"name": "Room", "children": objs}


def car():
    """The car on the turntable: the animator moves it along z (in from behind, out through
    the front); the first child takes the copy of the body, scaled back up as in the pit."""
    return {"name": "CarRig", "position": [0, 0.12, 0], "children": [{
        "name": "Car", "position": [0, 0, -16], "components": [
            {"type": "Animator", "_controller": "assets/animators/garage-car.json"},
            {"type": "CarPitstopAnimatorController"},
            {"type": "CarGarageSkinChangeController", "_defaultMesh": "CarRig/Car/Holder/Default",
             "_carSkinManager": "CarBodies"}],
        "children": [{"name": "Holder", "scale": [1 / CAR_SCALE] * 3, "children": [
            {"template": "templates/cars/coupe.json", "name": "Default", "scale": [CAR_SCALE] * 3}]}]}]}


def camera():
    # From the front right, aimed a little under the turntable so the car stands in the
    # band between the quality card and the skill card.
    pos = [9.6, 6.6, 13.4]
    target = [0, 0.6, 0]
    d = [t - p for t, p in zip(target, pos)]
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2]))) + 9
    return {"name": "GarageCamera", "position": pos, "rotation": [round(pitch, 2), round(yaw, 2), 0],
            "components": [{"type": "Camera", "_fieldOfView": 45, "_nearClipPlane": 0.3, "_farClipPlane": 120,
                            "_clearFlags": "Colour", "_backgroundColor": [0.16, 0.17, 0.2, 1]},
                           {"type": "AudioListener"}]}


# --- the interface ----------------------------------------------------------------------

def lock(name):
    """A padlock: shackle ring over a body, drawn in the disabled caption's grey."""
    grey = COLORS["DisabledTextColor"]
    return ui(name, [rect((0, 1), (0, 1), (34, -34), (44, 52))], [
        ui("Shackle", [rect((0.5, 1), (0.5, 1), (0, -2), (30, 30), (0.5, 1)), image(grey, "Circle")], [
            ui("Hole", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (16, 16)), image(DISABLED_BG, "Circle")])]),
        ui("Body", [rect((0, 0), (1, 0), (0, 0), (0, 30), (0.5, 0)), image(grey, "Rounded", 5)])])


def upgrade_button(row_path):
    path = f"{row_path}/Button"
    return ui("Button", [
        rect((1, 1), (1, 1), (-40, -15), (BUTTON_W, BUTTON_H), (1, 1)),
        # The hit area covers the whole button (transparent); the looks are children.
        image([1, 1, 1, 0], raycast=True),
        {"type": "Button", "onClick": [bind(row_path, "SkillUpdater", "TryPurchase"),
                                       bind(path, "UpgradeButton", "Blob")]},
        {"type": "TweenScaleBlob", "_transformToBlob": path, "_duration": 0.35, "_scaleFactor": 0.12},
        {"type": "UpgradeButton", "_blob": path, "_timeBetween": 0.5,
         "_enabledButton": f"{path}/Enabled", "_disabledButton": f"{path}/Disabled",
         "_text": f"{path}/Caption", "_count": f"{path}/Price", "_moneyImage": f"{path}/Coin",
         "_uiColors": "assets/ui/upgrade-colors.json",
         "_maxLevelReached": [bind("Garage", "UpdatesController", "OnMaxLevelReached")]}], [
        ui("Enabled", [rect((0, 0), (1, 1)), image(ENABLED_BG, "Rounded", 28)]),
        ui("Disabled", [rect((0, 0), (1, 1)), image(DISABLED_BG, "Rounded", 28)], [lock("Lock")],
           active=False),
        ui("Caption", [rect((0, 0.5), (1, 1), (22, -4), (-44, 0))] + text("UPGRADE", 40)),
        coin("Coin", (-70, -34), 52),
        ui("Price", [rect((0.5, 0.5), (0.5, 0.5), (30, -34), (160, 70))] +
           text("0", 50, COLORS["EnabledCountTextColor"]) + [{"type": "CostDisplay"}])])


def steps_bar(row_path):
    """The four-step bar: a quarter per level, split by three gaps in the card's colour."""
    fill = dict(image([1, 0.55, 0.12, 1]), _fillMethod="Horizontal", _fillAmount=0.25)
    gaps = [ui(f"Gap{i}", [rect((i / 4, 0), (i / 4, 1), (0, 0), (8, 0)), image(CARD_BG)]) for i in (1, 2, 3)]
    return ui("Steps", [rect((0, 1), (0, 1), (BAR_X, -88), (BAR_W, BAR_H), (0, 0.5)), image([0.22, 0.24, 0.3, 1]),
                        {"type": "SkillProgressBar", "_fillBar": f"{row_path}/Steps/Fill"}],
              [ui("Fill", [rect((0, 0), (1, 1)), fill])] + gaps)


def garage_bar(row_path, kind):
    """The bar across every car body: yellow (the last gain) under blue (now), each
    reaching from the track's left end to its value (the bar component sets the width)."""
    path = f"{row_path}/Garage"
    slider = lambda name, color: ui(name, [rect((0, 0), (0, 1), (0, 0), (0, 0), (1, 0.5)), image(color)])
    return ui("Garage", [rect((0, 1), (0, 1), (BAR_X, -140), (BAR_W, BAR_H), (0, 0.5)), image([0.22, 0.24, 0.3, 1]),
                         {"type": kind, "_blueBar": f"{path}/Blue",
                          "_yellowBar": f"{path}/Yellow", "_minRectTransX": 0, "_maxRectTransX": BAR_W}],
              [slider("Yellow", [1, 0.82, 0.1, 1]), slider("Blue", [0.2, 0.55, 1, 1])])


def skill_row(i, name, caption, kind, bar_kind):
    path = f"GarageUI/SkillCard/{name}"
    return ui(name, [
        rect((0, 1), (1, 1), (0, -70 - i * ROW_H), (0, ROW_H), (0.5, 1)),
        {"type": "SkillUpdater", "_upgradeType": kind,
         "_onCostUpdated": [bind(f"{path}/Button", "UpgradeButton", "OnCostUpdated"),
                            bind(f"{path}/Button/Price", "CostDisplay", "UpdateCost")],
         "_onSkillLevelUpdated": [bind(f"{path}/Steps", "SkillProgressBar", "OnSkillUpdated"),
                                  bind(f"{path}/Garage", bar_kind, "OnSkillLevelUpdated"),
                                  bind("GarageUI/QualityCard", "CarQualityPanel", "UpdateCarQualityPanel")]}], [
        ui("Name", [rect((0, 1), (0, 1), (BAR_X, -38), (BAR_W, 56), (0, 0.5))] + text(caption, 44, align="Left")),
        steps_bar(path), garage_bar(path, bar_kind), upgrade_button(path)])


def hand():
    """The hand pointer of the first visit, on the first upgrade button (it moves with the
    card); never a hit target, so the button under it still takes the press."""
    skin = [1, 0.85, 0.7, 1]
    return ui("Hand", [rect((1, 1), (1, 1), (-385, -112), (84, 116), (0.5, 1)),
                       {"type": "GarageHandTutorial", "_continueButton": "GarageUI/Continue"}], [
        ui("Finger", [rect((0.5, 1), (0.5, 1), (-10, 0), (26, 62), (0.5, 1)), image(skin, "Rounded", 12)]),
        ui("Palm", [rect((0.5, 0), (0.5, 0), (0, 18), (70, 64), (0.5, 0)), image(skin, "Rounded", 24)]),
        ui("Cuff", [rect((0.5, 0), (0.5, 0), (0, 0), (74, 24), (0.5, 0)), image([0.2, 0.45, 0.95, 1], "Rounded", 8)])])


def skill_card():
    rows = [skill_row(i, *s) for i, s in enumerate(SKILLS)]
    paths = [f"GarageUI/SkillCard/{s[0]}" for s in SKILLS]
    return ui("SkillCard", [
        rect((0.5, 0), (0.5, 0), (0, -CARD_H - 40), (CANVAS_W, CARD_H), (0.5, 0)),
        image(CARD_BG, "Rounded", 36),
        {"type": "TweenCard", "_onScreenPosition": [0, 195], "_offScreenPosition": [0, -CARD_H - 40],
         "_tweenSpeed": 0.5},
        {"type": "GaragePanel", "_garageTweenCard": "GarageUI/SkillCard",
         "_upgradeButtons": [f"{p}/Button" for p in paths], "_skillUpdaters": paths}], [
        ui("Title", [rect((0, 1), (1, 1), (0, -40), (0, 60))] + text("UPGRADES", 46, GOLD))] + rows + [hand()])


def quality_card():
    path = "GarageUI/QualityCard"
    cells = []
    # The names at 32 (near 11 pixels on a 360-wide phone), clear of the values beside them.
    for i, (name, label) in enumerate((("Fire", "FIRE RESISTANCE"), ("Fuel", "FUEL"), ("Tires", "TIRES"),
                                       ("PitStop", "PIT-STOP SPEED"))):
        col, row = i % 2, i // 2
        cells.append(ui(name, [rect((col * 0.5, 1), (col * 0.5 + 0.5, 1), (0, -115 - row * 80), (-40, 76), (0.5, 1))], [
            ui("Label", [rect((0, 0), (0.76, 1), (14, 0), (-8, 0))] + text(label, 32, MUTED, "Left")),
            ui("Value", [rect((0.76, 0), (1, 1), (-10, 0), (-20, 0))] + text("", 44, WHITE, "Right"))]))
    return ui("QualityCard", [
        rect((0.5, 1), (0.5, 1), (0, -135), (1020, 290), (0.5, 1)), image(QUALITY_BG, "Rounded", 32),
        {"type": "CarQualityPanel", "_fireResistanceValue": f"{path}/Fire/Value", "_fuelValue": f"{path}/Fuel/Value",
         "_tiresValue": f"{path}/Tires/Value", "_pitStopSpeedValue": f"{path}/PitStop/Value",
         "_carName": f"{path}/CarName", "_carIndex": f"{path}/CarIndex/Number", "_skinManager": "CarBodies"}], [
        ui("CarIndex", [rect((0, 1), (0, 1), (30, -20), (110, 84), (0, 1)), image(GOLD, "Rounded", 20)], [
            ui("Number", [rect((0, 0), (1, 1))] + text("1", 56, [0.12, 0.1, 0.02, 1], shadow=False))]),
        ui("CarName", [rect((0, 1), (1, 1), (90, -62), (-240, 84))] + text("", 56, WHITE, "Left"))] + cells)


def money_counter():
    return ui("Money", [rect((1, 1), (1, 1), (-30, -30), (300, 90), (1, 1)), image([0.05, 0.05, 0.08, 0.85], "Rounded", 45)], [
        coin("Coin", (-105, 0), 64),
        ui("Count", [rect((0, 0), (1, 1), (40, 0), (-100, 0))] + text("0", 50, WHITE, "Right") +
           [{"type": "MoneyCounterText"}])])


def continue_button():
    return ui("Continue", [
        rect((0.5, 0), (0.5, 0), (0, 40), (560, 140), (0.5, 0)), image(ENABLED_BG, "Rounded", 40, raycast=True),
        {"type": "Button", "onClick": [bind("Loader", "GarageSceneLoader", "LoadNextRaceScene")]}], [
        ui("Label", [rect((0, 0), (1, 1))] + text("CONTINUE  >", 58))])


def interface():
    return {"name": "GarageUI", "components": [{"type": "Canvas", "_sortingOrder": 5}, {"type": "EventSystem"}],
            "children": [quality_card(), money_counter(), skill_card(), continue_button()]}


def fades():
    return {"name": "FadeUI", "components": [{"type": "Canvas", "_sortingOrder": 20}], "children": [
        {"name": "LoadingScreen", "active": False, "components": [
            rect((0, 0), (1, 1)), image([0.06, 0.07, 0.09, 0]), {"type": "TweenImageFade", "_fadeDuration": 0.4}],
         "children": [ui("Label", [rect((0, 0.45), (1, 0.55))] + text("LOADING", 80))]}]}


def scene():
    return {"name": "garage", "objects": [
        {"name": "SaveData", "components": [{"type": "SaveLoadHandler"}]},
        {"name": "Sun", "rotation": [55, -40, 0], "components": [
            {"type": "Light", "_color": [1, 0.97, 0.9, 1], "_intensity": 0.7}]},
        {"name": "CarBodies", "components": [{"type": "CarSkinManager",
                                              "_playerCarSkinDB": "assets/carskins/player-car-skins.json"}]},
        {"name": "MoneyBank", "components": [{"type": "MoneyManager"}]},
        {"name": "Loader", "components": [{"type": "GarageSceneLoader", "_loadingScreen": "FadeUI/LoadingScreen"}]},
        {"name": "Garage", "components": [{"type": "UpdatesController",
                                           "_carSkinChangeController": "CarRig/Car",
                                           "_carPitstopAnimator": "CarRig/Car", "_garagePanel": "GarageUI/SkillCard",
                                           "_carSkinManager": "CarBodies", "_carQualityPanel": "GarageUI/QualityCard"}]},
        room(), car(), camera(), interface(), fades()]}


def drive(name, z_from, z_to, seconds, event, then):
    return {"name": name, "loop": False, "length": seconds,
            "curves": [{"path": "", "property": "position", "keys": [[0, [0, 0, z_from]], [seconds, [0, 0, z_to]]]}],
            "events": [{"time": seconds, "method": event}], "transitions": [{"to": then, "exitTime": 1}]}


def hold(name, z):
    return {"name": name, "loop": True, "length": 1,
            "curves": [{"path": "", "property": "position", "keys": [[0, [0, 0, z]]]}]}


def animator():
    """The pit-stop car's clips with one difference: the car waits behind the door until
    the garage asks it in, instead of driving in at once."""
    return {"type": "AnimatorControllerAsset",
            "_layers": [{"name": "Base", "weight": 1, "defaultState": "Waiting", "states": [
                hold("Waiting", -16),
                drive("DriveIn", -16, 0, 1.6, "OnCarDroveIn", "Stand"),
                drive("SlowDriveIn", -16, 0, 3.2, "OnCarDroveIn", "Stand"),
                drive("DriveOut", 0, 22, 1.6, "OnCarDroveOut", "Away"),
                drive("SlowDriveOut", 0, 22, 3.2, "OnCarDroveOutSlowly", "Away"),
                hold("Stand", 0), hold("Away", 22)]}]}


def colors():
    return dict({"type": "UIColors"}, **COLORS)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    check_contrast()
    check_sizes()
    write("content/scenes/garage.json", scene())
    write("content/assets/animators/garage-car.json", animator())
    write("content/assets/ui/upgrade-colors.json", colors())
