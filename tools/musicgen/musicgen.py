#!/usr/bin/env python3
"""Makes the game's music: one seamless loop for the menus and one for each level, as mono Ogg Vorbis.

Each piece is synthesised from oscillators, plucked strings and noise drums on a fixed seed and
rendered onto a ring as long as the loop, so whatever rings past the end (a tail, an echo) sounds
again at its start and the loop joins without a click. The ring is written as 16-bit PCM and
encoded by `oggenc` (Debian's vorbis-tools, installed by `scripts/deps.sh --tools`) with a fixed
stream serial number, so running this again gives the same files byte for byte. Usage:

    tools/musicgen/musicgen.py [--out content/audio/music] [--only NAME] [--wav] [--list]
"""

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050  # samples per second
OGG_QUALITY = "3"  # oggenc's quality scale, -1..10: ~56 kbit/s for a mono 22 kHz stream
OGG_SERIAL = "26"  # a fixed stream serial number keeps the output reproducible
TAU = 2 * math.pi


def hz(note):
    """The frequency of a MIDI note number (69 = A4 = 440 Hz)."""
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# ---- sources ----


def oscillator(duration, frequency, shape, detune_cents=0.0, vibrato_hz=0.0, vibrato_depth=0.0):
    """A band-limited oscillator (sine, triangle, saw or square) of `duration` seconds."""
    count = int(duration * RATE)
    base = frequency * 2.0 ** (detune_cents / 1200.0)
    out = [0.0] * count
    phase = 0.0
    triangle_state = 0.0
    for i in range(count):
        step = base / RATE
        if vibrato_hz:
            step *= 1.0 + vibrato_depth * math.sin(TAU * vibrato_hz * i / RATE)
        phase += step
        if phase >= 1.0:
            phase -= 1.0
        if shape == "sine":
            out[i] = math.sin(TAU * phase)
            continue
        saw = 2.0 * phase - 1.0 - poly_blep(phase, step)
        if shape == "saw":
            out[i] = saw
            continue
        shifted = phase + 0.5 if phase < 0.5 else phase - 0.5
        square = saw - (2.0 * shifted - 1.0 - poly_blep(shifted, step))
        if shape == "square":
            out[i] = square
        else:  # triangle: the integrated square, leaking slowly back to zero
            triangle_state = 0.999 * triangle_state + 4.0 * step * square
            out[i] = triangle_state
    return out


def poly_blep(phase, step):
    """Smooths the jump of a naive saw at its wrap, which would otherwise alias into a hiss."""
    if phase < step:
        x = phase / step
        return x + x - x * x - 1.0
    if phase > 1.0 - step:
        x = (phase - 1.0) / step
        return x * x + x + x + 1.0
    return 0.0


def noise(rng, duration):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(duration * RATE))]


def plucked_string(rng, duration, frequency, brightness=0.5):
    """A Karplus-Strong string: a burst of noise circulating through a damped delay line."""
    period = max(2, int(RATE / frequency))
    line = [rng.uniform(-1.0, 1.0) for _ in range(period)]
    line = lowpass(line, 2000 + 6000 * brightness)
    damping = 0.996
    count = int(duration * RATE)
    out = [0.0] * count
    index = 0
    previous = line[-1]
    for i in range(count):
        value = line[index]
        line[index] = damping * 0.5 * (value + previous)
        previous = value
        out[i] = value
        index += 1
        if index == period:
            index = 0
    return out


# ---- shaping ----


def envelope(samples, attack, release, hold=None, decay=None, sustain=1.0):
    """Attack to full level, an optional decay toward `sustain`, held until `hold` seconds (the
    note's length; the whole buffer when None), then a linear release."""
    count = len(samples)
    hold_end = count - int(release * RATE) if hold is None else int(hold * RATE)
    attack_end = max(1, int(attack * RATE))
    release_count = max(1, int(release * RATE))
    out = [0.0] * count
    level = 0.0
    release_from = None
    for i in range(count):
        if i < hold_end:
            if i < attack_end:
                level = i / attack_end
            elif decay:
                level = sustain + (1.0 - sustain) * math.exp(-(i - attack_end) / (decay * RATE))
            else:
                level = 1.0
            out[i] = samples[i] * level
            continue
        if release_from is None:
            release_from = level
        out[i] = samples[i] * release_from * max(0.0, 1.0 - (i - hold_end) / release_count)
    return out


