#!/usr/bin/env python3
"""Writes the low-poly car model templates (content/templates/cars/*.json): a chassis,
a cabin, four dark wheels named FrontL/FrontR/BackL/BackR and a few details, all on the
body's origin (the middle of a 2 x 1.2 x 4 box). Run from the repository root."""
import json

DARK = [0.12, 0.12, 0.14, 1]
GLASS = [0.55, 0.8, 0.95, 1]


def part(name, shape, pos, size, color, rot=(0, 0, 0)):
    return {"name": name, "position": pos, "rotation": list(rot),
            "components": [{"type": "MeshRenderer", "_shape": shape, "_size": size, "_color": color,
                            "_segments": 10}]}


def car(color, accent, cabin_len, cabin_z, spoiler, low):
    y = -0.12 if low else 0.0
    parts = [
        part("Chassis", "Box", [0, y - 0.05, 0], [1.9, 0.55, 3.9], color),
        part("Cabin", "Box", [0, y + 0.45, cabin_z], [1.5, 0.5, cabin_len], accent),
        part("Windscreen", "Box", [0, y + 0.45, cabin_z + cabin_len / 2 + 0.01], [1.3, 0.36, 0.04], GLASS),
        part("Nose", "Box", [0, y - 0.12, 2.0], [1.6, 0.3, 0.2], accent),
    ]
    for name, x, z in (("FrontL", -0.95, 1.3), ("FrontR", 0.95, 1.3), ("BackL", -0.95, -1.3),
                       ("BackR", 0.95, -1.3)):
        parts.append(part(name, "Cylinder", [x, -0.2, z], [0.8, 0.36, 0.8], DARK, (0, 0, 90)))
    if spoiler:
        parts.append(part("Spoiler", "Box", [0, y + 0.55, -1.85], [1.8, 0.08, 0.4], accent))
        parts.append(part("SpoilerStand", "Box", [0, y + 0.3, -1.85], [0.15, 0.45, 0.15], DARK))
    return {"name": "Model", "children": parts}


BODIES = {
    "roadster": car([0.93, 0.36, 0.12, 1], [0.55, 0.18, 0.06, 1], 1.5, -0.3, False, False),
    # The player's bodies keep to warm paint that no computer car wears.
    "coupe": car([0.88, 0.14, 0.12, 1], [0.16, 0.16, 0.19, 1], 1.9, -0.1, False, True),
    "grand-tourer": car([0.95, 0.78, 0.1, 1], [0.15, 0.15, 0.18, 1], 2.1, -0.2, True, False),
    "prototype": car([0.85, 0.1, 0.35, 1], [0.96, 0.96, 0.96, 1], 1.2, 0.1, True, True),
    # The computer cars' bodies: the same shapes in their own colours.
    "rival-green": car([0.2, 0.7, 0.35, 1], [0.1, 0.35, 0.15, 1], 1.6, -0.2, False, False),
    "rival-purple": car([0.55, 0.3, 0.85, 1], [0.25, 0.12, 0.4, 1], 1.8, -0.1, True, True),
    "rival-teal": car([0.1, 0.65, 0.65, 1], [0.9, 0.92, 0.96, 1], 1.4, -0.3, False, True),
    "rival-white": car([0.94, 0.94, 0.96, 1], [0.2, 0.4, 0.9, 1], 2.0, -0.2, True, False),
}

if __name__ == "__main__":
    for name, model in BODIES.items():
        with open(f"content/templates/cars/{name}.json", "w") as f:
            json.dump(model, f, indent=1)
            f.write("\n")
