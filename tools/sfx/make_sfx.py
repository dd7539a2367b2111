#!/usr/bin/env python3
"""Writes every sound effect of the game into content/audio/<Name>.wav (16-bit mono).

    python3 tools/sfx/make_sfx.py              # all effects
    python3 tools/sfx/make_sfx.py Jump Land    # only these
    python3 tools/sfx/make_sfx.py --list       # the names

Each effect is a recipe below: layers of noise and tones shaped by envelopes and filters. Every random
choice comes from a generator seeded with the effect's name, so a run writes the same bytes every time.
Levels: each effect is scaled so its loudest 50 ms sit at the same RMS (LOUD_DB), with the peak kept below
-1 dBFS; the mix between effects is the manifest's job (content/audio/Sounds.json), not the files'.
"""

import math
import os
import struct
import sys
import wave

sys.dont_write_bytecode = True  # keep the tool folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import synth as S  # noqa: E402
from synth import RATE, samples  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT_DIR = os.path.join(ROOT, "content", "audio")

LOUD_DB = -15.0  # loudest 50 ms of a one-shot effect
BED_DB = -18.0  # loops that sit under everything
PEAK_DB = -1.5

RECIPES = {}


def recipe(name, loud=LOUD_DB, loop=False, rate=RATE):
    def register(fn):
        RECIPES[name] = (fn, loud, loop, rate)
        return fn

    return register


# --- shared layers -------------------------------------------------------------------------------------------


def thump(n, start_hz, end_hz, decay, rng=None):
    """A body hitting something: a sine that drops in pitch as it dies."""
    freq = S.exp_glide(start_hz, end_hz, n)
    return S.mul(S.osc(freq, n), S.env_decay(n, 0.001, decay))


def scuff(n, rng, centre, q, decay, attack=0.001):
    """A shoe or hand against a surface: a band of noise with a quick decay."""
    noise = S.biquad(S.white(n, rng), "bp", centre, q)
    return S.mul(noise, S.env_decay(n, attack, decay))


def grit(n, rng, density, centre, decay):
    """Small particles (gravel, ice, embers): sparse clicks through a band-pass, fading over decay."""
    clicks = S.biquad(S.crackle(n, rng, density), "bp", centre, 1.5)
    return S.mul(clicks, S.env_decay(n, 0.002, decay))


def whoosh(n, rng, f_from, f_to, q=1.2, peak_at=0.5):
    """Air moved fast: noise through a band-pass that sweeps with the motion."""
    sweep = S.exp_glide(f_from, f_to, n)
    return S.mul(S.biquad(S.white(n, rng), "bp", sweep, q), S.env_swell(n, peak_at, 1.6))


def bell(n, hz, decay, ratio=3.5, index=2.0, index_decay=0.08):
    return S.mul(S.fm(hz, ratio, index, n, index_decay), S.env_decay(n, 0.002, decay))


def notes(n, melody, voice, start=0.0):
    """Places (time s, hz, length s, level) notes rendered by voice(n_note, hz) into a buffer."""
    out = [0.0] * n
    for t, hz, length, level in melody:
        m = samples(length)
        S.add_at(out, voice(m, hz), samples(start + t), level)
    return out


# --- footsteps: heel then toe, the surface decides the colour ------------------------------------------------


def step(rng, seconds, heel, toe, toe_delay):
    """heel and toe are functions (n, rng) -> signal; the toe lands a little later and softer."""
    n = samples(seconds)
    jitter = toe_delay * (0.8 + 0.4 * rng.random())
    return S.mix(n, (heel(n, rng), 1.0), (toe(n, rng), 0.45 + 0.2 * rng.random(), jitter))


def footstep_dirt(rng):
    k = rng.random()
    heel = lambda n, r: S.mix(n, (thump(n, 95 + 20 * k, 55, 0.025), 0.8),
                              (scuff(n, r, 900 + 500 * k, 0.9, 0.03), 0.7),
                              (grit(n, r, 900, 2400, 0.05), 0.35))
    toe = lambda n, r: S.mix(n, (scuff(n, r, 1400 + 400 * k, 1.0, 0.02), 0.8), (grit(n, r, 700, 3000, 0.03), 0.3))
    return step(rng, 0.2, heel, toe, 0.045)


def footstep_stone(rng):
    k = rng.random()
    heel = lambda n, r: S.mix(n, (thump(n, 140 + 30 * k, 90, 0.012), 0.7),
                              (scuff(n, r, 2600 + 900 * k, 1.4, 0.012), 0.9),
                              (grit(n, r, 1600, 4200, 0.035), 0.4))
    toe = lambda n, r: S.mix(n, (scuff(n, r, 3200 + 600 * k, 1.6, 0.01), 0.8), (grit(n, r, 1200, 5000, 0.02), 0.35))
    dry = step(rng, 0.22, heel, toe, 0.04)
    return S.room(dry, size=0.011, feedback=0.35, mix=0.18)


