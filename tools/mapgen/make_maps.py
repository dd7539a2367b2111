#!/usr/bin/env python3
"""Writes the three lava maps of content/maps/ and prints each one's height and climb-time estimate.

The maps are laid out here so that their numbers stay consistent; the JSON files are what the game
reads and what is committed. tests/game/MapRouteTest.cpp climbs each map along waypoints taken from
this layout: move a piece and that route moves with it. Run: python3 tools/mapgen/make_maps.py [output folder]
"""
import json
import math
import os
import sys

SPRINT = 8.0      # m/s, a good player sprints
RUN = 5.0         # m/s, a careless player only runs
JUMP_COST = (0.0, 0.8)   # extra seconds per gap jumped (good: none, the jump keeps the pace; careless)
HANG_COST = (1.5, 3.0)   # extra seconds per ledge hung from and climbed (~1.6 s from catching hold)
STEP_COST = (0.0, 0.2)

STONE = [0.55, 0.52, 0.5]
GRASS = [0.35, 0.55, 0.3]
WOOD = [0.6, 0.42, 0.25]
SUMMIT = [0.85, 0.8, 0.55]


class Map:
    def __init__(self, title, music, surface):
        self.title = title
        self.music = music
        # What the footsteps sound like on the map's ground (a footstep set of content/audio/Sounds.json).
        self.surface = surface
        self.geometry = []
        self.players = []
        self.spawns = []
        self.finishes = []
        self.links = []
        self.route = 0.0
        self.jumps = 0
        self.hangs = 0
        self.steps = 0

    def box(self, name, centre, size, colour=STONE, yaw=0.0):
        self.geometry.append({"shape": "box", "name": name, "position": r(centre), "rotation": [0, round(yaw, 3), 0],
                              "size": r(size), "colour": colour})

    def ramp(self, name, centre, size, yaw, colour=STONE):
        self.geometry.append({"shape": "ramp", "name": name, "position": r(centre), "rotation": [0, round(yaw, 3), 0],
                              "size": r(size), "colour": colour})

    def link(self, kind, start, end, area=None):
        entry = {"kind": kind, "start": r(start), "end": r(end)}
        if area:
            entry["area"] = area
        if kind == "jumpAcross":
            # A gap is jumped either way, whichever way the route round the map happens to run.
            entry["bidirectional"] = True
        self.links.append(entry)

    def estimate(self, which):
        speed = SPRINT if which == 0 else RUN
        return (self.route / speed + self.jumps * JUMP_COST[which] + self.hangs * HANG_COST[which]
                + self.steps * STEP_COST[which])

    def write(self, path, lava_start, lava_end, duration=30):
        body = {
            "type": "LavaMap",
            "title": self.title,
            "music": self.music,
            "surface": self.surface,
            "lavaDuration": duration,
            "lava": {"spawn": {"position": r(lava_start)}, "end": r(lava_end)},
            "playerSpawnPoints": [{"position": r(p), "yaw": y} for p, y in self.players],
            "spawnPoints": [{"position": r(p), "yaw": y} for p, y in self.spawns],
            "finishPoints": [{"position": r(p)} for p in self.finishes],
            "geometry": self.geometry,
            "navLinks": self.links,
        }
        with open(path, "w") as f:
            json.dump(body, f, indent=1)
            f.write("\n")
        top = max(p[1] for p in self.finishes)
        print(f"{os.path.basename(path)}: height {top:.1f} m, lava {lava_start[1]:.1f} -> {lava_end[1]:.1f} m in "
              f"{duration} s, route {self.route:.0f} m, {self.jumps} jumps, {self.hangs} hangs, "
              f"best climb ~{self.estimate(0):.1f} s, careless ~{self.estimate(1):.1f} s")


def r(v):
    return [round(float(x), 3) for x in v]


def start_area(m, centre, ground_size, colour=GRASS):
    """The ground slab and six spawn points in one row across centre, facing +x: the player in the middle
    with the bots beside, so no bot stands between the player and the camera behind them."""
    m.box("Ground", (0, -0.5, 0), (ground_size, 1, ground_size), colour)
    cx, cz = centre
    m.players.append(((cx, 0.0, cz), 90))
    m.spawns.extend(((cx, 0.0, cz + dz), 90) for dz in (-2.0, 2.0, -4.0, 4.0, -6.0))


