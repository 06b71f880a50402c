// The batch through the core in WebAssembly, as `brivano-rechner --stapel DATEI --tsv kug` and
// `--tsv abgaben` write it: UTF-8 data lines with LF, no header.
//   node stapel.js DATEIEN STAPEL KUG-AUSGABE ABGABEN-AUSGABE
"use strict";
const fs = require("fs");
const {kernLaden} = require("./kern.js");

(async () => {
    const [dateien, stapel, kugDatei, abgabenDatei] = process.argv.slice(2);
    const k = await kernLaden(dateien);
    const beginn = process.hrtime.bigint();
    const antwort = k.liste(fs.readFileSync(stapel), 0);
    const ms = Number(process.hrtime.bigint() - beginn) / 1e6;
    if (antwort.kopffehler) {
        throw new Error(antwort.kopffehler);
    }
    fs.writeFileSync(kugDatei, k.bytes("seite_listendatei", 0, 0));
    fs.writeFileSync(abgabenDatei, k.bytes("seite_listendatei", 1, 0));
    console.log(`${antwort.gerechnet} Zeilen gerechnet, ${antwort.fehler.length} gescheitert, ${ms.toFixed(0)} ms`);
})().catch((fehler) => {
    console.error(fehler);
    process.exit(1);
});
