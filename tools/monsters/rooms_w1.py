"""World 1's monster rooms, after the carrying rooms: the hungry monster fed to smash its door,
the ice bear walked to its bowl, the water monster's pool, the monkey's bridge. Each room is laid
out along +z from the far edge of its start platform (local z 0, floor y 0)."""
import json
import os

import boss_room
from common import A, box, inst, mesh, node, r3, solid, template, write

W1 = "@Datas/Worlds/World1/"
P = "@Prefabs/Monsters/"


class Room:
    def __init__(self, key, floor_mat):
        self.key, self.mat, self.children, self.coins = key, floor_mat, [], 0

    def add(self, obj):
        self.children.append(obj)
        return obj

    def floor(self, name, pos, size):
        d = solid(name, pos, size, "DoorStone")
        d["components"][0]["materials"] = [self.mat]
        return self.add(d)

    def coin(self, x, y, z):
        self.coins += 1
        self.add(inst("Coin %02d" % self.coins, "@Prefabs/Interact/Coin", (x, y, z),
                      overrides={"": {"CoinQv": {"ID": "coin_w1_%s_%02d" % (self.key, self.coins)}}}))

    def coins_line(self, x, y, z0, z1, step=1.3):
        z = z0
        while z <= z1 + 1e-6:
            self.coin(x, y, z)
            z += step

    def track(self, name, z=1.5):
        self.add({"name": "Tracking", "position": [0, 0, z], "layer": "IgnoreRaycast",
                  "components": [box((4, 3, 1), (0, 1.5, 0), trigger=True),
                                 {"type": "PlayerEnterTrackingQv", "eventName": name}]})

    def dead_ground(self, z0, z1, top):
        self.add(inst("DeadGround", "@Prefabs/Traps/DeadGround", (0, top - 0.5, (z0 + z1) / 2),
                      scale=[40, 1, z1 - z0 + 16]))

    def save(self, name):
        write("Prefabs/Rooms/%s.json" % name, template({"name": name, "children": self.children}))


def spot(name, pos, item, creator):
    return inst(name, "@Prefabs/Interact/ItemSpot", pos, overrides={"": {"ItemCreatorQv": {
        "itemData": "@Datas/Items/" + item, "lockData": W1 + creator, "needCollectAction": True,
        "autoActivate": True}}})


def moved(pos, rot=None):
    d = {"position": r3(pos)}
    if rot is not None:
        d["rotation"] = r3(rot)
    return {"GameObject": d}


def hungry_monster_room():
    """The monster sits beside a door that bars the way; the meat and the fish lie on either
    side. Fed both, it grows, cheers, walks to the door, smashes it and steps aside."""
    r = Room("r12", "@Materials/W1Room12")
    r.track("w1_hungry_monster")
    r.floor("Floor", (0, 0, 9), (12, 0.6, 18))
    r.add(spot("Meat", (-3.6, 0, 3.0), "FoodMeat", "MeatCreator12"))
    r.add(spot("Fish", (3.6, 0, 3.0), "FoodFish", "FishCreator12"))
    r.add(inst("HungryMonster", P + "HungryMonster", (0, 0, 0), overrides={
        "Monster": dict(moved((-1.6, 0, 8.2), (0, 180, 0)), MonsterQv={"data": W1 + "Monster12"}),
        "Path0": moved((-1.6, 0, 8.2), (0, 180, 0)),
        "Path1": moved((0, 0, 10.3), (0, 0, 0)),
        "Rest": moved((-4.2, 0, 10.6), (0, 90, 0)),
        "Door": moved((0, 0, 12.6))}))
    for side in (-1, 1):
        r.add(solid("Wall%s" % ("L" if side < 0 else "R"), (side * 4.2, 3.2, 12.6), (3.6, 3.2, 0.8), "DoorStone",
                    layer="Obstacle"))
    for z in (1.5, 2.8):
        r.coin(-2.2, 0, z)
        r.coin(2.2, 0, z)
    r.coins_line(0, 0, 14.0, 17.0)
    r.add(inst("OfferSpeed", "@Prefabs/Interact/OfferSpeed", (4.6, 0, 16.0)))
    r.dead_ground(0, 18, -6.5)
    r.save("MonsterFeast")
    return 18, 0


