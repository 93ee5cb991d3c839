"""Turns the rooms' routes into input scripts and checks them on a frame-by-frame model of the
player (the fixed 1/60 s step of scripted runs): the stick points at the next route point, the
player runs at 5 m/s, a jump leaves at 8 m/s against gravity 20, the checkpoint screen stops the
game until its button is tapped. The model flags a jump pressed in the air, a run into a wall or a
solid prop (a lamp, a tree) and a fall; the scripts are then played by the real program in game_tests (tests/game/e2e/).

Times in the scripts sit half a frame before the frame they act on, so rounding never moves an
event to the next frame.
"""

import json
import math
import os

from course import GRAVITY, HEIGHT, JUMP_SPEED, RADIUS, RUN_SPEED, STEP

FPS = 60
DT = 1.0 / FPS

# The start of a fresh run: the app-open house ad (it shows over the home screen a second in and
# takes its close button after the 5 s countdown), the home screen's PLAY, the save screen's
# button.
AD_CLOSE = (1220, 660)  # the house ad's close button
TAP_AOA_CLOSE = 7.0
HOME_PLAY = (640, 214)
TAP_PLAY = 12.0
TAP_SAVE = 13.0
GO = 16.0  # the player is placed and active by now
GAME_AT_GO = GO - 13.067  # the game clock then (it started with the program, stood still on the home screen)
WORLD_START = 1.0667  # the game clock when world 0's scene ran its first frame

# The checkpoint screen: it opens (and stops game time) this long after the checkpoint's trigger
# is entered; its button is tapped this long after it opened; the game runs again this many frames
# after the tap began (the button acts on release).
CP_OPEN = 0.4
CP_TAP_AFTER = 1.3
CP_RESUME_FRAMES = 7
CP_GAME_EARLY = 0.04  # [s] the game clock runs again a little before the player moves
CONTINUE = (640, 160)
NEXT = (480, 160)  # when the screen has just unlocked a skin, "next" stands where "continue" was
GET_SKIN = (800, 160)  # ... and "get skin" (a rewarded ad) beside it
# Checkpoint number -> button: the screens that unlock a skin (the 3rd and the 7th) offer it; the
# whole run takes the first offer (watching the rewarded house ad to its end) and declines the
# second.
SKIN_STEPS = {3: GET_SKIN, 7: NEXT}
# The rating pop-up opens over the 2nd and the 6th checkpoint screens; its close is tapped a
# little before the screen's own button.
RATE_CLOSE = (923, 503)
RATE_AT = (2, 6)
RATE_CLOSE_EARLY = 0.35  # [s] before the screen's button
# From the second checkpoint on, the checkpoint screen's button asks for an interstitial; one
# shows when 20 s of real time have passed since the last one closed (or since the start). The
# house ad takes its close button after its 5 s countdown; the game runs again once it is gone.
INTER_FROM = 2
INTER_SPACING = 20.0
AD_CLOSE_TAP = 5.5  # [s] after the tap that asked for the ad
AD_RESUME_FRAMES = 8  # after the close tap began

# Timed hazards: period [s], the game time of phase 0, the phases at which the way is clear (a
# crossing must lie wholly inside one) and the hazard's half depth along the way [m].
HAZARDS = {
    # pop-up spikes (all pads in phase): up for 3 s from each rise; the first rise 0.8 s after the
    # warning that follows the scene's first frame.
    "spikes": {"period": 5.0 + 1.0 / 60, "origin": WORLD_START + 0.8 + 1.0 / 60, "safe": [(3.1, 4.95)], "half": 0.9},
    # the blade's pendulum: at phases 0 and 1.2 it is at the top of a swing, off the way.
    "blade": {"period": 2.4, "origin": WORLD_START, "safe": [(0.82, 1.58), (2.02, 2.78)], "half": 0.125},
    # the saw, crossed in the right-hand lane (x +1.05): from the left end (0 s) to the right
    # (2 s) and back; the right lane is clear while it is in its left half.
    "saw": {"period": 4.0, "origin": WORLD_START, "safe": [(3.2, 4.8)], "half": 0.125},
}
SAW_LANE = 1.05


