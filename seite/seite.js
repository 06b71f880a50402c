// The page's script: it hands every change of a control to the core (kern.js, the C++ of the
// window compiled to WebAssembly) and shows the state the core answers with. It computes no
// figure and writes no text of a file itself.
"use strict";

const el = (id) => document.getElementById(id);

// The WebAssembly of kern-wasm.js as bytes.
function wasmBytes() {
    const text = atob(brivanoKernWasm);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) {
        bytes[i] = text.charCodeAt(i);
    }
    return bytes;
}

// The core's answers: JSON texts, and bytes for the files.
function kernAufrufe(kern) {
    const text = (funktion, ...args) =>
        kern.ccall(funktion, "string", args.map((a) => (typeof a === "number" ? "number" : "string")), args);
    return {
        json: (funktion, ...args) => JSON.parse(text(funktion, ...args)),
        bytes(funktion, ...args) {
            const zeiger = kern.ccall(funktion, "number",
                args.map((a) => (typeof a === "number" ? "number" : "string")), args);
            return kern.HEAPU8.slice(zeiger, zeiger + kern._seite_laenge());
        },
    };
}

const ergebnisfelder = ["BME_OUT_2", "KUG_OUT", "VOLL_NETTO", "ETV_NETTO", "Ueberweisung", "NETTOVERLUST"];
const fehlerfelder = ["brutto", "stundenreduktion", "steuerklasse", "kinderfreibetrag", "kirchensteuer",
    "kv-beitrag", "freibetrag", "einmalzahlung", "bisherige-einmalzahlungen"];
const betragsfelder = ["freibetrag", "einmalzahlung", "bisherige-einmalzahlungen", "kv-beitrag"];

// A field's text set only where it differs, so that the caret stays where the user types.
function setzen(feld, text) {
    if (feld.value !== text) {
        feld.value = text;
    }
}

function stundenlisteFuellen(bis, gewaehlt) {
    const liste = el("stundenreduktion");
    if (liste.options.length !== bis + 1) {
        liste.replaceChildren();
        for (let stunden = 0; stunden <= bis; ++stunden) {
            liste.add(new Option(String(stunden)));
        }
    }
    setzen(liste, gewaehlt);
}

function zeigen(z) {
    for (const name of ergebnisfelder) {
        const feld = el("txt_" + name);
        if (feld.tagName === "INPUT") {
            setzen(feld, z.felder[name]);
        } else {
            feld.textContent = z.felder[name];
        }
    }
    el("Label4").textContent = z.bruttoRest;
    el("Label9").textContent = z.nettoRest;
    el("Label10").textContent = z.nettoVoll;
    stundenlisteFuellen(z.regelarbeitszeit, z.stundenreduktion);
    el(z.regelarbeitszeit === 40 ? "opt_40_Stunden" : "opt_35_Stunden").checked = true;
    el(z.ost ? "opt_BBGZ_Ost" : "opt_BBGZ_West").checked = true;
    const e = z.einstellungen;
    for (const name of ["steuerklasse", "kinderfreibetrag", "kirchensteuer", ...betragsfelder]) {
        setzen(el(name), e[name]);
    }
    el(e.lohnsteuertabelle ? "opt_LSTTAB_1" : "opt_LSTTAB_0").checked = true;
    el("kv").checked = e.kv;
    el("pflegezu").checked = e.pflegezu;
    el("sachsen").checked = e.sachsen;
    el("kv-beitrag").disabled = !z.kvBeitragAktiv;
    el("pflegezu").disabled = !z.pflegezuAktiv;
    // The failure beside its input, and the line of the window's details under the results.
    for (const name of fehlerfelder) {
        const fehler = z.fehlerfeld === name;
        el("fehler-" + name).textContent = fehler ? z.grund : "";
        if (fehler) {
            el(name).setAttribute("aria-invalid", "true");
        } else {
            el(name).removeAttribute("aria-invalid");
        }
    }
    el("abbruch").textContent = z.abbruch || "";
    document.title = z.titel;
    el("titel").textContent = z.titel;
}

