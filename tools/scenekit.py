"""The scene-building pieces the content generators share: a box, an interface rectangle
and an interface image, as the scene files spell them."""


def box(name, pos, size, color, rot=(0, 0, 0), active=True):
    o = {"name": name, "position": pos, "rotation": list(rot),
         "components": [{"type": "MeshRenderer", "_shape": "Box", "_size": size, "_color": color}]}
    if not active:
        o["active"] = False
    return o


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "_anchorMin": list(anchor_min), "_anchorMax": list(anchor_max),
            "_anchoredPosition": list(pos), "_sizeDelta": list(size), "_pivot": list(pivot)}


def image(color, kind="Plain", radius=0, raycast=False):
    c = {"type": "Image", "_color": color, "_type": kind, "_raycastTarget": raycast}
    if radius:
        c["_cornerRadius"] = radius
    return c
