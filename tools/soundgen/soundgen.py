#!/usr/bin/env python3
"""Makes the game's sound effects: short mono 16-bit WAV files, synthesised from noise and tones.

Every sound comes from a fixed seed, so running this again gives the same files. Usage:

    tools/soundgen/soundgen.py [--out content/audio] [--list] [--check]

--check makes the sounds again and compares them with the files in --out byte for byte, naming
those that differ and writing nothing.
"""

import argparse
import io
import math
import os
import random
import struct
import sys
import wave

RATE = 22050  # samples per second


def seconds(count):
    return int(count * RATE)


def silence(duration):
    return [0.0] * seconds(duration)


def noise(rng, duration):
    return [rng.uniform(-1.0, 1.0) for _ in range(seconds(duration))]


def tone(duration, start_hz, end_hz=None, shape="sine", vibrato_hz=0.0, vibrato_depth=0.0):
    """A tone gliding from start_hz to end_hz (exponentially), optionally with vibrato."""
    end_hz = start_hz if end_hz is None else end_hz
    count = seconds(duration)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        progress = i / max(count - 1, 1)
        hz = start_hz * (end_hz / start_hz) ** progress
        if vibrato_hz:
            hz *= 1.0 + vibrato_depth * math.sin(2 * math.pi * vibrato_hz * t)
        phase = (phase + hz / RATE) % 1.0
        if shape == "sine":
            out.append(math.sin(2 * math.pi * phase))
        elif shape == "square":
            out.append(1.0 if phase < 0.5 else -1.0)
        elif shape == "saw":
            out.append(2.0 * phase - 1.0)
        else:
            out.append(1.0 - 4.0 * abs(phase - 0.5))  # triangle
    return out


def envelope(samples, attack, decay, hold=0.0):
    """Linear attack, optional hold, then exponential decay with time constant `decay`."""
    out = []
    for i, value in enumerate(samples):
        t = i / RATE
        if t < attack:
            gain = t / attack
        elif t < attack + hold:
            gain = 1.0
        else:
            gain = math.exp(-(t - attack - hold) / decay)
        out.append(value * gain)
    return out


def swell(samples, peak_at):
    """Rises to full level at `peak_at` (0..1 of the length), then falls away: a whoosh."""
    count = len(samples)
    out = []
    for i, value in enumerate(samples):
        x = i / max(count - 1, 1)
        gain = x / peak_at if x < peak_at else (1.0 - x) / (1.0 - peak_at)
        out.append(value * gain * gain)
    return out


def lowpass(samples, cutoff_hz):
    alpha = 1.0 - math.exp(-2 * math.pi * cutoff_hz / RATE)
    out, state = [], 0.0
    for value in samples:
        state += alpha * (value - state)
        out.append(state)
    return out


def highpass(samples, cutoff_hz):
    low = lowpass(samples, cutoff_hz)
    return [a - b for a, b in zip(samples, low)]


def sweep_lowpass(samples, start_hz, end_hz):
    out, state = [], 0.0
    count = len(samples)
    for i, value in enumerate(samples):
        hz = start_hz * (end_hz / start_hz) ** (i / max(count - 1, 1))
        alpha = 1.0 - math.exp(-2 * math.pi * hz / RATE)
        state += alpha * (value - state)
        out.append(state)
    return out


def mix(*parts):
    """Sums (offset_seconds, gain, samples) parts into one buffer."""
    length = max(seconds(offset) + len(samples) for offset, _, samples in parts)
    out = [0.0] * length
    for offset, gain, samples in parts:
        start = seconds(offset)
        for i, value in enumerate(samples):
            out[start + i] += gain * value
    return out


def normalise(samples, peak=0.89):
    top = max(abs(value) for value in samples) or 1.0
    return [value * peak / top for value in samples]


def fade_out(samples, duration=0.01):
    count = min(seconds(duration), len(samples))
    out = list(samples)
    for i in range(count):
        out[len(out) - count + i] *= 1.0 - (i + 1) / count
    return out


# ---- the sounds ----


def gunshot(rng, length, body_hz, crack_hz, decay, boom):
    crack = envelope(highpass(noise(rng, length), crack_hz), 0.0005, decay * 0.35)
    body = envelope(lowpass(noise(rng, length), body_hz), 0.001, decay)
    thump = envelope(tone(length, 120 * boom, 45 * boom), 0.001, decay * 0.8)
    return mix((0, 0.7, crack), (0, 1.0, body), (0, 0.8, thump))


def click(rng, hz, length=0.04):
    ping = envelope(tone(length, hz, hz * 0.8, "triangle"), 0.0003, length * 0.18)
    tick = envelope(highpass(noise(rng, length), 2500), 0.0002, length * 0.1)
    return mix((0, 0.6, ping), (0, 0.8, tick))


