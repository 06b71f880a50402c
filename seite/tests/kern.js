// Loads the page's core (kern.js and kern-wasm.js of the built folder) under Node, exactly as
// the page ships it.
"use strict";
const fs = require("fs");
const path = require("path");
const vm = require("vm");

async function kernLaden(dateien) {
    // The glue asks for Node's modules by the global require that a script in Node has.
    global.require = require;
    const fabrik = require(path.resolve(dateien, "kern.js"));
    const wasm = {};
    vm.runInNewContext(fs.readFileSync(path.join(dateien, "kern-wasm.js"), "utf8"), wasm);
    const kern = await fabrik()({wasmBinary: Buffer.from(wasm.brivanoKernWasm, "base64")});
    const typen = (args) => args.map((a) => (typeof a === "number" ? "number" : "string"));
    return {
        kern,
        json: (f, ...a) => JSON.parse(kern.ccall(f, "string", typen(a), a)),
        // A file's bytes into the core, for seite_liste.
        liste(bytes, dateienformat) {
            const zeiger = kern._malloc(bytes.length || 1);
            kern.HEAPU8.set(bytes, zeiger);
            const antwort = JSON.parse(kern.UTF8ToString(kern._seite_liste(zeiger, bytes.length, dateienformat)));
            kern._free(zeiger);
            return antwort;
        },
        bytes(f, ...a) {
            const zeiger = kern.ccall(f, "number", typen(a), a);
            return Buffer.from(kern.HEAPU8.slice(zeiger, zeiger + kern._seite_laenge()));
        },
    };
}

module.exports = {kernLaden};