def footstep_grass(rng):
    k = rng.random()

    def heel(n, r):
        rustle = S.biquad(S.white(n, r), "hp", 2500 + 1000 * k, 0.7)
        rustle = S.mul(S.biquad(rustle, "lp", 7000, 0.7), S.env_decay(n, 0.012, 0.06))
        blades = S.mul(S.biquad(S.crackle(n, r, 2500), "hp", 3000, 0.7), S.env_decay(n, 0.01, 0.07))
        return S.mix(n, (rustle, 0.8), (blades, 0.5), (thump(n, 70 + 10 * k, 45, 0.03), 0.45))

    def toe(n, r):
        rustle = S.biquad(S.white(n, r), "bp", 4500 + 1500 * k, 0.8)
        return S.mul(rustle, S.env_decay(n, 0.008, 0.045))

    return step(rng, 0.26, heel, toe, 0.06)


def footstep_wood(rng):
    k = rng.random()
    body = [(190 + 30 * k, 0.05, 1.0), (420 + 50 * k, 0.035, 0.6), (760 + 90 * k, 0.02, 0.4), (1350, 0.012, 0.25)]

    def heel(n, r):
        knock = S.modes(body, n)
        hit = scuff(n, r, 1800, 1.0, 0.006)
        return S.mix(n, (knock, 0.45), (hit, 0.6), (thump(n, 110, 70, 0.02), 0.5))

    def toe(n, r):
        knock = S.modes([(f * 1.06, d * 0.7, l) for f, d, l in body], n)
        return S.mix(n, (knock, 0.35), (scuff(n, r, 2400, 1.2, 0.005), 0.5))

    dry = step(rng, 0.28, heel, toe, 0.05)
    if rng.random() < 0.5:  # now and then a board creaks under the weight
        n = len(dry)
        creak_n = samples(0.09)
        creak = S.osc(S.glide(520 + 80 * k, 430, creak_n), creak_n, "saw")
        creak = S.mul(S.biquad(creak, "bp", 1100, 3.0), S.env_swell(creak_n, 0.3, 1.0))
        dry = S.mix(n, (dry, 1.0), (creak, 0.12, 0.06))
    return S.room(dry, size=0.015, feedback=0.3, mix=0.12)


def footstep_metal(rng):
    k = rng.random()
    # An iron grating: inharmonic partials that ring a little, and a rattle after the hit.
    body = [(420 + 40 * k, 0.12, 0.7), (1010 + 90 * k, 0.09, 0.5), (1730 + 120 * k, 0.07, 0.4),
            (2690 + 150 * k, 0.05, 0.3), (3900, 0.03, 0.2)]

    def heel(n, r):
        ring = S.modes(body, n)
        hit = scuff(n, r, 3000, 0.9, 0.005)
        rattle = S.mul(S.biquad(S.crackle(n, r, 350), "bp", 2200, 2.0), S.env_decay(n, 0.01, 0.05))
        return S.mix(n, (ring, 0.35), (hit, 0.7), (rattle, 0.5), (thump(n, 120, 80, 0.015), 0.5))

    def toe(n, r):
        ring = S.modes([(f * 1.03, d * 0.6, l) for f, d, l in body], n)
        return S.mix(n, (ring, 0.25), (scuff(n, r, 3600, 1.2, 0.004), 0.5))

    return step(rng, 0.32, heel, toe, 0.045)


SURFACES = {"": footstep_dirt, "Stone": footstep_stone, "Grass": footstep_grass, "Wood": footstep_wood,
            "Metal": footstep_metal}

for _surface, _fn in SURFACES.items():
    for _v in range(1, 5):
        recipe("Footstep%s%d" % (_surface, _v))(_fn)


# --- the body: jump, land, ledge, climb, death ----------------------------------------------------------------


@recipe("Jump")
def jump(rng):
    n = samples(0.32)
    push_off = S.mix(n, (scuff(n, rng, 1100, 0.9, 0.025), 0.8), (thump(n, 120, 70, 0.02), 0.6),
                     (grit(n, rng, 800, 2600, 0.04), 0.3))
    air = S.mul(whoosh(n, rng, 350, 1600, 1.0, 0.35), S.env_points(n, [(0, 0), (0.02, 0), (0.32, 1)]))
    cloth = S.mul(S.biquad(S.white(n, rng), "bp", 3000, 0.7), S.env_swell(n, 0.25, 2.0))
    return S.mix(n, (push_off, 1.0), (air, 0.5), (cloth, 0.15))


