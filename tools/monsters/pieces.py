"""Materials, sounds, effects and the creature templates (models and their scripts)."""
import blob
from common import box, burst, clip, cond, curve, inst, material, mesh, node, solid, sphere, template, write

P = "Prefabs/Monsters/"


def materials():
    # Hungry monster (violet), goo boss (acid green); shared eye, tooth and pupil.
    material("MonsterSkin", "Lit", "#7A4FC9")
    material("MonsterBelly", "Lit", "#B79BEA")
    material("MonsterMouth", "Lit", "#5A1530")
    material("MonsterAccent", "Lit", "#FFB347")
    material("MonsterEye", "Unlit", "#FFFFFF")
    material("MonsterPupil", "Unlit", "#16121E")
    material("MonsterTooth", "Lit", "#FFF8E8")
    material("GooSkin", "Lit", "#59C23A", emission="#0E2A06")
    material("GooBelly", "Lit", "#A8E86A")
    material("GooMouth", "Lit", "#1E3A10")
    material("GooAccent", "Lit", "#2E7D1E")
    material("GooBlob", "Lit", "#7CF24A", emission="#1F5A0C")
    # Ice bear, monkey, water monster, banana basket.
    material("BearFur", "Lit", "#F4F7FA")
    material("BearShade", "Lit", "#CFD9E3")
    material("BearNose", "Lit", "#1B1E26")
    material("Bowl", "Lit", "#3E7CC9")
    material("BowlRim", "Lit", "#9CC7F2")
    material("Ice", "Transparent", "#CFEFFFC0")
    material("IceEdge", "Lit", "#E8F8FF")
    material("MonkeyFur", "Lit", "#8A5A34")
    material("MonkeyFace", "Lit", "#E8C49A")
    material("SharkSkin", "Lit", "#3F6C8C")
    material("SharkBelly", "Lit", "#D8E6EE")
    material("SharkFin", "Lit", "#2E5470")
    material("Warning", "Lit", "#E8453C", emission="#3A0A08")
    material("DoorStone", "Lit", "#7D6F66")
    material("DoorPlank", "Lit", "#8B5A34")
    material("DoorIron", "Lit", "#4E5563")
    material("Leaf", "Lit", "#3FA34D")
    material("Bark", "Lit", "#6B4A2E")