def footstep(rng, pitch):
    thud = envelope(lowpass(noise(rng, 0.14), 500 * pitch), 0.004, 0.03)
    scuff = envelope(lowpass(highpass(noise(rng, 0.14), 1500), 5000), 0.01, 0.02)
    return mix((0, 1.0, thud), (0.01, 0.25, scuff))


def death(rng, start_hz, length):
    groan = envelope(
        lowpass(tone(length, start_hz, start_hz * 0.45, "saw", vibrato_hz=7, vibrato_depth=0.04), 1400),
        0.03, length * 0.5, hold=length * 0.2)
    fall = envelope(lowpass(noise(rng, length * 0.45), 300), 0.05, length * 0.15)
    return mix((0, 1.0, groan), (length * 0.55, 0.8, fall))


def husk_strike(rng, length, whoosh_from_hz, whoosh_to_hz, growl_hz, peak_at):
    """A husk's blow: the arm's whoosh under a rasping growl that drops as the blow lands."""
    whoosh = swell(sweep_lowpass(noise(rng, length), whoosh_from_hz, whoosh_to_hz), peak_at)
    growl = envelope(lowpass(tone(length * 0.8, growl_hz, growl_hz * 0.7, "saw", vibrato_hz=23, vibrato_depth=0.08),
                             900), 0.03, length * 0.3, hold=length * 0.15)
    rasp = envelope(lowpass(highpass(noise(rng, length * 0.8), 700), 2400), 0.03, length * 0.25)
    return mix((0, 1.0, whoosh), (0, 0.45, growl), (0, 0.2, rasp))


def chime(notes, note_length, shape="triangle"):
    parts = []
    for index, hz in enumerate(notes):
        parts.append((index * note_length * 0.7, 1.0,
                      envelope(tone(note_length * 2, hz, hz, shape), 0.003, note_length * 0.6)))
    return mix(*parts)


