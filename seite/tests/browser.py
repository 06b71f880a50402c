#!/usr/bin/python3
"""The web page in a real browser: Debian's Chromium, headless, driven by Selenium. The page is
opened from the disk (file://); its figures are those of the native brivano-rechner for the
same inputs, and the README's example shows its printed figures.

    /usr/bin/python3 seite/tests/browser.py DATEIEN BRIVANO-RECHNER
"""
import base64
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

DATEIEN = os.path.realpath(sys.argv[1])
RECHNER = os.path.realpath(sys.argv[2])
FELDER = ["BME_OUT_2", "KUG_OUT", "VOLL_NETTO", "ETV_NETTO", "Ueberweisung", "NETTOVERLUST"]
# The order of the result fields in a KUG.txt line: 15 reduced gross, 17 allowance, 13 full net,
# 16 reduced net, 18 amount paid out, 19 net loss.
KUG_SPALTEN = [14, 16, 12, 15, 17, 18]


def nativ(*optionen):
    """The result fields of the native program for one example, from its KUG.txt line."""
    zeile = subprocess.run([RECHNER, *optionen, "--tsv", "kug"], check=True, capture_output=True,
                           text=True).stdout.rstrip("\n").split("\t")
    return [zeile[i] for i in KUG_SPALTEN]


def browser(downloads):
    o = webdriver.ChromeOptions()
    o.binary_location = "/usr/bin/chromium"
    for a in ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync",
              "--user-data-dir=" + tempfile.mkdtemp(prefix="brivano-chromium-")]:
        o.add_argument(a)
    if os.geteuid() == 0:
        o.add_argument("--no-sandbox")
    o.add_experimental_option("prefs", {"download.default_directory": downloads,
                                        "download.prompt_for_download": False})
    o.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    d = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=o)
    d.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return d