// The examples saved with "Beispiel speichern", kept in this browser only: their data lines.
const ablage = {
    schluessel: "brivano-beispiele",
    lesen() {
        try {
            return JSON.parse(localStorage.getItem(this.schluessel)) || [];
        } catch {
            return [];
        }
    },
    schreiben(beispiele) {
        localStorage.setItem(this.schluessel, JSON.stringify(beispiele));
    },
};

function ablageZeigen() {
    const anzahl = ablage.lesen().length;
    for (const id of ["kug-laden", "abgaben-laden", "beispiele-loeschen"]) {
        el(id).disabled = anzahl === 0;
    }
    return anzahl;
}

function herunterladen(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], {type: "text/plain;charset=windows-1252"}));
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
}

function seiteVerbinden(kern) {
    const k = kernAufrufe(kern);
    // The details follow every calculation while they are open, as the window "Details" does.
    const aendern = (was, wert) => {
        zeigen(k.json("seite_eingabe", was, wert));
        if (el("details").open) {
            detailsZeigen(k);
        }
    };
    el("details").addEventListener("toggle", () => el("details").open && detailsZeigen(k));
    el("ehegatte-brutto").addEventListener("input", () => detailsZeigen(k));
    el("ehegatte-kirche").addEventListener("change", () => detailsZeigen(k));
    el("drucken").addEventListener("click", () => window.print());
    // The printed page carries the details, open or not.
    window.addEventListener("beforeprint", () => {
        el("details").open = true;
        detailsZeigen(k);
    });

    el("brutto").addEventListener("input", (ev) => aendern("brutto", ev.target.value));
    el("stundenreduktion").addEventListener("change", (ev) => aendern("stundenreduktion", ev.target.value));
    for (const id of ["opt_35_Stunden", "opt_40_Stunden"]) {
        el(id).addEventListener("change", (ev) => aendern("regelarbeitszeit", ev.target.value));
    }
    for (const id of ["opt_BBGZ_Ost", "opt_BBGZ_West"]) {
        el(id).addEventListener("change", (ev) => aendern("grenze", ev.target.value));
    }
    el("txt_Ueberweisung").addEventListener("input", (ev) => k.json("seite_eingabe", "ueberweisung", ev.target.value));
    for (const name of ["steuerklasse", "kinderfreibetrag", "kirchensteuer"]) {
        el(name).addEventListener("change", (ev) => aendern(name, ev.target.value));
    }
    for (const name of betragsfelder) {
        el(name).addEventListener("input", (ev) => aendern(name, ev.target.value));
    }
    for (const id of ["opt_LSTTAB_0", "opt_LSTTAB_1"]) {
        el(id).addEventListener("change", (ev) => aendern("lohnsteuertabelle", ev.target.value));
    }
    for (const name of ["kv", "pflegezu", "sachsen"]) {
        el(name).addEventListener("change", (ev) => aendern(name, ev.target.checked ? "1" : "0"));
    }
    el("eingaben").addEventListener("submit", (ev) => ev.preventDefault());

    // "Beispiel speichern" asks for the name as the window does; Cancel saves too, as "Beispiel".
    const dialog = el("namensdialog");
    el("cmd_save").addEventListener("click", () => {
        el("beispielname").value = "";
        dialog.returnValue = "";
        dialog.showModal();
    });
    dialog.addEventListener("close", () => {
        const name = dialog.returnValue === "ok" ? el("beispielname").value : "";
        const zeilen = k.json("seite_speichern", name);
        const beispiele = ablage.lesen();
        beispiele.push({name, kug: zeilen.kug, abgaben: zeilen.abgaben});
        ablage.schreiben(beispiele);
        const anzahl = ablageZeigen();
        el("gespeichert").textContent = `Beispiel „${name || "Beispiel"}“ im Browser gespeichert; ` +
            `${anzahl} Beispiel${anzahl === 1 ? "" : "e"} in KUG.txt und ABGABEN.txt zum Herunterladen.`;
        el("cmd_save").focus();
    });
    const datei = (art, name) => () => {
        const zeilen = ablage.lesen().map((b) => b[art]).join("");
        herunterladen(name, k.bytes("seite_datei", art === "kug" ? 0 : 1, zeilen));
    };
    el("kug-laden").addEventListener("click", datei("kug", "KUG.txt"));
    el("abgaben-laden").addEventListener("click", datei("abgaben", "ABGABEN.txt"));
    el("beispiele-loeschen").addEventListener("click", () => {
        ablage.schreiben([]);
        ablageZeigen();
        el("gespeichert").textContent = "Keine Beispiele mehr gespeichert.";
    });
    ablageZeigen();
    return k;
}