@recipe("Land")
def land(rng):
    n = samples(0.42)
    body = thump(n, 75, 38, 0.07)
    impact = S.mul(S.lowpass1(S.white(n, rng), 1200), S.env_decay(n, 0.001, 0.04))
    debris = grit(n, rng, 1400, 2800, 0.09)
    cloth = S.mul(S.biquad(S.white(n, rng), "bp", 2500, 0.8), S.env_decay(n, 0.01, 0.06))
    return S.room(S.mix(n, (body, 1.0), (impact, 0.7), (debris, 0.35), (cloth, 0.2, 0.015)),
                  size=0.013, feedback=0.35, mix=0.12)


@recipe("LedgeGrab")
def ledge_grab(rng):
    n = samples(0.3)
    slap = S.mix(n, (scuff(n, rng, 1700, 1.2, 0.009), 1.0), (scuff(n, rng, 3500, 1.0, 0.005), 0.5))
    body = thump(n, 160, 95, 0.018)
    dust = grit(n, rng, 1200, 3800, 0.06)
    strain = S.mul(S.biquad(S.white(n, rng), "bp", 900, 2.0), S.env_points(n, [(0, 0), (0.03, 0.4), (0.3, 0)]))
    return S.mix(n, (slap, 1.0), (body, 0.5), (dust, 0.3, 0.01), (strain, 0.25))


@recipe("Climb")
def climb(rng):
    # Hauling over the edge: hand, knee, foot; each scrape a little different.
    n = samples(0.62)
    out = [0.0] * n
    for t, centre, level in ((0.0, 1500, 1.0), (0.17, 1100, 0.8), (0.34, 1900, 0.7)):
        m = samples(0.2)
        part = S.mix(m, (scuff(m, rng, centre, 1.0, 0.025, 0.006), 1.0), (grit(m, rng, 1500, 3200, 0.05), 0.35),
                     (thump(m, 130, 80, 0.015), 0.4))
        S.add_at(out, part, samples(t + 0.02 * rng.random()), level)
    cloth = S.mul(S.biquad(S.white(n, rng), "bp", 2800, 0.7), S.env_swell(n, 0.4, 1.5))
    return S.mix(n, (out, 1.0), (cloth, 0.12))


@recipe("Death")
def death(rng):
    # Into the lava: a sizzling flare over a sad falling whistle.
    n = samples(1.1)
    pitch = [f * (1.0 + 0.025 * math.sin(S.TWO_PI * 6.0 * i / RATE)) for i, f in enumerate(S.exp_glide(620, 130, n))]
    tone = S.mul(S.lowpass1(S.osc(pitch, n, "square"), 2500), S.env_decay(n, 0.01, 0.45))
    hiss = S.mul(S.biquad(S.white(n, rng), "hp", 3500, 0.7), S.env_points(n, [(0, 0), (0.04, 1), (0.4, 0.5), (1.1, 0)]))
    pops = S.mul(S.biquad(S.crackle(n, rng, 90), "bp", 1800, 1.2), S.env_decay(n, 0.01, 0.4))
    whump = thump(n, 90, 40, 0.12)
    return S.mix(n, (tone, 0.55), (hiss, 0.3), (pops, 0.8), (whump, 0.7))


# --- pushes and the bat -----------------------------------------------------------------------------------


@recipe("Push")
def push(rng):
    n = samples(0.34)
    shove = whoosh(n, rng, 500, 220, 1.0, 0.3)
    contact = S.mix(n, (thump(n, 170, 85, 0.035), 1.0), (scuff(n, rng, 900, 1.2, 0.02), 0.5))
    cloth = S.mul(S.biquad(S.white(n, rng), "bp", 3200, 0.8), S.env_decay(n, 0.005, 0.05))
    return S.mix(n, (shove, 0.45), (contact, 1.0, 0.06), (cloth, 0.25, 0.06))


@recipe("Hit")
def hit(rng):
    n = samples(0.34)
    body = thump(n, 180, 55, 0.05)
    smack = scuff(n, rng, 1100, 0.8, 0.012)
    crack = S.mul(S.highpass1(S.white(n, rng), 3000), S.env_decay(n, 0.0005, 0.006))
    return S.room(S.mix(n, (body, 1.0), (smack, 0.8), (crack, 0.5)), size=0.012, feedback=0.3, mix=0.1)


@recipe("BatSwing")
def bat_swing(rng):
    n = samples(0.38)
    air = whoosh(n, rng, 280, 1500, 2.0, 0.55)
    low = S.mul(S.biquad(S.white(n, rng), "bp", S.exp_glide(180, 420, n), 1.5), S.env_swell(n, 0.55, 2.0))
    return S.mix(n, (air, 1.0), (low, 0.7))


@recipe("BatHit")
def bat_hit(rng):
    n = samples(0.5)
    wood = S.modes([(830, 0.06, 1.0), (1990, 0.04, 0.6), (3420, 0.025, 0.4), (520, 0.08, 0.5)], n)
    crack = S.mul(S.white(n, rng), S.env_decay(n, 0.0003, 0.004))
    body = thump(n, 160, 50, 0.06)
    smack = scuff(n, rng, 1300, 0.9, 0.015)
    dry = S.mix(n, (wood, 0.5), (crack, 0.7), (body, 0.9), (smack, 0.6))
    return S.room(S.soft_clip(dry, 1.3), size=0.02, feedback=0.45, mix=0.18)


