"""Small signal toolkit for the effect recipes in make_sfx.py.

Plain Python (no numpy) so the effects can be rebuilt on any machine with python3. A signal is a list of
floats at RATE samples per second; every function returns a new list unless it says otherwise.
"""

import math
import random

RATE = 44100
TWO_PI = 2.0 * math.pi


def samples(seconds, rate=None):
    return int(round(seconds * (rate or RATE)))


def silence(seconds, rate=None):
    return [0.0] * samples(seconds, rate)


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# --- sources -----------------------------------------------------------------------------------------------


def white(n, rng):
    g = rng.random
    return [2.0 * g() - 1.0 for _ in range(n)]


def brown(n, rng, leak=0.995):
    """Integrated white noise: a deep rumble. The leak keeps it from wandering off."""
    out = [0.0] * n
    y = 0.0
    g = rng.random
    for i in range(n):
        y = leak * y + (2.0 * g() - 1.0) * 0.1
        out[i] = y
    return out


def crackle(n, rng, density, rate=None):
    """Sparse random impulses of random sign and size (density: impulses per second)."""
    out = [0.0] * n
    p = density / float(rate or RATE)
    g = rng.random
    for i in range(n):
        if g() < p:
            out[i] = (1.0 if g() < 0.5 else -1.0) * (0.3 + 0.7 * g())
    return out


def osc(freq, n, shape="sine", phase=0.0, rate=None):
    """An oscillator; freq is a number or a per-sample list (a glide)."""
    r = float(rate or RATE)
    out = [0.0] * n
    ph = phase
    const = not isinstance(freq, list)
    f = freq
    sin = math.sin
    for i in range(n):
        if not const:
            f = freq[i]
        if shape == "sine":
            out[i] = sin(TWO_PI * ph)
        elif shape == "tri":
            p = ph - math.floor(ph)
            out[i] = 4.0 * abs(p - 0.5) - 1.0
        elif shape == "saw":
            # PolyBLEP smooths the jump, so a high saw does not fold hiss back below its pitch.
            p = ph - math.floor(ph)
            dt = f / r
            v = 2.0 * p - 1.0
            if p < dt:
                x = p / dt
                v -= x + x - x * x - 1.0
            elif p > 1.0 - dt:
                x = (p - 1.0) / dt
                v -= x * x + x + x + 1.0
            out[i] = v
        elif shape == "square":
            # A band-limited-ish square: the first odd harmonics only, soft rather than harsh.
            x = TWO_PI * ph
            out[i] = sin(x) + sin(3 * x) / 3.0 + sin(5 * x) / 5.0 + sin(7 * x) / 7.0
        ph += f / r
    return out


def glide(start, end, n, curve=1.0):
    """Per-sample values from start to end; curve > 1 lingers at the start, < 1 rushes."""
    if n <= 1:
        return [float(start)] * n
    return [start + (end - start) * (i / (n - 1)) ** curve for i in range(n)]


def exp_glide(start, end, n):
    """A glide even in pitch (geometric), for sweeps that should sound smooth to the ear."""
    if n <= 1:
        return [float(start)] * n
    ratio = end / float(start)
    return [start * ratio ** (i / (n - 1)) for i in range(n)]


def fm(carrier, ratio, index, n, index_decay=None, rate=None):
    """Two-operator FM: a bell or a metallic ping. index_decay (s) makes the tone mellow as it rings."""
    r = float(rate or RATE)
    out = [0.0] * n
    sin = math.sin
    for i in range(n):
        t = i / r
        k = index * (math.exp(-t / index_decay) if index_decay else 1.0)
        out[i] = sin(TWO_PI * carrier * t + k * sin(TWO_PI * carrier * ratio * t))
    return out


def modes(partials, n, rate=None):
    """A struck object: a bank of decaying sines, each (freq Hz, decay s, level)."""
    r = float(rate or RATE)
    out = [0.0] * n
    for freq, decay, level in partials:
        w = TWO_PI * freq / r
        k = math.exp(-1.0 / (decay * r))
        # Recursive sine: cheap and exact for a fixed frequency.
        s1, s2 = 0.0, -math.sin(w) * level
        c = 2.0 * math.cos(w)
        amp = 1.0
        for i in range(n):
            s0 = c * s1 - s2
            s2, s1 = s1, s0
            out[i] += s0 * amp
            amp *= k
            if amp < 1e-5:
                break
    return out


