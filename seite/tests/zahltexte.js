// The number texts where the page's library differs from the native one: grosses of more than
// 15 digits (read by strtod instead of from_chars) and results far from cents (written by
// "%.14e" instead of to_chars) give in WebAssembly the fields and the failure the native
// program gives.
//   node zahltexte.js DATEIEN BRIVANO-RECHNER
"use strict";
const {execFileSync} = require("child_process");
const {kernLaden} = require("./kern.js");

const grosses = ["0,0000000000000001", "0,00000000000000012345678901234567", "1234567890123456789",
    "3000,0000000000000001", "0,1234567890123456789", "1,00000000000000000000000000001",
    "2142,857142857142857142857", "-0,000000000000000000000000000000000000000000007",
    "99999999999999999999999999999999999999999999", "0,5", "9", "12,345678901234567"];
// KUG.txt: 15 reduced gross, 17 allowance, 13 full net, 16 reduced net, 18 paid out, 19 loss.
const spalten = {BME_OUT_2: 14, KUG_OUT: 16, VOLL_NETTO: 12, ETV_NETTO: 15, Ueberweisung: 17,
    NETTOVERLUST: 18};

(async () => {
    const [dateien, rechner] = process.argv.slice(2);
    const k = await kernLaden(dateien);
    k.json("seite_eingabe", "stundenreduktion", "5");
    let fehler = 0;
    for (const brutto of grosses) {
        const seite = k.json("seite_eingabe", "brutto", brutto);
        let nativ;
        try {
            nativ = execFileSync(rechner, ["--brutto", brutto, "--stundenreduktion", "5", "--tsv", "kug"],
                {encoding: "utf8", stdio: ["ignore", "pipe", "pipe"]}).replace(/\n$/, "").split("\t");
        } catch (e) {
            nativ = null; // the native program refuses the calculation
        }
        const gleich = nativ === null ? !seite.vollstaendig
            : seite.vollstaendig && Object.entries(spalten).every(([f, i]) => seite.felder[f] === nativ[i]);
        if (!gleich) {
            ++fehler;
            console.error(`${brutto}: page ${JSON.stringify(seite.felder)} ${seite.abbruch || ""}, native ${nativ}`);
        }
    }
    console.log(`${grosses.length - fehler} of ${grosses.length} grosses as the native program computes them`);
    process.exit(fehler === 0 ? 0 : 1);
})();
