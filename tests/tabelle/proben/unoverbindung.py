"""A headless LibreOffice of its own, reached over UNO.

Each caller gets a fresh profile and pipe name, so that tests running in parallel and a
clerk's open LibreOffice never meet.
"""

import os
import shutil
import subprocess
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue


def eigenschaften(**werte):
    liste = []
    for name, wert in werte.items():
        p = PropertyValue()
        p.Name = name
        p.Value = wert
        liste.append(p)
    return tuple(liste)


class LibreOffice:
    def __enter__(self):
        self.profil = tempfile.mkdtemp(prefix="brivano-lo-")
        rohr = "brivano_" + str(os.getpid())
        self.prozess = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--norestore", "--nologo",
             "-env:UserInstallation=" + uno.systemPathToFileUrl(self.profil),
             "--accept=pipe,name=" + rohr + ";urp;"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        lokal = uno.getComponentContext()
        aufloeser = lokal.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", lokal)
        frist = time.monotonic() + 60
        while True:
            try:
                ctx = aufloeser.resolve(
                    "uno:pipe,name=" + rohr + ";urp;StarOffice.ComponentContext")
                break
            except Exception:
                if time.monotonic() > frist or self.prozess.poll() is not None:
                    raise RuntimeError("LibreOffice nicht erreichbar")
                time.sleep(0.2)
        self.desktop = ctx.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", ctx)
        return self

    def oeffnen(self, pfad):
        return self.desktop.loadComponentFromURL(
            uno.systemPathToFileUrl(os.path.abspath(pfad)), "_blank", 0,
            eigenschaften(Hidden=True, ReadOnly=True))

    def neu(self):
        return self.desktop.loadComponentFromURL(
            "private:factory/scalc", "_blank", 0, eigenschaften(Hidden=True))

    def __exit__(self, *fehler):
        try:
            self.desktop.terminate()
        except Exception:
            pass
        try:
            self.prozess.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.prozess.kill()
            self.prozess.wait()
        shutil.rmtree(self.profil, ignore_errors=True)