def pluck(freq, seconds, rng, damping=0.996, brightness=0.5, rate=None):
    """Karplus-Strong string: a line or a twang."""
    r = rate or RATE
    period = max(2, int(r / freq))
    buf = [2.0 * rng.random() - 1.0 for _ in range(period)]
    n = samples(seconds, r)
    out = [0.0] * n
    idx = 0
    for i in range(n):
        a = buf[idx]
        b = buf[(idx + 1) % period]
        out[i] = a
        # Averaging with the next sample is the string's loss; brightness < 0.5 keeps more of the highs.
        buf[idx] = damping * ((1.0 - brightness) * a + brightness * b)
        idx = (idx + 1) % period
    return out


# --- filters -----------------------------------------------------------------------------------------------


def lowpass1(x, cutoff, rate=None):
    """One-pole low-pass; cutoff is a number or a per-sample list."""
    r = float(rate or RATE)
    out = [0.0] * len(x)
    y = 0.0
    const = not isinstance(cutoff, list)
    a = 1.0 - math.exp(-TWO_PI * cutoff / r) if const else 0.0
    for i, v in enumerate(x):
        if not const:
            a = 1.0 - math.exp(-TWO_PI * cutoff[i] / r)
        y += a * (v - y)
        out[i] = y
    return out


def highpass1(x, cutoff, rate=None):
    low = lowpass1(x, cutoff, rate)
    return [v - l for v, l in zip(x, low)]


def _biquad_coefficients(kind, freq, q, r):
    w = TWO_PI * min(freq, r * 0.45) / r
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2.0 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    else:  # "bp": constant 0 dB peak gain
        b0, b1, b2 = alpha, 0.0, -alpha
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0


def biquad(x, kind, freq, q=0.707, rate=None):
    """RBJ biquad ("lp", "hp", "bp"). freq may be a per-sample list; coefficients follow it every 16 samples."""
    r = float(rate or RATE)
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    const = not isinstance(freq, list)
    b0, b1, b2, a1, a2 = _biquad_coefficients(kind, freq if const else freq[0], q, r)
    for i, v in enumerate(x):
        if not const and i % 16 == 0:
            b0, b1, b2, a1, a2 = _biquad_coefficients(kind, freq[i], q, r)
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out[i] = y
    return out


def circular(fn, x):
    """Runs a filter over a loop as if it had always been looping, so its end joins its start."""
    n = len(x)
    y = fn(x + x)
    return y[n:]


def room(x, size=0.03, feedback=0.5, mix=0.2, rate=None):
    """A small room: four feedback combs and an all-pass. Adds a sense of place without a long tail."""
    r = rate or RATE
    n = len(x)
    wet = [0.0] * n
    for k, scale in enumerate((1.0, 1.17, 1.33, 1.51)):
        d = max(1, int(size * scale * r))
        buf = [0.0] * d
        idx = 0
        fb = feedback * (0.97 ** k)
        for i in range(n):
            y = buf[idx]
            buf[idx] = x[i] + y * fb
            idx = (idx + 1) % d
            wet[i] += y * 0.25
    d = max(1, int(0.005 * r))
    buf = [0.0] * d
    idx = 0
    g = 0.6
    for i in range(n):
        b = buf[idx]
        y = -g * wet[i] + b
        buf[idx] = wet[i] + g * y
        idx = (idx + 1) % d
        wet[i] = y
    return [(1.0 - mix) * a + mix * b for a, b in zip(x, wet)]


# --- envelopes and shaping -----------------------------------------------------------------------------------


def env_decay(n, attack, decay, rate=None, hold=0.0):
    """Linear attack, optional hold, then exponential decay (decay: time constant in s)."""
    r = float(rate or RATE)
    out = [0.0] * n
    for i in range(n):
        t = i / r
        if t < attack:
            out[i] = t / attack
        elif t < attack + hold:
            out[i] = 1.0
        else:
            out[i] = math.exp(-(t - attack - hold) / decay)
    return out


