"""The boss arena: a hall where the rocket launcher lies, the arena where the boss guards its
post (the face view when the player walks in starts the fight; the launcher fires while the
player holds it in the arena; the death camera when it falls; the gate at the far end opens),
then the goo boss's causeway: the goo boss squats on its rock beside the way and lobs goo where
the player stands. Laid out along +z from local z 0 (floor y 0); one template, placed with one
line wherever the course needs its boss."""
from common import box, inst, material, mesh, node, solid, template, write
from humanoid import limb, rig
import blob

P = "Prefabs/Monsters/"
M = "@Prefabs/Monsters/Materials/"
ROOM = "BossArena"
LENGTH = 54.0

# Records the arena uses (the defeat, the launcher's creator): a course that places the arena
# lists them in its world data.
BOSS_RECORD = "Boss16"
LAUNCHER_CREATOR = "LauncherCreator16"


def materials():
    material("BossArmour", "Lit", "#5B2A86")
    material("BossSkin", "Lit", "#E0A872")
    material("BossDark", "Lit", "#2A1740")
    material("BossGlow", "Lit", "#FFCF3A", emission="#6A4A00")
    material("ArenaFloor", "Lit", "#C8B7D8")
    material("ArenaWall", "Lit", "#6F5A86")
    material("ArenaGate", "Lit", "#3B2C52")
    material("GooRock", "Lit", "#6C7A5A")


def boss_model():
    """A broad armoured brute on the player's rig (1.55 times its size), with a glowing crest."""
    arm, skin, dark, glow = "BossArmour", "BossSkin", "BossDark", "BossGlow"
    m = {
        "Hips": [mesh("Belt", "box", dark, (0, 0.02, 0), (0.62, 0.22, 0.42))],
        "Spine": [mesh("Waist", "box", arm, (0, 0.12, 0), (0.58, 0.3, 0.4))],
        "Chest": [mesh("Chest", "box", arm, (0, 0.16, 0), (0.78, 0.46, 0.5)),
                  mesh("Plate", "box", dark, (0, 0.16, 0.22), (0.5, 0.3, 0.08), shadows=False),
                  mesh("PadL", "sphere", dark, (-0.42, 0.34, 0), (0.3, 0.22, 0.32)),
                  mesh("PadR", "sphere", dark, (0.42, 0.34, 0), (0.3, 0.22, 0.32))],
        "Neck": [mesh("NeckMesh", "capsule", skin, (0, 0.04, 0), (0.2, 0.1, 0.2))],
        "Head": [mesh("Skull", "sphere", skin, (0, 0.15, 0), (0.36, 0.38, 0.36)),
                 mesh("Helm", "sphere", arm, (0, 0.24, -0.02), (0.4, 0.26, 0.4)),
                 mesh("Crest", "box", glow, (0, 0.4, -0.02), (0.06, 0.16, 0.36), shadows=False),
                 mesh("Brow", "box", dark, (0, 0.22, 0.16), (0.3, 0.05, 0.06), shadows=False),
                 mesh("EyeL", "sphere", glow, (-0.08, 0.17, 0.17), (0.06, 0.05, 0.03), shadows=False),
                 mesh("EyeR", "sphere", glow, (0.08, 0.17, 0.17), (0.06, 0.05, 0.03), shadows=False)],
        "RightUpperArm": [limb("ArmMesh", arm, 0.3, 0.11)], "LeftUpperArm": [limb("ArmMesh", arm, 0.3, 0.11)],
        "RightForearm": [limb("ForeMesh", skin, 0.28, 0.095)], "LeftForearm": [limb("ForeMesh", skin, 0.28, 0.095)],
        "RightHand": [mesh("Fist", "box", dark, (0, -0.05, 0.01), (0.16, 0.16, 0.16))],
        "LeftHand": [mesh("Fist", "box", dark, (0, -0.05, 0.01), (0.16, 0.16, 0.16))],
        "RightUpperLeg": [limb("ThighMesh", dark, 0.42, 0.13)], "LeftUpperLeg": [limb("ThighMesh", dark, 0.42, 0.13)],
        "RightLowerLeg": [limb("ShinMesh", arm, 0.4, 0.11)], "LeftLowerLeg": [limb("ShinMesh", arm, 0.4, 0.11)],
        "RightFoot": [mesh("Boot", "box", dark, (0, -0.04, 0.06), (0.2, 0.1, 0.3))],
        "LeftFoot": [mesh("Boot", "box", dark, (0, -0.04, 0.06), (0.2, 0.1, 0.3))],
    }
    return {"id": "bossModel", "name": "Model", "layer": "Decoration", "components": [
        {"type": "Animator", "controller": "@Characters/CharacterAnimator"},
        {"type": "AnimationEventRelay"},
        {"type": "CharacterAnimatorQv"},
        {"type": "CharacterModelQv", "animator": "#bossModel/CharacterAnimatorQv"}],
        "children": [rig(m, 1.55)]}


