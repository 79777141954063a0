#!/usr/bin/env python3
"""Whole-process time of `velorne export --format png --zoom 4` against `gerbv -x png`, and of
`velorne export --format pdf --face 1` against `gerbv -x pdf` with both files' sizes and their
streams' inflated sizes, on the face-1 copper of the same board, for the typical and the largest
typon; then the whole fabrication set of each against `velorne info` of it plus the plain write
of the same bytes (each file of the set into a fresh folder, all written then each flushed, then
the folder: the set's own flush policy without its replacement), wall and processor time.

The two commands run in turn (A B A B ...) so that a drift of the machine's speed touches both;
each row prints both medians and the ratio of the medians. The Gerber file is the face-1
copper that `velorne export --format gerber` writes (NAME.gbl), else typon_vers_gerber.py's.

    bench/comparer_gerbv.py [--velorne build/release/src/app/velorne] [--runs 9]
                            [--lignes tout|gerbv|jeu] [--planches typique plus_grand vide]
"""

import argparse
import os
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zlib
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


def flux_pages(pdf):
    """Bytes of the PDF's streams once inflated: what a reader has to parse."""
    octets = pdf.read_bytes()
    total = 0
    for m in re.finditer(rb">>\s*stream\r?\n", octets):
        fin = octets.find(b"endstream", m.end())
        brut = octets[m.end():fin]
        try:
            total += len(zlib.decompress(brut))
        except zlib.error:
            total += len(brut)
    return total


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
    if nom == "vide":
        paires = paires[:1]  # the PDF and Gerber exports refuse a typon without elements
    for format_, a, b, fichiers in paires:
        executer(a, env)  # warm-up: files and libraries in the page cache
        executer(b, env)
        temps_a, temps_b, cpu_a, cpu_b = [], [], [], []
        for _ in range(runs):
            mur, cpu = temps_processeur(a, env)
            temps_a.append(mur)
            cpu_a.append(cpu)
            mur, cpu = temps_processeur(b, env)
            temps_b.append(mur)
            cpu_b.append(cpu)
        ma, mb = statistics.median(temps_a), statistics.median(temps_b)
        pa, pb = statistics.median(cpu_a), statistics.median(cpu_b)
        tailles = ""
        if fichiers:
            ta, tb = (f.stat().st_size for f in fichiers)
            fa, fb = (flux_pages(f) for f in fichiers)
            tailles = (f"   fichiers {ta / 1e6:6.2f} Mo / {tb / 1e6:6.2f} Mo"
                       f"   flux inflatés {fa / 1e6:6.2f} Mo / {fb / 1e6:6.2f} Mo")
        print(f"{nom:<11} {format_}  velorne {ma * 1000:8.1f} ms   gerbv {mb * 1000:8.1f} ms   "
              f"ratio {ma / mb:5.2f}   processeur {pa * 1000:6.1f} / {pb * 1000:6.1f} ms "
              f"ratio {pa / max(pb, 1e-9):5.2f}{tailles}   (médianes de {runs}, Gerber : {source})",
              flush=True)


def temps_processeur(commande, env):
    """Wall and processor seconds (user + system) of one run; getrusage counts microseconds
    where os.times counts ticks of 10 ms, as long as a short export."""
    avant = resource.getrusage(resource.RUSAGE_CHILDREN)
    mur = executer(commande, env)
    apres = resource.getrusage(resource.RUSAGE_CHILDREN)
    return mur, (apres.ru_utime - avant.ru_utime) + (apres.ru_stime - avant.ru_stime)


def ecrire_comme_le_jeu(fichiers, dossier):
    """The plain write of the set's bytes: every file written, then each flushed, then the
    folder. Seconds, measured in this process (no program start to add)."""
    debut = time.perf_counter()
    os.mkdir(dossier)
    ouverts = []
    for nom, octets in fichiers:
        fd = os.open(dossier / nom, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_CLOEXEC, 0o666)
        ouverts.append(fd)
        vue = memoryview(octets)
        while vue:
            vue = vue[os.write(fd, vue):]
    for fd in ouverts:
        os.fsync(fd)
        os.close(fd)
    fd = os.open(dossier, os.O_RDONLY | os.O_DIRECTORY)
    os.fsync(fd)
    os.close(fd)
    return time.perf_counter() - debut