def env_swell(n, peak_at=0.5, power=2.0):
    """Rises to 1 at peak_at (fraction of the length) and falls back to 0: a whoosh."""
    out = [0.0] * n
    for i in range(n):
        u = i / max(1, n - 1)
        if u < peak_at:
            out[i] = (u / peak_at) ** power
        else:
            out[i] = ((1.0 - u) / (1.0 - peak_at)) ** power
    return out


def env_points(n, points, rate=None):
    """Piecewise-linear envelope through (time s, level) points."""
    r = float(rate or RATE)
    out = [0.0] * n
    j = 0
    for i in range(n):
        t = i / r
        while j + 1 < len(points) - 1 and t > points[j + 1][0]:
            j += 1
        (t0, v0), (t1, v1) = points[j], points[min(j + 1, len(points) - 1)]
        if t <= t0:
            out[i] = v0
        elif t >= t1:
            out[i] = v1
        else:
            out[i] = v0 + (v1 - v0) * (t - t0) / (t1 - t0)
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def gain(x, g):
    return [v * g for v in x]


def mix(n, *layers):
    """Sums (signal, level, offset seconds) layers into a buffer of n samples."""
    out = [0.0] * n
    for layer in layers:
        sig, level = layer[0], layer[1]
        start = samples(layer[2]) if len(layer) > 2 else 0
        for i, v in enumerate(sig):
            j = start + i
            if j >= n:
                break
            out[j] += v * level
    return out


def add_at(out, sig, start_index, level=1.0, wrap=False):
    """Adds sig into out at start_index (in place); wrap=True folds the overflow onto the start (loops)."""
    n = len(out)
    for i, v in enumerate(sig):
        j = start_index + i
        if j >= n:
            if not wrap:
                break
            j %= n
        out[j] += v * level


def soft_clip(x, drive=1.0):
    t = math.tanh
    k = t(drive)
    return [t(drive * v) / k for v in x]


def fade(x, fade_in=0.002, fade_out=0.01, rate=None):
    """Ramps the ends so a clip never starts or stops with a click."""
    r = rate or RATE
    y = list(x)
    n = len(y)
    a = min(n, samples(fade_in, r))
    b = min(n, samples(fade_out, r))
    for i in range(a):
        y[i] *= i / a
    for i in range(b):
        y[n - 1 - i] *= i / b
    return y


def trim_tail(x, threshold=0.0005, min_seconds=0.03, rate=None):
    """Cuts the inaudible end off a clip (relative to its peak), keeping files small."""
    peak = max((abs(v) for v in x), default=0.0)
    if peak == 0.0:
        return x
    limit = threshold * peak
    end = len(x)
    while end > samples(min_seconds, rate) and abs(x[end - 1]) < limit:
        end -= 1
    return x[: min(len(x), end + samples(0.005, rate))]


def loudness(x, rate=None, window=0.05):
    """Peak and the loudest short-window RMS (what the ear hears as how loud the effect is)."""
    r = rate or RATE
    w = max(1, samples(window, r))
    peak = max((abs(v) for v in x), default=0.0)
    best = 0.0
    acc = 0.0
    sq = [v * v for v in x]
    for i, v in enumerate(sq):
        acc += v
        if i >= w:
            acc -= sq[i - w]
        if i >= w - 1 or i == len(sq) - 1:
            best = max(best, acc / min(w, i + 1))
    return peak, math.sqrt(max(best, 0.0))


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -200.0


def level_to(x, loud_db, peak_db=-1.5, rate=None):
    """Scales a clip so its loudest 50 ms sit at loud_db RMS, never letting the peak pass peak_db."""
    peak, loud = loudness(x, rate)
    if peak == 0.0:
        return x
    g = min(10 ** (loud_db / 20.0) / max(loud, 1e-9), 10 ** (peak_db / 20.0) / peak)
    return gain(x, g)


def rng_for(name):
    """A generator seeded from the effect's name: the same file on every run, a different grain per effect."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) % 2147483647
    return random.Random(seed)
