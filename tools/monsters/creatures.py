"""The ice bear, the monkey (with its throwing animator) and the water monster."""
from common import clip, cond, curve, mesh, node, write
from humanoid import limb, rig

ANIM = "Prefabs/Monsters/Animations/"


def bear_model():
    """A white bear on the player's rig (1.35 times its size), playing the character animator."""
    fur, shade, nose = "BearFur", "BearShade", "BearNose"
    m = {
        "Hips": [mesh("Belly", "sphere", fur, (0, 0.02, 0.02), (0.62, 0.55, 0.52))],
        "Spine": [mesh("Waist", "sphere", fur, (0, 0.14, 0), (0.6, 0.4, 0.5))],
        "Chest": [mesh("Chest", "sphere", fur, (0, 0.14, 0), (0.66, 0.5, 0.52)),
                  mesh("Bib", "sphere", shade, (0, 0.08, 0.16), (0.42, 0.36, 0.26), shadows=False)],
        "Neck": [mesh("NeckFur", "sphere", fur, (0, 0.04, 0), (0.36, 0.26, 0.34))],
        "Head": [mesh("Skull", "sphere", fur, (0, 0.15, 0), (0.44, 0.4, 0.42)),
                 mesh("Snout", "sphere", shade, (0, 0.1, 0.2), (0.22, 0.17, 0.2)),
                 mesh("Nose", "sphere", nose, (0, 0.14, 0.3), (0.08, 0.06, 0.06), shadows=False),
                 mesh("EarL", "sphere", fur, (-0.17, 0.33, -0.02), (0.13, 0.13, 0.08)),
                 mesh("EarR", "sphere", fur, (0.17, 0.33, -0.02), (0.13, 0.13, 0.08)),
                 mesh("EyeL", "sphere", nose, (-0.09, 0.22, 0.18), (0.055, 0.06, 0.04), shadows=False),
                 mesh("EyeR", "sphere", nose, (0.09, 0.22, 0.18), (0.055, 0.06, 0.04), shadows=False)],
        "RightUpperArm": [limb("ArmMesh", fur, 0.3, 0.1)], "LeftUpperArm": [limb("ArmMesh", fur, 0.3, 0.1)],
        "RightForearm": [limb("ForeMesh", fur, 0.28, 0.09)], "LeftForearm": [limb("ForeMesh", fur, 0.28, 0.09)],
        "RightHand": [mesh("Paw", "sphere", fur, (0, -0.05, 0.02), (0.16, 0.14, 0.17))],
        "LeftHand": [mesh("Paw", "sphere", fur, (0, -0.05, 0.02), (0.16, 0.14, 0.17))],
        "RightUpperLeg": [limb("ThighMesh", fur, 0.42, 0.13)], "LeftUpperLeg": [limb("ThighMesh", fur, 0.42, 0.13)],
        "RightLowerLeg": [limb("ShinMesh", fur, 0.4, 0.11)], "LeftLowerLeg": [limb("ShinMesh", fur, 0.4, 0.11)],
        "RightFoot": [mesh("Foot", "box", fur, (0, -0.04, 0.06), (0.2, 0.09, 0.3))],
        "LeftFoot": [mesh("Foot", "box", fur, (0, -0.04, 0.06), (0.2, 0.09, 0.3))],
    }
    return {"id": "bearModel", "name": "Model", "layer": "Decoration", "components": [
        {"type": "Animator", "controller": "@Characters/CharacterAnimator"},
        {"type": "AnimationEventRelay"},
        {"type": "CharacterAnimatorQv"}],
        "children": [rig(m, 1.35)]}


def monkey_clips():
    """The monkey's one looping clip: it reaches into its basket (StartAction: the banana shows in
    its hand), winds up and throws (Action), then bounces; 3 s a throw."""
    arm = "Rig/Hips/Spine/Chest/RightUpperArm"
    fore = arm + "/RightForearm"
    left = "Rig/Hips/Spine/Chest/LeftUpperArm"
    hips = "Rig/Hips"
    chest = "Rig/Hips/Spine/Chest"
    return clip(ANIM + "MonkeyThrow", 3.0, True, [
        curve(arm, "Rotation", [(0, (10, 0, 15)), (0.4, (40, 0, 30)), (0.7, (20, 0, 20)), (1.2, (-160, 0, 10)),
                                (1.45, (-40, 0, 5)), (1.7, (20, 0, 15)), (3.0, (10, 0, 15))]),
        curve(fore, "Rotation", [(0, (-20, 0, 0)), (0.4, (-60, 0, 0)), (1.2, (-90, 0, 0)), (1.45, (-10, 0, 0)),
                                 (3.0, (-20, 0, 0))]),
        curve(left, "Rotation", [(0, (10, 0, -15)), (1.2, (-40, 0, -30)), (1.45, (20, 0, -20)),
                                 (2.2, (-150, 0, -20)), (2.6, (-150, 0, -10)), (3.0, (10, 0, -15))]),
        curve(chest, "Rotation", [(0, (0, 0, 0)), (1.2, (-15, -25, 0)), (1.45, (20, 15, 0)), (2.0, (0, 0, 0)),
                                  (3.0, (0, 0, 0))]),
        curve(hips, "Position", [(0, (0, 0.95, 0)), (2.2, (0, 0.95, 0)), (2.4, (0, 1.15, 0)), (2.6, (0, 0.95, 0)),
                                 (2.8, (0, 1.1, 0)), (3.0, (0, 0.95, 0))])],
        events=[(0.5, "StartAction"), (1.45, "Action")])