// The worker that computes a list: the core's glue from kern.js and the WebAssembly handed
// over, so that it needs no file of its own and runs from file:// as well.
function arbeiter() {
    self.onmessage = async (ev) => {
        const {wasm, inhalt} = ev.data;
        const kern = await brivanoKern()({wasmBinary: wasm});
        const beginn = performance.now();
        const zeiger = kern._malloc(inhalt.length || 1);
        kern.HEAPU8.set(inhalt, zeiger);
        const antwort = JSON.parse(kern.UTF8ToString(kern._seite_liste(zeiger, inhalt.length, 1)));
        kern._free(zeiger);
        const datei = (art) => {
            const p = kern._seite_listendatei(art, 1);
            return kern.HEAPU8.slice(p, p + kern._seite_laenge());
        };
        const kug = datei(0);
        const abgaben = datei(1);
        antwort.ms = performance.now() - beginn;
        self.postMessage({antwort, kug, abgaben}, [kug.buffer, abgaben.buffer]);
    };
}

function listeVerbinden(bytes) {
    const quelle = `var brivanoKern = ${brivanoKern.toString()};\n(${arbeiter.toString()})();`;
    const url = URL.createObjectURL(new Blob([quelle], {type: "text/javascript"}));
    let dateien = null;
    const euro = (cents) => {
        const betrag = Math.abs(cents);
        const rest = String(betrag % 100).padStart(2, "0");
        return `${cents < 0 ? "-" : ""}${Math.trunc(betrag / 100)},${rest}`;
    };
    const titel = {BME_OUT_2: "reduziertes Bruttoeinkommen", KUG_OUT: "Kurzarbeitsgeld (KUG)",
        VOLL_NETTO: "Reguläres Nettoeinkommen", ETV_NETTO: "reduzierten Nettoeinkommen",
        Ueberweisung: "Überweisungsbetrag", NETTOVERLUST: "Nettoverlust durch Kurzarbeit"};
    const rechnen = (datei) => {
        el("listenstand").textContent = `${datei.name} wird gerechnet …`;
        el("liste-kug").disabled = el("liste-abgaben").disabled = true;
        datei.arrayBuffer().then((inhalt) => {
            const arbeit = new Worker(url);
            arbeit.onmessage = (ev) => {
                arbeit.terminate();
                const a = ev.data.antwort;
                dateien = {kug: ev.data.kug, abgaben: ev.data.abgaben};
                el("listenstand").textContent = (a.kopffehler ? `${datei.name}: ${a.kopffehler}. ` : "") +
                    `${a.gerechnet} Zeilen gerechnet, ${a.fehler.length} gescheitert (${Math.round(a.ms)} ms).`;
                const tabelle = document.createElement("table");
                tabelle.innerHTML = "<caption>Summen der gerechneten Zeilen in Euro</caption>";
                for (const [name, text] of Object.entries(titel)) {
                    const zeile = tabelle.insertRow();
                    zeile.insertCell().textContent = text;
                    zeile.insertCell().textContent = euro(a.summen[name]);
                }
                el("listensummen").replaceChildren(tabelle);
                const fehler = document.createElement("table");
                fehler.innerHTML = "<caption>Gescheiterte Zeilen</caption><tr><th>Zeile</th><th>Spalte</th><th>Ursache</th></tr>";
                for (const f of a.fehler.slice(0, 1000)) {
                    const zeile = fehler.insertRow();
                    for (const wert of [f.zeile, f.spalte, f.text]) {
                        zeile.insertCell().textContent = wert;
                    }
                }
                el("listenfehler").replaceChildren(...(a.fehler.length ? [fehler] : []));
                el("liste-kug").disabled = el("liste-abgaben").disabled = a.gerechnet === 0;
                document.body.dataset.liste = String(a.gerechnet);
            };
            arbeit.postMessage({wasm: bytes, inhalt: new Uint8Array(inhalt)});
        });
    };
    el("listendatei").addEventListener("change", (ev) => ev.target.files[0] && rechnen(ev.target.files[0]));
    const ziel = el("liste");
    ziel.addEventListener("dragover", (ev) => ev.preventDefault());
    ziel.addEventListener("drop", (ev) => {
        ev.preventDefault();
        if (ev.dataTransfer.files[0]) {
            rechnen(ev.dataTransfer.files[0]);
        }
    });
    el("liste-kug").addEventListener("click", () => herunterladen("KUG.txt", dateien.kug));
    el("liste-abgaben").addEventListener("click", () => herunterladen("ABGABEN.txt", dateien.abgaben));
}