def spiral_tower():
    """A helix of steps around a pillar, two turns to the summit, with gaps and three walls to hang on."""
    m = Map("Spiral Tower", "MusicMap1", "Stone")
    start_area(m, (-27.0, 9.0), 60)
    radius, width, top = 9.0, 3.5, 18.0
    # The approach: a slope up to the first step of the helix.
    m.ramp("ApproachRamp", (-4, 1, radius), (width, 2, 8), 90)
    m.route += 13
    segments, arc = 72, 10.0
    gaps = {18, 33, 47, 61}
    # Walls of 2.3 m: hung from at the first or second try, too tall to jump onto.
    hangs, wall = {26, 41, 55}, 2.3
    rise_left = top - 2.0 - wall * len(hangs)
    normal = (segments - 1) - len(hangs) - len(gaps)
    step = rise_left / (normal + 2 * len(gaps))
    y = 2.0
    for i in range(segments):
        if i > 0:
            y += wall if i in hangs else (2 * step if i in gaps else step)
        theta = math.radians(i * arc)
        if i in gaps:
            m.jumps += 1
            before = (radius * math.sin(theta - math.radians(arc)), y, radius * math.cos(theta - math.radians(arc)))
            after = (radius * math.sin(theta + math.radians(arc)), y, radius * math.cos(theta + math.radians(arc)))
            m.link("jumpAcross", before, after)
            continue
        if i in hangs:
            m.hangs += 1
            m.link("manual", (radius * math.sin(theta - 0.17), y - wall, radius * math.cos(theta - 0.17)),
                   (radius * math.sin(theta), y, radius * math.cos(theta)), "Climb")
        # A step to hang from is a wall down to the step before it: under a slab's edge a jumping
        # body would be pushed up through it.
        height = wall + 0.5 if i in hangs else 0.5
        centre = (radius * math.sin(theta), y - height / 2, radius * math.cos(theta))
        m.box(f"Step{i}", centre, (width, height, 1.75), WOOD if i % 2 else STONE, i * arc + 90)
        m.steps += 1
    m.route += segments * radius * math.radians(arc)
    m.box("Pillar", (0, 8.7, 0), (8, 17.4, 8))
    m.box("Summit", (0, top - 0.3, 0), (12, 0.6, 12), SUMMIT)
    m.box("SummitBridge", (0, top - 0.25, 7.25), (width, 0.5, 2.5), SUMMIT)
    m.route += 4
    m.finishes.extend([(-3, top, -3), (3, top, -3), (3, top, 3), (-3, top, 3)])
    return m


