"""The blob monsters: the hungry monster and the goo boss share one rig (Body with Jaw, arms,
eyes; two legs) and one animator (MonsterAnimator: Idle, Move, Eat, Hungry, Attack with its
"Hit" event, Complete), so both play the same clips."""
from common import clip, cond, curve, mesh, node, write

ANIM = "Prefabs/Monsters/Animations/"
BODY_Y = 1.1


def rig(skin, belly, mouth, accent, eye_mat="MonsterEye", horns="cone"):
    """The model's root (animator parts added by the caller) with its bones and meshes."""
    def arm(side):
        x = 0.86 * side
        return node("Arm" + ("L" if side < 0 else "R"), (x, 0.05, 0.1), [
            mesh("UpperMesh", "capsule", skin, (0.0, -0.32, 0), (0.3, 0.34, 0.3)),
            mesh("Fist", "sphere", skin, (0.0, -0.72, 0.04), (0.36, 0.36, 0.36)),
            mesh("Claw1", "cone", accent, (-0.08, -0.9, 0.14), (0.08, 0.14, 0.08), rot=(160, 0, 0), shadows=False),
            mesh("Claw2", "cone", accent, (0.08, -0.9, 0.14), (0.08, 0.14, 0.08), rot=(160, 0, 0), shadows=False)])

    def leg(side):
        return node("Leg" + ("L" if side < 0 else "R"), (0.42 * side, 0.5, 0), [
            mesh("LegMesh", "capsule", skin, (0, -0.2, 0), (0.38, 0.24, 0.38)),
            mesh("Foot", "box", accent, (0, -0.44, 0.1), (0.42, 0.14, 0.55))])

    def eye(side):
        return node("Eye" + ("L" if side < 0 else "R"), (0.3 * side, 0.42, 0.58), [
            mesh("White", "sphere", eye_mat, (0, 0, 0), (0.36, 0.4, 0.3), shadows=False),
            mesh("Pupil", "sphere", "MonsterPupil", (0, -0.02, 0.13), (0.15, 0.17, 0.1), shadows=False),
            mesh("Shine", "sphere", eye_mat, (0.04, 0.04, 0.18), (0.05, 0.05, 0.03), shadows=False)])

    teeth = [mesh("Tooth%d" % i, "cone", "MonsterTooth", (-0.3 + 0.2 * i, 0.02, 0.16), (0.1, 0.14, 0.08),
                  rot=(180, 0, 0), shadows=False) for i in range(4)]
    low_teeth = [mesh("LowTooth%d" % i, "cone", "MonsterTooth", (-0.2 + 0.2 * i, 0.0, 0.22), (0.09, 0.12, 0.07),
                      shadows=False) for i in range(3)]
    body = node("Body", (0, BODY_Y, 0), [
        mesh("BodyMesh", "sphere", skin, (0, 0, 0), (1.7, 1.6, 1.5)),
        mesh("Belly", "sphere", belly, (0, -0.2, 0.45), (1.15, 1.05, 0.65)),
        mesh("Lip", "box", mouth, (0, 0.05, 0.66), (0.8, 0.1, 0.12), shadows=False),
        node("Teeth", (0, 0.02, 0.5), teeth),
        node("Jaw", (0, 0.0, 0.5), [mesh("JawMesh", "box", mouth, (0, -0.14, 0.1), (0.72, 0.26, 0.3))] + low_teeth),
        eye(-1), eye(1),
        mesh("HornL", horns, accent, (-0.5, 0.72, 0.05), (0.2, 0.38, 0.2), rot=(0, 0, 25)),
        mesh("HornR", horns, accent, (0.5, 0.72, 0.05), (0.2, 0.38, 0.2), rot=(0, 0, -25)),
        mesh("Spot1", "sphere", accent, (-0.55, 0.25, -0.45), (0.3, 0.3, 0.2), shadows=False),
        mesh("Spot2", "sphere", accent, (0.6, -0.1, -0.4), (0.22, 0.22, 0.16), shadows=False),
        arm(-1), arm(1)])
    return [body, leg(-1), leg(1)]