class Sim:
    def __init__(self, tops, start, checkpoints, game_at_go, solids=()):
        self.tops = tops
        self.solids = solids
        self.x, self.y, self.z = start
        self.vy = 0.0
        self.grounded = True
        self.last_ground = self.y
        self.in_jump = False
        self.gap_reported = False
        self.frame = int(round(GO * FPS))
        self.game = game_at_go  # the game clock at self.frame
        self.paused_until = -1
        self.events = []
        self.stick = (0.0, 0.0)
        self.checkpoints = checkpoints  # [(x, y, z)] in order, cp1 first
        self.next_cp = 0
        self.cp_due = None  # frame at which the screen opens
        self.problems = []
        self.jumps = 0
        self.saved_checkpoints = 0
        self.last_ad = 0.0  # real time the interstitial spacing started
        self.ads = 0
        self.trace = []

    # --- output ------------------------------------------------------------------------
    def t(self, frame):
        return round((frame - 0.5) / FPS, 4)

    def set_stick(self, v, exact=False):
        v = (round(v[0], 3), round(v[1], 3))
        if not exact and v != (0.0, 0.0) and self.stick != (0.0, 0.0):
            # Keep the stick where it is while it points within ~0.6 degrees of the way.
            if abs(v[0] - self.stick[0]) + abs(v[1] - self.stick[1]) < 0.012:
                return
        if v != self.stick:
            self.stick = v
            self.events.append({"time": self.t(self.frame), "stick": "left", "vector": [v[0], v[1]]})

    def tap(self, frame, pos):
        self.events.append({"time": self.t(frame), "touch": "begin", "finger": 1, "position": list(pos)})
        self.events.append({"time": self.t(frame + 6), "touch": "end", "finger": 1, "position": list(pos)})

    def press_jump(self):
        self.events.append({"time": self.t(self.frame), "key": "Space", "action": "down"})
        self.events.append({"time": self.t(self.frame + 9), "key": "Space", "action": "up"})

    # --- world -------------------------------------------------------------------------
    def ground(self, x, z, y):
        """The highest top under the capsule (its ground cast is nearly as wide as it is) that
        is not above the feet by more than the step."""
        best = None
        for t in self.tops:
            if t.covers(x, z, RADIUS - 0.05) and t.y <= y + STEP + 1e-6:
                if best is None or t.y > best:
                    best = t.y
        return best

    def wall(self, x, z, y):
        for t in self.tops:
            if t.covers(x, z, RADIUS - 0.1) and t.y > y + STEP + 0.02:
                return t
        for s in self.solids:
            if s.blocks(x, z, y + STEP, HEIGHT - STEP, RADIUS):
                return s
        return None

    # --- stepping ----------------------------------------------------------------------
    def step(self, jump=False):
        """One frame: the checkpoint screen, then the player's own order (move, ground check,
        jump)."""
        f = self.frame
        if self.cp_due is not None and f >= self.cp_due:
            n = self.next_cp  # 1-based number of the checkpoint just reached
            tap = f + int(round(CP_TAP_AFTER * FPS))
            if n in RATE_AT:
                at = round(self.t(tap) - RATE_CLOSE_EARLY, 4)
                self.events.append({"time": at, "touch": "begin", "finger": 1, "position": list(RATE_CLOSE)})
                self.events.append({"time": round(at + 0.05, 4), "touch": "end", "finger": 1,
                                    "position": list(RATE_CLOSE)})
            self.tap(tap, SKIN_STEPS.get(n, CONTINUE))
            self.paused_until = tap + CP_RESUME_FRAMES
            button = SKIN_STEPS.get(n, CONTINUE)
            if button == GET_SKIN:
                close = tap + int(round(AD_CLOSE_TAP * FPS))
                self.tap(close, AD_CLOSE)
                self.paused_until = close + AD_RESUME_FRAMES
                self.last_ad = close / FPS
            elif n + self.saved_checkpoints >= INTER_FROM and tap / FPS - self.last_ad >= INTER_SPACING:
                close = tap + int(round(AD_CLOSE_TAP * FPS))
                self.tap(close, AD_CLOSE)
                self.paused_until = close + AD_RESUME_FRAMES
                self.last_ad = close / FPS
                self.ads += 1
            self.game += CP_GAME_EARLY
            self.cp_due = None
        if f < self.paused_until:
            self.frame += 1
            return
        self.game += DT
        sx, sz = self.stick
        self.move(sx * RUN_SPEED * DT, sz * RUN_SPEED * DT)
        self.ground_check()
        if jump:
            if not self.grounded:
                self.problems.append("jump pressed in the air at t=%.2f (%.1f, %.1f)" % (self.t(f), self.x, self.z))
            self.press_jump()
            self.jumps += 1
            self.vy = JUMP_SPEED
            self.grounded = False
            self.in_jump = True
            self.move(sx * RUN_SPEED * DT, sz * RUN_SPEED * DT)
        self.check_cp()
        self.trace.append((self.t(f), self.game, self.x, self.y, self.z, self.grounded))
        self.frame += 1

    def move(self, dx, dz):
        self.vy = max(self.vy - GRAVITY * DT, -30.0)
        nx, nz = self.x + dx, self.z + dz
        w = self.wall(nx, nz, self.y)
        if w is not None:
            self.problems.append("ran into %s at t=%.2f (%.1f, %.1f, y %.2f)" % (w.name, self.t(self.frame), nx, nz,
                                                                                self.y))
            nx, nz = self.x, self.z
        self.x, self.z = nx, nz
        self.y += self.vy * DT

    def ground_check(self):
        g = self.ground(self.x, self.z, self.y)
        if g is not None and self.y <= g + 0.3 and self.vy <= 0:
            if self.y < g:
                self.y = g
            self.y = g
            self.vy = 0.0
            self.grounded = True
        else:
            self.grounded = False
        if self.grounded:
            self.last_ground = self.y
            self.in_jump = False
        elif g is None and not self.in_jump and not self.gap_reported:
            self.gap_reported = True
            self.problems.append("walked into a gap at t=%.2f (%.1f, %.1f)" % (self.t(self.frame), self.x, self.z))
        elif self.y < self.last_ground - 1.3:
            self.problems.append("fell at t=%.2f (%.1f, %.1f)" % (self.t(self.frame), self.x, self.z))
            raise StopIteration

    def check_cp(self):
        if self.cp_due is not None or self.next_cp >= len(self.checkpoints):
            return
        cx, cy, cz = self.checkpoints[self.next_cp]
        if abs(self.x - cx) < 1.3 + RADIUS and abs(self.z - cz) < 1.3 + RADIUS and cy - 1.8 < self.y < cy + 2:
            self.next_cp += 1
            self.cp_due = self.frame + int(round(CP_OPEN * FPS))

    # --- route -------------------------------------------------------------------------
    def head(self, x, z):
        dx, dz = x - self.x, z - self.z
        d = math.hypot(dx, dz)
        if d < 1e-6:
            return (0.0, 0.0)
        return (dx / d, dz / d)

    def run_to(self, x, z, limit=60 * 60):
        for _ in range(limit):
            if math.hypot(x - self.x, z - self.z) <= RUN_SPEED * DT * 0.5 + 1e-9:
                return
            # Steer each frame while a checkpoint screen is not holding the game.
            if self.frame >= self.paused_until:
                remaining = math.hypot(x - self.x, z - self.z)
                if remaining < RUN_SPEED * DT:
                    # The last bit: stop on the point rather than past it.
                    self.set_stick((0.0, 0.0))
                    self.x, self.z = x, z
                    self.step()
                    return
                self.set_stick(self.head(x, z))
            self.step()
        self.problems.append("never reached (%.1f, %.1f)" % (x, z))

    def jump(self, x, z, lx, lz):
        self.run_to(x, z)
        while self.frame < self.paused_until:
            self.step()
        self.set_stick(self.head(lx, lz))
        self.step(jump=True)
        for _ in range(3 * FPS):
            if self.grounded:
                return
            if math.hypot(lx - self.x, lz - self.z) <= RUN_SPEED * DT:
                self.set_stick((0.0, 0.0))
            elif self.stick != (0.0, 0.0):
                self.set_stick(self.head(lx, lz))
            self.step()
        self.problems.append("no landing after the jump at (%.1f, %.1f)" % (x, z))

    def wait_phase(self, kind, z_hazard):
        """Stands (stick released) until running on at full speed crosses the hazard at z_hazard
        (ahead, along +z) wholly while the way is clear."""
        h = HAZARDS[kind]
        self.set_stick((0.0, 0.0))
        reach = h["half"] + RADIUS
        for _ in range(int(h["period"] * FPS) + 2 * FPS):
            if self.frame >= self.paused_until:
                t_in = (z_hazard - reach - self.z) / RUN_SPEED
                t_out = (z_hazard + reach - self.z) / RUN_SPEED
                ph = (self.game - h["origin"]) % h["period"]
                for a, b in h["safe"]:
                    for shift in (0.0, h["period"], -h["period"]):
                        if a + shift + 0.06 <= ph + t_in and ph + t_out <= b + shift - 0.06:
                            return
            self.step()
        self.problems.append("no %s window at t=%.2f" % (kind, self.t(self.frame)))

    def stop(self, seconds):
        self.set_stick((0.0, 0.0))
        for _ in range(int(round(seconds * FPS))):
            self.step()