# --- spells ----------------------------------------------------------------------------------------------


def sparkles(n, rng, count, lo, hi, decay, start=0.0, spread=1.0):
    out = [0.0] * n
    for _ in range(count):
        hz = lo * (hi / lo) ** rng.random()
        m = samples(decay * 5)
        ping = S.mul(S.osc(hz, m), S.env_decay(m, 0.001, decay))
        S.add_at(out, ping, samples(start) + int(rng.random() * spread * (n - samples(start))), 0.3 + 0.7 * rng.random())
    return out


@recipe("FreezeCast")
def freeze_cast(rng):
    n = samples(0.75)
    wind = S.mul(S.biquad(S.white(n, rng), "bp", S.exp_glide(1200, 5200, n), 4.0), S.env_swell(n, 0.7, 1.5))
    chime = [0.0] * n
    for i, note in enumerate((81, 86, 88, 93)):
        m = samples(0.5)
        S.add_at(chime, bell(m, S.midi_hz(note), 0.18, 2.0, 1.5, 0.05), samples(0.1 + 0.12 * i), 0.6)
    glitter = sparkles(n, rng, 40, 4000, 9000, 0.015, 0.1)
    return S.mix(n, (wind, 0.8), (chime, 0.6), (glitter, 0.35))


@recipe("FreezeHit")
def freeze_hit(rng):
    n = samples(0.9)
    crack = S.mul(S.highpass1(S.white(n, rng), 2500), S.env_decay(n, 0.0005, 0.02))
    whomp = thump(n, 120, 60, 0.08)
    crystal = S.modes([(2210, 0.3, 0.6), (3370, 0.22, 0.5), (4710, 0.16, 0.4), (6180, 0.1, 0.3)], n)
    glitter = sparkles(n, rng, 70, 3000, 10000, 0.02, 0.0, 0.7)
    frost = S.mul(S.biquad(S.white(n, rng), "hp", 6000, 0.7), S.env_decay(n, 0.01, 0.25))
    return S.mix(n, (crack, 0.7), (whomp, 0.6), (crystal, 0.25), (glitter, 0.45), (frost, 0.2))


@recipe("Thaw")
def thaw(rng):
    n = samples(0.8)
    cracks = S.mul(S.biquad(S.crackle(n, rng, 60), "bp", 2500, 1.0), S.env_decay(n, 0.002, 0.3))
    crumble = S.mul(S.biquad(S.white(n, rng), "bp", 1500, 0.7), S.env_points(n, [(0, 0), (0.05, 1), (0.8, 0)]))
    drips = [0.0] * n
    for _ in range(7):
        m = samples(0.06)
        hz = 900 + 900 * rng.random()
        drop = S.mul(S.osc(S.exp_glide(hz, hz * 2.2, m), m), S.env_decay(m, 0.002, 0.015))
        S.add_at(drips, drop, samples(0.15 + 0.55 * rng.random()), 0.4 + 0.6 * rng.random())
    return S.mix(n, (cracks, 1.0), (crumble, 0.3), (drips, 0.5))


@recipe("LightningCast")
def lightning_cast(rng):
    n = samples(0.55)
    u = S.glide(0.0, 1.0, n)
    buzz = S.osc([90 + 420 * v * v for v in u], n, "saw")
    buzz = S.biquad(buzz, "lp", [600 + 5000 * v for v in u], 2.0)
    arcs = S.mul(S.biquad(S.crackle(n, rng, 400), "hp", 2000, 0.7), u)
    flutter = [0.75 + 0.25 * math.sin(S.TWO_PI * 33 * i / RATE) for i in range(n)]
    env = [v * (1.0 - v ** 10) for v in u]
    return S.mul(S.mix(n, (S.mul(buzz, flutter), 0.7), (arcs, 0.8)), env)


@recipe("Thunder")
def thunder(rng):
    n = samples(1.8)
    crack = S.mix(n, (S.mul(S.white(n, rng), S.env_decay(n, 0.0005, 0.03)), 1.0),
                  (S.mul(S.biquad(S.crackle(n, rng, 1500), "hp", 1500, 0.7), S.env_decay(n, 0.002, 0.12)), 0.9))
    rumble = S.lowpass1(S.lowpass1(S.brown(n, rng, 0.998), 160), 160)
    swell = S.env_points(n, [(0, 0), (0.06, 1), (0.4, 0.8), (1.8, 0)])
    roll = [1.0 + 0.35 * math.sin(S.TWO_PI * (2.3 + 0.8 * i / n) * i / RATE) for i in range(n)]
    rumble = S.mul(S.mul(rumble, swell), roll)
    peak = max(abs(v) for v in rumble) or 1.0
    return S.room(S.mix(n, (crack, 0.8), (rumble, 1.0 / peak)), size=0.045, feedback=0.6, mix=0.25)