def decaying(samples, decay, attack=0.001):
    """A percussive shape: a short rise, then an exponential fall with time constant `decay`."""
    attack_count = max(1, int(attack * RATE))
    scale = 1.0 / (decay * RATE)
    return [value * (i / attack_count if i < attack_count else math.exp(-(i - attack_count) * scale))
            for i, value in enumerate(samples)]


def lowpass(samples, cutoff_hz):
    alpha = 1.0 - math.exp(-TAU * cutoff_hz / RATE)
    out = [0.0] * len(samples)
    state = 0.0
    for i, value in enumerate(samples):
        state += alpha * (value - state)
        out[i] = state
    return out


def swept_lowpass(samples, start_hz, end_hz, time_constant):
    """Two one-pole stages whose cutoff falls from `start_hz` toward `end_hz`: a synth's filter
    envelope, which makes a bass note bite at its start and round off as it rings."""
    out = [0.0] * len(samples)
    first = second = 0.0
    scale = 1.0 / (time_constant * RATE)
    for i, value in enumerate(samples):
        cutoff = end_hz + (start_hz - end_hz) * math.exp(-i * scale)
        alpha = 1.0 - math.exp(-TAU * cutoff / RATE)
        first += alpha * (value - first)
        second += alpha * (first - second)
        out[i] = second
    return out


def highpass(samples, cutoff_hz):
    return [value - low for value, low in zip(samples, lowpass(samples, cutoff_hz))]


def drive(samples, amount):
    """Soft clipping: the grit of an overdriven amplifier."""
    norm = math.tanh(amount)
    return [math.tanh(value * amount) / norm for value in samples]


def add(*layers):
    length = max(len(samples) for _, samples in layers)
    out = [0.0] * length
    for gain, samples in layers:
        for i, value in enumerate(samples):
            out[i] += gain * value
    return out


# ---- instruments: each makes one note as samples ----


def pad(rng, note, duration, brightness):
    voices = [oscillator(duration + 0.8, hz(note), "saw", cents) for cents in (-9.0, 0.0, 8.0)]
    voices.append(oscillator(duration + 0.8, hz(note - 12), "triangle"))
    body = lowpass(lowpass(add(*[(0.3, voice) for voice in voices]), 500 + 1500 * brightness), 2500)
    return envelope(body, attack=min(0.6, duration * 0.4), release=0.8, hold=duration)


def bell(rng, note, duration, brightness):
    frequency = hz(note)
    partials = [(1.0, 1.0, 1.4), (2.0, 0.45, 0.9), (3.0, 0.25, 0.5), (4.2, 0.15, 0.3), (5.4, 0.08, 0.2)]
    length = 2.2
    layers = [(level, decaying(oscillator(length, frequency * ratio, "sine"), decay, 0.002))
              for ratio, level, decay in partials]
    return add(*layers)


def pluck(rng, note, duration, brightness):
    ring = max(duration * 1.6, 0.5)
    return envelope(plucked_string(rng, ring, hz(note), brightness), 0.002, 0.08)


def bass(rng, note, duration, brightness):
    length = duration * 0.95
    tone = add((0.7, oscillator(length, hz(note), "saw")), (0.6, oscillator(length, hz(note - 12), "square")))
    shaped = swept_lowpass(tone, 300 + 2500 * brightness, 180 + 200 * brightness, 0.09)
    return envelope(shaped, 0.004, 0.03, hold=length - 0.03)


def lead(rng, note, duration, brightness):
    length = duration * 0.9
    tone = add((0.6, oscillator(length, hz(note), "square", vibrato_hz=5.5, vibrato_depth=0.006)),
               (0.5, oscillator(length, hz(note), "saw", 7.0)))
    shaped = lowpass(drive(lowpass(tone, 1200 + 3000 * brightness), 1.0 + 3.0 * brightness), 4000)
    return envelope(shaped, 0.01, 0.08, hold=length - 0.08, decay=0.25, sustain=0.7)


def stab(rng, note, duration, brightness):
    length = min(duration, 0.3)
    voices = [oscillator(length, hz(note), "saw", cents) for cents in (-12.0, 0.0, 12.0)]
    tone = swept_lowpass(add(*[(0.35, voice) for voice in voices]), 4000, 600, 0.06)
    return envelope(drive(tone, 2.0), 0.003, 0.05, hold=length - 0.05)