def start_taps(sim):
    for t, pos in ((TAP_AOA_CLOSE, AD_CLOSE), (TAP_PLAY, HOME_PLAY), (TAP_SAVE, HOME_PLAY)):
        sim.events.append({"time": t, "touch": "begin", "finger": 1, "position": list(pos)})
        sim.events.append({"time": t + 0.1, "touch": "end", "finger": 1, "position": list(pos)})


def play(rooms, origins, tops, last_room, end, solids=()):
    """Simulates the route from a fresh start through `last_room` (and on to the end gate when it
    is the last room). Returns the Sim."""
    cps = [(o[0], o[1], o[2]) for o in origins[1:]]
    ox, oy, oz = origins[0]
    sim = Sim(tops, (ox, oy + 0.02, oz), cps, GAME_AT_GO, solids)
    start_taps(sim)
    try:
        for r, o in list(zip(rooms, origins))[:last_room + 1]:
            for step in r.route:
                kind = step[0]
                if kind == "go":
                    sim.run_to(step[1] + o[0], step[2] + o[2])
                elif kind == "jump":
                    sim.jump(step[1] + o[0], step[2] + o[2], step[3] + o[0], step[4] + o[2])
                elif kind == "wait":
                    sim.wait_phase(step[1], step[2] + o[2])
            if r.exit:
                # On to the next room's checkpoint and a little past it.
                sim.run_to(o[0], o[2] + r.exit[0] + 4.0)
            elif end is not None:
                sim.run_to(end[0], end[2] + 3.5)
        sim.set_stick((0.0, 0.0))
        sim.stop(2.0)
    except StopIteration:
        pass
    return sim