# --- the fishing rod --------------------------------------------------------------------------------------


@recipe("RodCast")
def rod_cast(rng):
    n = samples(0.55)
    swish = whoosh(n, rng, 600, 3500, 2.5, 0.35)
    whistle = S.mul(S.osc(S.exp_glide(2400, 1300, n), n), S.env_swell(n, 0.35, 2.0))
    # The line paying out behind the lure: a fast zip of the spool.
    ticks = [0.0] * n
    t = 0.18
    while t < 0.52:
        m = samples(0.004)
        S.add_at(ticks, S.mul(S.osc(4200, m), S.env_decay(m, 0.0002, 0.0012)), samples(t), 0.5)
        t += 0.012
    return S.mix(n, (swish, 1.0), (whistle, 0.12), (ticks, 0.35))


def ratchet(n, rng, period, jitter=0.0):
    out = [0.0] * n
    body = [(2900, 0.004, 1.0), (4700, 0.003, 0.6), (1350, 0.006, 0.4)]
    click = S.modes(body, samples(0.02))
    # Half a period in, so a loop's join falls in the quiet between two clicks.
    t = period * 0.5
    while samples(t) < n:
        S.add_at(out, click, samples(t), 0.7 + 0.3 * rng.random(), wrap=True)
        t += period * (1.0 + jitter * (rng.random() - 0.5))
    return out


@recipe("RodReel", loop=True)
def rod_reel(rng):
    # Exactly 24 clicks in 0.96 s, so it loops while the line comes in.
    n = samples(0.96)
    clicks = ratchet(n, rng, 0.04)
    gears = S.circular(lambda x: S.biquad(x, "bp", 700, 1.5), S.white(n, rng))
    hum = [0.5 + 0.5 * math.sin(S.TWO_PI * i / n * 12) for i in range(n)]
    return S.mix(n, (clicks, 1.0), (S.mul(gears, hum), 0.08))


@recipe("RodHook")
def rod_hook(rng):
    # The line snaps taut on the catch: a high twang, a tug and a few ratchet clicks.
    n = samples(0.55)
    twang = S.mul(S.pluck(520, 0.55, rng, 0.995, 0.3), S.env_decay(n, 0.001, 0.18))
    tug = S.mix(n, (thump(n, 200, 90, 0.03), 1.0), (scuff(n, rng, 1200, 1.0, 0.02), 0.5))
    clicks = S.mul(ratchet(n, rng, 0.035), S.env_points(n, [(0, 0), (0.1, 0), (0.12, 1), (0.55, 0.2)]))
    zip_ = whoosh(n, rng, 3000, 1500, 3.0, 0.1)
    return S.mix(n, (twang, 0.5), (tug, 0.8), (clicks, 0.6), (zip_, 0.3))


@recipe("RodRelease")
def rod_release(rng):
    n = samples(0.5)
    base = S.pluck(330, 0.5, rng, 0.993, 0.5)
    # The slackening line: the twang bends down as it goes loose.
    bend = [0.0] * n
    pos = 0.0
    for i in range(n):
        j = int(pos)
        frac = pos - j
        bend[i] = base[j] * (1.0 - frac) + base[j + 1] * frac if j + 1 < n else 0.0
        pos += 1.0 - 0.35 * i / n
    slap = S.mul(S.biquad(S.white(n, rng), "bp", 2500, 1.5), S.env_decay(n, 0.001, 0.01))
    return S.mix(n, (bend, 0.8), (slap, 0.3))


# --- shield, invisibility, booster, the power-up jingles --------------------------------------------------


def chorus_hum(n, pitch, detune=(1.0, 1.006, 0.994, 2.003)):
    out = [0.0] * n
    for k, d in enumerate(detune):
        part = S.osc([p * d for p in pitch], n, "sine", phase=0.13 * k)
        S.add_at(out, part, 0, 1.0 / (k + 1))
    return out


@recipe("ShieldUp")
def shield_up(rng):
    n = samples(0.7)
    pitch = S.exp_glide(220, 440, n)
    hum = S.mul(chorus_hum(n, pitch), S.env_points(n, [(0, 0), (0.12, 0.8), (0.45, 1.0), (0.7, 0)]))
    shimmer = S.mul(S.biquad(S.white(n, rng), "bp", S.exp_glide(2000, 6000, n), 5.0), S.env_swell(n, 0.6, 1.5))
    ping = S.mul(bell(n, S.midi_hz(88), 0.25, 1.5, 1.2, 0.1), S.env_points(n, [(0, 0), (0.3, 0), (0.32, 1)]))
    return S.mix(n, (hum, 0.7), (shimmer, 0.35), (ping, 0.25))


