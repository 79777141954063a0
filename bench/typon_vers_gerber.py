#!/usr/bin/env python3
"""Writes the face-1 copper of a typon file as RS-274X, for the speed comparison with gerbv.

Tracks are drawn with round apertures of their width, round pads and square pads are flashed,
oblong IC pads use obround apertures, filled rectangles and triangles are regions. Texts and
pad holes are left out: the comparison is about drawing the copper, not about faithfulness.
One drawing unit is 0.01 inch; y grows downwards in the typon and upwards in Gerber.
"""

import argparse
import csv
import sys

PISTES = {"Pist"}
PASTILLES = {"Cerc", "Car", "Cih", "Civ", "Plin", "Tri"}
PAR_UNITE = 100  # file units (1e-4 inch) per drawing unit


def lire_elements(chemin):
    with open(chemin, encoding="cp1252", errors="replace", newline="") as fichier:
        for champs in csv.reader(fichier):
            if len(champs) < 8:
                continue
            try:
                taille, x1, y1, x2, y2 = (float(v) for v in champs[2:7])
                face = int(float(champs[7]))
            except ValueError:
                continue
            if face == 1 and (champs[0] in PISTES or champs[0] in PASTILLES):
                yield champs[0], taille, x1, y1, x2, y2


def coord(v):
    return int(round(v * PAR_UNITE))


def point(x, y):
    return f"X{coord(x)}Y{coord(-y)}"


class Apertures:
    def __init__(self):
        self.codes = {}
        self.definitions = []

    def code(self, forme, *tailles):
        cle = (forme, *tailles)
        if cle not in self.codes:
            numero = 10 + len(self.codes)
            self.codes[cle] = numero
            modifs = "X".join(f"{t / 100:.4f}" for t in tailles)
            self.definitions.append(f"%ADD{numero}{forme},{modifs}*%")
        return self.codes[cle]


def dessiner(elements, apertures):
    corps = []
    courante = None

    def choisir(numero):
        nonlocal courante
        if numero != courante:
            corps.append(f"D{numero}*")
            courante = numero

    def region(sommets):
        corps.append("G36*")
        corps.append(f"{point(*sommets[0])}D02*")
        for s in sommets[1:] + sommets[:1]:
            corps.append(f"{point(*s)}D01*")
        corps.append("G37*")

    for genre, t, x1, y1, x2, y2 in elements:
        if genre == "Pist":
            if t <= 0:
                continue
            choisir(apertures.code("C", t))
            corps.append(f"{point(x1, y1)}D02*")
            corps.append(f"{point(x2, y2)}D01*")
        elif genre == "Cerc" and t > 0:
            choisir(apertures.code("C", 2 * t))
            corps.append(f"{point(x1, y1)}D03*")
        elif genre == "Car" and t > 0:
            choisir(apertures.code("R", 2 * t, 2 * t))
            corps.append(f"{point(x1, y1)}D03*")
        elif genre == "Cih" and t > 0:
            choisir(apertures.code("O", 2 * t + 2 * t / 2.2, 2 * t))
            corps.append(f"{point(x1, y1)}D03*")
        elif genre == "Civ" and t > 0:
            choisir(apertures.code("O", 2 * t, 3 * t))
            corps.append(f"{point(x1, y1)}D03*")
        elif genre == "Plin":
            region([(x1, y1), (x2, y1), (x2, y2), (x1, y2)])
        elif genre == "Tri":
            region([(x1, y1), (x2, y1), (x1, y2)])
    return corps


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("entree")
    parser.add_argument("sortie")
    args = parser.parse_args()
    apertures = Apertures()
    corps = dessiner(list(lire_elements(args.entree)), apertures)
    with open(args.sortie, "w", encoding="ascii", newline="\n") as sortie:
        sortie.write("G04 face 1 copper*\n%FSLAX24Y24*%\n%MOIN*%\n%LPD*%\n")
        sortie.write("\n".join(apertures.definitions) + "\n")
        sortie.write("G01*\n")
        sortie.write("\n".join(corps) + "\nM02*\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