def sounds():
    write("Audio/Monsters/Chomp.json", {
        "type": "SynthClip", "length": 0.5, "volume": 0.55, "seed": 61,
        "layers": [
            {"wave": "Noise", "frequency": 2500, "lowpass": 1400, "notes": [
                {"time": 0.0, "length": 0.08, "frequency": 2500}, {"time": 0.16, "length": 0.08, "frequency": 2200},
                {"time": 0.32, "length": 0.08, "frequency": 2500}],
             "envelope": {"attack": 0.002, "decay": 0.05, "sustain": 0.2, "release": 0.03}},
            {"wave": "Sine", "frequency": 180, "frequencyEnd": 90, "length": 0.45, "volume": 0.45,
             "vibratoRate": 6, "vibratoDepth": 2,
             "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.2}}]})
    write("Audio/Monsters/Cheer.json", {
        "type": "SynthClip", "length": 0.9, "volume": 0.5, "seed": 62,
        "layers": [
            {"wave": "Square", "duty": 0.35, "lowpass": 2400, "notes": [
                {"time": 0.0, "length": 0.16, "note": "C4"}, {"time": 0.18, "length": 0.16, "note": "E4"},
                {"time": 0.36, "length": 0.16, "note": "G4"}, {"time": 0.54, "length": 0.3, "note": "C5"}],
             "envelope": {"attack": 0.005, "decay": 0.05, "sustain": 0.6, "release": 0.08}}]})
    write("Audio/Monsters/Smash.json", {
        "type": "SynthClip", "length": 0.9, "volume": 0.6, "seed": 63,
        "layers": [
            {"wave": "Noise", "frequency": 4000, "lowpass": 1800,
             "envelope": {"attack": 0.001, "decay": 0.25, "sustain": 0.2, "release": 0.4}},
            {"wave": "Sine", "frequency": 90, "frequencyEnd": 35, "volume": 0.7, "length": 0.6,
             "envelope": {"attack": 0.001, "decay": 0.15, "sustain": 0.4, "release": 0.3}}]})
    write("Audio/Monsters/Launch.json", {
        "type": "SynthClip", "length": 0.6, "volume": 0.5, "seed": 65,
        "layers": [
            {"wave": "Noise", "frequency": 5000, "lowpass": 2500,
             "envelope": {"attack": 0.005, "decay": 0.2, "sustain": 0.3, "release": 0.3}},
            {"wave": "Saw", "frequency": 220, "frequencyEnd": 880, "length": 0.35, "volume": 0.35, "lowpass": 1800,
             "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.15}}]})
    write("Audio/Monsters/Throw.json", {
        "type": "SynthClip", "length": 0.35, "volume": 0.4, "seed": 64,
        "layers": [{"wave": "Noise", "frequency": 6000, "lowpass": 3000,
                    "envelope": {"attack": 0.05, "decay": 0.1, "sustain": 0.3, "release": 0.15}}]})


def effects():
    burst(P + "Effects/DoorBreakFx", 36, 5.5, 0.32, "#8B5A34", "#5A3A2200", gravity=2.5)
    burst(P + "Effects/HeartsFx", 10, 1.6, 0.3, "#FF6F9C", "#FF6F9C00", gravity=-0.6, spread=40)


def hungry_monster():
    """The hungry monster's piece: the monster (its stay volume, the icons over its head, the
    mouth the items land in, the growing graphic), the door it smashes, its path to the door and
    its resting place. The piece's root stays put; the monster walks. A room sets the monster's
    data and moves the door, the path points and the rest to fit its layout."""
    monster = {
        "id": "monster", "name": "Monster", "layer": "IgnoreRaycast",
        "components": [
            box((3.4, 2.6, 3.4), (0, 1.3, 1.0), trigger=True),
            {"type": "MonsterQv", "iconParent": "#icons", "iconSlots": ["#slot0", "#slot1", "#slot2"],
             "iconTemplate": "@Prefabs/Interact/ItemIcon", "consumePoint": "#mouth",
             "timeEat": 1.2, "moveSpeed": 2.5, "sizeBoost": 0.15, "timeComplete": 0.8,
             "animator": "#model/MonsterAnimatorQv", "eatParicle": "#crumbs", "loveParticle": "#love/ParticleSystem",
             "graphic": "#graphic", "paths": ["#path0", "#path1"], "lastPoint": "#rest",
             "door": "#planks/BreakableObjectQv",
             "eatSound": "@Audio/Monsters/Chomp", "completeSound": "@Audio/Monsters/Cheer"}],
        "children": [
            node("Graphic", id="graphic", layer="Decoration", children=[
                blob.model("Model", "MonsterSkin", "MonsterBelly", "MonsterMouth", "MonsterAccent")]),
            {"name": "Solid", "layer": "Obstacle", "components": [
                {"type": "CapsuleCollider", "radius": 0.85, "height": 2.4, "center": [0, 1.2, 0]}]},
            node("Icons", (0, 3.5, 0), id="icons", layer="Decoration", children=[
                node("Slot0", (-0.75, 0, 0), id="slot0"), node("Slot1", (0, 0.15, 0), id="slot1"),
                node("Slot2", (0.75, 0, 0), id="slot2")]),
            node("Mouth", (0, 1.2, 0.9), id="mouth"),
            {"id": "crumbs", "name": "Crumbs", "active": False, "position": [0, 1.15, 0.9], "layer": "Decoration",
             "components": [{"type": "ParticleSystem", "playOnAwake": True, "looping": True, "duration": 1,
                             "rate": 14, "lifetime": 0.6, "speed": 1.6, "spread": 60, "startSize": 0.12,
                             "endSize": 0.04, "startColor": "#C97B4A", "endColor": "#C97B4A00", "gravity": 2.5,
                             "maxParticles": 16}]},
            {"id": "love", "name": "Love", "position": [0, 2.4, 0.3], "layer": "Decoration",
             "components": [{"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.5,
                             "rate": 0, "bursts": [{"time": 0, "count": 6}], "lifetime": 1.2, "speed": 1.2,
                             "spread": 45, "startSize": 0.3, "endSize": 0.1, "startColor": "#FF6F9C",
                             "endColor": "#FF6F9C00", "gravity": -0.5, "maxParticles": 12}]}]}
    write(P + "HungryMonster.json", template({
        "name": "HungryMonster",
        "children": [
            monster,
            door((0, 0, 6)),
            node("Path0", (0, 0, 2.5), id="path0"),
            # The last point faces the door.
            node("Path1", (0, 0, 4.6), id="path1"),
            node("Rest", (3.5, 0, 4.0), rot=(0, -90, 0), id="rest")]}))


def door(pos):
    """A plank door in a stone frame; the monster's blow smashes the planks (BreakableObjectQv)."""
    return node("Door", pos, id="door", children=[
        solid("PostL", (-2.1, 3.2, 0), (0.6, 3.2, 0.8), "DoorStone", layer="Obstacle"),
        solid("PostR", (2.1, 3.2, 0), (0.6, 3.2, 0.8), "DoorStone", layer="Obstacle"),
        solid("Lintel", (0, 3.7, 0), (4.8, 0.5, 0.8), "DoorStone", layer="Obstacle"),
        {"id": "planks", "name": "Planks", "layer": "Obstacle",
         "components": [box((3.6, 3.2, 0.3), (0, 1.6, 0)),
                        {"type": "BreakableObjectQv", "effect": "@" + P + "Effects/DoorBreakFx",
                         "breakSound": "@Audio/Monsters/Smash", "effectPoint": "#fx"}],
         "children": [mesh("Plank%d" % i, "box", "DoorPlank", (-1.35 + 0.9 * i, 1.6, 0), (0.84, 3.2, 0.24))
                      for i in range(4)] + [
             mesh("Band1", "box", "DoorIron", (0, 0.8, 0.14), (3.6, 0.2, 0.06)),
             mesh("Band2", "box", "DoorIron", (0, 2.4, 0.14), (3.6, 0.2, 0.06)),
             node("Fx", (0, 1.6, 0.3), id="fx")]}])


def ice_bear(bear_model):
    """The ice bear's piece, laid out along +z: the bear sits in a 2.4 m pass between ice walls
    (its block fills the pass), its bowl stands in an alcove on the near side to the left, and it
    eats standing beside the bowl. A room sets the bowl's data."""
    walls = []
    for side in (-1, 1):
        walls.append(solid("IceWall%s" % ("L" if side < 0 else "R"), (side * 2.7, 3.0, 0.0), (3.0, 3.0, 3.0),
                           "Ice", layer="Obstacle"))
        walls.append(mesh("IceCap%s" % ("L" if side < 0 else "R"), "box", "IceEdge", (side * 2.7, 3.05, 0.0),
                          (3.1, 0.1, 3.1), shadows=False, static=True, layer="Decoration"))
    bowl = {
        "id": "bowl", "name": "Bowl", "position": [-2.7, 0, -2.6], "layer": "IgnoreRaycast",
        "components": [
            box((2.2, 2.0, 2.4), (0, 1.0, -0.6), trigger=True),
            {"type": "IceBearBowlQv", "bear": "#bear/IceBearMoveQv", "iconParent": "#bowlIcons",
             "iconSlots": ["#bowlSlot"], "iconTemplate": "@Prefabs/Interact/ItemIcon", "consumePoint": "#bowlFood",
             "DisplayAfterFinish": "#fishInBowl"}],
        "children": [
            mesh("Dish", "cylinder", "Bowl", (0, 0.15, 0), (0.9, 0.15, 0.9), static=True),
            mesh("Rim", "cylinder", "BowlRim", (0, 0.31, 0), (1.0, 0.02, 1.0), shadows=False, static=True),
            node("Food", (0, 0.35, 0), id="bowlFood"),
            node("FishInBowl", (0, 0.3, 0), id="fishInBowl", active=False, layer="Decoration", children=[
                mesh("Fish", "sphere", "ItemFish", (0, 0.06, 0), (0.5, 0.18, 0.18), shadows=False)]),
            node("Icons", (0, 2.0, 0), id="bowlIcons", layer="Decoration", children=[
                node("Slot", (0, 0, 0), id="bowlSlot")])]}
    bear = {"id": "bear", "name": "Bear", "position": [0, 0, 0.2], "rotation": [0, 180, 0],
            "components": [{"type": "IceBearMoveQv", "animatorZ": "#bearModel/CharacterAnimatorQv",
                            "eatingPoint": "#eat", "moveSpeed": 1.6, "rotationSpeed": 5,
                            "block": "#block/BoxCollider"}],
            "children": [bear_model]}
    write(P + "IceBear.json", template({
        "name": "IceBear",
        "children": walls + [
            bowl, bear,
            {"id": "block", "name": "Block", "position": [0, 0, 0.2], "layer": "Obstacle",
             "components": [box((2.4, 3.0, 1.6), (0, 1.5, 0))]},
            # Beside the bowl, on the bear's level.
            node("EatingPoint", (-1.4, 0, -2.2), id="eat")]}))


def monkey_tree(monkey_model, banana):
    """The monkey on its tree beside a path: every 3 s it takes a banana from its basket and
    throws it across the path (the banana's points: the hand, the top of the arc, out in the
    void). The banana hurts on contact; the path under the arc carries the warning colour. A
    room turns the piece to face the path (its +z runs across the path, from the monkey)."""
    banana_trap = {"type": "TrapQv", "effect": "@Prefabs/Traps/Effects/TrapHitFx", "trackEvent": True,
                   "stringEventName": "monkey_banana"}
    write(P + "MonkeyTree.json", template({
        "name": "MonkeyTree",
        "children": [
            mesh("Trunk", "cylinder", "Bark", (0, 1.6, 0), (0.5, 1.6, 0.5), static=True, layer="Obstacle"),
            mesh("Perch", "cylinder", "Bark", (0, 3.2, 0), (1.6, 0.08, 1.6), static=True),
            mesh("Crown1", "sphere", "Leaf", (0, 5.3, -0.4), (3.0, 2.0, 2.6), static=True, layer="Decoration"),
            mesh("Crown2", "sphere", "Leaf", (-1.1, 4.8, -0.6), (1.8, 1.4, 1.8), static=True, layer="Decoration"),
            mesh("Crown3", "sphere", "Leaf", (1.1, 4.9, -0.5), (1.8, 1.4, 1.8), static=True, layer="Decoration"),
            mesh("Basket", "cylinder", "DoorPlank", (0.55, 3.45, -0.3), (0.5, 0.2, 0.5), static=True),
            node("Bunch", (0.55, 3.62, -0.3), layer="Decoration", children=[
                mesh("B1", "capsule", "@Prefabs/Items/Materials/ItemBanana", (-0.08, 0, 0), (0.1, 0.14, 0.1),
                     rot=(0, 0, 70), shadows=False),
                mesh("B2", "capsule", "@Prefabs/Items/Materials/ItemBanana", (0.08, 0.02, 0.05), (0.1, 0.14, 0.1),
                     rot=(0, 0, 110), shadows=False)]),
            {"name": "Monkey", "position": [0, 3.28, 0],
             "components": [{"type": "MonkeyThrowBananaQv", "bananaHolding": "#held",
                             "bananaMove": "#banana/BananaMoveQv",
                             "eventTrigger": "#monkeyModel/AnimationEventTrigger"}],
             "children": [monkey_model]},
            {"id": "banana", "name": "Banana", "position": [0.3, 4.4, 0.5], "layer": "Trigger", "tag": "Trap",
             "components": [sphere(0.45, trigger=True), banana_trap,
                            {"type": "BananaMoveQv", "timeMove": 1.3, "timeDelay": 0, "ease": "Linear",
                             "points": ["#b0", "#b1", "#b2", "#b3"]}],
             "children": [node("Spin", (0, 0, 0), children=banana, components=[
                 {"type": "SpinningAnim", "spinY": False, "spinZ": True, "timeDo": 0.5, "alwayUpdate": False}])]},
            node("From", (0.3, 4.4, 0.5), id="b0"),
            node("Top", (0.2, 4.2, 4.5), id="b1"),
            node("Low", (0.1, 1.0, 9.0), id="b2"),
            node("Gone", (0.0, -14.0, 13.0), id="b3")]}))


def water_monster(shark_model):
    """The water monster's piece: the creature (a contact trap) and the zone it guards. A room
    sizes the zone to its water and puts the monster's home upstream."""
    write(P + "WaterMonster.json", template({
        "name": "WaterMonster",
        "children": [
            {"id": "monster", "name": "Monster", "layer": "Trigger", "tag": "Trap",
             "components": [{"type": "WaterMonsterMoveQv", "chaseSpeed": 2.4, "returnSpeed": 2.0},
                            sphere(0.75, (0, 0, 0.3), trigger=True),
                            {"type": "TrapQv", "effect": "@Prefabs/Traps/Effects/TrapHitFx", "trackEvent": True,
                             "stringEventName": "water_monster"}],
             "children": [shark_model]},
            {"id": "zone", "name": "Zone", "layer": "Trigger",
             "components": [box((8, 2.0, 6), (0, 0, 0), trigger=True),
                            {"type": "WaterMonsterZoneQv", "monsterMove": "#monster/WaterMonsterMoveQv"}]}]}))