def ice_bear_room():
    """A pass between ice walls with the bear asleep in it; a fish on the way in, the bowl in
    the alcove beside the pass. Fed, the bear walks to its bowl and the pass is free."""
    r = Room("r13", "@Materials/W1Room13")
    r.track("w1_ice_bear")
    r.floor("Floor", (0, 0, 8), (10, 0.6, 16))
    r.add(spot("Fish", (2.6, 0, 2.4), "FoodFish", "FishCreator13"))
    r.add(inst("IceBear", P + "IceBear", (0, 0, 8.0), overrides={
        "Bowl": {"IceBearBowlQv": {"data": W1 + "Bowl13"}}}))
    for z in (1.4, 2.7, 4.0):
        r.coin(0, 0, z)
    r.coins_line(0, 0, 12.0, 15.0)
    r.add(inst("OfferSkin", "@Prefabs/Interact/OfferSkin", (3.4, 0, 14.0)))
    r.dead_ground(0, 16, -6.5)
    r.save("MonsterIceBear")
    return 16, 0


def water_room():
    """A still pool 12 m across with a water monster lurking at its side: swim over before it
    reaches you (it is home again at once when you come back)."""
    r = Room("r14", "@Materials/W1Room14")
    r.track("w1_water_monster")
    r.floor("NearBank", (0, 0, 1.0), (12, 0.5, 2.0))
    depth = 3.3
    length = 12.0
    z0, z1 = 2.0, 2.0 + length
    r.add(solid("PoolFloor", (0, -depth, (z0 + z1) / 2), (12, 0.5, length), "@Materials/MechSand"))
    for side in (-1, 1):
        r.add(solid("Side%s" % ("L" if side < 0 else "R"), (side * 6.3, 0.0, (z0 + z1) / 2), (0.6, depth, length),
                    "@Materials/MechSand"))
    r.add(solid("NearWall", (0, -0.5, z0 - 0.3), (12.6, depth - 0.5, 0.6), "@Materials/MechSand"))
    r.add(solid("FarWall", (0, -0.5, z1 + 0.3), (12.6, depth - 0.5, 0.6), "@Materials/MechSand"))
    r.floor("FarBank", (0, 0, z1 + 1.5), (12, 0.5, 3.0))
    water_y = -0.8
    mid = (z0 + z1) / 2
    r.add({"name": "Water", "layer": "Water", "position": [0, (water_y - depth) / 2, mid],
           "components": [box((12, depth + water_y, length), trigger=True),
                          {"type": "UnderWaterTriggerQv", "waterClip": "@Audio/Splash", "exitJumpForce": 10}]})
    r.add({"name": "Surface", "position": [0, water_y, mid], "scale": [1.2, 1, length / 10],
           "components": [{"type": "MeshRenderer", "primitive": "plane", "materials": ["@Materials/MechWater"],
                           "castShadows": False},
                          {"type": "MaterialOffsetAnim", "deltaSpeed": [0.05, 0.12]}]})
    r.add(inst("WaterMonster", P + "WaterMonster", (0, 0, 0), overrides={
        "Monster": moved((5.0, -1.5, z0 + 1.2), (0, -90, 0)),
        "Zone": dict(moved((0, (water_y - depth) / 2 + 0.15, mid)),
                     BoxCollider={"size": [12, depth + water_y + 0.6, length]})}))
    r.coins_line(0, 0, 0.6, 1.6, step=1.0)
    r.coins_line(0, 0, z1 + 0.8, z1 + 2.4, step=1.6)
    r.dead_ground(0, z1 + 3, -8.0)
    r.save("MonsterPool")
    return z1 + 3.0, 0


