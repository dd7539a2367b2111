#!/usr/bin/env python3
"""Reads WAV files back and prints what a mixing engineer checks first.

    python3 tools/sfx/check_levels.py                   # every content/audio/*.wav
    python3 tools/sfx/check_levels.py /tmp/renders/*.wav

Also reads every content/audio/music/*.mid back: its length in beats, its tracks, whether every track's
End-of-Track sits on the same tick and whether any note is still sounding there (a loop must have none).

Per WAV file: rate, channels, length, peak (dBFS), the loudest 50 ms RMS (dBFS), the whole-file RMS, the DC
offset and, for loops, the jump between the last and the first sample compared with a typical step
inside the file (a seam ratio near 1 means the loop point is inaudible). Exits 1 when a peak reaches
-1 dBFS, a file is empty or cannot be read, or a loop's seam stands out.
"""

import glob
import math
import os
import struct
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from synth import db, loudness  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PEAK_LIMIT_DB = -1.0
SEAM_LIMIT = 4.0


def read(path):
    with wave.open(path, "rb") as w:
        channels, width, rate, frames = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        data = w.readframes(frames)
    if width != 2:
        raise ValueError("%d-bit samples, expected 16-bit" % (8 * width))
    count = len(data) // 2
    values = struct.unpack("<%dh" % count, data[: count * 2])
    # Mixed down to mono for the level figures; a stereo render's loudest channel sets the peak anyway.
    mono = [sum(values[i:i + channels]) / (channels * 32768.0) for i in range(0, count - channels + 1, channels)]
    peak = max((abs(v) / 32768.0 for v in values), default=0.0)
    return rate, channels, mono, peak


def seam_ratio(x):
    steps = [abs(x[i + 1] - x[i]) for i in range(len(x) - 1)]
    typical = sum(steps) / max(1, len(steps))
    return abs(x[0] - x[-1]) / typical if typical > 0 else 0.0


def read_midi(path):
    """(ticks per beat, [(end tick, last note-off tick, notes still on at the end)] per track, marker texts)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"MThd":
        raise ValueError("not a Standard MIDI File")
    _, _, count, ppq = struct.unpack(">IHHH", data[4:14])
    pos, tracks, markers = 14, [], []
    for _ in range(count):
        if data[pos:pos + 4] != b"MTrk":
            raise ValueError("track chunk missing")
        length = struct.unpack(">I", data[pos + 4:pos + 8])[0]
        body, pos = data[pos + 8:pos + 8 + length], pos + 8 + length
        i = tick = last_off = 0
        status = 0
        on = set()
        while i < len(body):
            delta = 0
            while True:
                b = body[i]
                i += 1
                delta = (delta << 7) | (b & 0x7F)
                if b < 0x80:
                    break
            tick += delta
            if body[i] == 0xFF:
                kind, size = body[i + 1], body[i + 2]
                if kind == 0x06:
                    markers.append((body[i + 3:i + 3 + size].decode(), tick))
                i += 3 + size
                if kind == 0x2F:
                    break
                continue
            if body[i] & 0x80:
                status = body[i]
                i += 1
            kind = status & 0xF0
            size = 1 if kind in (0xC0, 0xD0) else 2
            args = body[i:i + size]
            i += size
            if kind == 0x90 and args[1] > 0:
                on.add((status & 0x0F, args[0]))
            elif kind in (0x80, 0x90):
                on.discard((status & 0x0F, args[0]))
                last_off = max(last_off, tick)
        tracks.append((tick, last_off, len(on)))
    return ppq, tracks, markers


def check_midi(paths):
    failures = 0
    print("%-20s %6s %8s %8s %s" % ("score", "tracks", "beats", "lastoff", "markers"))
    for path in paths:
        name = os.path.splitext(os.path.basename(path))[0]
        try:
            ppq, tracks, markers = read_midi(path)
        except (ValueError, IndexError, struct.error) as error:
            print("%-20s cannot be read: %s" % (name, error))
            failures += 1
            continue
        ends = {t[0] for t in tracks}
        last_off = max(t[1] for t in tracks)
        hanging = sum(t[2] for t in tracks)
        flags = []
        if len(ends) != 1:
            flags.append("TRACK-ENDS-DIFFER")
        if hanging:
            flags.append("NOTES-LEFT-ON")
        looped = any(m[0] == "loopEnd" for m in markers)
        if looped and last_off > max(ends):
            flags.append("NOTE-PAST-LOOP")
        failures += bool(flags)
        print("%-20s %6d %8.2f %8.2f %s %s" % (name, len(tracks), max(ends) / float(ppq), last_off / float(ppq),
                                               ",".join("%s@%g" % (m, t / float(ppq)) for m, t in markers) or "-",
                                               " ".join(flags)))
    return failures


def main(argv):
    loops = {"LavaBubbling", "LavaAmbience", "RodReel"}
    midi = [p for p in argv if p.endswith(".mid")] if argv else sorted(
        glob.glob(os.path.join(ROOT, "content", "audio", "music", "*.mid")))
    paths = [p for p in argv if not p.endswith(".mid")] if argv else sorted(
        glob.glob(os.path.join(ROOT, "content", "audio", "*.wav")))
    failures = check_midi(midi) if midi else 0
    if not paths:
        return 1 if failures else 0
    if midi:
        print()
    total_bytes = 0
    print("%-20s %6s %2s %7s %8s %8s %8s %7s %6s" % ("file", "rate", "ch", "sec", "peak", "loud50", "rms", "dc", "seam"))
    for path in paths:
        name = os.path.splitext(os.path.basename(path))[0]
        try:
            rate, channels, x, peak = read(path)
        except (wave.Error, ValueError, EOFError, struct.error) as error:
            print("%-20s cannot be read: %s" % (name, error))
            failures += 1
            continue
        total_bytes += os.path.getsize(path)
        if not x:
            print("%-20s is empty" % name)
            failures += 1
            continue
        rms = math.sqrt(sum(v * v for v in x) / len(x))
        dc = sum(x) / len(x)
        seam = seam_ratio(x) if name in loops or name.startswith("Music") else None
        flags = []
        if db(peak) > PEAK_LIMIT_DB:
            flags.append("PEAK")
        if seam is not None and name in loops and seam > SEAM_LIMIT:
            flags.append("SEAM")
        failures += bool(flags)
        print("%-20s %6d %2d %7.2f %8.1f %8.1f %8.1f %7.4f %6s %s" % (
            name, rate, channels, len(x) / float(rate), db(peak), db(loudness(x, rate)[1]), db(rms), dc,
            "-" if seam is None else "%.1f" % seam, " ".join(flags)))
    print("%d files, %.2f MB" % (len(paths), total_bytes / 1048576.0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