@recipe("ShieldDown")
def shield_down(rng):
    n = samples(0.6)
    pitch = S.exp_glide(480, 170, n)
    hum = S.mul(chorus_hum(n, pitch), S.env_decay(n, 0.01, 0.22))
    fizz = S.mul(S.biquad(S.crackle(n, rng, 700), "hp", 3000, 0.7), S.env_decay(n, 0.01, 0.2))
    return S.mix(n, (hum, 0.8), (fizz, 0.5))


@recipe("InvisibilityOn")
def invisibility_on(rng):
    # Fading from sight: a breathy rise that thins to nothing, with a glassy tail.
    n = samples(0.8)
    breath = S.biquad(S.white(n, rng), "bp", S.exp_glide(500, 7000, n), 3.0)
    breath = S.mul(breath, S.env_points(n, [(0, 0), (0.25, 1), (0.8, 0)]))
    glass = [0.0] * n
    for i, note in enumerate((76, 83, 88, 95)):
        m = samples(0.5)
        S.add_at(glass, bell(m, S.midi_hz(note), 0.14, 1.0, 0.8, 0.05), samples(0.05 + 0.1 * i), 0.7 - 0.12 * i)
    sweep = S.mul(S.osc(S.exp_glide(300, 1200, n), n, "tri"), S.env_swell(n, 0.3, 1.5))
    return S.mix(n, (breath, 0.8), (glass, 0.35), (S.lowpass1(sweep, 1500), 0.2))


@recipe("InvisibilityOff")
def invisibility_off(rng):
    # Back into sight: the glassy notes fall in and land on a soft pop.
    n = samples(0.6)
    glass = [0.0] * n
    for i, note in enumerate((95, 88, 83)):
        m = samples(0.4)
        S.add_at(glass, bell(m, S.midi_hz(note), 0.1, 1.0, 0.8, 0.05), samples(0.08 * i), 0.6)
    breath = S.mul(S.biquad(S.white(n, rng), "bp", S.exp_glide(6000, 700, n), 3.0), S.env_swell(n, 0.35, 1.5))
    pop = S.mul(S.osc(S.exp_glide(180, 520, samples(0.08)), samples(0.08)), S.env_decay(samples(0.08), 0.002, 0.02))
    return S.mix(n, (glass, 0.4), (breath, 0.7), (pop, 0.9, 0.25))


@recipe("Booster")
def booster(rng):
    # A burst of thrust: ignition pop, a roaring jet that opens up, and a rising whine.
    n = samples(0.9)
    roar = S.lowpass1(S.white(n, rng), S.exp_glide(300, 2500, n))
    roar = S.mul(roar, S.env_points(n, [(0, 0), (0.03, 1), (0.6, 0.8), (0.9, 0)]))
    rumble = S.mul(S.lowpass1(S.brown(n, rng), 200), S.env_points(n, [(0, 0), (0.05, 1), (0.9, 0)]))
    rumble = S.gain(rumble, 1.0 / (max(abs(v) for v in rumble) or 1.0))
    whine = S.mul(S.osc(S.exp_glide(200, 900, n), n, "saw"), S.env_points(n, [(0, 0), (0.1, 0.6), (0.6, 1), (0.9, 0)]))
    whine = S.biquad(whine, "lp", 2500, 1.0)
    pop = S.mix(n, (thump(n, 140, 60, 0.03), 1.0))
    return S.soft_clip(S.mix(n, (roar, 0.8), (rumble, 0.6), (whine, 0.18), (pop, 0.7)), 1.2)


def chip(m, hz):
    return S.mul(S.lowpass1(S.osc(hz, m, "square"), 5000), S.env_decay(m, 0.003, 0.09))


@recipe("PowerUpStart")
def power_up_start(rng):
    n = samples(0.55)
    line = [(0.0, S.midi_hz(76), 0.12, 0.8), (0.06, S.midi_hz(83), 0.12, 0.8), (0.12, S.midi_hz(88), 0.4, 1.0)]
    lead = notes(n, line, chip)
    sheen = notes(n, [(t, hz * 2, l, v) for t, hz, l, v in line], lambda m, hz: bell(m, hz, 0.12, 1.0, 1.0, 0.05))
    swoosh = whoosh(n, rng, 800, 6000, 2.0, 0.3)
    return S.mix(n, (lead, 0.6), (sheen, 0.3), (swoosh, 0.2))


@recipe("PowerUpEnd")
def power_up_end(rng):
    n = samples(0.5)
    line = [(0.0, S.midi_hz(83), 0.12, 0.8), (0.09, S.midi_hz(76), 0.4, 0.8)]
    lead = notes(n, line, lambda m, hz: S.lowpass1(chip(m, hz), 2500))
    return S.mix(n, (lead, 1.0), (whoosh(n, rng, 3000, 500, 2.0, 0.3), 0.12))


