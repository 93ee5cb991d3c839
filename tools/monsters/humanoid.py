"""Creatures on the player's rig: the runner's bones (names, places) with meshes of their own,
so the character clips (run, idle, happy, attack, dead) and any clip written for the rig play
on them: the ice bear, the monkey and the boss."""
import copy

from common import mesh, read

BONE_SLOTS = {"HatSlot", "GlassSlot", "HandSlot", "BackPackSlot", "JetpackSlot", "NormalVehicleSlot",
              "RightFootSlot", "LeftFootSlot", "HoverBikeSlot"}


def _bones(obj):
    """The runner's bone tree without its meshes and ids (the slots stay, unnamed by id)."""
    out = {"name": obj["name"], "position": obj.get("position", [0, 0, 0])}
    if "rotation" in obj:
        out["rotation"] = obj["rotation"]
    if "scale" in obj:
        out["scale"] = obj["scale"]
    kids = []
    for c in obj.get("children", []):
        if any(comp.get("type") == "MeshRenderer" for comp in c.get("components", [])):
            continue
        kids.append(_bones(c))
    if kids:
        out["children"] = kids
    return out


def rig(meshes, scale=1.0, ids=None):
    """The Rig subtree: `meshes` maps a bone name to the mesh objects put under it; `ids` maps a
    bone or slot name to an id to give it."""
    runner = read("Characters/Models/SkinRunner.json")["root"]
    rig_obj = next(c for c in runner["children"] if c["name"] == "Rig")
    tree = _bones(rig_obj)
    tree["scale"] = [scale, scale, scale]
    ids = ids or {}

    def dress(o):
        if o["name"] in ids:
            o["id"] = ids[o["name"]]
        for c in o.get("children", []):
            dress(c)
        for m in meshes.get(o["name"], []):
            m = copy.deepcopy(m)
            # Never a bone's name: clips find bones by name.
            if "components" in m:
                m["name"] = "Mesh" + m["name"]
            o.setdefault("children", []).append(m)
    dress(tree)
    return tree


def limb(name, mat, length, radius, shadows=True):
    """A capsule hanging down from its bone, `length` long."""
    return mesh(name, "capsule", mat, (0, -length / 2, 0), (radius * 2, length / 2, radius * 2), shadows=shadows)
