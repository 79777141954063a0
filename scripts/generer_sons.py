#!/usr/bin/env python3
"""Synthesises the program's five short sounds into resources/sons/NN.wav.

Mono, 16-bit, 22050 Hz. Each sound is a list of notes (frequency at start, at end, length in
seconds) with a soft attack and decay so that nothing clicks. The output is the same on every
run: run it again after changing a note and commit the WAV files.
"""
import math
import struct
import wave
from pathlib import Path

TAUX = 22050
VOLUME = 0.45

# number -> notes (start Hz, end Hz, seconds)
SONS = {
    16: [(880, 880, 0.06), (1320, 1320, 0.08)],            # a file dialog opens
    17: [(500, 1400, 0.16)],                               # zoom icon: rising sweep
    18: [(1800, 1800, 0.04)],                              # grid pitch picked: short blip
    20: [(523, 523, 0.09), (659, 659, 0.09), (784, 784, 0.16)],  # printing / sound on
    21: [(784, 784, 0.12), (523, 523, 0.12), (392, 392, 0.22)],  # the program ends
}


def note(debut, fin, duree):
    n = int(TAUX * duree)
    attaque = max(1, int(TAUX * 0.005))
    phase = 0.0
    for i in range(n):
        f = debut + (fin - debut) * i / n
        phase += 2 * math.pi * f / TAUX
        enveloppe = min(1.0, i / attaque) * (1 - i / n) ** 1.5
        yield VOLUME * enveloppe * math.sin(phase)


def ecrire(chemin, notes):
    echantillons = [v for n in notes for v in note(*n)]
    with wave.open(str(chemin), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(TAUX)
        w.writeframes(b"".join(struct.pack("<h", round(v * 32767)) for v in echantillons))


def main():
    dossier = Path(__file__).resolve().parent.parent / "resources" / "sons"
    dossier.mkdir(parents=True, exist_ok=True)
    for numero, notes in SONS.items():
        ecrire(dossier / f"{numero}.wav", notes)


if __name__ == "__main__":
    main()