def kick(rng, strength):
    length = 0.4
    count = int(length * RATE)
    out = [0.0] * count
    phase = 0.0
    for i in range(count):
        t = i / RATE
        phase += (45.0 + 110.0 * strength * math.exp(-t / 0.03)) / RATE
        out[i] = math.sin(TAU * phase)
    body = decaying(out, 0.09 + 0.05 * strength, 0.001)
    click = decaying(lowpass(noise(rng, 0.02), 3000), 0.004)
    return drive(add((1.0, body), (0.4 * strength, click)), 1.0 + strength)


def snare(rng, strength):
    rattle = decaying(highpass(noise(rng, 0.3), 1500), 0.05 + 0.03 * strength)
    body = decaying(oscillator(0.2, 190, "triangle"), 0.04)
    return add((0.8, rattle), (0.7 * strength, body))


def hat(rng, strength):
    return decaying(highpass(noise(rng, 0.12), 6000), 0.012 + 0.03 * strength)


def tom(rng, strength):
    count = int(0.4 * RATE)
    out = [0.0] * count
    phase = 0.0
    for i in range(count):
        phase += (95.0 + 60.0 * math.exp(-i / (0.05 * RATE))) / RATE
        out[i] = math.sin(TAU * phase)
    return decaying(add((1.0, out), (0.15, lowpass(noise(rng, 0.4), 900))), 0.12)


def anvil(rng, strength):
    """A struck piece of iron: inharmonic partials ringing over a sharp noise tick."""
    base = 620.0
    partials = [(1.0, 1.0, 0.35), (2.76, 0.6, 0.2), (5.4, 0.35, 0.12), (8.93, 0.2, 0.07)]
    layers = [(level, decaying(oscillator(0.8, base * ratio, "sine"), decay * (0.6 + 0.4 * strength)))
              for ratio, level, decay in partials]
    layers.append((0.5, decaying(highpass(noise(rng, 0.05), 3000), 0.006)))
    return add(*layers)


def shaker(rng, strength):
    return decaying(highpass(noise(rng, 0.1), 4000), 0.025, attack=0.012)


INSTRUMENTS = {"pad": pad, "bell": bell, "pluck": pluck, "bass": bass, "lead": lead, "stab": stab}
DRUMS = {"kick": kick, "snare": snare, "hat": hat, "tom": tom, "anvil": anvil, "shaker": shaker}


# ---- the ring: a loop-long mix onto which everything wraps ----


class Ring:
    """A mix buffer exactly one loop long; samples written past its end continue at its start."""

    def __init__(self, length):
        self.samples = [0.0] * length

    def add(self, start, samples, gain):
        length = len(self.samples)
        buffer = self.samples
        position = start % length
        for value in samples:
            buffer[position] += gain * value
            position += 1
            if position == length:
                position = 0

    def echo(self, delay, feedback, wet, rounds=6):
        """A feedback delay on the ring itself, so the echoes of the last bar fall on the first."""
        length = len(self.samples)
        source = self.samples
        tap = list(source)
        out = list(source)
        gain = wet
        for _ in range(rounds):
            tap = lowpass([tap[(i - delay) % length] for i in range(length)], 3500)
            for i in range(length):
                out[i] += gain * tap[i]
            gain *= feedback
        self.samples = out


# ---- the pieces ----