def script_json(events):
    lines = ",\n".join("  " + json.dumps(e) for e in sorted(events, key=lambda e: e["time"]))
    return '{"events": [\n' + lines + "\n]}\n"


def make_scripts(rooms, origins, tops, end, root, write=True, solids=()):
    out = []
    for name, last in (("world0-complete", len(rooms) - 1), ("world0-first-rooms", 3)):
        sim = play(rooms, origins, tops, last, end if last == len(rooms) - 1 else None, solids)
        seconds = sim.frame / FPS
        print("%s: %d events, %d jumps, %d interstitials, ends at %.1f s%s" % (
            name, len(sim.events), sim.jumps, sim.ads, seconds, "" if not sim.problems else ", PROBLEMS:"))
        for p in sim.problems[:10]:
            print("   ", p)
        if write:
            with open(os.path.join(root, "tests", "scripts", name + ".json"), "w") as f:
                f.write(script_json(sim.events))
            with open(os.path.join("/tmp", name + ".trace"), "w") as f:
                for row in sim.trace:
                    f.write("%.4f %.4f %.3f %.3f %.3f %d\n" % row)
        out.append(sim)
    return out


# --- the two death roads, from a saved game at room 5 -------------------------------------
# The e2e tests seed the save with rooms 1-5 reached, so the player starts at checkpoint 5 and
# walks onto the first snap trap. These are measured on the fixed step (see the traced runs in
# tests/game/e2e/): the offer opens 2 s after the death; the offline ad (countdown 2 s) ends with
# the revive; refusing opens the replay screen, whose button puts the player back at the start.
DEATH_ROOM = 5
TRAP_AT = (1.25, 10.5)  # room 5's first snap trap, room-local
OFFER_TAP = 2.8  # [s] after the death
ACCEPT = (800, 160)
REFUSE = (480, 160)
REPLAY = (640, 227)
REPLAY_TAP = 0.9  # [s] after the refusal
REVIVED_AFTER = 5.65  # [s] from the accept tap: the ad plays, closes, the player stands again
REPLAYED_AFTER = 0.2  # [s] from the replay tap
DEATH_FRAME_AFTER_STOP = 0  # the trap shuts as the player stops on it


