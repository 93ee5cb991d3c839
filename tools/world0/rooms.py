"""World 0's ten rooms, one idea each, in room-local coordinates (see course.py).

Rooms 0-3 teach moving, jumping and the camera: nothing there can kill, and a fall is caught by
the room's safety net, which puts the player back on the last piece it stood on. Hazards come from
room 4 on, one new kind per room, each at least 4 m past the checkpoint. Every route below is the
one the scripted runs take; a newcomer takes its own, slower way (course.Room.newcomer_seconds).
"""

from course import Room

SPIKE = "PopUpSpikes"


def room_mat(i):
    return "@Materials/W0Room%02d" % i


def lamps(r, z, y, half=2.7):
    r.prop("Rooms/Lamp", -half, y, z)
    r.prop("Rooms/Lamp", half, y, z)


# --- room 0: first steps ------------------------------------------------------------------
def room0():
    r = Room(0, "First steps", room_mat(0), safe=True)
    r.ideas = 2  # the joystick, the camera
    r.start_platform()
    lamps(r, 3.6, 0)
    r.slab(-1.5, 1.5, 5, 17, 0, h=0.8)
    r.rail(-1.6, 5, 0, "z", 12)
    r.rail(1.6, 5, 0, "z", 12)
    r.slab(-4, 4, 17, 25, 0, h=0.8, name="Plaza")
    r.prop("Rooms/Tree", -2.8, 0, 23.6)
    r.prop("Rooms/Lamp", 3.4, 0, 24.3)
    r.slab(4, 16, 19, 22, 0, h=0.8)
    r.rail(4, 18.9, 0, "x", 12)
    r.rail(4, 22.1, 0, "x", 12)
    r.slab(16, 22, 17, 24, 0, h=0.8, name="Corner")
    r.prop("Rooms/Lamp", 21.4, 0, 17.6)
    r.slab(17.5, 20.5, 24, 34, 0, h=0.8)
    r.rail(17.4, 24, 0, "z", 8)
    r.rail(20.6, 24, 0, "z", 8)
    r.stairs(19, 34, 0)
    r.slab(16, 22, 37.2, 43.2, 1.6, h=2.4, name="Terrace")
    r.prop("Rooms/Tree", 21.2, 1.6, 42.4)
    r.slab(4, 16, 39, 42, 1.6, h=0.8)
    r.rail(4, 38.9, 1.6, "x", 12)
    r.rail(4, 42.1, 1.6, "x", 12)
    r.slab(-4, 4, 37, 45, 1.6, h=2.4, name="Lookout")
    r.prop("Rooms/Crystal", -7, 3.6, 41)
    r.slab(-1.5, 1.5, 45, 55, 1.6, h=0.8)
    r.rail(-1.6, 45, 1.6, "z", 8)
    r.rail(1.6, 45, 1.6, "z", 8)
    r.go(0, 20.5)
    r.go(19, 20.5)
    r.go(19, 40.2)
    r.go(0, 40.5)
    r.exit = (55, 1.6)
    return r


# --- room 1: hop up -----------------------------------------------------------------------
def room1():
    r = Room(1, "Hop up", room_mat(1), safe=True)
    r.ideas = 2  # jumping up, jumping over
    r.start_platform()
    lamps(r, 3.6, 0)
    r.slab(-2.25, 2.25, 5, 9, 0.5, h=5)
    r.slab(-2.25, 2.25, 9, 13, 1.0, h=5)
    r.slab(-2.25, 2.25, 13, 17, 1.5, h=5)
    r.slab(-3, 3, 17, 23, 1.5, h=5, name="Landing")
    r.prop("Rooms/Crystal", -6.5, 3.5, 15)
    r.slab(-2.25, 2.25, 23, 27, 1.0, h=5)
    r.slab(-2.25, 2.25, 27, 31, 0.5, h=5)
    r.slab(-2, 2, 31, 43, 0.5, h=5)
    r.slab(-2, 2, 34, 34.6, 1.1, h=0.6, name="Hurdle")
    r.slab(-2, 2, 38, 38.8, 1.2, h=0.7, name="Hurdle")
    r.slab(-0.25, 4.25, 43, 47, 1.0, h=5)
    r.slab(-4.25, 0.25, 47, 51, 1.5, h=5)
    r.slab(-2.25, 2.25, 51, 55, 2.0, h=5)
    r.slab(-3, 3, 55, 59, 2.0, h=5, name="Top")
    r.prop("Rooms/FloatingIsland", 9, 1, 40)
    r.prop("Rooms/Tree", 9, 1, 40)
    r.jump(0, 3.9, 0, 6.6)
    r.jump(0, 7.9, 0, 10.6)
    r.jump(0, 11.9, 0, 14.6)
    r.go(0, 26)
    r.jump(0, 32.8, 0, 36.4)
    r.jump(0, 36.8, 0, 40.4)
    r.jump(1.6, 41.8, 2, 45)
    r.jump(0.1, 45.8, -2, 49)
    r.jump(-0.5, 49.8, 0, 53)
    r.exit = (59, 2.0)
    return r