def sky_islands():
    """Floating islands joined by jumps, a slope, a stair and two walls to hang on, in two rising loops."""
    m = Map("Sky Islands", "MusicMap2", "Grass")
    start_area(m, (-22.0, -12.0), 50)
    # Each move: direction (dx, dz) of travel, horizontal gap, rise, kind. A sprinting jump from the
    # edge clears about 3 m at a rise of 0.5 m and 2.8 m at 0.8 m, a running one 2 m at best: the gaps
    # here (2.2 m where the rise is 0.8 m, 2.4 m where it is less) want a sprint and leave room for a
    # take-off a little short of the edge. The last gap is to the summit's edge, 2 m nearer than an
    # island's.
    E, N, W, S = (1, 0), (0, 1), (-1, 0), (0, -1)
    moves = [(E, 0.0, 0.0, "ramp"), (E, 2.4, 0.6, "jump"), (E, 2.2, 0.8, "jump"), (N, 2.4, 0.5, "jump"),
             (N, 0.0, 2.2, "hang"), (N, 2.2, 0.8, "jump"), (W, 2.4, 0.6, "jump"), (W, 0.0, 1.6, "steps"),
             (W, 2.2, 0.8, "jump"), (S, 2.4, 0.6, "jump"), (S, 0.0, 2.0, "ramp"), (E, 2.2, 0.8, "jump"),
             (E, 2.4, 0.6, "jump"), (N, 0.0, 2.3, "hang"), (N, 2.2, 0.8, "jump"), (W, 2.4, 0.6, "jump"),
             (W, 0.0, 1.6, "steps"), (S, 2.2, 0.8, "jump"), (S, 3.0, 0.5, "jump")]
    island = 4.5
    x, y, z = -8.0, 0.0, -12.0
    m.box("Island0", (x, y - 0.5, z), (island, 1.0, island), GRASS)
    for i, (direction, gap, rise, kind) in enumerate(moves, start=1):
        dx, dz = direction
        yaw = math.degrees(math.atan2(dx, dz))
        edge = (x + dx * island / 2, y, z + dz * island / 2)
        if kind == "ramp":
            length = 4.0
            rx, rz = edge[0] + dx * length / 2, edge[2] + dz * length / 2
            height = max(rise, 1.0)
            m.ramp(f"Slope{i}", (rx, y + height / 2, rz), (3, height, length), yaw)
            gap, rise = length, height
        elif kind == "steps":
            count = 4
            for s in range(count):
                sx, sz = edge[0] + dx * (0.5 + s), edge[2] + dz * (0.5 + s)
                height = rise * (s + 1) / (count + 1)
                m.box(f"Stair{i}_{s}", (sx, y + height / 2, sz), (3 if dx == 0 else 1, height, 1 if dx == 0 else 3), WOOD)
            gap = float(count)
            m.steps += count
        elif kind == "jump":
            m.jumps += 1
        elif kind == "hang":
            m.hangs += 1
        x, y, z = x + dx * (island + gap), y + rise, z + dz * (island + gap)
        far = (x - dx * island / 2, y, z - dz * island / 2)
        if kind == "jump":
            m.link("jumpAcross", edge, far)
        elif kind == "hang":
            m.link("manual", edge, far, "Climb")
        m.route += island + gap
        if i == len(moves):
            break
        # Low islands stand on the ground as pillars, so that nobody walks in under them; an island
        # to hang from reaches down to the one before it, a wall rather than a slab to get under.
        thickness = y if y < 3.0 else (rise + 1.0 if kind == "hang" else 1.0)
        m.box(f"Island{i}", (x, y - thickness / 2, z), (island, thickness, island), GRASS if i % 3 else STONE)
    top = y
    m.box("SummitIsland", (x, y - 0.5, z), (8, 1.0, 8), SUMMIT)
    m.finishes.extend([(x - 2.5, top, z - 2.5), (x + 2.5, top, z - 2.5), (x, top, z + 2.5)])
    return m, top


