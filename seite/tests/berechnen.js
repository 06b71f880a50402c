// BERECHNEN in WebAssembly under Node, on the example of bench/BerechnenBench.cpp (gross 2500,
// cut 5, class 3, no child allowance, no church tax): the best of five rounds, ns per call.
//   node berechnen.js DATEIEN [MAL]
"use strict";
const {kernLaden} = require("./kern.js");

(async () => {
    const [dateien, mal = "200000"] = process.argv.slice(2);
    const k = await kernLaden(dateien);
    k.json("seite_eingabe", "stundenreduktion", "5");
    const z = k.json("seite_eingabe", "brutto", "2500");
    if (!z.vollstaendig) {
        throw new Error("the example did not complete");
    }
    const n = Number(mal);
    k.kern._seite_berechnen(n / 10); // warm-up
    let bestes = Infinity;
    for (let runde = 0; runde < 5; ++runde) {
        const beginn = process.hrtime.bigint();
        k.kern._seite_berechnen(n);
        bestes = Math.min(bestes, Number(process.hrtime.bigint() - beginn) / n);
    }
    console.log(`BERECHNEN in WebAssembly: ${bestes.toFixed(0)} ns per call (best of 5 x ${n})`);
})();