# --- room 2: mind the gap -----------------------------------------------------------------
def room2():
    r = Room(2, "Mind the gap", room_mat(2), safe=True)
    r.ideas = 2  # gaps, a zigzag
    r.start_platform()
    lamps(r, 3.6, 0)
    r.slab(-2, 2, 6, 10, 0)
    r.slab(-2, 2, 11.5, 15.5, 0)
    r.slab(-2, 2, 17.5, 21.5, 0)
    r.slab(-3, 3, 23.5, 29.5, 0, name="Rest")
    r.prop("Rooms/Lamp", -2.6, 0, 28.9)
    r.slab(-3, 0, 31.5, 34.5, 0)
    r.slab(0, 3, 36, 39, 0)
    r.slab(-3, 0, 40.5, 43.5, 0)
    r.slab(-3, 3, 45.5, 51.5, 0, name="Rest")
    r.prop("Rooms/Lamp", 2.6, 0, 50.9)
    r.slab(-2.5, 2.5, 53.9, 58.9, 0)
    r.prop("Rooms/Crystal", 7, 2, 20)
    r.prop("Rooms/Crystal", -7.5, 1, 44)
    r.prop("Rooms/FloatingIsland", -11, -2, 30)
    r.jump(0, 4.5, 0, 8.0)
    r.jump(0, 9.5, 0, 13.5)
    r.jump(0, 15.0, 0, 19.5)
    r.jump(0, 21.0, 0, 25.5)
    r.jump(-1.0, 29.0, -1.5, 33.0)
    r.jump(-0.6, 34.0, 1.5, 37.5)
    r.jump(0.6, 38.5, -1.5, 42.0)
    r.jump(-0.5, 43.0, 0, 47.5)
    r.jump(0, 51.0, 0, 55.6)
    r.exit = (58.9, 0)
    return r


# --- room 3: look around ------------------------------------------------------------------
def room3():
    r = Room(3, "Look around", room_mat(3), safe=True)
    r.ideas = 2  # the way turns: look where you go
    r.start_platform()
    lamps(r, 3.6, 0)
    r.slab(-1.5, 1.5, 5, 13, 0)
    r.slab(-3, 3, 13, 19, 0, name="Corner")
    r.slab(5, 9, 14, 18, 0)
    r.slab(10.5, 14.5, 14, 18, 0.5, h=1.2)
    r.slab(16.5, 20.5, 14, 18, 0.5, h=1.2)
    r.slab(20.5, 26.5, 13, 19, 0.5, h=1.2, name="Corner")
    r.slab(21.5, 25.5, 21, 25, 1.0, h=1.2)
    r.slab(21.5, 25.5, 26.5, 30.5, 1.0, h=1.2)
    r.slab(21.5, 25.5, 32.5, 36.5, 1.5, h=1.2)
    r.slab(20.5, 26.5, 36.5, 42.5, 1.5, h=1.2, name="Corner")
    r.slab(14.5, 18.5, 37.5, 41.5, 1.5, h=1.2)
    r.slab(8.5, 12.5, 37.5, 41.5, 1.5, h=1.2)
    r.slab(3, 7, 37.5, 41.5, 1.5, h=1.2)
    r.slab(-3, 3, 36.5, 42.5, 1.5, h=1.2, name="Corner")
    r.slab(-1.5, 1.5, 42.5, 50.5, 1.5, h=1.2)
    r.prop("Rooms/Lamp", 25.9, 0.5, 13.6)
    r.prop("Rooms/Lamp", 25.9, 1.5, 41.9)
    r.prop("Rooms/Lamp", -2.4, 1.5, 41.9)
    r.prop("Rooms/Tree", 12, -1, 27)
    r.prop("Rooms/FloatingIsland", 12, -1, 27)
    r.prop("Rooms/Crystal", 30, 3, 28)
    r.go(0, 16)
    r.jump(2.5, 16, 7, 16)
    r.jump(7.9, 16, 12.5, 16)
    r.jump(14.0, 16, 18.5, 16)
    r.go(23.5, 16)
    r.jump(23.5, 18.0, 23.5, 23.0)
    r.jump(23.5, 24.5, 23.5, 28.5)
    r.jump(23.5, 29.4, 23.5, 34.5)
    r.go(23.5, 39.5)
    r.jump(21.0, 39.5, 16.5, 39.5)
    r.jump(15.0, 39.5, 10.5, 39.5)
    r.jump(9.0, 39.5, 5.0, 39.5)
    r.go(0, 39.5)
    r.exit = (50.5, 1.5)
    return r