// A table of texts: a caption row, then the rows; a row with a cause shows it across its cells.
function tabelle(kopf, zeilen, beschriftung) {
    const t = document.createElement("table");
    t.createCaption().textContent = beschriftung;
    const k = t.createTHead().insertRow();
    for (const text of kopf) {
        const th = document.createElement("th");
        th.scope = "col";
        th.textContent = text;
        k.append(th);
    }
    const rumpf = t.createTBody();
    for (const z of zeilen) {
        const zeile = rumpf.insertRow();
        if (z.fett) {
            zeile.className = "fett";
        }
        const kopfzelle = document.createElement("th");
        kopfzelle.scope = "row";
        kopfzelle.textContent = z.titel;
        zeile.append(kopfzelle);
        if (z.abbruch) {
            const zelle = zeile.insertCell();
            zelle.colSpan = kopf.length - 1;
            zelle.textContent = z.abbruch;
            continue;
        }
        for (const wert of z.werte) {
            zeile.insertCell().textContent = wert;
        }
    }
    return t;
}

// The chart over every hours cut: the four figures the window's chart draws, in SVG.
function verlaufZeichnen(verlauf) {
    const reihen = [["Netto voll", "VOLL_NETTO", "#1f5f9f"], ["Überweisungsbetrag", "Ueberweisung", "#2a7a2a"],
        ["Netto reduziert", "ETV_NETTO", "#a05a00"], ["KUG", "KUG_OUT", "#9f1f5f"]];
    const punkte = verlauf.filter((p) => p.vollstaendig);
    const ns = "http://www.w3.org/2000/svg";
    const svg = document.createElementNS(ns, "svg");
    const b = 640, h = 260, rand = 48;
    svg.setAttribute("viewBox", `0 0 ${b} ${h + 40}`);
    svg.setAttribute("role", "img");
    svg.setAttribute("aria-label", "Verlauf von Netto, Überweisungsbetrag und KUG über die Stundenreduktion");
    if (punkte.length === 0) {
        return svg;
    }
    const hoechst = Math.max(1, ...punkte.flatMap((p) => reihen.map((r) => p[r[1]])));
    const letzte = verlauf[verlauf.length - 1].stundenreduktion || 1;
    const x = (s) => rand + (s / letzte) * (b - rand - 10);
    const y = (w) => h - (w / hoechst) * (h - 10);
    const linie = (x1, y1, x2, y2, farbe) => {
        const l = document.createElementNS(ns, "line");
        Object.entries({x1, y1, x2, y2, stroke: farbe}).forEach(([k, v]) => l.setAttribute(k, v));
        svg.append(l);
    };
    const text = (tx, ty, inhalt, anker) => {
        const t = document.createElementNS(ns, "text");
        t.setAttribute("x", tx);
        t.setAttribute("y", ty);
        t.setAttribute("font-size", "11");
        t.setAttribute("text-anchor", anker);
        t.textContent = inhalt;
        svg.append(t);
    };
    linie(rand, h, b - 10, h, "#555");
    linie(rand, 10, rand, h, "#555");
    text(rand - 4, 14, `${Math.round(hoechst)} €`, "end");
    text(rand - 4, h, "0 €", "end");
    text(rand, h + 14, "0", "middle");
    text(b - 10, h + 14, `${letzte} Stunden weniger`, "end");
    reihen.forEach(([name, feld, farbe], i) => {
        const p = document.createElementNS(ns, "polyline");
        p.setAttribute("points", punkte.map((q) => `${x(q.stundenreduktion).toFixed(1)},${y(q[feld]).toFixed(1)}`).join(" "));
        p.setAttribute("fill", "none");
        p.setAttribute("stroke", farbe);
        p.setAttribute("stroke-width", "2");
        svg.append(p);
        linie(rand + i * 150, h + 30, rand + i * 150 + 20, h + 30, farbe);
        text(rand + i * 150 + 24, h + 34, name, "start");
    });
    return svg;
}