def monkey_room():
    """A narrow bridge past the monkey's tree: every 3 s a banana flies across it (the strip it
    crosses is striped in the warning colour). Wait for the throw, then cross."""
    r = Room("r15", "@Materials/W1Room15")
    r.track("w1_monkey")
    r.floor("Bridge", (0, 0, 7), (2.4, 0.5, 14))
    r.add(solid("TreeIsland", (-6.6, 0, 7.0), (3.2, 1.0, 3.2), "@Materials/W1Room15", layer="Ground"))
    # The banana crosses the bridge at z = 7.0, from the monkey's hand at the island's centre.
    r.add(inst("MonkeyTree", P + "MonkeyTree", (-6.6, 0, 7.0), rot=(0, 90, 0)))
    for dz in (-0.9, 0.9):
        r.add(mesh("Warn%s" % ("A" if dz < 0 else "B"), "box", "Warning", (0, 0.01, 7.0 + dz), (2.4, 0.02, 0.2),
                   shadows=False, static=True, layer="Decoration"))
    r.coins_line(0, 0, 1.5, 5.4)
    r.coins_line(0, 0, 8.8, 12.7)
    r.dead_ground(0, 14, -6.5)
    r.save("MonsterMonkey")
    return 14, 0


def records():
    def rec(name, kind, rid, **kw):
        d = {"type": kind, "ID": rid, "Name": name}
        d.update(kw)
        write("Datas/Worlds/World1/%s.json" % name, d)
    rec("MeatCreator12", "StateDataZ", "w1_creator_meat_12")
    rec("FishCreator12", "StateDataZ", "w1_creator_fish_12")
    rec("FishCreator13", "StateDataZ", "w1_creator_fish_13")
    rec("Monster12", "ObstacleDataZ", "w1_monster_12", Datas=["@Datas/Items/FoodMeat", "@Datas/Items/FoodFish"])
    rec("Bowl13", "ObstacleDataZ", "w1_bowl_13", Datas=["@Datas/Items/FoodFish"])
    for f, rid, name, desc in ROOM_RECORDS:
        write("Datas/Worlds/World1/%s.json" % f, {"type": "RoomDataZ", "ID": rid, "Name": name,
                                                  "Description": desc, "ShowSpeedBooster": False})
    for i, color in zip(range(12, 17), ["#8E6BBF", "#9CC3D9", "#3F8FA8", "#B59A4E", "#7A5C9E"]):
        write("Materials/W1Room%02d.json" % i, {"type": "Material", "shader": "Lit", "color": color})


ROOM_RECORDS = [("Room12", "room_1_12", "Room 13", "Hungry monster"), ("Room13", "room_1_13", "Room 14", "Ice bear"),
                ("Room14", "room_1_14", "Room 15", "Water monster"), ("Room15", "room_1_15", "Room 16", "Monkey"),
                ("Room16", "room_1_16", "Room 17", "Boss arena")]
ROOMS = [  # template, room record, checkpoint id, room title
    ("MonsterFeast", "Room12", "cp12", "Room 12 - Hungry monster"),
    ("MonsterIceBear", "Room13", "cp13", "Room 13 - Ice bear"),
    ("MonsterPool", "Room14", "cp14", "Room 14 - Water monster"),
    ("MonsterMonkey", "Room15", "cp15", "Room 15 - Monkey"),
    ("BossArena", "Room16", "cp16", "Room 16 - Boss arena"),
]
AFTER = "Room 11"  # the rooms go after this room of the scene