class Piece:
    """One loop: its tempo, its chords (one per bar), its parts and the mix."""

    def __init__(self, name, bpm, bars, chords, seed):
        self.name = name
        self.bpm = bpm
        self.bars = bars
        self.chords = chords  # per bar: the chord's notes, lowest first (MIDI numbers)
        self.rng = random.Random(f"varnhold-music-{seed}")
        # A whole number of samples per sixteenth, so every bar lines up on the ring exactly.
        self.step = int(round(RATE * 60.0 / bpm / 4))
        self.length = self.step * 16 * bars
        self.buses = {}

    def seconds(self):
        return self.length / RATE

    def bus(self, name):
        if name not in self.buses:
            self.buses[name] = Ring(self.length)
        return self.buses[name]

    def chord(self, bar):
        return self.chords[bar % len(self.chords)]

    def note(self, instrument, bar, sixteenth, note, sixteenths, gain, brightness=0.5, bus="dry"):
        duration = sixteenths * self.step / RATE
        samples = INSTRUMENTS[instrument](self.rng, note, duration, brightness)
        self.bus(bus).add((bar * 16 + sixteenth) * self.step, samples, gain)

    def hit(self, drum, bar, sixteenth, gain, strength=0.5, bus="dry", jitter=0.0):
        offset = int(self.rng.uniform(0.0, jitter) * self.step) if jitter else 0
        self.bus(bus).add((bar * 16 + sixteenth) * self.step + offset, DRUMS[drum](self.rng, strength), gain)

    def mixdown(self, echo_sixteenths=3, feedback=0.35, wet=0.3):
        if "echo" in self.buses:
            self.buses["echo"].echo(echo_sixteenths * self.step, feedback, wet)
        out = [0.0] * self.length
        for ring in self.buses.values():
            for i, value in enumerate(ring.samples):
                out[i] += value
        top = max(abs(value) for value in out) or 1.0
        return [value * 0.89 / top for value in out]


def melody(piece, bars, rhythm, scale, low, high, rest_chance):
    """A line that walks the scale, leaning on the bar's chord tones on strong beats; notes as
    (bar, sixteenth, note, length in sixteenths). The walk is seeded, so it comes out the same."""
    rng = piece.rng
    notes = []
    current = (low + high) // 2
    for bar in bars:
        chord_tones = {note % 12 for note in piece.chord(bar)}
        starts = rhythm[bar % len(rhythm)]
        for index, start in enumerate(starts):
            end = starts[index + 1] if index + 1 < len(starts) else 16
            if index and rng.random() < rest_chance:
                continue
            candidates = [note for note in range(low, high + 1) if note % 12 in scale]
            if start % 4 == 0:
                candidates = [note for note in candidates if note % 12 in chord_tones] or candidates
            candidates.sort(key=lambda note: (abs(note - current), note))
            current = rng.choice(candidates[:3])
            notes.append((bar, start, current, end - start))
    return notes


def scale_of(root, steps):
    return {(root + step) % 12 for step in steps}


MINOR = (0, 2, 3, 5, 7, 8, 10)
DORIAN = (0, 2, 3, 5, 7, 9, 10)
HARMONIC_MINOR = (0, 2, 3, 5, 7, 8, 11)
MINOR_PENTATONIC = (0, 3, 5, 7, 10)


def menu():
    """Slow and spacious: a warm pad, bell arpeggios in an echo, a soft pulse of low notes. D Dorian."""
    chords = [[50, 57, 60, 65], [46, 53, 57, 62], [53, 57, 60, 64], [48, 55, 59, 62],
              [50, 57, 60, 65], [43, 50, 53, 58], [45, 52, 55, 60], [45, 52, 56, 61]]
    piece = Piece("menu", 76, 16, chords, "menu")
    for bar in range(piece.bars):
        chord = piece.chord(bar)
        for note in chord[1:]:
            piece.note("pad", bar, 0, note, 16, 0.22, brightness=0.25 + 0.25 * (bar >= 8))
        piece.note("bass", bar, 0, chord[0] - 12, 8, 0.35, brightness=0.05)
        piece.note("bass", bar, 10, chord[0] - 12, 6, 0.25, brightness=0.05)
        arpeggio = [chord[1] + 12, chord[2] + 12, chord[3] + 12, chord[2] + 24]
        for index, sixteenth in enumerate((0, 3, 6, 10) if bar % 2 == 0 else (2, 6, 8, 12)):
            if bar >= 4 or index % 2 == 0:
                piece.note("bell", bar, sixteenth, arpeggio[index % 4], 4, 0.16, bus="echo")
    line = melody(piece, range(8, 16), [[0, 6, 8], [0, 4, 10]], scale_of(2, DORIAN), 69, 81, 0.2)
    for bar, sixteenth, note, length in line:
        piece.note("pluck", bar, sixteenth, note, length, 0.3, brightness=0.3, bus="echo")
    return piece.mixdown(echo_sixteenths=6, feedback=0.45, wet=0.35), piece