function detailsZeigen(k) {
    const d = k.json("seite_details", el("ehegatte-brutto").value, el("ehegatte-kirche").value);
    el("details-abbruch").textContent = d.abbruch;
    el("details-abgaben").replaceChildren(tabelle(["", ...d.spalten],
        d.abgaben.map((a) => ({titel: a.titel, werte: [a.voll, a.reduziert, a.differenz], fett: a.summe})),
        "Beide Lohnsteuerläufe nebeneinander, die Differenz auf den Cent"));
    el("details-leistung").replaceChildren(tabelle(["", "Betrag"],
        d.leistung.map((l) => ({titel: l.titel, werte: [l.wert]})), "Das Kurzarbeitergeld Schritt für Schritt"));
    el("details-verlauf").replaceChildren(verlaufZeichnen(d.verlauf));
    el("details-klassen").replaceChildren(tabelle(["Steuerklasse", "KUG (Nettobetrag)",
        `Netto für ${d.reststunden} Stunden`, "Überweisungsbetrag", `Netto für ${d.regelarbeitszeit} Stunden`,
        "Nettoeinbuße"], d.klassen.map((z) => ({titel: z.titel + (z.eingestellt ? " (eingestellt)" : ""),
        werte: z.werte, abbruch: z.abbruch, fett: z.eingestellt})), "Das Beispiel in jeder Steuerklasse"));
    el("details-paare").replaceChildren(...(d.paare.length === 0 ? [] : [tabelle(["Klassen",
        "KUG (Nettobetrag)", "Lohnsteuer", "Überweisungsbetrag", "Lohnsteuer Ehegatte", "Netto Ehegatte",
        "Haushalt", "Abstand zur besten Wahl"], d.paare, "Ehepaar: die drei Wahlen der Steuerklassen")]));
}

function kinderfreibetraegeFuellen() {
    const liste = el("kinderfreibetrag");
    for (let halbe = 0; halbe <= 20; ++halbe) {
        liste.add(new Option(halbe % 2 === 0 ? String(halbe / 2) : `${(halbe - 1) / 2},5`));
    }
}

async function starten() {
    kinderfreibetraegeFuellen();
    const bytes = wasmBytes();
    const kern = await brivanoKern()({wasmBinary: bytes});
    const k = seiteVerbinden(kern);
    listeVerbinden(bytes);
    zeigen(k.json("seite_zustand"));
    // As in the window: the gross field has the focus, its "0" selected, so that the first
    // digit typed replaces it.
    el("brutto").focus();
    el("brutto").select();
    el("laden").textContent = "";
    el("laden").hidden = true;
    document.body.dataset.bereit = "1";
    window.brivanoSeite = {kern, k, bytes};
    performance.mark("brivano-erstes-ergebnis");
}

starten().catch((fehler) => {
    el("laden").textContent = "Die Rechnung konnte nicht geladen werden: " + fehler;
});