# --- coins, interface, countdown, match end ----------------------------------------------------------------


def coin_voice(m, hz):
    # A small struck disc: two inharmonic partials over a bright FM ping.
    return S.mix(m, (bell(m, hz, 0.12, 2.0, 1.2, 0.03), 0.8), (S.modes([(hz * 2.76, 0.06, 0.3)], m), 1.0))


@recipe("Coin")
def coin(rng):
    n = samples(0.45)
    return notes(n, [(0.0, S.midi_hz(83), 0.1, 0.8), (0.07, S.midi_hz(88), 0.38, 1.0)], coin_voice)


@recipe("CoinPickup")
def coin_pickup(rng):
    n = samples(0.45)
    line = [(0.0, S.midi_hz(88), 0.1, 0.7), (0.05, S.midi_hz(95), 0.38, 1.0)]
    glitter = sparkles(n, rng, 12, 6000, 11000, 0.01, 0.05, 0.5)
    return S.mix(n, (notes(n, line, coin_voice), 1.0), (glitter, 0.2))


@recipe("RewardCoin")
def reward_coin(rng):
    # One coin of the reward flight landing in the counter; short so a stream of them stays clear.
    n = samples(0.18)
    return S.mix(n, (coin_voice(n, S.midi_hz(91)), 1.0), (scuff(n, rng, 5000, 1.5, 0.004), 0.2))


@recipe("Click")
def click(rng):
    n = samples(0.05)
    tick = S.mul(S.osc(S.exp_glide(2200, 1400, n), n), S.env_decay(n, 0.0003, 0.006))
    return S.mix(n, (tick, 1.0), (scuff(n, rng, 4000, 1.0, 0.002), 0.3))


@recipe("UIClick")
def ui_click(rng):
    n = samples(0.09)
    pop = S.mul(S.osc(S.exp_glide(1300, 550, n), n), S.env_decay(n, 0.0005, 0.018))
    knock = S.modes([(1900, 0.01, 0.5), (3100, 0.006, 0.3)], n)
    return S.mix(n, (pop, 1.0), (knock, 0.5), (scuff(n, rng, 6000, 1.0, 0.0015), 0.25))


@recipe("UIHover")
def ui_hover(rng):
    n = samples(0.06)
    tick = S.mul(S.osc(S.exp_glide(2600, 3000, n), n), S.env_points(n, [(0, 0), (0.004, 1), (0.06, 0)]))
    return S.lowpass1(tick, 6000)


def beep_voice(m, hz):
    tone = S.mix(m, (S.osc(hz, m), 1.0), (S.osc(hz * 2, m), 0.25), (S.osc(hz * 3, m), 0.1))
    return S.mul(tone, S.env_points(m, [(0, 0), (0.004, 1), (m / RATE * 0.5, 0.7), (m / RATE, 0)]))


@recipe("CountdownBeep")
def countdown_beep(rng):
    n = samples(0.22)
    return beep_voice(n, S.midi_hz(81))


@recipe("CountdownGo")
def countdown_go(rng):
    n = samples(0.7)
    chord = S.mix(n, (beep_voice(n, S.midi_hz(93)), 1.0), (beep_voice(n, S.midi_hz(88)), 0.5),
                  (beep_voice(n, S.midi_hz(81)), 0.4))
    ring = S.mul(bell(n, S.midi_hz(93), 0.25, 2.0, 1.0, 0.05), S.env_decay(n, 0.002, 0.3))
    return S.mix(n, (chord, 0.7), (ring, 0.3))


@recipe("Win")
def win(rng):
    n = samples(1.3)
    line = [(0.0, 72, 0.2), (0.11, 76, 0.2), (0.22, 79, 0.2), (0.33, 84, 0.9)]
    lead = notes(n, [(t, S.midi_hz(m), l, 1.0) for t, m, l in line], lambda m, hz: bell(m, hz, 0.3, 1.0, 1.5, 0.1))
    pad = S.mul(S.mix(n, *[(S.osc(S.midi_hz(m), n, "tri"), 0.25) for m in (60, 64, 67)]),
                S.env_points(n, [(0, 0), (0.33, 0), (0.4, 1), (1.3, 0)]))
    glitter = sparkles(n, rng, 30, 5000, 10000, 0.02, 0.33, 0.5)
    return S.mix(n, (lead, 0.7), (S.lowpass1(pad, 1500), 0.5), (glitter, 0.25))


@recipe("Lose")
def lose(rng):
    n = samples(1.4)
    out = [0.0] * n
    for i, note in enumerate((67, 66, 65)):
        m = samples(0.3)
        S.add_at(out, S.mul(S.osc(S.midi_hz(note), m, "tri"), S.env_points(m, [(0, 0), (0.01, 1), (0.28, 0.6), (0.3, 0)])),
                 samples(0.3 * i))
    m = samples(0.5)
    wobble = [S.midi_hz(64) * (1.0 + 0.03 * math.sin(S.TWO_PI * 6 * j / RATE)) for j in range(m)]
    S.add_at(out, S.mul(S.osc(wobble, m, "tri"), S.env_points(m, [(0, 0), (0.01, 1), (0.5, 0)])), samples(0.9))
    return S.lowpass1(out, 1800)