def yard():
    """Steady and light for the first level: plucked arpeggios over bass and a loose beat. A minor."""
    chords = [[57, 60, 64], [53, 57, 60], [48, 55, 64], [55, 59, 62],
              [57, 60, 64], [53, 57, 60], [50, 57, 60], [52, 56, 59]]
    piece = Piece("yard", 96, 16, chords, "yard")
    arpeggio_pattern = [0, 1, 2, 1, 3, 1, 2, 1]
    for bar in range(piece.bars):
        chord = piece.chord(bar)
        voicing = chord + [chord[0] + 12]
        for index in range(8):
            note = voicing[arpeggio_pattern[index]] + 12
            piece.note("pluck", bar, index * 2, note, 2, 0.22, brightness=0.55, bus="echo")
        for sixteenth, length in ((0, 6), (6, 2), (8, 6), (14, 2)):
            piece.note("bass", bar, sixteenth, chord[0] - 12, length, 0.4, brightness=0.25)
        piece.hit("kick", bar, 0, 0.55, 0.4)
        piece.hit("kick", bar, 8, 0.5, 0.4)
        if bar % 4 == 3:
            piece.hit("kick", bar, 14, 0.35, 0.3)
        if bar >= 4:
            piece.hit("snare", bar, 4, 0.3, 0.3)
            piece.hit("snare", bar, 12, 0.3, 0.3)
        for sixteenth in range(0, 16, 2):
            piece.hit("hat", bar, sixteenth, 0.12 if sixteenth % 4 else 0.18, 0.2, jitter=0.08)
        if bar >= 8:
            for sixteenth in (3, 7, 11, 15):
                piece.hit("shaker", bar, sixteenth, 0.08, jitter=0.1)
    line = melody(piece, range(8, 16), [[0, 4, 6, 8, 12], [0, 3, 6, 10]], scale_of(9, MINOR_PENTATONIC),
                  69, 84, 0.15)
    for bar, sixteenth, note, length in line:
        piece.note("lead", bar, sixteenth, note, length, 0.16, brightness=0.2)
    return piece.mixdown(echo_sixteenths=3, feedback=0.3, wet=0.25), piece


def quarry():
    """Faster and heavier for the second level: a driving eighth-note bass, a full beat with toms,
    a square lead in the second half. E minor."""
    chords = [[52, 55, 59], [48, 52, 55], [50, 54, 57], [47, 50, 54],
              [52, 55, 59], [55, 59, 62], [45, 48, 52], [47, 51, 54]]
    piece = Piece("quarry", 116, 24, chords, "quarry")
    for bar in range(piece.bars):
        chord = piece.chord(bar)
        for sixteenth in range(0, 16, 2):
            octave = 12 if sixteenth in (6, 14) else 0
            piece.note("bass", bar, sixteenth, chord[0] - 12 + octave, 2, 0.38, brightness=0.45)
        for note in chord:
            piece.note("pad", bar, 0, note + 12, 16, 0.1, brightness=0.35)
        for sixteenth in (0, 7, 8, 10):
            piece.hit("kick", bar, sixteenth, 0.6 if sixteenth in (0, 8) else 0.4, 0.6)
        piece.hit("snare", bar, 4, 0.42, 0.6)
        piece.hit("snare", bar, 12, 0.42, 0.6)
        for sixteenth in range(16):
            piece.hit("hat", bar, sixteenth, 0.14 if sixteenth % 2 else 0.2, 0.15 + 0.2 * (sixteenth % 4 == 2))
        if bar % 8 == 7:
            for index, sixteenth in enumerate((8, 10, 12, 14)):
                piece.hit("tom", bar, sixteenth, 0.5, 0.5 - 0.1 * index)
        if bar >= 8 and bar % 2 == 0:
            for sixteenth in (0, 3, 6):
                piece.note("pluck", bar, sixteenth, chord[2] + 24, 2, 0.14, brightness=0.8, bus="echo")
    line = melody(piece, range(12, 24), [[0, 2, 4, 7, 10, 12], [0, 4, 6, 8, 14]], scale_of(4, MINOR),
                  64, 79, 0.2)
    for bar, sixteenth, note, length in line:
        piece.note("lead", bar, sixteenth, note, length, 0.2, brightness=0.45, bus="echo")
    return piece.mixdown(echo_sixteenths=3, feedback=0.3, wet=0.2), piece


