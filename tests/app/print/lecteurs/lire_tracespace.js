// Reads each Gerber or drill file named on the command line with the tracespace parser and
// prints one line per problem: "ERREUR fichier: ..." for what it cannot read, "AVIS fichier:
// ..." for what it reads but does not understand. Exit 0 when every file was read.
'use strict';
const fs = require('fs');
const {createParser} = require('@tracespace/parser');

// Attributes and comments of the newer format, which this reader keeps as unknown commands.
const extensionConnue = /^(%?T[FAODF]|G04|;)/;

let erreurs = 0;
for (const fichier of process.argv.slice(2)) {
    const texte = fs.readFileSync(fichier, 'latin1');
    const drill = fichier.toLowerCase().endsWith('.drl');
    let arbre;
    try {
        const parser = createParser();
        parser.feed(texte);
        arbre = parser.results();
    } catch (e) {
        console.log(`ERREUR ${fichier}: ${e.message}`);
        erreurs++;
        continue;
    }
    const attendu = drill ? 'drill' : 'gerber';
    if (arbre.filetype !== attendu) {
        console.log(`ERREUR ${fichier}: lu comme ${arbre.filetype}, pas ${attendu}`);
        erreurs++;
    }
    const noeuds = arbre.children;
    if (noeuds.length === 0 || noeuds[noeuds.length - 1].type !== 'done') {
        console.log(`ERREUR ${fichier}: pas de fin de fichier`);
        erreurs++;
    }
    const outils = new Set();
    let graphiques = 0;
    for (const n of noeuds) {
        if (n.type === 'toolDefinition') {
            outils.add(n.code);
        } else if (n.type === 'toolChange' && !outils.has(n.code)) {
            console.log(`ERREUR ${fichier}: outil ${n.code} non défini`);
            erreurs++;
        } else if (n.type === 'graphic') {
            graphiques++;
            if (n.coordinates && Object.values(n.coordinates).some((v) => !isFinite(Number(v)))) {
                console.log(`ERREUR ${fichier}: coordonnée illisible ${JSON.stringify(n)}`);
                erreurs++;
            }
        } else if (n.type === 'unimplemented') {
            const valeur = String(n.value || '');
            console.log(`${extensionConnue.test(valeur) ? 'EXTENSION' : 'AVIS'} ${fichier}: ${valeur}`);
        }
    }
    console.log(`LU ${fichier}: ${noeuds.length} commandes, ${graphiques} tracés`);
}
process.exit(erreurs === 0 ? 0 : 1);