def boss(post_z, area, door, face, die):
    """The boss at its post (facing the way in), with its agent, its face and its aim point."""
    return {
        "id": "boss", "name": "Boss", "position": [0, 0, post_z], "rotation": [0, 180, 0], "layer": "Enemy",
        "components": [
            {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.6, "height": 2.8, "center": [0, 1.4, 0]},
            {"type": "NavMeshAgent", "speed": 3, "acceleration": 20, "angularSpeed": 360, "radius": 0.5,
             "height": 2.8, "updateRotation": True, "areaMask": 1, "avoidanceQuality": "None"},
            {"type": "NavmeshAgentCControllerQv"},
            {"type": "BossQv", "updateInterval": 1, "AttackRange": 1.6, "RotateSpeed": 5,
             "voiceSound": "@Audio/Monsters/Cheer", "playerTriggerArea": area, "CatchCFT": "#bossFace",
             "CatchCftDistance": 4, "GuardPoints": ["#bossPost"], "sampleDistance": 3, "TimeToCatch": 2.5,
             "chaseSpeed": 3.0, "patrolSpeed": 2.5, "defaultReady": False, "totalHP": 3,
             "nameBoss": "IRON BRUTE", "requireItem": "@Datas/Items/RocketLauncher",
             "data": "@Datas/Worlds/World1/" + BOSS_RECORD, "door": door, "dieViewGroup": die,
             "startTrigger": face, "AttackPoint": "#bossAim"}],
        "children": [
            boss_model(),
            node("Face", (0, 2.5, 0.3), id="bossFace"),
            node("Aim", (0, 1.9, 0), id="bossAim")]}


def view_point(name, ident, pos, rot, time, distance):
    return {"id": ident, "name": name, "position": list(pos), "rotation": list(rot),
            "components": [{"type": "CameraViewPointQv", "viewTime": time, "viewDistance": distance,
                            "smooth": True}]}


def gate(z, width, leaf_id):
    """The far wall with its gate: a leaf that sinks into the floor when it opens."""
    half = 10.0
    side = (half * 2 - width) / 2
    parts = []
    for s in (-1, 1):
        parts.append(solid("GateWall%s" % ("L" if s < 0 else "R"), (s * (width / 2 + side / 2), 3.0, z),
                           (side, 3.0, 0.8), "@" + P + "Materials/ArenaWall", layer="Obstacle"))
    parts.append(solid("GateLintel", (0, 3.6, z), (width + 0.6, 0.6, 0.9), "@" + P + "Materials/ArenaWall",
                       layer="Obstacle"))
    leaf = {"id": leaf_id, "name": "GateLeaf", "position": [0, 0, z], "layer": "Obstacle",
            "components": [{"type": "TransformTogglerQv", "main": "#" + leaf_id, "timeOpen": 1.4,
                            "ease": "InOutQuad",
                            "closeConfig": {"Position": [0, 0, z]},
                            "openConfig": {"Position": [0, -3.2, z]}},
                           box((width, 3.0, 0.4), (0, 1.5, 0))],
            "children": [mesh("Leaf", "box", "@" + P + "Materials/ArenaGate", (0, 1.5, 0), (width, 3.0, 0.4)),
                         mesh("Band", "box", "@" + P + "Materials/BossGlow", (0, 2.2, 0.22), (width, 0.16, 0.04),
                              shadows=False)]}
    return parts + [leaf, {"id": "gate", "name": "Gate", "components": [
        {"type": "TogglerGroupQv", "toggles": ["#%s/TransformTogglerQv" % leaf_id]}]}]


def goo_boss(pos, area):
    model = blob.model("Model", "GooSkin", "GooBelly", "GooMouth", "GooAccent")
    model["id"] = "gooModel"
    return {"name": "GooBoss", "position": list(pos), "children": [
        solid("Rock", (0, 0, 0), (3.4, 2.2, 3.4), "@" + P + "Materials/GooRock", layer="Ground"),
        {"id": "gooBody", "name": "Body", "position": [0, 0, 0], "rotation": [0, -90, 0],
         "components": [{"type": "GooBossQv", "areaTrigger": area, "launchPoint": "#gooMouth",
                         "bossBody": "#gooBody", "launchDelay": 2.4, "bulletTemplate": "@" + P + "GooRocket",
                         "launchSound": "@Audio/Monsters/Launch", "monsterAnimator": "#gooModel/MonsterAnimatorQv"}],
         "children": [dict(node("Graphic", layer="Decoration", children=[model]), scale=[1.4, 1.4, 1.4]),
                      node("Mouth", (0, 2.0, 1.2), id="gooMouth")]}]}


