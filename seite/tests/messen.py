#!/usr/bin/python3
"""The page's figures in headless Chromium, from file://: the first result after navigation,
a keystroke's recalculation and redraw (median of 1,000), and the size the page transfers
(gzip -9 of every file of the folder), and 100,000 rows of a list in the worker. It
reports; it fails on nothing but a broken page.

    /usr/bin/python3 seite/tests/messen.py DATEIEN
"""
import gzip
import os
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.argv.append(sys.argv[1])  # browser.py reads the folder and a program from the arguments
import browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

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

# The benchmark's batch of 100,000 lines as a list in the worker: chosen, computed, summed and
# both files made, as the page reports it, and until the page shows it.
stapel = os.path.join(tempfile.mkdtemp(prefix="brivano-stapel-"), "stapel.tsv")
with open(stapel, "w") as f:
    subprocess.run(["awk", "-v", "n=100000", "-f", os.path.join(os.path.dirname(__file__), "..",
                    "..", "bench", "beispielstapel.awk")], stdout=f, check=True)
d.execute_script("delete document.body.dataset.liste")
beginn = time.monotonic()
d.find_element(By.ID, "listendatei").send_keys(stapel)
while not d.execute_script("return document.body.dataset.liste"):
    time.sleep(0.01)
gesamt_s = time.monotonic() - beginn
print(f"100,000 list rows: {d.find_element(By.ID, 'listenstand').text} "
      f"({gesamt_s:.2f} s from choosing the file until the page shows the sums)")
d.quit()

gesamt = 0
for name in sorted(os.listdir(DATEIEN)):
    with open(os.path.join(DATEIEN, name), "rb") as f:
        roh = f.read()
    gz = len(gzip.compress(roh, 9))
    gesamt += gz
    print(f"  {name}: {len(roh)} bytes, {gz} gzip")
print(f"transferred size: {gesamt} bytes gzip ({gesamt / 1024:.1f} KiB)")
