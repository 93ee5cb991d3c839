"""The rockets: the player's (homing on a boss's attack point) and the goo boss's (homing on the
spot where the player stood; its splash is the harm), with their effects."""
from common import burst, material, mesh, node, sphere, template, write

P = "Prefabs/Monsters/"
ROCKET_FLIGHT = {"moveSpeed": {"StartValue": 6, "MaxValue": 22, "IncreaseSpeed": 14},
                 "rotationSpeed": {"StartValue": 2, "MaxValue": 12, "IncreaseSpeed": 10},
                 "damageRange": 1.4, "startHeight": 1.5, "startHeightOffset": 1.5, "leftTargetHeightSpeed": 3}
GOO_FLIGHT = {"moveSpeed": {"StartValue": 4, "MaxValue": 11, "IncreaseSpeed": 5},
              "rotationSpeed": {"StartValue": 1.5, "MaxValue": 9, "IncreaseSpeed": 5},
              "damageRange": 1.0, "startHeight": 3.0, "startHeightOffset": 1.5, "leftTargetHeightSpeed": 2}


def trail(color, rate=40):
    return {"name": "Trail", "position": [0, 0, -0.35], "layer": "Decoration",
            "components": [{"type": "ParticleSystem", "playOnAwake": True, "looping": True, "duration": 1,
                            "rate": rate, "lifetime": 0.45, "speed": 0.4, "spread": 20, "startSize": 0.22,
                            "endSize": 0.05, "startColor": color, "endColor": color[:7] + "00", "gravity": 0,
                            "maxParticles": 30}]}


def make():
    material("RocketBody", "Lit", "#E9EDF2")
    material("RocketTip", "Lit", "#E8453C", emission="#3A0A08")
    material("RocketFin", "Lit", "#3A4A5E")
    burst(P + "Effects/RocketBoomFx", 40, 6, 0.4, "#FFB347", "#E8453C00", gravity=0.5, spread=180)
    write(P + "Rocket.json", template({
        "name": "Rocket", "layer": "Decoration",
        "components": [dict({"type": "RocketBulletQv", "poolName": "PlayerRocket",
                             "damageEffect": "@" + P + "Effects/RocketBoomFx",
                             "explodeSound": "@Audio/Monsters/Smash"}, **ROCKET_FLIGHT)],
        "children": [
            mesh("Body", "capsule", "RocketBody", (0, 0, 0), (0.16, 0.22, 0.16), rot=(90, 0, 0)),
            mesh("Tip", "cone", "RocketTip", (0, 0, 0.28), (0.15, 0.14, 0.15), rot=(90, 0, 0), shadows=False),
            mesh("FinA", "box", "RocketFin", (0, 0, -0.18), (0.36, 0.02, 0.12), shadows=False),
            mesh("FinB", "box", "RocketFin", (0, 0, -0.18), (0.02, 0.36, 0.12), shadows=False),
            trail("#FFC060D0")]}))
    # The goo splash: where the harm is (a contact trap for a moment).
    write(P + "Effects/GooSplashFx.json", template({
        "name": "GooSplashFx", "layer": "Trigger", "tag": "Trap",
        "components": [{"type": "RecyclableObject", "isAutoRecycle": True, "timeAutoRecycle": 1.0},
                       sphere(1.3, (0, 0.4, 0), trigger=True),
                       {"type": "TrapQv", "trackEvent": True, "stringEventName": "goo_splash"},
                       {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.5,
                        "rate": 0, "bursts": [{"time": 0, "count": 36}], "lifetime": 0.9, "speed": 5,
                        "spread": 70, "startSize": 0.45, "endSize": 0.1, "startColor": "#7CF24A",
                        "endColor": "#2E7D1E00", "gravity": 3, "maxParticles": 40}],
        "children": [mesh("Puddle", "cylinder", "GooBlob", (0, 0.03, 0), (2.2, 0.02, 2.2), shadows=False,
                          layer="Decoration")]}))
    write(P + "GooRocket.json", template({
        "name": "GooRocket", "layer": "Projectile",
        "components": [dict({"type": "RocketGooBulletQv", "poolName": "GooRocket",
                             "damageEffect": "@" + P + "Effects/GooSplashFx",
                             "explodeSound": "@Audio/Monsters/Splat", "graphic": "#gooGraphic"}, **GOO_FLIGHT),
                       sphere(0.35, trigger=True)],
        "children": [node("Graphic", id="gooGraphic", layer="Decoration", children=[
            mesh("Blob", "sphere", "GooBlob", (0, 0, 0), (0.6, 0.55, 0.7)),
            mesh("Drip", "sphere", "GooSkin", (0, -0.1, -0.3), (0.3, 0.3, 0.4), shadows=False),
            trail("#7CF24AC0", 30)])]}))
    write("Audio/Monsters/Splat.json", {
        "type": "SynthClip", "length": 0.5, "volume": 0.55, "seed": 66,
        "layers": [
            {"wave": "Noise", "frequency": 1800, "lowpass": 900,
             "envelope": {"attack": 0.002, "decay": 0.15, "sustain": 0.2, "release": 0.25}},
            {"wave": "Sine", "frequency": 260, "frequencyEnd": 60, "length": 0.3, "volume": 0.5,
             "envelope": {"attack": 0.002, "decay": 0.1, "sustain": 0.3, "release": 0.15}}]})