def make():
    materials()
    write("Datas/Items/RocketLauncher.json", {
        "type": "ItemDataZ", "ID": "item_rocket_launcher", "Name": "Rocket launcher",
        "Description": "Fires homing rockets at a boss while you carry it in its arena.", "mustHold": False,
        "Holdable": True, "InfinityQuantity": False, "ItemTemplate": "@Prefabs/Items/RocketLauncher",
        "Avatar": "@Datas/Items/Avatars/RocketLauncher"})
    write("Datas/Worlds/World1/%s.json" % BOSS_RECORD, {"type": "BossDataZ", "ID": "w1_boss_16",
                                                        "Name": BOSS_RECORD})
    write("Datas/Worlds/World1/%s.json" % LAUNCHER_CREATOR, {"type": "StateDataZ", "ID": "w1_creator_launcher_16",
                                                             "Name": LAUNCHER_CREATOR})
    floor_mat = "@" + P + "Materials/ArenaFloor"
    wall_mat = "@" + P + "Materials/ArenaWall"
    kids = []

    def floor(name, pos, size):
        kids.append(solid(name, pos, size, floor_mat))

    # The hall: the launcher on its spot.
    floor("HallFloor", (0, 0, 4.0), (10, 0.6, 8))
    kids.append(inst("Launcher", "@Prefabs/Interact/ItemSpot", (0, 0, 4.0), overrides={"": {"ItemCreatorQv": {
        "itemData": "@Datas/Items/RocketLauncher", "lockData": "@Datas/Worlds/World1/" + LAUNCHER_CREATOR,
        "needCollectAction": True, "autoActivate": True}}}))
    kids.append(inst("OfferShield", "@Prefabs/Interact/OfferShield", (3.6, 0, 6.0)))
    kids.append(inst("OfferJetpack", "@Prefabs/Interact/OfferJetpack", (-3.6, 0, 6.0)))
    kids.append({"name": "Tracking", "position": [0, 0, 1.5], "layer": "IgnoreRaycast",
                 "components": [box((4, 3, 1), (0, 1.5, 0), trigger=True),
                                {"type": "PlayerEnterTrackingQv", "eventName": "w1_boss_arena"}]})
    # The arena: 20 × 24 with a low rim, the gate at its far end.
    z0, z1 = 8.0, 32.0
    floor("ArenaFloor", (0, 0, (z0 + z1) / 2), (20, 0.6, z1 - z0))
    for s in (-1, 1):
        kids.append(solid("Rim%s" % ("L" if s < 0 else "R"), (s * 10.3, 1.0, (z0 + z1) / 2), (0.6, 1.0, z1 - z0),
                          wall_mat, layer="Obstacle"))
    for s in (-1, 1):
        kids.append(solid("Entry%s" % ("L" if s < 0 else "R"), (s * 6.5, 1.0, z0), (7.0, 1.0, 0.6), wall_mat,
                          layer="Obstacle"))
    kids += gate(z1, 4.0, "gateLeaf")
    kids.append({"id": "arena", "name": "ArenaArea", "position": [0, 0, (z0 + z1) / 2], "layer": "IgnoreRaycast",
                 "components": [box((20, 4, z1 - z0 - 0.6), (0, 2, 0), trigger=True), {"type": "PlayerTriggerAreaQv"}]})
    kids.append({"name": "Navigation", "components": [
        {"type": "NavMeshSurface", "center": [0, 0.5, (z0 + z1) / 2], "size": [20, 3, z1 - z0], "layerMask": 9,
         "agentRadius": 0.5, "agentHeight": 2.8, "stepHeight": 0.4, "maxSlope": 40, "cellSize": 0.3}]})
    post_z = 25.0
    kids.append(node("Post", (0, 0, post_z), rot=(0, 180, 0), id="bossPost"))
    # The face view as the player walks in, then the fight.
    kids.append(view_point("FaceView", "faceView", (0, 2.6, post_z - 0.6), (0, 0, 0), 2.0, 5.5))
    kids.append({"id": "faceViews", "name": "FaceViews",
                 "components": [{"type": "CameraViewGroupQv", "viewPoints": ["#faceView/CameraViewPointQv"]}]})
    kids.append({"id": "faceTrigger", "name": "FaceTrigger", "position": [0, 0, z0 + 1.6], "layer": "IgnoreRaycast",
                 "components": [box((6, 3, 1.2), (0, 1.5, 0), trigger=True),
                                {"type": "ViewBotFaceTriggerQv", "viewGroup": "#faceViews/CameraViewGroupQv",
                                 "bot": "#boss/BossQv"}]})
    # The death camera: the fallen boss, then the gate.
    kids.append(view_point("FallView", "fallView", (0, 0.6, post_z), (30, 0, 0), 1.6, 7.0))
    kids.append(view_point("GateView", "gateView", (0, 1.5, z1), (0, 0, 0), 1.4, 8.0))
    kids.append({"id": "dieViews", "name": "DieViews", "components": [
        {"type": "CameraViewGroupQv", "viewPoints": ["#fallView/CameraViewPointQv", "#gateView/CameraViewPointQv"]}]})
    kids.append(boss(post_z, "#arena/PlayerTriggerAreaQv", "#gate/TogglerGroupQv", "#faceTrigger",
                     "#dieViews/CameraViewGroupQv"))
    # The goo boss's causeway: 6 m wide, its rock to the right; goo lands where the player stood.
    c0, c1 = z1, LENGTH
    floor("Causeway", (0, 0, (c0 + c1) / 2), (6, 0.6, c1 - c0))
    kids.append({"id": "gooArea", "name": "GooArea", "position": [0, 0, (c0 + c1) / 2], "layer": "IgnoreRaycast",
                 "components": [box((6, 4, c1 - c0 - 4), (0, 2, 0), trigger=True), {"type": "PlayerTriggerAreaQv"}]})
    kids.append(goo_boss((7.5, 0.8, (c0 + c1) / 2), "#gooArea/PlayerTriggerAreaQv"))
    for i, z in enumerate(range(int(c0) + 3, int(c1) - 1, 3)):
        kids.append(inst("Coin %02d" % (i + 1), "@Prefabs/Interact/Coin", (0, 0, z),
                         overrides={"": {"CoinQv": {"ID": "coin_w1_r16_%02d" % (i + 1)}}}))
    kids.append(inst("DeadGround", "@Prefabs/Traps/DeadGround", (0, -7.0, LENGTH / 2), scale=[50, 1, LENGTH + 16]))
    write("Prefabs/Rooms/%s.json" % ROOM, template({"name": ROOM, "children": kids}))
    return LENGTH, 0