# --- room 4: spikes -----------------------------------------------------------------------
def spikes(r, x, z, y, tag):
    r.trap(SPIKE, x, y, z, walkable=(1, 1),
           overrides={"Spikes": {"TrapQv": {"stringEventName": "room_04_spikes_" + tag}}})


def room4():
    r = Room(4, "Spikes", room_mat(4), safe=False)
    r.ideas = 2  # spikes that rise, the void
    r.start_platform()
    lamps(r, 3.6, 0)
    r.slab(-2, 2, 5, 13, 0)
    # A row to walk round: spikes on the left only.
    spikes(r, -1, 14, 0, "a")
    r.slab(0, 2, 13, 15, 0)
    r.slab(-2, 2, 15, 21, 0)
    r.slab(-2, 2, 23, 27, 0)
    # Full rows: wait for the spikes to sink, then cross.
    spikes(r, -1, 28, 0, "b")
    spikes(r, 1, 28, 0, "c")
    r.slab(-2, 2, 29, 35, 0)
    spikes(r, -1, 36, 0, "d")
    spikes(r, 1, 36, 0, "e")
    r.slab(-2, 2, 37, 41, 0)
    r.slab(-2.5, 2.5, 43.2, 49.2, 0, name="Rest")
    r.prop("Rooms/Lamp", 2.2, 0, 48.6)
    r.slab(-1.5, 1.5, 51.4, 55.4, 0.5)
    r.slab(-2, 2, 57, 63, 0.5)
    r.prop("Rooms/Crystal", -7, 2, 30)
    r.prop("Rooms/FloatingIsland", 10, -3, 45)
    r.go(1.0, 11.5)
    r.go(1.0, 16.5)
    r.go(0, 18.5)
    r.jump(0, 20.5, 0, 25.0)
    r.wait_phase("spikes", 28)
    r.go(0, 31)
    r.wait_phase("spikes", 36)
    r.go(0, 39)
    r.jump(0, 40.5, 0, 45.5)
    r.jump(0, 48.4, 0, 53.4)
    r.jump(0, 54.9, 0, 59.5)
    r.waits = 2 * 2.5
    r.exit = (63, 0.5)
    return r


# --- room 5: snap traps and the stream ----------------------------------------------------
def room5():
    r = Room(5, "Snap traps", room_mat(5), safe=False)
    r.ideas = 2  # traps on the floor, a stream that drowns
    r.start_platform()
    lamps(r, 3.6, 0)
    r.slab(-2.5, 2.5, 5, 17, 0)
    r.trap("BearTrap", 1.25, 0.005, 10.5, name="BearTrap a")
    r.trap("BearTrap", -1.25, 0.005, 14.0, name="BearTrap b")
    r.trap("DeadlyStream", 0, -1.4, 18.1)
    r.slab(-2, 2, 19.2, 25.2, 0)
    r.trap("BearTrap", 0, 0.005, 22.4, name="BearTrap c")
    r.trap("DeadlyStream", 0, -1.4, 26.4)
    r.slab(-2, 2, 27.6, 33.6, 0)
    r.trap("BearTrap", -1.1, 0.005, 30.0, name="BearTrap d")
    r.trap("BearTrap", 1.1, 0.005, 32.2, name="BearTrap e")
    r.slab(-1.5, 1.5, 35.8, 39.8, 0.5)
    r.trap("DeadlyStream", 0, -1.2, 34.7)
    r.slab(-2.5, 2.5, 39.8, 51.8, 0.5)
    r.trap("BearTrap", 0, 0.505, 44, name="BearTrap f")
    r.trap("BearTrap", -1.5, 0.505, 48, name="BearTrap g")
    r.trap("BearTrap", 1.5, 0.505, 48, name="BearTrap h")
    r.prop("Rooms/Crystal", 6, 2, 28)
    r.prop("Rooms/Crystal", -6.5, 3, 46)
    r.go(-0.9, 10.5)
    r.go(0.9, 14.0)
    r.go(0, 15.5)
    r.jump(0, 16.5, -1.2, 21.0)
    r.go(-1.3, 23.8)
    r.go(0, 24.6)
    r.jump(0, 24.7, 0, 29.0)
    r.go(0.6, 30.6)
    r.go(-0.6, 32.0)
    r.go(0, 32.9)
    r.jump(0, 32.9, 0, 37.6)
    r.go(0, 41.6)
    r.go(1.4, 44)
    r.go(0, 48)
    r.exit = (51.8, 0.5)
    return r


