#!/usr/bin/env python3
"""Makes Tickrow's two move sounds.

    python3 tools/make_sounds.py [--out DIR]

writes place-first.wav (the tick's move: higher and brighter) and place-second.wav (the
cross's move: lower and rounder) into assets/sounds/, or into DIR. Each is a soft "pop": a
short pitched tone that glides down a little, with a fast attack, an exponential decay, a
breath of filtered noise at the start and a fade to silence at the end. 16-bit PCM, mono,
44.1 kHz, peak at -6 dBFS. Only the standard library; the noise has a fixed seed, so every
run writes the same bytes.
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 44100
PEAK_DBFS = -6.0


def pop(*, seconds, start_hz, end_hz, glide_s, decay_s, partials, noise_level, noise_decay_s,
        noise_smooth, attack_s=0.002, fade_s=0.02, seed=1):
    """One pop as a list of floats in [-1, 1], scaled so that its peak is PEAK_DBFS."""
    rng = random.Random(seed)
    count = int(round(seconds * RATE))
    samples = []
    phase = 0.0
    noise_state = 0.0
    for n in range(count):
        t = n / RATE
        # Pitch falls from start_hz towards end_hz: the "drop" that makes it sound like a pop.
        freq = end_hz + (start_hz - end_hz) * math.exp(-t / glide_s)
        phase += 2.0 * math.pi * freq / RATE
        tone = 0.0
        for ratio, level, extra_decay in partials:
            tone += level * math.sin(ratio * phase) * math.exp(-t / extra_decay)
        tone *= math.exp(-t / decay_s)

        # A little low-passed noise at the onset gives the soft "tock" of a piece set down.
        white = rng.uniform(-1.0, 1.0)
        noise_state += noise_smooth * (white - noise_state)
        noise = noise_level * noise_state * math.exp(-t / noise_decay_s)

        value = tone + noise
        # Raised-cosine attack so the start does not click.
        if t < attack_s:
            value *= 0.5 - 0.5 * math.cos(math.pi * t / attack_s)
        # Raised-cosine fade so the end lands exactly on silence.
        remaining = (count - 1 - n) / RATE
        if remaining < fade_s:
            value *= 0.5 - 0.5 * math.cos(math.pi * remaining / fade_s)
        samples.append(value)

    peak = max(abs(s) for s in samples) or 1.0
    gain = (10.0 ** (PEAK_DBFS / 20.0)) / peak
    return [s * gain for s in samples]


def write_wav(path, samples):
    frames = b"".join(
        struct.pack("<h", max(-32768, min(32767, int(round(s * 32767.0))))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description="Write Tickrow's move sounds.")
    parser.add_argument("--out", default=os.path.join(root, "assets", "sounds"),
                        help="folder for the WAV files (default: assets/sounds)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    # The first side (tick): a bright, higher pop.
    first = pop(seconds=0.140, start_hz=1180.0, end_hz=880.0, glide_s=0.012, decay_s=0.032,
                partials=[(1.0, 1.0, 10.0), (2.0, 0.28, 0.018), (3.01, 0.08, 0.010)],
                noise_level=0.35, noise_decay_s=0.005, noise_smooth=0.35, seed=11)
    # The second side (cross): a lower, rounder tock.
    second = pop(seconds=0.165, start_hz=700.0, end_hz=500.0, glide_s=0.015, decay_s=0.040,
                 partials=[(1.0, 1.0, 10.0), (2.0, 0.12, 0.015), (2.76, 0.05, 0.010)],
                 noise_level=0.30, noise_decay_s=0.006, noise_smooth=0.15, seed=23)

    for name, samples in (("place-first.wav", first), ("place-second.wav", second)):
        path = os.path.join(args.out, name)
        write_wav(path, samples)
        print(f"{path}: {len(samples) / RATE * 1000:.0f} ms")


if __name__ == "__main__":
    main()