def hp_bar():
    """The boss's hit-point bar at the top of the play screen: the boss's name over a red fill in
    a dark pill; hidden until a fight starts. The play screen places it with one line."""
    rect = lambda amin, amax, pos, size, pivot=(0.5, 0.5): {  # noqa: E731
        "type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}
    bar = {"name": "BossBar", "id": "bossBar", "components": [
        rect((0.5, 1), (0.5, 1), (0, -36), (620, 110), (0.5, 1)),
        {"type": "CanvasGroup"},
        {"type": "GraphicFade", "ControlByGUIAnim": False,
         "visibleConfigs": {"TimeDo": 0.25, "Ease": "OutQuad"},
         "hiddenConfigs": {"TimeDo": 0.35, "Ease": "InQuad", "Alpha": 0}},
        {"type": "BossHPBarQv", "nameText": "#bossName/Text", "progressImage": "#bossFill/Image",
         "updateSpeed": 6, "anim": "#bossBar/GraphicFade"}],
        "children": [
            {"name": "Name", "id": "bossName", "components": [
                rect((0, 1), (1, 1), (0, 0), (0, 50), (0.5, 1)),
                {"type": "Text", "text": "", "fontSize": 36, "color": "#FFFFFF", "alignment": "MiddleCenter"}]},
            {"name": "Frame", "components": [
                rect((0, 0), (1, 0), (0, 0), (0, 48), (0.5, 0)),
                {"type": "Image", "color": "#1F2A44E6", "raycastTarget": False, "sprite": "@Prefabs/UI/Sprites/Pill",
                 "imageType": "Sliced"}],
             "children": [{"name": "Fill", "id": "bossFill", "components": [
                 rect((0, 0), (1, 1), (0, 0), (-16, -16)),
                 {"type": "Image", "color": "#E8453C", "raycastTarget": False, "fillMethod": "Horizontal",
                  "fillAmount": 1}]}]}]}
    write("Prefabs/UI/BossHPBar.json", template(bar))
