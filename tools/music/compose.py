#!/usr/bin/env python3
"""Turns the text scores in tools/music/scores/ into Standard MIDI Files in content/audio/music/.

    python3 tools/music/compose.py               # every score
    python3 tools/music/compose.py MusicMenu     # one
    python3 tools/music/compose.py --check       # read and check every score, write nothing

A score is a JSON file (docs/audio.md explains the notation): a tempo, the sections with their
lengths in bars, the form (the order the sections play in), and the tracks, each a General MIDI instrument
with one line of notes per section. A looping theme is written so the file is exactly the loop: every note
ends by the last bar line and every track's End-of-Track sits on it, so the player can join the end to the
start. Stingers ("loop": false) get their ring-out bar instead.
"""

import json
import os
import random
import re
import struct
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCORES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scores")
OUT_DIR = os.path.join(ROOT, "content", "audio", "music")
PPQ = 480  # ticks per beat

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
DRUMS = {
    "kick": 36, "kick2": 35, "stick": 37, "snare": 38, "clap": 39, "snare2": 40, "tomlo": 41, "hat": 42,
    "tom": 45, "pedal": 44, "ohat": 46, "tommid": 47, "tomhi": 50, "crash": 49, "ride": 51, "china": 52,
    "bell": 53, "tamb": 54, "splash": 55, "cowbell": 56, "crash2": 57, "ridebell": 53, "bongo": 60,
    "conga": 63, "timbale": 65, "agogo": 67, "cabasa": 69, "shaker": 70, "maracas": 70, "triangle": 81,
    "whistle": 72, "claves": 75, "wood": 76,
}
CHORDS = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11),
    "sus2": (0, 2, 7), "sus4": (0, 5, 7), "7sus4": (0, 5, 7, 10), "dim": (0, 3, 6), "add9": (0, 4, 7, 14),
    "madd9": (0, 3, 7, 14), "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9), "5": (0, 7, 12), "aug": (0, 4, 8),
    "9": (0, 4, 7, 10, 14), "m9": (0, 3, 7, 10, 14), "maj9": (0, 4, 7, 11, 14),
}


class ScoreError(Exception):
    pass