def body_pos(y=0.0, z=0.0):
    return (0, BODY_Y + y, z)


def clips():
    c = {}
    c["Idle"] = clip(ANIM + "MonsterIdle", 2.0, True, [
        curve("Body", "Position", [(0, body_pos()), (1.0, body_pos(0.05)), (2.0, body_pos())]),
        curve("Body", "Scale", [(0, (1, 1, 1)), (1.0, (1.02, 0.98, 1.02)), (2.0, (1, 1, 1))]),
        curve("Body/ArmL", "Rotation", [(0, (0, 0, -6)), (1.0, (0, 0, -12)), (2.0, (0, 0, -6))]),
        curve("Body/ArmR", "Rotation", [(0, (0, 0, 6)), (1.0, (0, 0, 12)), (2.0, (0, 0, 6))])])
    c["Hungry"] = clip(ANIM + "MonsterHungry", 1.2, True, [
        curve("Body/Jaw", "Rotation", [(0, (0, 0, 0)), (0.3, (28, 0, 0)), (0.6, (4, 0, 0)), (0.9, (28, 0, 0)),
                                       (1.2, (0, 0, 0))]),
        curve("Body", "Position", [(0, body_pos()), (0.3, body_pos(0.12)), (0.6, body_pos()), (0.9, body_pos(0.12)),
                                   (1.2, body_pos())]),
        curve("Body/ArmL", "Rotation", [(0, (-30, 0, -10)), (0.3, (-70, 0, -20)), (0.6, (-30, 0, -10)),
                                        (0.9, (-70, 0, -20)), (1.2, (-30, 0, -10))]),
        curve("Body/ArmR", "Rotation", [(0, (-70, 0, 20)), (0.3, (-30, 0, 10)), (0.6, (-70, 0, 20)),
                                        (0.9, (-30, 0, 10)), (1.2, (-70, 0, 20))])])
    c["Eat"] = clip(ANIM + "MonsterEat", 0.5, True, [
        curve("Body/Jaw", "Rotation", [(0, (0, 0, 0)), (0.25, (32, 0, 0)), (0.5, (0, 0, 0))]),
        curve("Body", "Scale", [(0, (1, 1, 1)), (0.25, (1.05, 0.95, 1.05)), (0.5, (1, 1, 1))]),
        curve("Body/ArmL", "Rotation", [(0, (-80, 0, 25)), (0.25, (-95, 0, 30)), (0.5, (-80, 0, 25))]),
        curve("Body/ArmR", "Rotation", [(0, (-80, 0, -25)), (0.25, (-95, 0, -30)), (0.5, (-80, 0, -25))])])
    c["Move"] = clip(ANIM + "MonsterMove", 0.7, True, [
        curve("LegL", "Rotation", [(0, (30, 0, 0)), (0.35, (-30, 0, 0)), (0.7, (30, 0, 0))]),
        curve("LegR", "Rotation", [(0, (-30, 0, 0)), (0.35, (30, 0, 0)), (0.7, (-30, 0, 0))]),
        curve("Body", "Rotation", [(0, (5, 0, 7)), (0.35, (5, 0, -7)), (0.7, (5, 0, 7))]),
        curve("Body", "Position", [(0, body_pos()), (0.175, body_pos(0.1)), (0.35, body_pos()), (0.525, body_pos(0.1)),
                                   (0.7, body_pos())]),
        curve("Body/ArmL", "Rotation", [(0, (-25, 0, -8)), (0.35, (25, 0, -8)), (0.7, (-25, 0, -8))]),
        curve("Body/ArmR", "Rotation", [(0, (25, 0, 8)), (0.35, (-25, 0, 8)), (0.7, (25, 0, 8))])])
    # The blow lands at 0.5 s ("Hit"): arms up over the head, then down in front.
    c["Attack"] = clip(ANIM + "MonsterAttack", 1.0, False, [
        curve("Body/ArmL", "Rotation", [(0, (0, 0, -6)), (0.35, (-165, 0, -10)), (0.5, (-20, 0, -5)),
                                        (1.0, (0, 0, -6))]),
        curve("Body/ArmR", "Rotation", [(0, (0, 0, 6)), (0.35, (-165, 0, 10)), (0.5, (-20, 0, 5)),
                                        (1.0, (0, 0, 6))]),
        curve("Body", "Rotation", [(0, (0, 0, 0)), (0.35, (-12, 0, 0)), (0.5, (18, 0, 0)), (1.0, (0, 0, 0))]),
        curve("Body", "Position", [(0, body_pos()), (0.35, body_pos(0.15, -0.1)), (0.5, body_pos(-0.1, 0.25)),
                                   (1.0, body_pos())]),
        curve("Body/Jaw", "Rotation", [(0, (0, 0, 0)), (0.35, (35, 0, 0)), (0.5, (10, 0, 0)), (1.0, (0, 0, 0))])],
        events=[(0.5, "Hit")])
    c["Complete"] = clip(ANIM + "MonsterComplete", 1.2, False, [
        curve("Body", "Position", [(0, body_pos()), (0.3, body_pos(0.55)), (0.55, body_pos()), (0.8, body_pos(0.4)),
                                   (1.05, body_pos()), (1.2, body_pos())]),
        curve("Body/ArmL", "Rotation", [(0, (0, 0, -6)), (0.3, (0, 0, -150)), (0.55, (0, 0, -120)),
                                        (0.8, (0, 0, -150)), (1.2, (0, 0, -6))]),
        curve("Body/ArmR", "Rotation", [(0, (0, 0, 6)), (0.3, (0, 0, 150)), (0.55, (0, 0, 120)), (0.8, (0, 0, 150)),
                                        (1.2, (0, 0, 6))]),
        curve("Body/Jaw", "Rotation", [(0, (0, 0, 0)), (0.3, (30, 0, 0)), (1.2, (0, 0, 0))])])
    return c