def cliff_face():
    """Switchback ledges up a cliff: walls to hang on at one end, slopes and stairs in a lane in front
    of the ledges at the other, gaps mid-ledge, and a last wall up the cliff's face."""
    m = Map("Cliff Face", "MusicMap3", "Stone")
    start_area(m, (-12.0, -10.0), 44)
    # Ledges 3 m apart are out of reach from the one below; the ways up are at the ends.
    level, thick, half, depth, levels = 3.0, 0.4, 5.0, 3.0, 7
    face = -3.0
    top = levels * level + 2.0
    m.box("Cliff", (0, top / 2, 0), (30, top, 6))
    transitions = ["ramp", "hang", "stairs", "hang", "ramp", "hang", "stairs"]
    gaps = {1: -2.0, 3: 1.5, 5: -1.0, 6: 1.5}
    zc = face - depth / 2
    # A slope or a stair above a ledge would close it in, so those climb in the lane in front of the
    # ledges: from 1 m before the ledge below ends, 6 m outwards, to a landing from which the ledge
    # above (lengthened to reach it) leads back along the cliff.
    zf = zc - depth
    climb, landing = 6.0, 2.5
    for k in range(1, levels + 1):
        y = k * level
        below = y - level
        kind = transitions[k - 1]
        # The way up from the level below, at the end where that level's walk finished.
        out = -1 if k % 2 == 1 else 1
        end = out * half
        # A level reached from a landing runs from the landing's far side to the other end.
        landed = kind != "hang" and k > 1
        left, right = sorted((end + out * (climb + landing - 1.0) if landed else end, -end))
        pieces = [(left, right)]
        if k in gaps:
            g = gaps[k]
            pieces = [(left, g - 1.25), (g + 1.25, right)]
            m.jumps += 1
            m.link("jumpAcross", (g - 1.25, y, zc), (g + 1.25, y, zc))
        for n, (a, b) in enumerate(pieces):
            m.box(f"Ledge{k}_{n}", ((a + b) / 2, y - thick / 2, zc), (b - a, thick, depth), STONE)
            m.route += b - a
        if k == 1:
            # From the ground: a slope up to the first ledge's far end.
            m.ramp(f"Slope{k}", (end + out * 3.5, below + level / 2, zc), (depth, level, 7), 90 * -out)
            m.route += 7
        elif kind == "ramp" or kind == "stairs":
            start = end - out * 1.0
            if kind == "ramp":
                m.ramp(f"Slope{k}", (start + out * climb / 2, below + level / 2, zf), (depth, level, climb),
                       90 * out)
            else:
                count = int(climb)
                for s in range(count):
                    h = level * (s + 1) / (count + 1)
                    m.box(f"Stair{k}_{s}", (start + out * (s + 0.5), below + h / 2, zf), (1, h, depth), WOOD)
                m.steps += count
            m.box(f"Landing{k}", (start + out * (climb + landing / 2), y - thick / 2, zf), (landing, thick, depth),
                  WOOD)
            m.route += climb + 2 * depth
        else:
            # A step and a block to stand on, then the ledge 2 m higher: hang on and climb over.
            m.box(f"HangStep{k}", (end + out * 0.6, below + 0.25, zc), (1.2, 0.5, depth), WOOD)
            m.box(f"HangBlock{k}", (end + out * 1.8, below + 0.5, zc), (1.2, 1.0, depth), WOOD)
            m.box(f"HangLedge{k}", (end + out * 0.3, y - thick / 2, zc), (0.6, thick, depth), STONE)
            m.hangs += 1
            m.route += 4
            m.link("manual", (end + out * 1.8, below + 1.0, zc), (end, y, zc), "Climb")
    # The last wall: from the top ledge up the cliff face to its top.
    m.hangs += 1
    m.route += 3
    m.finishes.extend([(-6, top, 0), (0, top, 0), (6, top, 0)])
    m.link("manual", (-6, levels * level, zc), (-6, top, face + 0.5), "Climb")
    return m, top


# Seconds before the lava reaches the spawn floor: time for a newcomer to find the controls.
LAVA_REACHES_FLOOR = 8.5
# How far below the finish points the lava stops at the end of the match.
LAVA_BELOW_TOP = 0.3
CLIFF_LAVA_BELOW_TOP = 1.0


def lava_start(end_y, duration=30, floor=0.0):
    """Where the lava starts so that, moving steadily to end_y over duration, it reaches the floor in time."""
    return (0, round((floor * duration - LAVA_REACHES_FLOOR * end_y) / (duration - LAVA_REACHES_FLOOR), 2), 0)


def main():
    if len(sys.argv) > 2 or (len(sys.argv) == 2 and sys.argv[1].startswith("-")):
        print("usage: python3 tools/mapgen/make_maps.py [output folder]  (default: content/maps)", file=sys.stderr)
        sys.exit(0 if sys.argv[1] in ("-h", "--help") else 2)
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "maps")
    os.makedirs(out, exist_ok=True)
    tower = spiral_tower()
    end = 18.0 - LAVA_BELOW_TOP
    tower.write(os.path.join(out, "SpiralTower.json"), lava_start(end), (0, end, 0))
    islands, top = sky_islands()
    islands.write(os.path.join(out, "SkyIslands.json"), lava_start(top - LAVA_BELOW_TOP), (0, top - LAVA_BELOW_TOP, 0))
    cliff, top = cliff_face()
    end = top - CLIFF_LAVA_BELOW_TOP
    cliff.write(os.path.join(out, "CliffFace.json"), lava_start(end), (0, end, 0))


if __name__ == "__main__":
    main()