def foundry():
    """The hardest level, the most intense loop: a sixteenth-note bass ostinato, four-on-the-floor
    kicks, anvil strikes on the off-beats, brass-like stabs and an overdriven lead. C harmonic minor."""
    chords = [[48, 51, 55], [44, 48, 51], [41, 44, 48], [43, 47, 50],
              [48, 51, 55], [44, 48, 51], [46, 50, 53], [43, 47, 50]]
    piece = Piece("foundry", 138, 28, chords, "foundry")
    ostinato = [0, 0, 12, 0, 0, 7, 0, 12, 0, 0, 12, 0, 3, 0, 7, 0]
    for bar in range(piece.bars):
        chord = piece.chord(bar)
        for sixteenth in range(16):
            note = chord[0] - 12 + ostinato[sixteenth]
            piece.note("bass", bar, sixteenth, note, 1, 0.36 if sixteenth % 4 else 0.42, brightness=0.6)
        for sixteenth in (0, 4, 8, 12):
            piece.hit("kick", bar, sixteenth, 0.62, 0.8)
        if bar % 2 == 1:
            piece.hit("kick", bar, 14, 0.4, 0.6)
        piece.hit("snare", bar, 4, 0.5, 0.8)
        piece.hit("snare", bar, 12, 0.5, 0.8)
        for sixteenth in range(16):
            piece.hit("hat", bar, sixteenth, 0.15 if sixteenth % 2 else 0.22, 0.1 + 0.3 * (sixteenth % 4 == 2))
        for sixteenth in (2, 10):
            piece.hit("anvil", bar, sixteenth, 0.13 if bar % 4 else 0.18, 0.6, bus="echo")
        if bar % 4 == 3:
            for index, sixteenth in enumerate((10, 12, 13, 14, 15)):
                piece.hit("tom", bar, sixteenth, 0.45, 0.7 - 0.1 * index)
        if bar >= 4:
            for sixteenth in ((0, 3, 6) if bar % 2 == 0 else (0, 10)):
                for note in chord:
                    piece.note("stab", bar, sixteenth, note + 12, 2, 0.12)
    line = melody(piece, range(12, 28), [[0, 2, 3, 6, 8, 11, 14], [0, 4, 6, 8, 10, 12]],
                  scale_of(0, HARMONIC_MINOR), 67, 82, 0.15)
    for bar, sixteenth, note, length in line:
        piece.note("lead", bar, sixteenth, note, length, 0.22, brightness=0.8, bus="echo")
    return piece.mixdown(echo_sixteenths=3, feedback=0.28, wet=0.18), piece


PIECES = {"menu": menu, "yard": yard, "quarry": quarry, "foundry": foundry}


# ---- files ----


def write_wav(path, samples):
    frames = struct.pack(f"<{len(samples)}h", *(int(round(max(-1.0, min(1.0, value)) * 32767)) for value in samples))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def write_ogg(path, samples):
    encoder = shutil.which("oggenc")
    if encoder is None:
        raise SystemExit("musicgen: oggenc not found; install vorbis-tools (scripts/deps.sh --tools)")
    with tempfile.TemporaryDirectory() as folder:
        wav = os.path.join(folder, "piece.wav")
        write_wav(wav, samples)
        subprocess.run([encoder, "--quiet", "-q", OGG_QUALITY, "--serial", OGG_SERIAL, "-o", path, wav],
                       check=True)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join("content", "audio", "music"), help="folder to write into")
    parser.add_argument("--only", choices=sorted(PIECES), help="make only this piece")
    parser.add_argument("--wav", action="store_true", help="write uncompressed WAV files instead of Ogg")
    parser.add_argument("--list", action="store_true", help="only list the pieces")
    options = parser.parse_args(argv)
    extension = ".wav" if options.wav else ".ogg"
    for name, build in PIECES.items():
        if options.only and name != options.only:
            continue
        path = os.path.join(options.out, name + extension)
        if options.list:
            print(path)
            continue
        samples, piece = build()
        os.makedirs(options.out, exist_ok=True)
        (write_wav if options.wav else write_ogg)(path, samples)
        print(f"{path}: {piece.seconds():.1f} s at {piece.bpm} beats a minute, {os.path.getsize(path)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