# --- room 6: blades -----------------------------------------------------------------------
def blade(r, z, y, tag):
    r.trap("SwingingBlade", 0, y, z, overrides={"Pivot/Blade": {"TrapQv": {"stringEventName": "room_06_blade_" + tag}}})


def room6():
    r = Room(6, "Blades", room_mat(6), safe=False)
    r.ideas = 2  # a swinging blade, the rhythm
    r.start_platform()
    lamps(r, 3.6, 0)
    r.slab(-1.5, 1.5, 5, 19, 0)
    blade(r, 12, 0, "a")
    r.slab(-2.5, 2.5, 21, 27, 0, name="Rest")
    r.slab(-1.5, 1.5, 27, 41, 0)
    blade(r, 31, 0, "b")
    blade(r, 36.5, 0, "c")
    r.slab(-2.5, 2.5, 43.2, 49.2, 0.4, name="Rest")
    r.slab(-1.5, 1.5, 49.2, 59.2, 0.4)
    blade(r, 54, 0.4, "d")
    r.prop("Rooms/Crystal", 7, 2, 14)
    r.prop("Rooms/FloatingIsland", -11, -3, 36)
    r.prop("Rooms/Tree", -11, -3, 36)
    r.go(0, 9.5)
    r.wait_phase("blade", 12)
    r.go(0, 18.2)
    r.jump(0, 18.4, 0, 23.5)
    r.go(0, 28.5)
    r.wait_phase("blade", 31)
    r.go(0, 33.6)
    r.wait_phase("blade", 36.5)
    r.go(0, 40.2)
    r.jump(0, 40.4, 0, 45.5)
    r.go(0, 51.5)
    r.wait_phase("blade", 54)
    r.waits = 4 * 1.2
    r.exit = (59.2, 0.4)
    return r


# --- room 7: saws and ramps ---------------------------------------------------------------
def saw(r, x, z, y, tag, rotation=None):
    r.trap("MovingSaw", x, y, z, rotation=rotation,
           overrides={"Saw": {"TrapQv": {"stringEventName": "room_07_saw_" + tag}}})


def room7():
    r = Room(7, "Saws", room_mat(7), safe=False)
    r.ideas = 2  # a saw on a rail, ramps
    r.start_platform()
    lamps(r, 3.6, 0)
    r.slab(-1.5, 1.5, 5, 15, 0)
    saw(r, 0, 11, 0, "a")
    r.ramp(0, 15, 0)
    r.slab(-2, 2, 21, 27, 2.0, h=1.2)
    saw(r, 0, 24.5, 2.0, "b")
    r.slab(-2, 2, 29.2, 33.2, 2.0, h=1.2)
    r.ramp(0, 33.2, 2.0)
    r.slab(-2.5, 2.5, 39.2, 45.2, 4.0, h=1.2, name="Rest")
    r.slab(-1.5, 1.5, 45.2, 57.2, 4.0, h=1.2)
    saw(r, 0, 49, 4.0, "c")
    saw(r, 0, 53.5, 4.0, "d")
    r.prop("Rooms/Crystal", 7, 5, 26)
    r.prop("Rooms/Crystal", -7, 6, 50)
    lane = 1.05  # the right-hand lane: clear while the saw runs its left half
    r.go(lane, 8.5)
    r.wait_phase("saw", 11)
    r.go(lane, 14.0)
    r.go(0, 21.5)
    r.go(lane, 22.5)
    r.wait_phase("saw", 24.5)
    r.go(lane, 26.2)
    r.jump(0.4, 26.6, 0, 31.0)
    r.go(0, 46.0)
    r.go(lane, 46.5)
    r.wait_phase("saw", 49)
    r.go(lane, 51.2)
    r.wait_phase("saw", 53.5)
    r.waits = 4 * 1.5
    r.exit = (57.2, 4.0)
    return r