class Seite(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.downloads = tempfile.mkdtemp(prefix="brivano-downloads-")
        cls.d = browser(cls.downloads)

    @classmethod
    def tearDownClass(cls):
        cls.d.quit()

    def setUp(self):
        self.d.get("file://" + urllib.parse.quote(DATEIEN) + "/index.html")
        self.d.execute_script("localStorage.clear()")
        self.d.refresh()
        for _ in range(100):
            if self.d.execute_script("return document.body.dataset.bereit") == "1":
                break
            time.sleep(0.05)
        self.assertEqual(self.d.execute_script("return document.body.dataset.bereit"), "1",
                         self.d.get_log("browser"))

    def e(self, id):
        return self.d.find_element(By.ID, id)

    def felder(self):
        return [self.e("txt_" + f).get_attribute("value") if f == "Ueberweisung"
                else self.e("txt_" + f).text for f in FELDER]

    def waehle(self, id, text):
        Select(self.e(id)).select_by_visible_text(text)

    def tippen(self, id, text):
        feld = self.e(id)
        feld.send_keys(Keys.CONTROL, "a")
        feld.send_keys(Keys.DELETE)
        feld.send_keys(text)

    def einfuegen(self, id, text):
        """The text pasted at once, as one change of the field."""
        self.d.execute_script("const f = document.getElementById(arguments[0]); f.value = "
                              "arguments[1]; f.dispatchEvent(new Event('input'))", id, text)

    def readmeBeispiel(self):
        self.waehle("steuerklasse", "1")
        self.waehle("kirchensteuer", "9")
        self.waehle("stundenreduktion", "10")

    def test_the_readme_example_typed_key_by_key_shows_its_figures_after_every_keystroke(self):
        self.assertEqual(self.d.title, "Brivano vor Konjunkturpaket 2 Ver.: 1.0.4")
        self.assertIn("2009", self.e("h-eingaben").find_element(By.XPATH, "/html/body/header").text)
        self.readmeBeispiel()
        feld = self.e("brutto")
        feld.send_keys(Keys.CONTROL, "a")
        getippt = ""
        for taste in "3000":
            feld.send_keys(taste)
            getippt += taste
            self.assertEqual(self.felder(), nativ("--brutto", getippt, "--stundenreduktion", "10",
                                                  "--steuerklasse", "1", "--kirchensteuer", "9"),
                             getippt)
        self.assertEqual(self.felder(),
                         ["2142,85", "246,96", "1739,52", "1354,2", "1601,16", "138,36"])
        self.assertEqual(self.e("Label4").text, "Brutto für 25 Stunden")
        self.assertEqual(self.e("Label9").text, "Netto für 25 Stunden")
        self.assertEqual(self.e("Label10").text, "Netto für 35 Stunden")
        self.assertEqual(self.e("abbruch").text, "")

    def test_settings_change_the_figures_as_in_the_window(self):
        self.readmeBeispiel()
        self.tippen("brutto", "3000")
        basis = ["--brutto", "3000", "--stundenreduktion", "10", "--steuerklasse", "1",
                 "--kirchensteuer", "9"]
        self.waehle("kinderfreibetrag", "0,5")
        self.assertFalse(self.e("pflegezu").is_enabled())
        self.assertTrue(self.e("pflegezu").is_selected())
        self.assertEqual(self.felder(), nativ(*basis, "--kinderfreibetrag", "0,5"))
        self.tippen("einmalzahlung", "1500")
        self.assertEqual(self.felder(),
                         nativ(*basis, "--kinderfreibetrag", "0,5", "--einmalzahlung", "1500"))
        # The amount check: an emptied field and a number below 1 become "0".
        self.tippen("einmalzahlung", "")
        self.assertEqual(self.e("einmalzahlung").get_attribute("value"), "0")
        for eingefuegt, bleibt in [("0,5", "0"), ("1,5", "1,5"), ("-0,5", "-0,5"), ("-", "0")]:
            self.einfuegen("einmalzahlung", eingefuegt)
            self.assertEqual(self.e("einmalzahlung").get_attribute("value"), bleibt, eingefuegt)
        self.einfuegen("einmalzahlung", "0")
        # Saxony selects East and recalculates; West clears it again.
        self.e("sachsen").click()
        self.assertTrue(self.e("opt_BBGZ_Ost").is_selected())
        self.assertEqual(self.felder(), nativ(*basis, "--kinderfreibetrag", "0,5", "--sachsen", "ja"))
        self.e("opt_BBGZ_West").click()
        self.assertFalse(self.e("sachsen").is_selected())
        self.e("opt_LSTTAB_1").click()
        self.assertEqual(self.felder(), nativ(*basis, "--kinderfreibetrag", "0,5",
                                              "--lohnsteuertabelle", "besonders"))
        # 40 hours fill the list anew and reset the cut to 0.
        self.e("opt_40_Stunden").click()
        self.assertEqual(len(Select(self.e("stundenreduktion")).options), 41)
        self.assertEqual(Select(self.e("stundenreduktion")).first_selected_option.text, "0")
        self.assertEqual(self.e("Label10").text, "Netto für 40 Stunden")

    def test_a_failure_empties_the_fields_and_names_the_input(self):
        self.readmeBeispiel()
        self.tippen("brutto", "30x")
        self.assertEqual(self.felder(), [""] * 6)
        self.assertEqual(self.e("fehler-brutto").text, "Bruttomonatsentgelt ist keine Zahl")
        self.assertEqual(self.e("brutto").get_attribute("aria-invalid"), "true")
        self.assertEqual(self.e("abbruch").text,
                         "Rechnung abgebrochen: Bruttomonatsentgelt ist keine Zahl")
        self.tippen("brutto", "3000")
        self.assertEqual(self.e("fehler-brutto").text, "")
        # Private insurance without a premium: the wage-tax runs fail, the allowance stands.
        self.e("kv").click()
        self.assertTrue(self.e("kv-beitrag").is_enabled())
        self.assertEqual(self.e("fehler-kv-beitrag").text, "privater KV-Beitrag fehlt")
        self.assertEqual(self.felder()[:2], ["2142,85", "246,96"])
        self.assertEqual(self.felder()[2:], [""] * 4)

    def zellen(self, id):
        return [[z.text for z in zeile.find_elements(By.XPATH, "./th|./td")]
                for zeile in self.e(id).find_elements(By.XPATH, ".//tbody/tr")]

    def test_the_details_of_the_readme_example_follow_every_calculation(self):
        self.readmeBeispiel()
        self.tippen("brutto", "3000")
        self.e("details").find_element(By.TAG_NAME, "summary").click()
        abgaben = self.zellen("details-abgaben")
        self.assertIn(["Lohnsteuer", "544,75", "291,66", "253,09"], abgaben)
        self.assertIn(["Netto", "1739,52", "1354,20", "385,32"], abgaben)
        self.assertIn(["Leistungssatz × Pauschalnetto für 25 Stunden", "830,21"],
                      self.zellen("details-leistung"))
        # One point per hours cut 0 to 35, four lines.
        linien = self.e("details-verlauf").find_elements(By.TAG_NAME, "polyline")
        self.assertEqual(len(linien), 4)
        self.assertEqual(len(linien[0].get_attribute("points").split()), 36)
        klassen = self.zellen("details-klassen")
        self.assertEqual(klassen[0], ["I (eingestellt)", "246,96", "1354,20", "1601,16", "1739,52",
                                      "138,36"])
        self.assertEqual(klassen[2], ["III", "274,22", "1619,12", "1893,34", "2053,93", "160,59"])
        self.assertEqual(self.zellen("details-paare"), [])
        self.tippen("ehegatte-brutto", "2000")
        paare = self.zellen("details-paare")
        self.assertEqual([p[0] for p in paare], ["III/V", "IV/IV", "V/III"])
        self.assertEqual([p[3] for p in paare], ["1893,34", "1601,16", "1169,92"])
        self.assertEqual([p[5] for p in paare], ["943,46", "1285,74", "1532,99"])
        self.assertEqual([p[6] for p in paare], ["2836,80", "2886,90", "2702,91"])
        # Printed, the page with its details fills one A4 page.
        self.d.execute_script("window.dispatchEvent(new Event('beforeprint'))")
        pdf = self.d.execute_cdp_cmd("Page.printToPDF", {"paperWidth": 8.27, "paperHeight": 11.69,
                                                         "preferCSSPageSize": True})["data"]
        seiten = subprocess.run(["pdfinfo", "-"], input=base64.b64decode(pdf), check=True,
                                capture_output=True).stdout.decode()
        self.assertRegex(seiten, r"Pages:\s+1\n")
        # The details follow the next keystroke.
        self.e("brutto").send_keys(Keys.BACKSPACE)
        self.assertIn(["Brutto", "300,00", "214,00", "86,00"], self.zellen("details-abgaben"))

    def test_every_control_has_its_label_and_the_layout_fits_from_a_phone_to_200_percent(self):
        ohne = self.d.execute_script("""
            return [...document.querySelectorAll('input, select, output')]
                .filter(f => f.labels.length === 0 && !f.getAttribute('aria-label'))
                .map(f => f.id);""")
        self.assertEqual(ohne, [])
        # 360 px is a phone; 640 px is a desktop window of 1280 px at 200 % zoom.
        for breite in [360, 640, 1280]:
            self.d.set_window_size(breite, 900)
            innen = self.d.execute_script("return window.innerWidth")
            self.d.set_window_size(2 * breite - innen, 900)
            self.assertEqual(self.d.execute_script("return window.innerWidth"), breite)
            self.assertLessEqual(
                self.d.execute_script("return document.documentElement.scrollWidth"), breite,
                f"{breite} px")
        self.d.set_window_size(1280, 900)

    def speichern(self, name):
        self.e("cmd_save").click()
        self.assertEqual(self.e("namensdialog-titel").text, "Datenspeicherung")
        self.e("beispielname").send_keys(name)
        self.e("namensdialog-ok").click()

    def herunterladen(self, id, name):
        pfad = os.path.join(self.downloads, name)
        if os.path.exists(pfad):
            os.remove(pfad)
        self.e(id).click()
        for _ in range(100):
            if os.path.exists(pfad):
                break
            time.sleep(0.05)
        with open(pfad, "rb") as f:
            return f.read()

    def test_two_saved_examples_download_with_the_windows_bytes(self):
        self.readmeBeispiel()
        self.tippen("brutto", "3000")
        self.speichern("Müller")
        self.waehle("kinderfreibetrag", "1")
        self.tippen("brutto", "2500,5")
        self.speichern("")
        ordner = tempfile.mkdtemp(prefix="brivano-nativ-")
        basis = ["--stundenreduktion", "10", "--steuerklasse", "1", "--kirchensteuer", "9",
                 "--dateien", ordner, "--windows-1252"]
        subprocess.run([RECHNER, *basis, "--brutto", "3000", "--name", "Müller"], check=True)
        subprocess.run([RECHNER, *basis, "--brutto", "2500,5", "--kinderfreibetrag", "1"],
                       check=True)
        for knopf, datei in [("kug-laden", "KUG.txt"), ("abgaben-laden", "ABGABEN.txt")]:
            with open(os.path.join(ordner, datei), "rb") as f:
                erwartet = f.read()
            self.assertEqual(self.herunterladen(knopf, datei), erwartet, datei)
        with open(os.path.join(ordner, "KUG.txt"), "rb") as f:
            kug = f.read()
        self.assertTrue(kug.startswith(b"Name\tBrutto\tSteuerklasse\tKinderfreibetr\xe4ge"))
        self.assertIn(b"\r\nM\xfcller\t2143\t1\t0\t9\t15,5\t", kug)
        self.assertIn(b"\r\nBeispiel\t", kug)

    def liste(self, pfad):
        self.e("listendatei").send_keys(pfad)
        for _ in range(200):
            if self.d.execute_script("return document.body.dataset.liste"):
                break
            time.sleep(0.05)
        return self.e("listenstand").text

    def test_a_csv_list_in_the_worker_gives_the_batchs_files_and_its_failed_rows(self):
        ordner = tempfile.mkdtemp(prefix="brivano-liste-")
        csv = os.path.join(ordner, "liste.csv")
        with open(csv, "w", encoding="utf-8") as f:
            f.write("name;brutto;stundenreduktion;steuerklasse;kirchensteuer\n"
                    "Müller;3000;10;1;9\nSchmidt;2500,5;5;3;0\nFehler;abc;5;3;0\n"
                    "Weber;\"4100,75\";20;4;8\n")
        stand = self.liste(csv)
        self.assertIn("3 Zeilen gerechnet, 1 gescheitert", stand)
        self.assertIn("brutto", self.e("listenfehler").text)
        nativ_ordner = os.path.join(ordner, "nativ")
        os.mkdir(nativ_ordner)
        lauf = subprocess.run([RECHNER, "--stapel", csv, "--dateien", nativ_ordner,
                               "--windows-1252"], capture_output=True, text=True)
        self.assertIn("Zeile 4", lauf.stderr)
        for knopf, datei in [("liste-kug", "KUG.txt"), ("liste-abgaben", "ABGABEN.txt")]:
            with open(os.path.join(nativ_ordner, datei), "rb") as f:
                self.assertEqual(self.herunterladen(knopf, datei), f.read(), datei)
        # The sums in cents: the allowances of the README's example and the two others.
        summen = self.e("listensummen").text
        self.assertIn("Kurzarbeitsgeld (KUG)", summen)

    def test_no_request_leaves_the_page(self):
        self.readmeBeispiel()
        self.tippen("brutto", "3000")
        urls = self.d.execute_script(
            "return performance.getEntriesByType('resource').map(e => e.name)")
        self.assertTrue(all(u.startswith("file://") for u in urls), urls)
        # Every request of the page's documents, the worker's included; the browser's own
        # pages (chrome://) are no part of it.
        gesendet = [json.loads(eintrag["message"])["message"]["params"]
                    for eintrag in self.d.get_log("performance")
                    if '"Network.requestWillBeSent"' in eintrag["message"]]
        von_der_seite = [p for p in gesendet if not p.get("documentURL", "").startswith("chrome")]
        self.assertTrue(von_der_seite)
        for p in von_der_seite:
            self.assertRegex(p["request"]["url"], r"^(file|blob|data):", p["documentURL"])
        self.assertEqual(self.d.get_cookies(), [])

    def test_every_control_is_reached_and_used_by_keyboard(self):
        body = self.d.find_element(By.TAG_NAME, "body")
        body.click()
        erreicht = []
        for _ in range(40):
            ActionChains(self.d).send_keys(Keys.TAB).perform()
            erreicht.append(self.d.switch_to.active_element.get_attribute("id"))
        for id in ["brutto", "stundenreduktion", "opt_35_Stunden", "opt_BBGZ_West",
                   "steuerklasse", "kinderfreibetrag", "kirchensteuer", "freibetrag",
                   "einmalzahlung", "bisherige-einmalzahlungen", "kv", "opt_LSTTAB_0", "pflegezu",
                   "sachsen", "txt_Ueberweisung", "cmd_save", "listendatei"]:
            self.assertIn(id, erreicht)
        # The details open from the keyboard too.
        self.d.find_element(By.CSS_SELECTOR, "#details > summary").send_keys(Keys.ENTER)
        self.assertTrue(self.e("details").get_attribute("open"))
        self.assertTrue(self.zellen("details-klassen"))
        # The README's example by keys alone: type, pick from lists with the arrows, save.
        self.e("brutto").send_keys(Keys.CONTROL, "a")
        self.e("brutto").send_keys("3000", Keys.TAB)
        self.d.switch_to.active_element.send_keys(*[Keys.ARROW_DOWN] * 10)
        self.e("steuerklasse").send_keys(Keys.HOME)
        self.e("kirchensteuer").send_keys(Keys.END)
        self.assertEqual(self.felder(),
                         ["2142,85", "246,96", "1739,52", "1354,2", "1601,16", "138,36"])
        self.e("sachsen").send_keys(Keys.SPACE)
        self.assertTrue(self.e("opt_BBGZ_Ost").is_selected())
        self.e("cmd_save").send_keys(Keys.ENTER)
        self.d.switch_to.active_element.send_keys("Tastatur", Keys.ENTER)
        self.assertIn("Tastatur", self.e("gespeichert").text)
        self.assertFalse(self.e("kug-laden").get_attribute("disabled"))
        # The focus is drawn: a visible outline on the focused control.
        self.e("brutto").click()
        breite = self.d.execute_script(
            "return getComputedStyle(document.activeElement).outlineWidth")
        self.assertNotEqual(breite, "0px")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