def controller(clips_):
    states = [{"name": n, "clip": clips_[n]} for n in ("Hungry", "Idle", "Move", "Eat", "Attack", "Complete")]
    for s in states:
        if s["name"] in ("Attack", "Complete"):
            s["transitions"] = [{"to": "Idle", "hasExitTime": True, "exitTime": 1, "duration": 0.15}]
    anys = [{"to": "Attack", "duration": 0.05, "conditions": [cond("Attack", "If")]},
            {"to": "Complete", "duration": 0.1, "conditions": [cond("Complete", "If")]}]
    for value, name in enumerate(("Idle", "Move", "Eat", "Hungry")):
        anys.append({"to": name, "duration": 0.15, "canTransitionToSelf": True,
                     "conditions": [cond("ChangeState", "If"), cond("State", "Equals", value)]})
    write(ANIM + "MonsterAnimator.json", {
        "type": "AnimatorController",
        "parameters": [{"name": "State", "type": "Int", "defaultInt": 3}, {"name": "ChangeState", "type": "Trigger"},
                       {"name": "Attack", "type": "Trigger"}, {"name": "Complete", "type": "Trigger"}],
        "layers": [{"name": "Base", "weight": 1, "defaultState": "Hungry", "states": states,
                    "anyStateTransitions": anys}]})
    return "@" + ANIM + "MonsterAnimator"


def model(name, skin, belly, mouth, accent, **kw):
    """A blob model: the rig under a root with the animator, the event relay and the front."""
    return {"id": "model", "name": name, "components": [
        {"type": "Animator", "controller": "@" + ANIM + "MonsterAnimator"},
        {"type": "AnimationEventTrigger"},
        {"type": "MonsterAnimatorQv"}],
        "children": rig(skin, belly, mouth, accent, **kw)}