def place_in_world(sizes):
    """Puts the rooms after room 11: each a start platform with its checkpoint and lamps, then
    the room; the end area moves past the last one. Only these objects of the scene are touched."""
    path = os.path.join(A, "Scenes/World1.json")
    with open(path) as f:
        scene = json.load(f)
    course = next(o for o in scene["objects"] if o["name"] == "Course")
    titles = {r[3] for r in ROOMS}
    course["children"] = [c for c in course["children"] if c["name"] not in titles]
    after = next(i for i, c in enumerate(course["children"]) if c["name"].startswith(AFTER))
    end_room = next(c for c in course["children"] if any(k["name"] == "EndArea" for k in c["children"]))
    end = next(k for k in end_room["children"] if k["name"] == "EndArea")
    # The end area's front edge is where the first monster room starts, as room 11 left it.
    edge, y = FIRST_EDGE, BASE_Y
    added = []
    for (tpl, record, cp, title), (length, rise) in zip(ROOMS, sizes):
        index = int(record[-2:])
        added.append({"name": title, "children": [
            inst("PlatformLarge %d" % index, "@Prefabs/Rooms/PlatformLarge", (0, y, edge + 4),
                 overrides={"Body": {"MeshRenderer": {"materials": ["@Materials/W1Room%02d" % index]}}}),
            inst("CheckPoint %02d" % index, "@Prefabs/Rooms/CheckPoint", (0, y, edge + 3), id=cp,
                 overrides={"": {"CheckPointQv": {"Data": W1 + record}}}),
            inst("Lamp L", "@Prefabs/Rooms/Lamp", (-2.6, y, edge + 6.6)),
            inst("Lamp R", "@Prefabs/Rooms/Lamp", (2.6, y, edge + 6.6)),
            inst(tpl, "@Prefabs/Rooms/" + tpl, (0, y, edge + 8))]})
        edge += 8 + length
        y += rise
    course["children"][after + 1:after + 1] = added
    end["position"] = [0.0, round(y, 3), round(edge + 5, 3)]
    for c in end_room["children"]:
        if c["name"] in ("Lamp 11", "Lamp 12"):
            c["position"] = [-4.0 if c["name"] == "Lamp 11" else 4.0, round(y, 3), round(edge + 1, 3)]
    chain = next(o for o in scene["objects"] if o["name"] == "Rooms")
    refs = chain["components"][0]["rooms"]
    for _, _, cp, _ in ROOMS:
        if "#%s/CheckPointQv" % cp not in refs:
            refs.append("#%s/CheckPointQv" % cp)
    scene["objects"] = [o for o in scene["objects"] if o["name"] != "Far Ground Monsters"]
    scene["objects"].append({"name": "Far Ground Monsters", "position": [0.0, -30.0, (FIRST_EDGE + edge) / 2],
                             "scale": [140.0, 1.0, (edge - FIRST_EDGE) / 10 + 8],
                             "components": [{"type": "MeshRenderer", "primitive": "plane",
                                             "materials": ["@Materials/W0Ground"], "isStatic": True,
                                             "castShadows": False}]})
    with open(path, "w") as f:
        f.write(json.dumps(scene, indent=1) + "\n")
    world = os.path.join(A, "Datas/Worlds/World1.json")
    with open(world) as f:
        data = json.load(f)
    for _, record, _, _ in ROOMS:
        if W1 + record not in data["Datas"]:
            data["Datas"].append(W1 + record)
    lists = {"Items": ["FoodFish", "RocketLauncher"],
             "ItemCreators": ["MeatCreator12", "FishCreator12", "FishCreator13", boss_room.LAUNCHER_CREATOR],
             "Obstacles": ["Monster12", "Bowl13"]}
    for key, names in lists.items():
        folder = "@Datas/Items/" if key == "Items" else W1
        entries = data.setdefault(key, [])
        for n in names:
            if folder + n not in entries:
                entries.append(folder + n)
    with open(world, "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


FIRST_EDGE = 268.1  # the end area's front edge as the carrying rooms left it
BASE_Y = 21.0


def make():
    records()
    sizes = [hungry_monster_room(), ice_bear_room(), water_room(), monkey_room(), boss_room.make()]
    place_in_world(sizes)