# --- the lava's loops: they wrap around, so the last sample leads into the first -----------------------------


def bubble(m, hz, rise, decay, rate):
    """A bubble bursting: a tone whose pitch climbs as it shrinks (the Minnaert blip)."""
    freq = [hz * (1.0 + rise * (j / m)) for j in range(m)]
    return S.mul(S.osc(freq, m, rate=rate), S.env_decay(m, 0.002, decay, rate=rate))


def lava_bed(n, rng, rate, bubbles, hiss_level, rumble_level):
    r = rate
    out = [0.0] * n
    for _ in range(bubbles):
        size = rng.random()
        hz = 70 + 260 * (1.0 - size) ** 2
        m = int(r * (0.08 + 0.25 * size))
        b = bubble(m, hz, 0.6 + 1.2 * rng.random(), 0.03 + 0.09 * size, r)
        S.add_at(out, b, int(rng.random() * n), 0.4 + 0.6 * size, wrap=True)
        # The burst at the top: a short splat of noise as the skin breaks.
        splat_n = int(r * 0.03)
        splat = S.mul(S.biquad(S.white(splat_n, rng), "bp", 1200 + 1500 * rng.random(), 1.0, r),
                      S.env_decay(splat_n, 0.001, 0.008, r))
        S.add_at(out, splat, (int(rng.random() * n)), 0.3 * size, wrap=True)
    hiss = S.circular(lambda x: S.biquad(x, "hp", 3000, 0.7, r), S.white(n, rng))
    swell = S.circular(lambda x: S.lowpass1(S.lowpass1(x, 0.7, r), 0.7, r), S.white(n, rng))
    top = max(abs(v) for v in swell) or 1.0
    hiss = [h * (0.6 + 0.4 * s / top) for h, s in zip(hiss, swell)]
    sizzle = S.circular(lambda x: S.biquad(x, "bp", 5000, 1.0, r), S.crackle(n, rng, 250, r))
    rumble = S.circular(lambda x: S.lowpass1(S.lowpass1(x, 45, r), 90, r), S.white(n, rng))
    rtop = max(abs(v) for v in rumble) or 1.0
    return S.mix(n, (out, 1.0), (hiss, hiss_level), (sizzle, 0.25), (rumble, rumble_level / rtop))


@recipe("LavaBubbling", loud=BED_DB, loop=True)
def lava_bubbling(rng):
    return lava_bed(samples(4.0), rng, RATE, 46, 0.06, 0.25)


@recipe("LavaAmbience", loud=BED_DB, loop=True, rate=22050)
def lava_ambience(rng):
    # The far-off bed: mostly the deep rumble, with bubbles only now and then.
    return lava_bed(samples(10.0, 22050), rng, 22050, 40, 0.03, 0.8)


# --- writing ------------------------------------------------------------------------------------------------


def to_pcm16(x, rng):
    """16-bit with a touch of triangular dither, so quiet tails fade instead of breaking into steps."""
    frames = bytearray()
    g = rng.random
    pack = struct.pack
    for v in x:
        d = (g() - g()) / 32768.0
        s = int(round((v + d) * 32767.0))
        frames += pack("<h", max(-32767, min(32767, s)))
    return bytes(frames)


def render(name):
    fn, loud, loop, rate = RECIPES[name]
    rng = S.rng_for(name)
    x = fn(rng)
    # Thumps and one-sided envelopes leave a little DC; a gentle high-pass takes it out (around the loop for loops).
    if loop:
        x = S.circular(lambda v: S.highpass1(v, 25, rate), x)
    else:
        x = S.fade(S.trim_tail(S.highpass1(x, 25, rate), rate=rate), 0.0005, 0.01, rate=rate)
    return S.level_to(x, loud, PEAK_DB, rate=rate), rate, loop, rng


def write(name, out_dir=OUT_DIR):
    x, rate, loop, rng = render(name)
    path = os.path.join(out_dir, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(to_pcm16(x, rng))
    return path, len(x) / float(rate)


def main(argv):
    if "--list" in argv:
        print("\n".join(RECIPES))
        return 0
    names = [a for a in argv if not a.startswith("-")] or list(RECIPES)
    unknown = [n for n in names if n not in RECIPES]
    if unknown:
        print("make_sfx: no recipe named " + ", ".join(unknown), file=sys.stderr)
        return 2
    os.makedirs(OUT_DIR, exist_ok=True)
    for name in names:
        path, seconds = write(name)
        print("%-18s %5.2f s  %s" % (name, seconds, os.path.relpath(path, ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
