#!/usr/bin/env python3
"""Whole-process time of `velorne export --format png --zoom 4` against `gerbv -x png`, and of
`velorne export --format pdf --face 1` against `gerbv -x pdf` with both files' sizes, on the
face-1 copper of the same board, for the typical and the largest typon.

The two commands run in turn (A B A B ...) so that a drift of the machine's speed touches both;
each row prints both medians and the ratio of the medians. The Gerber file is the face-1
copper that `velorne export --format gerber` writes (NAME.gbl), else typon_vers_gerber.py's.

    bench/comparer_gerbv.py [--velorne build/release/src/app/velorne] [--runs 9]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ICI = Path(__file__).resolve().parent
DEPOT = ICI.parent
# shared/ lies beside the clone (or beside the folder of work trees).
GENERATEUR = next((d / "shared" / "tools" / "gen_typon.py" for d in DEPOT.parents
                   if (d / "shared" / "tools" / "gen_typon.py").exists()),
                  DEPOT.parent / "shared" / "tools" / "gen_typon.py")
CONVERTISSEUR = ICI / "typon_vers_gerber.py"
PLANCHES = [("typique", ["--elements", "5000", "--seed", "1"]), ("plus_grand", ["--largest"]),
            ("vide", ["--elements", "0"])]


def executer(commande, env):
    debut = time.perf_counter()
    fin = subprocess.run(commande, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    duree = time.perf_counter() - debut
    if fin.returncode != 0:
        sys.exit(f"échec : {' '.join(map(str, commande))}\n{fin.stderr.decode(errors='replace')}")
    return duree


def gerber(velorne, typon, sortie, env):
    """The face-1 copper as Gerber; True when the program wrote it itself (NAME.gbl)."""
    dossier = Path(sortie).parent / f"{Path(typon).stem}_gerber"
    essai = subprocess.run([velorne, "export", "--format", "gerber", typon, dossier], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    cuivre = dossier / f"{Path(typon).stem}.gbl"
    if essai.returncode == 0 and cuivre.exists():
        Path(sortie).write_bytes(cuivre.read_bytes())
        return True
    subprocess.run([sys.executable, CONVERTISSEUR, typon, sortie], check=True)
    return False


def comparer(nom, velorne, gerbv, dossier, options, runs, env):
    typon = dossier / f"{nom}.tpn"
    subprocess.run([sys.executable, GENERATEUR, *options, "--out", typon], check=True)
    gbr = dossier / f"{nom}.gbr"
    par_velorne = gerber(velorne, typon, gbr, env)
    paires = [
        ("png", [velorne, "export", "--format", "png", "--zoom", "4", typon, dossier / f"{nom}.png"],
         [gerbv, "-x", "png", "-D", "400", "-o", dossier / f"{nom}_gerbv.png", gbr], None),
        ("pdf", [velorne, "export", "--format", "pdf", "--face", "1", typon,
                 dossier / f"{nom}.pdf"],
         [gerbv, "-x", "pdf", "-o", dossier / f"{nom}_gerbv.pdf", gbr],
         (dossier / f"{nom}.pdf", dossier / f"{nom}_gerbv.pdf")),
    ]
    source = "velorne" if par_velorne else "convertisseur"
    for format_, a, b, fichiers in paires:
        executer(a, env)  # warm-up: files and libraries in the page cache
        executer(b, env)
        temps_a, temps_b = [], []
        for _ in range(runs):
            temps_a.append(executer(a, env))
            temps_b.append(executer(b, env))
        ma, mb = statistics.median(temps_a), statistics.median(temps_b)
        tailles = ""
        if fichiers:
            ta, tb = (f.stat().st_size for f in fichiers)
            tailles = f"   fichiers {ta / 1e6:6.2f} Mo / {tb / 1e6:6.2f} Mo"
        print(f"{nom:<11} {format_}  velorne {ma * 1000:8.1f} ms   gerbv {mb * 1000:8.1f} ms   "
              f"ratio {ma / mb:5.2f}{tailles}   (médianes de {runs}, Gerber : {source})",
              flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--velorne", default=str(DEPOT / "build" / "release" / "src" / "app"
                                                 / "velorne"))
    parser.add_argument("--gerbv", default="gerbv")
    parser.add_argument("--runs", type=int, default=9)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="velorne_gerbv_") as temp:
        dossier = Path(temp)
        env = dict(os.environ, VELORNE_HOME=str(dossier / "programme"),
                   QT_QPA_PLATFORM="offscreen")
        print(f"charge : {os.getloadavg()[0]:.2f} {os.getloadavg()[1]:.2f} "
              f"{os.getloadavg()[2]:.2f}", flush=True)
        for nom, options in PLANCHES:
            comparer(nom, args.velorne, args.gerbv, dossier, options, args.runs, env)
    return 0


if __name__ == "__main__":
    sys.exit(main())