def sounds():
    """Name -> builder(rng) for every file under content/audio."""
    return {
        "weapons/shot_rifle": lambda rng: gunshot(rng, 0.4, 1800, 3000, 0.07, 1.0),
        "weapons/shot_pistol": lambda rng: gunshot(rng, 0.3, 2600, 4000, 0.045, 1.4),
        "weapons/shot_shotgun": lambda rng: gunshot(rng, 0.55, 1100, 2200, 0.12, 0.8),
        "weapons/shot_enemy": lambda rng: mix(
            (0, 0.6, gunshot(rng, 0.35, 1500, 2500, 0.06, 1.1)),
            (0, 0.5, envelope(tone(0.3, 1600, 300, "square"), 0.001, 0.05))),
        "weapons/mag_out": lambda rng: mix((0, 1.0, click(rng, 1900)), (0.07, 0.7, click(rng, 900, 0.06))),
        "weapons/mag_in": lambda rng: mix((0, 0.6, click(rng, 1200)), (0.09, 1.0, click(rng, 2300, 0.05))),
        "weapons/bolt": lambda rng: mix((0, 1.0, click(rng, 1500, 0.06)), (0.16, 1.0, click(rng, 2100, 0.06))),
        "weapons/shot_marksman": lambda rng: gunshot(rng, 0.6, 1300, 2600, 0.1, 0.85),
        "weapons/mag_out_marksman": lambda rng: mix((0, 1.0, click(rng, 1500, 0.05)), (0.1, 0.8, click(rng, 700, 0.07))),
        "weapons/mag_in_marksman": lambda rng: mix((0, 0.5, click(rng, 1000)), (0.12, 1.0, click(rng, 1800, 0.06))),
        "weapons/bolt_marksman": lambda rng: mix(
            (0, 1.0, click(rng, 1100, 0.07)), (0.05, 0.4, swell(lowpass(noise(rng, 0.14), 2500), 0.5)),
            (0.22, 1.0, click(rng, 1700, 0.07))),
        "weapons/mag_out_pistol": lambda rng: mix((0, 1.0, click(rng, 2600, 0.03)), (0.05, 0.5, click(rng, 1300, 0.04))),
        "weapons/mag_in_pistol": lambda rng: mix((0, 0.5, click(rng, 1600, 0.03)), (0.06, 1.0, click(rng, 2900, 0.04))),
        "weapons/slide_pistol": lambda rng: mix((0, 1.0, click(rng, 2000, 0.04)), (0.09, 1.0, click(rng, 3000, 0.04))),
        "weapons/melee_swing": lambda rng: swell(sweep_lowpass(noise(rng, 0.32), 600, 2600), 0.45),
        "enemies/husk_hook": lambda rng: husk_strike(rng, 0.45, 500, 2200, 95, 0.5),
        "enemies/husk_uppercut": lambda rng: husk_strike(rng, 0.5, 350, 1800, 80, 0.55),
        "enemies/husk_swipe": lambda rng: husk_strike(rng, 0.4, 700, 3000, 110, 0.4),
        "player/footstep_1": lambda rng: footstep(rng, 1.0),
        "player/footstep_2": lambda rng: footstep(rng, 0.85),
        "player/footstep_3": lambda rng: footstep(rng, 1.15),
        "player/footstep_4": lambda rng: footstep(rng, 0.95),
        "hits/hit_body": lambda rng: mix(
            (0, 1.0, envelope(lowpass(noise(rng, 0.2), 900), 0.001, 0.035)),
            (0, 0.8, envelope(tone(0.2, 160, 70), 0.001, 0.05))),
        "hits/hit_metal": lambda rng: mix(
            (0, 0.5, envelope(highpass(noise(rng, 0.35), 3000), 0.0005, 0.01)),
            (0, 0.5, envelope(tone(0.35, 2350), 0.0005, 0.09)),
            (0, 0.35, envelope(tone(0.35, 3710), 0.0005, 0.06))),
        "hits/hit_stone": lambda rng: mix(
            (0, 1.0, envelope(highpass(noise(rng, 0.25), 1200), 0.0005, 0.025)),
            (0.01, 0.4, envelope(lowpass(noise(rng, 0.2), 2500), 0.002, 0.04))),
        "hits/hit_dirt": lambda rng: mix(
            (0, 1.0, envelope(lowpass(noise(rng, 0.3), 700), 0.002, 0.05)),
            (0.02, 0.3, envelope(lowpass(highpass(noise(rng, 0.25), 800), 3000), 0.01, 0.06))),
        "hits/hit_wood": lambda rng: mix(
            (0, 0.8, envelope(lowpass(noise(rng, 0.25), 1800), 0.0005, 0.02)),
            (0, 0.7, envelope(tone(0.25, 520, 430, "triangle"), 0.0005, 0.04)),
            (0, 0.3, envelope(tone(0.25, 1230, 1100), 0.0005, 0.025))),
        "hits/hit_player": lambda rng: mix(
            (0, 1.0, envelope(lowpass(tone(0.28, 240, 150, "saw", vibrato_hz=11, vibrato_depth=0.05), 1200),
                              0.01, 0.08)),
            (0, 0.6, envelope(lowpass(noise(rng, 0.1), 700), 0.001, 0.02))),
        "hits/melee_hit": lambda rng: mix(
            (0, 1.0, envelope(lowpass(noise(rng, 0.25), 600), 0.001, 0.05)),
            (0, 0.9, envelope(tone(0.25, 110, 55), 0.001, 0.07))),
        "deaths/death_enemy_1": lambda rng: death(rng, 180, 0.8),
        "deaths/death_enemy_2": lambda rng: death(rng, 140, 0.9),
        "deaths/death_player": lambda rng: death(rng, 210, 1.2),
        "pickups/pickup_weapon": lambda rng: chime([440, 660, 880], 0.08, "square"),
        "pickups/pickup_ammo": lambda rng: chime([660, 990], 0.06),
        "pickups/pickup_health": lambda rng: chime([523, 659, 784, 1047], 0.07, "sine"),
        "ui/click": lambda rng: click(rng, 1400, 0.05),
        "ui/confirm": lambda rng: chime([880, 1320], 0.05, "sine"),
        "ui/level_complete": lambda rng: chime([392, 523, 659, 784, 1047], 0.12),
        "ui/time_up": lambda rng: chime([659, 523, 415, 330], 0.16, "square"),
    }


def wav_bytes(samples):
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, value)) * 32767))) for value in samples)
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    return buffer.getvalue()


def stored_bytes(path):
    try:
        with open(path, "rb") as stored:
            return stored.read()
    except FileNotFoundError:
        return None


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join("content", "audio"), help="folder to write into")
    parser.add_argument("--list", action="store_true", help="only list the sounds")
    parser.add_argument("--check", action="store_true", help="compare with the files instead of writing")
    options = parser.parse_args(argv)
    differing = []
    for name, build in sorted(sounds().items()):
        path = os.path.join(options.out, name + ".wav")
        if options.list:
            print(path)
            continue
        rng = random.Random(f"varnhold-{name}")
        data = wav_bytes(fade_out(normalise(build(rng))))
        if options.check:
            if stored_bytes(path) != data:
                differing.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)
        print(f"{path}: {len(data)} bytes")
    for path in differing:
        print(f"{path}: not what tools/soundgen/soundgen.py makes", file=sys.stderr)
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