def monkey_controller(throw):
    write(ANIM + "MonkeyAnimator.json", {
        "type": "AnimatorController", "parameters": [],
        "layers": [{"name": "Base", "weight": 1, "defaultState": "Throw",
                    "states": [{"name": "Throw", "clip": throw}]}]})
    return "@" + ANIM + "MonkeyAnimator"


def banana_meshes(scale=1.0):
    s = scale
    return [
        mesh("Mid", "capsule", "@Prefabs/Items/Materials/ItemBanana", (0, 0.1 * s, 0), (0.12 * s, 0.13 * s, 0.12 * s),
             rot=(0, 0, 90)),
        mesh("Left", "capsule", "@Prefabs/Items/Materials/ItemBanana", (-0.15 * s, 0.14 * s, 0),
             (0.11 * s, 0.12 * s, 0.11 * s), rot=(0, 0, 60)),
        mesh("Right", "capsule", "@Prefabs/Items/Materials/ItemBanana", (0.15 * s, 0.14 * s, 0),
             (0.11 * s, 0.12 * s, 0.11 * s), rot=(0, 0, 120)),
        mesh("Tip", "sphere", "@Prefabs/Items/Materials/ItemBananaTip", (0.26 * s, 0.22 * s, 0), (0.04 * s,) * 3)]


def monkey_model():
    fur, face = "MonkeyFur", "MonkeyFace"
    eye = "MonsterPupil"
    m = {
        "Hips": [mesh("Seat", "sphere", fur, (0, 0, 0), (0.34, 0.3, 0.3)),
                 mesh("Tail1", "capsule", fur, (0, -0.02, -0.22), (0.07, 0.14, 0.07), rot=(-60, 0, 0)),
                 mesh("Tail2", "capsule", fur, (0, 0.1, -0.42), (0.06, 0.14, 0.06), rot=(20, 0, 0)),
                 mesh("Tail3", "sphere", fur, (0, 0.26, -0.4), (0.09, 0.09, 0.09))],
        "Spine": [mesh("Waist", "sphere", fur, (0, 0.12, 0), (0.32, 0.3, 0.26))],
        "Chest": [mesh("ChestMesh", "sphere", fur, (0, 0.12, 0), (0.4, 0.36, 0.3)),
                  mesh("Tummy", "sphere", face, (0, 0.02, 0.1), (0.26, 0.26, 0.14), shadows=False)],
        "Head": [mesh("Skull", "sphere", fur, (0, 0.17, 0), (0.38, 0.36, 0.36)),
                 mesh("Face", "sphere", face, (0, 0.14, 0.12), (0.28, 0.24, 0.18)),
                 mesh("Muzzle", "sphere", face, (0, 0.07, 0.18), (0.18, 0.12, 0.12)),
                 mesh("EarL", "sphere", face, (-0.21, 0.18, 0), (0.12, 0.14, 0.05)),
                 mesh("EarR", "sphere", face, (0.21, 0.18, 0), (0.12, 0.14, 0.05)),
                 mesh("EyeL", "sphere", eye, (-0.06, 0.19, 0.2), (0.05, 0.06, 0.04), shadows=False),
                 mesh("EyeR", "sphere", eye, (0.06, 0.19, 0.2), (0.05, 0.06, 0.04), shadows=False)],
        "RightUpperArm": [limb("ArmMesh", fur, 0.3, 0.06)], "LeftUpperArm": [limb("ArmMesh", fur, 0.3, 0.06)],
        "RightForearm": [limb("ForeMesh", fur, 0.28, 0.055)], "LeftForearm": [limb("ForeMesh", fur, 0.28, 0.055)],
        "RightHand": [mesh("Hand", "sphere", face, (0, -0.04, 0), (0.1, 0.1, 0.1)),
                      node("HeldBanana", (0, -0.12, 0.06), rot=(0, 90, 0), id="held", active=False,
                           children=banana_meshes(0.9))],
        "LeftHand": [mesh("Hand", "sphere", face, (0, -0.04, 0), (0.1, 0.1, 0.1))],
        "RightUpperLeg": [limb("ThighMesh", fur, 0.3, 0.07)], "LeftUpperLeg": [limb("ThighMesh", fur, 0.3, 0.07)],
        "RightLowerLeg": [limb("ShinMesh", fur, 0.3, 0.06)], "LeftLowerLeg": [limb("ShinMesh", fur, 0.3, 0.06)],
        "RightFoot": [mesh("Foot", "box", face, (0, -0.03, 0.05), (0.12, 0.06, 0.2))],
        "LeftFoot": [mesh("Foot", "box", face, (0, -0.03, 0.05), (0.12, 0.06, 0.2))],
    }
    return {"id": "monkeyModel", "name": "Model", "layer": "Decoration", "components": [
        {"type": "Animator", "controller": "@" + ANIM + "MonkeyAnimator"},
        {"type": "AnimationEventTrigger"}],
        "children": [rig(m, 0.85)]}


