"""Shared helpers of the monster, boss and offer-point content tools: JSON writing and the small
builders for meshes, colliders, templates, clips and controllers."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
A = os.path.join(ROOT, "assets")
MAT = "@Prefabs/Monsters/Materials/"


def write(rel, data):
    path = os.path.join(A, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


def read(rel):
    with open(os.path.join(A, rel)) as f:
        return json.load(f)


def r3(v):
    return [round(float(x), 4) for x in v]


def material(name, shader, color, **extra):
    d = {"type": "Material", "shader": shader, "color": color}
    d.update(extra)
    write("Prefabs/Monsters/Materials/%s.json" % name, d)


def mesh(name, prim, mat, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, shadows=True, static=False, **obj):
    c = {"type": "MeshRenderer", "primitive": prim,
         "materials": [mat if mat.startswith("@") else MAT + mat], "castShadows": shadows}
    if static:
        c["isStatic"] = True
    d = {"name": name, "position": r3(pos), "scale": r3(scale), "components": [c]}
    if rot:
        d["rotation"] = r3(rot)
    d.update(obj)
    return d


def node(name, pos=(0, 0, 0), children=(), rot=None, **obj):
    d = {"name": name, "position": r3(pos)}
    if rot:
        d["rotation"] = r3(rot)
    if children:
        d["children"] = list(children)
    d.update(obj)
    return d


def box(size, center=(0, 0, 0), trigger=False):
    c = {"type": "BoxCollider", "size": r3(size), "center": r3(center)}
    if trigger:
        c["isTrigger"] = True
    return c


def sphere(radius, center=(0, 0, 0), trigger=False):
    c = {"type": "SphereCollider", "radius": radius, "center": r3(center)}
    if trigger:
        c["isTrigger"] = True
    return c


def solid(name, pos, size, mat, layer="Ground", rot=None, static=True):
    """A solid block; `pos` is the centre of its top face."""
    d = mesh(name, "box", mat, (pos[0], pos[1] - size[1] / 2, pos[2]), size, rot=rot, static=static)
    d["layer"] = layer
    d["components"].append(box((1, 1, 1)))
    return d


def template(root):
    return {"type": "Template", "root": root}


def inst(name, tpl, pos, rot=None, overrides=None, **obj):
    d = {"name": name, "template": tpl, "position": r3(pos)}
    if rot:
        d["rotation"] = r3(rot)
    if overrides:
        d["overrides"] = overrides
    d.update(obj)
    return d


def burst(rel, count, speed, size, c0, c1, life=0.8, gravity=1.0, spread=80, auto=1.5, extra=None):
    root = {"name": os.path.basename(rel),
            "components": [
                {"type": "RecyclableObject", "isAutoRecycle": True, "timeAutoRecycle": auto},
                {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.6, "rate": 0,
                 "bursts": [{"time": 0, "count": count}], "lifetime": life, "speed": speed, "spread": spread,
                 "startSize": size, "endSize": size * 0.25, "startColor": c0, "endColor": c1, "gravity": gravity,
                 "maxParticles": count + 8}]}
    if extra:
        root["components"] += extra
    write(rel + ".json", template(root))


def curve(path, prop, keys, interp="Smooth"):
    return {"path": path, "property": prop, "interpolation": interp,
            "keys": [{"time": round(t, 4), "value": r3(v)} for t, v in keys]}


def clip(rel, length, loop, curves, events=()):
    d = {"type": "AnimationClip", "length": length, "loop": loop, "curves": curves}
    if events:
        d["events"] = [{"time": t, "name": n} for t, n in events]
    write(rel + ".json", d)
    return "@" + rel


def cond(parameter, mode, threshold=None):
    c = {"parameter": parameter, "mode": mode}
    if threshold is not None:
        c["threshold"] = threshold
    return c