def comparer_info(nom, velorne, dossier, options, runs, env):
    """The whole fabrication set (layers, masks, drill, job file, archive, written as a whole)
    against `velorne info`, which reads the same typon and writes nothing, plus the plain write
    of the set's bytes."""
    typon = dossier / f"{nom}.tpn"
    if not typon.exists():
        subprocess.run([sys.executable, GENERATEUR, *options, "--out", typon], check=True)
    jeu = dossier / f"{nom}_jeu"
    a = [velorne, "export", "--format", "gerber", typon, jeu]
    b = [velorne, "info", typon]
    executer(a, env)
    executer(b, env)
    fichiers = [(f.name, f.read_bytes()) for f in sorted(jeu.iterdir())]
    copie = dossier / f"{nom}_copie"
    mesures_a, mesures_b, ecritures = [], [], []
    for _ in range(runs):
        mesures_a.append(temps_processeur(a, env))
        mur, cpu = temps_processeur(b, env)
        avant = os.times()
        duree = ecrire_comme_le_jeu(fichiers, copie)
        apres = os.times()
        shutil.rmtree(copie)
        ecritures.append(duree)
        mesures_b.append((mur + duree, cpu + (apres.user - avant.user)
                          + (apres.system - avant.system)))
    mura = statistics.median(m[0] for m in mesures_a)
    murb = statistics.median(m[0] for m in mesures_b)
    cpua = statistics.median(m[1] for m in mesures_a)
    cpub = statistics.median(m[1] for m in mesures_b)
    octets = sum(len(contenu) for _, contenu in fichiers)
    print(f"{nom:<11} jeu gerber  velorne {mura * 1000:8.1f} ms   info + écriture "
          f"{murb * 1000:8.1f} ms (écriture {statistics.median(ecritures) * 1000:6.1f} ms)   "
          f"ratio {mura / murb:5.2f}   processeur {cpua * 1000:6.1f} / {cpub * 1000:6.1f} ms "
          f"ratio {cpua / max(cpub, 1e-9):5.2f}   fichiers {octets / 1e6:6.2f} Mo   "
          f"(médianes de {runs})", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--velorne", default=str(DEPOT / "build" / "release" / "src" / "app"
                                                 / "velorne"))
    parser.add_argument("--gerbv", default="gerbv")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--lignes", choices=["tout", "gerbv", "jeu"], default="tout",
                        help="only the rows against gerbv, or only the sets against info")
    parser.add_argument("--planches", nargs="+", choices=[nom for nom, _ in PLANCHES],
                        default=[nom for nom, _ in PLANCHES], help="only these boards")
    args = parser.parse_args()
    planches = [(nom, options) for nom, options in PLANCHES if nom in args.planches]
    with tempfile.TemporaryDirectory(prefix="velorne_gerbv_") as temp:
        dossier = Path(temp)
        env = dict(os.environ, VELORNE_HOME=str(dossier / "programme"),
                   QT_QPA_PLATFORM="offscreen")
        print(f"charge : {os.getloadavg()[0]:.2f} {os.getloadavg()[1]:.2f} "
              f"{os.getloadavg()[2]:.2f}", flush=True)
        for nom, options in planches if args.lignes != "jeu" else []:
            comparer(nom, args.velorne, args.gerbv, dossier, options, args.runs, env)
        # An empty typon makes no set: the export refuses it.
        for nom, options in planches if args.lignes != "gerbv" else []:
            if nom != "vide":
                comparer_info(nom, args.velorne, dossier, options, args.runs, env)
    return 0


if __name__ == "__main__":
    sys.exit(main())