def shark_clips():
    return clip(ANIM + "SharkSwim", 1.0, True, [
        curve("Body/Tail", "Rotation", [(0, (0, 25, 0)), (0.5, (0, -25, 0)), (1.0, (0, 25, 0))]),
        curve("Body", "Rotation", [(0, (0, -5, 0)), (0.5, (0, 5, 0)), (1.0, (0, -5, 0))]),
        curve("Body/Jaw", "Rotation", [(0, (0, 0, 0)), (0.25, (18, 0, 0)), (0.5, (0, 0, 0)), (0.75, (18, 0, 0)),
                                       (1.0, (0, 0, 0))])])


def shark_model(swim):
    write(ANIM + "SharkAnimator.json", {
        "type": "AnimatorController", "parameters": [],
        "layers": [{"name": "Base", "weight": 1, "defaultState": "Swim", "states": [{"name": "Swim", "clip": swim}]}]})
    skin, belly, fin = "SharkSkin", "SharkBelly", "SharkFin"
    teeth = [mesh("Tooth%d" % i, "cone", "MonsterTooth", (-0.24 + 0.12 * i, -0.02, 0.02), (0.06, 0.1, 0.06),
                  rot=(180, 0, 0), shadows=False) for i in range(5)]
    return {"name": "Model", "layer": "Decoration", "components": [
        {"type": "Animator", "controller": "@" + ANIM + "SharkAnimator"}],
        "children": [node("Body", (0, 0, 0), [
            mesh("Hull", "capsule", skin, (0, 0, 0), (0.9, 1.1, 0.8), rot=(90, 0, 0)),
            mesh("Under", "capsule", belly, (0, -0.18, 0.1), (0.7, 0.9, 0.5), rot=(90, 0, 0)),
            mesh("Dorsal", "cone", fin, (0, 0.62, -0.1), (0.16, 0.7, 0.5), rot=(-20, 0, 0)),
            mesh("FinL", "cone", fin, (-0.5, -0.15, 0.2), (0.12, 0.4, 0.3), rot=(0, 0, 110)),
            mesh("FinR", "cone", fin, (0.5, -0.15, 0.2), (0.12, 0.4, 0.3), rot=(0, 0, -110)),
            mesh("EyeL", "sphere", "MonsterEye", (-0.32, 0.12, 0.72), (0.14, 0.14, 0.1), shadows=False),
            mesh("EyeR", "sphere", "MonsterEye", (0.32, 0.12, 0.72), (0.14, 0.14, 0.1), shadows=False),
            mesh("PupilL", "sphere", "Warning", (-0.35, 0.12, 0.77), (0.07, 0.07, 0.05), shadows=False),
            mesh("PupilR", "sphere", "Warning", (0.35, 0.12, 0.77), (0.07, 0.07, 0.05), shadows=False),
            node("Teeth", (0, -0.05, 0.95), teeth),
            node("Jaw", (0, -0.12, 0.8), [mesh("JawMesh", "box", "MonsterMouth", (0, -0.06, 0.08),
                                                (0.6, 0.12, 0.3))]),
            node("Tail", (0, 0, -1.0), [
                mesh("TailStem", "capsule", skin, (0, 0, -0.2), (0.3, 0.3, 0.3), rot=(90, 0, 0)),
                mesh("TailFinUp", "cone", fin, (0, 0.3, -0.5), (0.12, 0.55, 0.35), rot=(-40, 0, 0)),
                mesh("TailFinDown", "cone", fin, (0, -0.25, -0.45), (0.12, 0.4, 0.3), rot=(-140, 0, 0))])])]}
