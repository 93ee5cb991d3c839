"""Building blocks for world 0's rooms: walkable pieces with edge trims, props, traps, and the
route a scripted player takes through them.

Coordinates are room-local: the origin is the room's checkpoint (the player's start point is 0.1
above it), +z is the way on, y is the top of the start platform. A room's template root sits at
that origin in the world scene, so a piece's local position is its place relative to the
checkpoint.
"""

import math

TRIM_MAT = "@Materials/W0Trim"
RAIL_T = "@Prefabs/Rooms/Railing"

# The single jump the course is built for (Configs/PlayerMoveConfigs and the player's capsule).
JUMP_SPEED = 8.0
GRAVITY = 20.0
RUN_SPEED = 5.0
RADIUS = 0.35
STEP = 0.45


def r3(v):
    return [round(float(c), 4) for c in v]


def reach(rise):
    """Horizontal ground a jump covers that lands `rise` higher, capsule radius included."""
    d = JUMP_SPEED * JUMP_SPEED - 2 * GRAVITY * rise
    if d < 0:
        return None
    return RUN_SPEED * (JUMP_SPEED + math.sqrt(d)) / GRAVITY + RADIUS


class Top:
    """A walkable top face: x0..x1 × z0..z1 at height y (room-local)."""

    def __init__(self, x0, x1, z0, z1, y, name, ramp=False):
        self.x0, self.x1, self.z0, self.z1, self.y = x0, x1, z0, z1, y
        self.name, self.ramp = name, ramp

    def covers(self, x, z, pad=0.0):
        return self.x0 - pad <= x <= self.x1 + pad and self.z0 - pad <= z <= self.z1 + pad

    @property
    def cx(self):
        return (self.x0 + self.x1) / 2

    @property
    def cz(self):
        return (self.z0 + self.z1) / 2


