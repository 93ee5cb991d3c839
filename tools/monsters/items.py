"""Carried items this content adds: the fish the ice bear eats and the rocket launcher (its
launcher attachment fires at bosses; it rides the shoulder in the rocket pose)."""
from common import material, mesh, node, template, write

IM = "@Prefabs/Items/Materials/"


def _item(name, graphic, carry="Normal", attachments=(), extra_components=(), free=None, hold=None, back=None):
    comps = [{"type": "ItemQv", "poolName": "Item" + name, "CarryType": carry, "Replace": False,
              "Mover": "#self/MovingCTransformQv",
              "freeConfig": free or {"Position": [0, 0.6, 0], "Angle": [0, 0, -20], "Scale": [1.6, 1.6, 1.6]},
              "holdConfig": hold or {"Position": [0, -0.1, 0.05], "Angle": [0, 0, 180], "Scale": [0.9, 0.9, 0.9]},
              "backPackConfig": back or {"Position": [0, 0, -0.08], "Angle": [0, 0, 90], "Scale": [0.8, 0.8, 0.8]}},
             {"type": "MovingCTransformQv", "graphic": "#graphic"}]
    if attachments:
        comps[0]["attachments"] = list(attachments)
    comps += list(extra_components)
    write("Prefabs/Items/%s.json" % name, template({
        "id": "self", "name": name, "layer": "Item", "components": comps,
        "children": [dict(node("Graphic", id="graphic"), children=graphic)]}))


def fish():
    material("ItemFish", "Lit", "#5FA8D3")
    material("ItemFishBelly", "Lit", "#D8ECF5")
    material("ItemFishFin", "Lit", "#F2994A")
    m = "@Prefabs/Monsters/Materials/"
    _item("FoodFish", [
        mesh("Body", "sphere", m + "ItemFish", (0, 0.16, 0), (0.42, 0.22, 0.16)),
        mesh("Belly", "sphere", m + "ItemFishBelly", (0, 0.12, 0), (0.34, 0.12, 0.13), shadows=False),
        mesh("Tail", "cone", m + "ItemFishFin", (-0.27, 0.16, 0), (0.18, 0.14, 0.06), rot=(0, 0, -90)),
        mesh("Fin", "cone", m + "ItemFishFin", (0.02, 0.29, 0), (0.1, 0.1, 0.04), shadows=False),
        mesh("Eye", "sphere", m + "MonsterPupil", (0.14, 0.19, 0.07), (0.04, 0.04, 0.03), shadows=False)])
    write("Datas/Items/FoodFish.json", {
        "type": "ItemDataZ", "ID": "item_food_fish", "Name": "Fish",
        "Description": "An ice bear's favourite.", "mustHold": False, "Holdable": True,
        "InfinityQuantity": False, "ItemTemplate": "@Prefabs/Items/FoodFish",
        "Avatar": "@Datas/Items/Avatars/FoodFish"})


def rocket_launcher():
    """A green tube on the shoulder (the rocket pose holds it there); the launcher fires from its
    muzzle. Rockets: Prefabs/Monsters/Rocket."""
    material("Launcher", "Lit", "#4E7D3A")
    material("LauncherDark", "Lit", "#2B3A24")
    material("LauncherTip", "Lit", "#FFB020", emission="#3A2500")
    m = "@Prefabs/Monsters/Materials/"
    launcher = {"type": "RocketLauncherQv", "launchPoint": "#muzzle", "launchDelay": 0.9,
                "rocket": "@Prefabs/Monsters/Rocket", "launchSound": "@Audio/Monsters/Launch"}
    _item("RocketLauncher", [
        mesh("Tube", "cylinder", m + "Launcher", (0, 0.25, 0), (0.15, 0.32, 0.15), rot=(0, 0, 90)),
        mesh("Rear", "cylinder", m + "LauncherDark", (-0.33, 0.25, 0), (0.19, 0.04, 0.19), rot=(0, 0, 90)),
        mesh("Front", "cylinder", m + "LauncherTip", (0.33, 0.25, 0), (0.18, 0.03, 0.18), rot=(0, 0, 90),
             shadows=False),
        mesh("Grip", "box", m + "LauncherDark", (-0.02, 0.13, 0), (0.06, 0.14, 0.05)),
        mesh("Sight", "box", m + "LauncherDark", (0.08, 0.35, 0), (0.1, 0.05, 0.04)),
        node("Muzzle", (0.42, 0.25, 0), rot=(0, 90, 0), id="muzzle")],
        carry="Rocket", attachments=["#self/RocketLauncherQv"], extra_components=[launcher],
        free={"Position": [0, 0.6, 0], "Angle": [0, 30, 0], "Scale": [1.8, 1.8, 1.8]},
        hold={"Position": [0, 0.0, 0.0], "Angle": [0, -90, 0], "Scale": [1, 1, 1]},
        back={"Position": [0, 0, -0.1], "Angle": [90, 0, 0], "Scale": [0.9, 0.9, 0.9]})