def death_road(rooms, origins, tops, revive, solids=()):
    r, o = rooms[DEATH_ROOM], origins[DEATH_ROOM]
    cps = [(p[0], p[1], p[2]) for p in origins[DEATH_ROOM + 1:]]
    sim = Sim(tops, (o[0], o[1] + 0.02, o[2]), cps, GAME_AT_GO, solids)
    start_taps(sim)
    tx, tz = TRAP_AT[0] + o[0], TRAP_AT[1] + o[2] - 0.4
    sim.run_to(tx, tz)
    sim.set_stick((0.0, 0.0))
    death = sim.frame + DEATH_FRAME_AFTER_STOP
    offer = death + int(round(OFFER_TAP * FPS))
    if revive:
        sim.tap(offer, ACCEPT)
        sim.tap(offer + int(round(AD_CLOSE_TAP * FPS)), AD_CLOSE)  # the rewarded house ad, watched
        back = offer + int(round(REVIVED_AFTER * FPS))
    else:
        sim.tap(offer, REFUSE)
        replay = offer + int(round(REPLAY_TAP * FPS))
        sim.tap(replay, REPLAY)
        back = replay + int(round(REPLAYED_AFTER * FPS))
        sim.x, sim.y, sim.z = o[0], o[1] + 0.02, o[2]
    # The game clock stood still from the offer on; the player is back at `back`.
    sim.game += (offer - death) / FPS - 0.0
    sim.frame = back
    skip = 1 if revive else 0  # revived on the trap: on from there
    steps = r.route[skip:] if revive else r.route
    for step in steps:
        if step[0] == "go":
            sim.run_to(step[1] + o[0], step[2] + o[2])
        elif step[0] == "jump":
            sim.jump(step[1] + o[0], step[2] + o[2], step[3] + o[0], step[4] + o[2])
        elif step[0] == "wait":
            sim.wait_phase(step[1], step[2] + o[2])
    sim.run_to(o[0], o[2] + r.exit[0] + 4.0)
    sim.set_stick((0.0, 0.0))
    sim.stop(2.0)
    return sim


def make_death_scripts(rooms, origins, tops, root, write=True, solids=()):
    for name, revive in (("world0-death-revive", True), ("world0-death-replay", False)):
        sim = death_road(rooms, origins, tops, revive, solids)
        print("%s: %d events, ends at %.1f s%s" % (name, len(sim.events), sim.frame / FPS,
                                                   "" if not sim.problems else ", PROBLEMS:"))
        for p in sim.problems[:10]:
            print("   ", p)
        if write:
            with open(os.path.join(root, "tests", "scripts", name + ".json"), "w") as f:
                f.write(script_json(sim.events))