def pitch(token, where):
    """'C4', 'F#3', 'Bb2' -> MIDI note (C4 = 60)."""
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", token)
    if not m:
        raise ScoreError("%s: \"%s\" is not a note (write e.g. C4, F#3, Bb2)" % (where, token))
    base = NOTE_NAMES[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + base


def chord(token, octave, where):
    """'[Am7]' or '[F/C]' -> the chord's notes from the track's chord octave; the slash adds a bass note."""
    m = re.fullmatch(r"\[([A-G])([#b]?)([a-z0-9]*)(?:/([A-G][#b]?))?\]", token)
    if not m or m.group(3) not in CHORDS:
        raise ScoreError("%s: \"%s\" is not a chord (write e.g. [C], [Am7], [Gsus4], [F/C])" % (where, token))
    root = 12 * (octave + 1) + NOTE_NAMES[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    notes = [root + i for i in CHORDS[m.group(3)]]
    if m.group(4):
        bass = pitch(m.group(4) + str(octave - 1), where)
        notes.insert(0, bass)
    return notes


def parse_event(token, track, where):
    """One event: 'C4/1', 'C4+E4/0.5@90', '[Am]/4', 'kick+hat/0.5', 'r/2'. Returns (notes, beats, velocity)."""
    velocity = None
    if "@" in token:
        token, v = token.rsplit("@", 1)
        try:
            velocity = int(v)
        except ValueError:
            raise ScoreError("%s: velocity \"%s\" is not a number" % (where, v))
        if not 1 <= velocity <= 127:
            raise ScoreError("%s: velocity %d is outside 1-127" % (where, velocity))
    if "/" not in token:
        raise ScoreError("%s: \"%s\" has no length (write note/beats, e.g. C4/1)" % (where, token))
    body, length = token.rsplit("/", 1)
    try:
        beats = eval_length(length)
    except ValueError:
        raise ScoreError("%s: length \"%s\" is not a number of beats" % (where, length))
    if beats <= 0:
        raise ScoreError("%s: length must be positive" % where)
    if body == "r":
        return [], beats, velocity
    notes = []
    for part in body.split("+"):
        if track.get("drums"):
            if part not in DRUMS:
                raise ScoreError("%s: unknown drum \"%s\" (known: %s)" % (where, part, ", ".join(sorted(DRUMS))))
            notes.append(DRUMS[part])
        elif part.startswith("["):
            notes.extend(chord(part, track.get("chordOctave", 4), where))
        else:
            notes.append(pitch(part, where))
    return notes, beats, velocity


def eval_length(text):
    """'1', '0.5', '1/3' is not allowed (the slash is taken), so triplets are written '0.333' or 't' (1/3)."""
    if text.endswith("t"):
        return float(text[:-1] or 1) / 3.0
    return float(text)


def expand_bars(line, where):
    """Splits a section line into bars at '|'; a bar ending in '*N' repeats N times."""
    bars = []
    for raw in line.split("|"):
        text = raw.strip()
        if not text:
            continue
        repeat = 1
        m = re.search(r"\*(\d+)$", text)
        if m:
            repeat = int(m.group(1))
            text = text[: m.start()].strip()
        bars.extend([text] * repeat)
    return bars


class Score:
    def __init__(self, path):
        self.path = path
        self.file = os.path.relpath(path, ROOT)
        try:
            with open(path, encoding="utf-8") as f:
                self.data = json.load(f)
        except (OSError, ValueError) as error:
            raise ScoreError("%s: %s" % (self.file, error))
        d = self.data
        for field in ("name", "tempo", "sections", "form", "tracks"):
            if field not in d:
                raise ScoreError("%s: field \"%s\" is missing" % (self.file, field))
        self.name = d["name"]
        self.tempo = float(d["tempo"])
        self.beats_per_bar = int(d.get("beatsPerBar", 4))
        self.loop = bool(d.get("loop", True))
        self.tail_beats = float(d.get("tailBeats", 0 if self.loop else 4))
        self.sections = d["sections"]
        for name in d["form"]:
            if name not in self.sections:
                raise ScoreError("%s: form names section \"%s\", which \"sections\" does not list" % (self.file, name))
        self.bars = sum(int(self.sections[s]) for s in d["form"])
        self.beats = self.bars * self.beats_per_bar
        self.rng = random.Random(self.name)

    def seconds(self):
        return self.beats * 60.0 / self.tempo

    def track_events(self, track, index):
        """(start tick, end tick, note, velocity) for one track over the whole form."""
        events = []
        tick = 0
        bar_ticks = self.beats_per_bar * PPQ
        gate = float(track.get("gate", 0.92))
        base_velocity = int(track.get("velocity", 90))
        human = int(track.get("humanize", 6))
        swing = float(track.get("swing", 0.0))
        parts = track.get("parts", {})
        tname = track.get("name", "track %d" % (index + 1))
        for section in self.data["form"]:
            bars_in_section = int(self.sections[section])
            line = parts.get(section)
            if line is None:
                tick += bars_in_section * bar_ticks
                continue
            where = "%s: track \"%s\", section \"%s\"" % (self.file, tname, section)
            if isinstance(line, list):  # one string per line of bars reads better in a long part
                line = " | ".join(line)
            bars = expand_bars(line, where)
            if len(bars) != bars_in_section:
                raise ScoreError("%s: %d bars written, the section has %d" % (where, len(bars), bars_in_section))
            for b, bar in enumerate(bars):
                bwhere = "%s, bar %d" % (where, b + 1)
                at = 0.0
                tokens = []
                for token in bar.split():
                    # 'D2/0.5x8' is eight of the same, the common case for a bass or a hi-hat.
                    m = re.fullmatch(r"(.+)x(\d+)", token)
                    tokens.extend([m.group(1)] * int(m.group(2)) if m else [token])
                for token in tokens:
                    notes, beats, velocity = parse_event(token, track, bwhere)
                    start = at
                    # Swing pushes the off-beat eighths late, as a player would.
                    if swing and abs((start * 2) % 2 - 1) < 1e-6:
                        start += swing * 0.5
                    s_tick = tick + int(round(start * PPQ))
                    e_tick = tick + int(round((at + beats * gate) * PPQ))
                    for note in notes:
                        v = velocity or base_velocity
                        if velocity is None:
                            # Down-beats a little stronger, and no two notes quite alike.
                            if abs(at % self.beats_per_bar) < 1e-6:
                                v += 8
                            elif abs(at % 1.0) > 1e-6:
                                v -= 6
                            v += self.rng.randint(-human, human) if human else 0
                        events.append((s_tick, max(s_tick + 1, e_tick), note, max(1, min(127, v))))
                    at += beats
                if abs(at - self.beats_per_bar) > 1e-3:
                    raise ScoreError("%s: the notes add up to %g beats, a bar has %d" % (bwhere, at, self.beats_per_bar))
                tick += bar_ticks
        return events

    def midi(self):
        end = self.beats * PPQ + int(round(self.tail_beats * PPQ))
        loop_end = self.beats * PPQ
        conductor = []
        conductor.append((0, meta(0x03, self.name.encode())))
        conductor.append((0, meta(0x51, struct.pack(">I", int(round(60000000 / self.tempo)))[1:])))
        conductor.append((0, meta(0x58, bytes([self.beats_per_bar, 2, 24, 8]))))
        if self.loop:
            conductor.append((0, meta(0x06, b"loopStart")))
            conductor.append((loop_end, meta(0x06, b"loopEnd")))
        tracks = [conductor]
        # Melodic tracks take channels in order, skipping channel 10 (index 9), which General MIDI keeps for drums.
        free = [c for c in range(16) if c != 9]
        for index, track in enumerate(self.data["tracks"]):
            drums = bool(track.get("drums"))
            if drums:
                channel = 9
            elif not free:
                raise ScoreError("%s: more than 15 melodic tracks" % self.file)
            else:
                channel = free.pop(0)
            events = self.track_events(track, index)
            out = [(0, meta(0x03, track.get("name", "").encode()))]
            if not drums:
                program = int(track.get("program", 0))
                if not 0 <= program <= 127:
                    raise ScoreError("%s: track %d: program %d is outside 0-127" % (self.file, index + 1, program))
                out.append((0, bytes([0xC0 | channel, program])))
            out.append((0, bytes([0xB0 | channel, 7, int(track.get("volume", 100))])))
            out.append((0, bytes([0xB0 | channel, 10, int(track.get("pan", 64))])))
            out.append((0, bytes([0xB0 | channel, 91, int(track.get("reverb", 40))])))
            out.append((0, bytes([0xB0 | channel, 93, int(track.get("chorus", 0))])))
            for s, e, note, v in events:
                if self.loop:
                    # Nothing may sound past the loop's end: the start of the file follows it.
                    e = min(e, loop_end)
                out.append((s, bytes([0x90 | channel, note, v])))
                out.append((e, bytes([0x80 | channel, note, 0])))
            tracks.append(out)
        return smf(tracks, end)


def meta(kind, data):
    return bytes([0xFF, kind]) + varlen(len(data)) + data


def varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def smf(tracks, end):
    chunks = [b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ)]
    for events in tracks:
        # Note-offs before note-ons at the same tick, so a repeated note is re-struck, not cut.
        events = sorted(events, key=lambda e: (e[0], 0 if (e[1][0] & 0xF0) == 0x80 else 1))
        body = bytearray()
        now = 0
        for tick, data in events:
            body += varlen(tick - now) + data
            now = tick
        body += varlen(max(0, end - now)) + b"\xFF\x2F\x00"
        chunks.append(b"MTrk" + struct.pack(">I", len(body)) + bytes(body))
    return b"".join(chunks)


def main(argv):
    check_only = "--check" in argv
    names = [a for a in argv if not a.startswith("-")]
    paths = sorted(os.path.join(SCORES, f) for f in os.listdir(SCORES) if f.endswith(".json"))
    if names:
        paths = [os.path.join(SCORES, n + ".json") for n in names]
    failed = False
    if not check_only:
        os.makedirs(OUT_DIR, exist_ok=True)
    for path in paths:
        try:
            score = Score(path)
            data = score.midi()
        except ScoreError as error:
            print("compose: " + str(error), file=sys.stderr)
            failed = True
            continue
        kind = "loop of %d beats (%d bars)" % (score.beats, score.bars) if score.loop else "stinger"
        print("%-10s %5.1f s at %g bpm, %s" % (score.name, score.seconds() + (0 if score.loop else score.tail_beats * 60 / score.tempo), score.tempo, kind))
        if not check_only:
            with open(os.path.join(OUT_DIR, score.name + ".mid"), "wb") as f:
                f.write(data)
    return 2 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