# --- room 8: crumbling path ---------------------------------------------------------------
def room8():
    r = Room(8, "Crumbling path", room_mat(8), safe=False)
    r.ideas = 2  # floors that fall, stones that vanish
    r.start_platform()
    lamps(r, 3.6, 0)
    r.slab(-1.5, 1.5, 5, 11, 0)
    for i, z in enumerate((12, 14, 16, 18)):
        r.trap("CollapseFloor", 0, 0, z, walkable=(1, 1), name="CollapseFloor %s" % "abcd"[i])
    r.slab(-2.5, 2.5, 19, 25, 0, name="Rest")
    r.prop("Rooms/Lamp", -2.2, 0, 24.4)
    plank = r.slab(0.6, 2.6, 25, 27, 0, name="Plank")
    r.objects[-1]["id"] = "plank"
    stones = [(-1.6, 29.4), (1.6, 33.6), (-1.6, 37.8), (1.6, 42.0), (0, 46.2)]
    for i, (x, z) in enumerate(stones):
        nxt = ("#stone%d/DisableObjectGroundQv" % (i + 1)) if i + 1 < len(stones) else None
        fields = {"target": "#plank" if i == 0 else "#stone%d" % (i - 1)}
        if nxt:
            fields["nextGround"] = nxt
        if i == 0:
            fields["defaultActive"] = True
        o = r.trap("VanishStone", x, 0, z, walkable=(0.8, 0.8), name="VanishStone %d" % i,
                   overrides={"": {"DisableObjectGroundQv": fields}})
        o["id"] = "stone%d" % i
    r.slab(-2, 2, 49, 55, 0)
    for i, z in enumerate((56, 58)):
        r.trap("CollapseFloor", -1, 0, z, walkable=(1, 1), name="CollapseFloor %s" % "ef"[i])
        r.trap("CollapseFloor", 1, 0, z, walkable=(1, 1), name="CollapseFloor %s" % "gh"[i])
    r.slab(-2, 2, 59, 63, 0)
    r.prop("Rooms/Crystal", 7, 2, 36)
    r.prop("Rooms/FloatingIsland", -10, -3, 16)
    r.go(0, 10.5)
    r.go(0, 21.5)
    r.go(1.6, 24.5)
    r.jump(1.6, 26.4, -1.6, 29.4)
    r.jump(-1.6, 30.2, 1.6, 33.6)
    r.jump(1.6, 34.4, -1.6, 37.8)
    r.jump(-1.6, 38.6, 1.6, 42.0)
    r.jump(1.6, 42.8, 0, 46.2)
    r.jump(0, 47.0, 0, 51.0)
    r.go(0, 60)
    r.exit = (63, 0)
    return r


# --- room 9: the finale -------------------------------------------------------------------
def room9():
    r = Room(9, "Finale", room_mat(9), safe=False)
    r.ideas = 2  # pillar tops, a plant that bites
    r.start_platform()
    lamps(r, 3.6, 0)
    r.slab(-2.5, 2.5, 5, 13, 0)
    r.trap("Chomper", -1.3, 0, 10.5)
    r.pillar(0, 15.5, 0.4)
    r.pillar(0, 19.4, 0.4)
    r.pillar(0, 23.3, 0.8)
    r.pillar(0, 27.2, 0.8)
    r.slab(-2, 2, 29.7, 35.7, 0.8, name="Rest")
    r.trap("HiddenSpikes", 1.0, 0.8, 33.4)
    r.trap("CollapseFloor", 0, 0.8, 36.7, walkable=(1, 1), name="CollapseFloor a")
    r.slab(-2, 2, 37.7, 42.7, 0.8)
    r.pillar(0, 45.2, 1.2)
    r.pillar(0, 49.1, 1.2)
    r.slab(-2.5, 2.5, 51.6, 57.6, 1.2, name="Approach")
    r.prop("Rooms/Crystal", 7, 3, 20)
    r.prop("Rooms/Crystal", -7, 4, 44)
    r.go(1.0, 10.5)
    r.go(0.4, 12.0)
    r.jump(0.2, 12.4, 0, 15.5)
    r.jump(0, 15.9, 0, 19.4)
    r.jump(0, 19.8, 0, 23.3)
    r.jump(0, 23.7, 0, 27.2)
    r.jump(0, 27.6, 0, 31.5)
    r.go(-1.0, 33.4)
    r.go(0, 36.0)
    r.go(0, 41.0)
    r.jump(0, 42.2, 0, 45.2)
    r.jump(0, 45.6, 0, 49.1)
    r.jump(0, 49.5, 0, 53.2)
    r.exit = None  # the end area follows
    r.end = (57.6, 1.2)
    return r


ROOMS = [room0, room1, room2, room3, room4, room5, room6, room7, room8, room9]
