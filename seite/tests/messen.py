#!/usr/bin/python3
"""The page's figures in headless Chromium, from file://: the first result after navigation,
a keystroke's recalculation and redraw (median of 1,000), and the size the page transfers
(gzip -9 of every file of the folder). It reports; it fails on nothing but a broken page.

    /usr/bin/python3 seite/tests/messen.py DATEIEN
"""
import gzip
import os
import sys
import tempfile
import time
import urllib.parse

sys.argv.append(sys.argv[1])  # browser.py reads the folder and a program from the arguments
import browser  # noqa: E402

DATEIEN = os.path.realpath(sys.argv[1])

d = browser.browser(tempfile.mkdtemp(prefix="brivano-downloads-"))
erste = []
for _ in range(5):
    d.get("file://" + urllib.parse.quote(DATEIEN) + "/index.html")
    for _ in range(200):
        if d.execute_script("return document.body.dataset.bereit") == "1":
            break
        time.sleep(0.01)
    erste.append(d.execute_script(
        "return performance.getEntriesByName('brivano-erstes-ergebnis')[0].startTime"))
print(f"first result after navigation: {sorted(erste)[2]:.0f} ms (median of 5 loads; "
      f"all {', '.join(f'{t:.0f}' for t in erste)})")

tasten = d.execute_script("""
    const feld = document.getElementById('brutto');
    const zeiten = [];
    for (let i = 0; i < 1000; ++i) {
        const beginn = performance.now();
        feld.value = String(2000 + i);
        feld.dispatchEvent(new Event('input'));
        document.body.getBoundingClientRect(); // style and layout of what changed
        zeiten.push(performance.now() - beginn);
    }
    zeiten.sort((a, b) => a - b);
    return [zeiten[500], zeiten[990], document.getElementById('txt_KUG_OUT').textContent];
""")
print(f"keystroke, recalculation and redraw: median {tasten[0]:.3f} ms, 99th percentile "
      f"{tasten[1]:.3f} ms (1,000 keystrokes)")
d.quit()

gesamt = 0
for name in sorted(os.listdir(DATEIEN)):
    with open(os.path.join(DATEIEN, name), "rb") as f:
        roh = f.read()
    gz = len(gzip.compress(roh, 9))
    gesamt += gz
    print(f"  {name}: {len(roh)} bytes, {gz} gzip")
print(f"transferred size: {gesamt} bytes gzip ({gesamt / 1024:.1f} KiB)")