class Room:
    def __init__(self, index, title, material, safe):
        self.index = index
        self.title = title
        self.mat = material
        self.safe = safe  # no hazard; a fall is caught and costs a few seconds
        self.objects = []
        self.tops = []
        self.route = []  # ("go", x, z) | ("jump", x, z, lx, lz) | ("wait", kind, z) | ("stop", s)
        self.hazards = []  # names, for the notes
        self.ideas = 0  # new things a newcomer meets here (each costs a look)
        self.waits = 0.0  # expected seconds a newcomer waits on timed hazards
        self.exit = None  # (z, y) of the next room's start platform back edge, room-local
        self.count = {}

    # --- naming -------------------------------------------------------------------------
    def name(self, kind):
        n = self.count.get(kind, 0)
        self.count[kind] = n + 1
        return "%s %d" % (kind, n)

    # --- pieces -------------------------------------------------------------------------
    def slab(self, x0, x1, z0, z1, top, h=0.6, mat=None, trims=True, name=None, kind="Slab"):
        """A walkable block whose top face is x0..x1 × z0..z1 at `top`."""
        w, d = x1 - x0, z1 - z0
        name = name or self.name(kind)
        children = [{
            "name": "Body", "layer": "Ground", "position": r3([0, -h / 2, 0]), "scale": r3([w, h, d]),
            "components": [
                {"type": "MeshRenderer", "primitive": "box", "materials": [mat or self.mat], "isStatic": True,
                 "castShadows": True},
                {"type": "BoxCollider", "size": [1, 1, 1]},
            ],
        }]
        if trims:
            # A light lip along every top edge, a hair above the top and proud of the sides: the
            # edge of a walkable top reads against the floor behind it and against the gap.
            t, lip, up = 0.16, 0.02, 0.012
            for (px, pz, sx, sz, n) in (
                    (0, d / 2 - t / 2 + lip, w + 2 * lip, t, "TrimFront"),
                    (0, -d / 2 + t / 2 - lip, w + 2 * lip, t, "TrimBack"),
                    (w / 2 - t / 2 + lip, 0, t, d, "TrimRight"),
                    (-w / 2 + t / 2 - lip, 0, t, d, "TrimLeft")):
                children.append({
                    "name": n, "position": r3([px, up - 0.045, pz]), "scale": r3([sx, 0.09, sz]),
                    "components": [{"type": "MeshRenderer", "primitive": "box", "materials": [TRIM_MAT],
                                    "isStatic": True, "castShadows": False}],
                })
        self.objects.append({"name": name, "layer": "Ground", "position": r3([(x0 + x1) / 2, top, (z0 + z1) / 2]),
                             "children": children})
        self.tops.append(Top(x0, x1, z0, z1, top, name))
        return self.tops[-1]

    def start_platform(self, y=0.0):
        return self.slab(-3, 3, -3, 5, y, h=0.8, name="Start")

    def stairs(self, x, z, y, rotation=0, mat=None):
        """Four 0.4 steps over 3.2 m (walked), foot at (x, z) on the floor at y, rising along +z
        (rotation 180: along -z)."""
        mat = mat or self.mat
        over = {"Step%d" % i: {"MeshRenderer": {"materials": [mat]}} for i in range(1, 5)}
        obj = {"template": "@Prefabs/Rooms/Stairs", "name": self.name("Stairs"), "position": r3([x, y, z]),
               "overrides": over}
        if rotation:
            obj["rotation"] = [0, rotation, 0]
        self.objects.append(obj)
        sgn = -1 if rotation == 180 else 1
        for i in range(4):
            za, zb = z + sgn * 0.8 * i, z + sgn * 0.8 * (i + 1)
            self.tops.append(Top(x - 1.5, x + 1.5, min(za, zb), max(za, zb), y + 0.4 * (i + 1), "stairs"))

    def ramp(self, x, z, y, rotation=0):
        """The ramp template: 3 wide, rising 2 over 6 m from its foot at (x, z) on the floor at y,
        along +z (rotation 180: a way down, its foot at the top end)."""
        obj = {"template": "@Prefabs/Rooms/Ramp", "name": self.name("Ramp"), "position": r3([x, y, z]),
               "overrides": {"Body": {"MeshRenderer": {"materials": [self.mat]}}}}
        if rotation:
            obj["rotation"] = [0, rotation, 0]
        self.objects.append(obj)
        for i in range(12):
            za, zb = 0.5 * i, 0.5 * (i + 1)
            rise = 2.0 * (i + 0.5) / 12
            if rotation == 180:
                za, zb = -zb, -za
            self.tops.append(Top(x - 1.5, x + 1.5, z + za, z + zb, y + rise, "ramp", ramp=True))

    def pillar(self, x, z, top):
        self.objects.append({"template": "@Prefabs/Rooms/Pillar", "name": self.name("Pillar"),
                             "position": r3([x, top, z]),
                             "overrides": {"Body": {"MeshRenderer": {"materials": [self.mat]}}}})
        self.tops.append(Top(x - 0.75, x + 0.75, z - 0.75, z + 0.75, top, "pillar"))

    def rail(self, x, z, y, along="z", length=4.0):
        """Railings of 4 m from (x, z) for `length` along +z or +x."""
        n = max(1, int(round(length / 4.0)))
        for i in range(n):
            off = -length / 2 + 2 + 4 * i
            if along == "z":
                self.objects.append({"template": RAIL_T, "name": self.name("Railing"),
                                     "position": r3([x, y, z + length / 2 + off])})
            else:
                self.objects.append({"template": RAIL_T, "name": self.name("Railing"),
                                     "position": r3([x + length / 2 + off, y, z]), "rotation": [0, 90, 0]})

    def prop(self, template, x, y, z, rotation=None, name=None, overrides=None):
        obj = {"template": "@Prefabs/" + template, "name": name or self.name(template.split("/")[-1]),
               "position": r3([x, y, z])}
        if rotation:
            obj["rotation"] = r3(rotation)
        if overrides:
            obj["overrides"] = overrides
        self.objects.append(obj)
        return obj

    def trap(self, template, x, y, z, walkable=None, rotation=None, overrides=None, name=None):
        obj = self.prop("Traps/" + template, x, y, z, rotation=rotation, overrides=overrides, name=name)
        if walkable:
            hx, hz = walkable
            self.tops.append(Top(x - hx, x + hx, z - hz, z + hz, y, obj["name"]))
        if template not in self.hazards:
            self.hazards.append(template)
        return obj

    # --- route --------------------------------------------------------------------------
    def go(self, x, z):
        self.route.append(("go", x, z))

    def jump(self, x, z, lx, lz):
        """Run to (x, z), jump, steer for (lx, lz) and stop over it."""
        self.route.append(("jump", x, z, lx, lz))

    def wait_phase(self, kind, z):
        """Stand until a run on crosses the timed hazard of `kind` at z in one of its clear moments."""
        self.route.append(("wait", kind, z))

    # --- what a newcomer spends here ----------------------------------------------------
    def path_length(self, start=(0.0, 0.0)):
        x, z = start
        total = 0.0
        for step in self.route:
            if step[0] in ("go", "jump"):
                total += math.hypot(step[1] - x, step[2] - z)
                x, z = step[1], step[2]
                if step[0] == "jump":
                    total += math.hypot(step[3] - x, step[4] - z)
                    x, z = step[3], step[4]
        return total

    def jumps(self):
        return sum(1 for s in self.route if s[0] == "jump")

    def newcomer_seconds(self):
        """A first-time player's time here, by rule of thumb: 3.5 m/s on the way (they slow down,
        steer and stop), 1.5 s of aiming before each jump, 3 s to size up each new thing, the
        mean wait on timed hazards, and retries: one jump in twelve and one timed crossing in
        eight goes wrong, which costs 3 s where a fall is caught and half the room elsewhere."""
        base = self.path_length() / 3.5 + 1.5 * self.jumps() + 3.0 * self.ideas + self.waits
        misses = self.jumps() / 12.0 + sum(1 for s in self.route if s[0] == "wait") / 8.0
        return base + misses * (3.0 if self.safe else base / 2)
