#!/usr/bin/env python3
"""The package type as a desktop sees it: the shipped shared-mime-info file and desktop entry, installed into a
private XDG data folder, make `xdg-mime` name a plugin package by its extension and by its magic, leave other
files alone, and name Tapseek as the program that opens packages."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PACKAGE_TYPE = "application/x-tapseek-package"
# A package is a zip archive whose first two bytes say TS instead of PK.
PACKAGE_START = b"TS\x03\x04" + b"\x14\x00\x01\x00" + b"\x00" * 22


class MimeTypeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="tapseek-mime-")
        data = os.path.join(cls.folder, "data")
        os.makedirs(os.path.join(data, "mime", "packages"))
        os.makedirs(os.path.join(data, "applications"))
        shutil.copy(os.path.join(SOURCE, "packaging", "tapseek-mime.xml"),
                    os.path.join(data, "mime", "packages", "tapseek.xml"))
        shutil.copy(os.path.join(SOURCE, "data", "tapseek.desktop"), os.path.join(data, "applications"))
        subprocess.run(["update-mime-database", os.path.join(data, "mime")], check=True,
                       stdout=subprocess.DEVNULL)
        # Only the private folder and the system's own database: what another test or the machine installed
        # elsewhere cannot make this pass. xdg-mime asks gio on this desktop, which reads the shared database.
        cls.environment = dict(os.environ, XDG_DATA_HOME=data, XDG_DATA_DIRS=data + ":/usr/share",
                               XDG_CURRENT_DESKTOP="GNOME", HOME=cls.folder,
                               XDG_CONFIG_HOME=os.path.join(cls.folder, "config"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def write(self, name, content):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as file:
            file.write(content)
        return path

    def xdg_mime(self, *arguments):
        result = subprocess.run(["xdg-mime", "query", *arguments], env=self.environment, capture_output=True,
                                text=True, timeout=30)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.strip()

    def test_files_get_their_type(self):
        cases = [
            ("downloaded.tsc", PACKAGE_START, PACKAGE_TYPE),      # extension and magic
            ("saved-without-extension", PACKAGE_START, PACKAGE_TYPE),  # the magic alone
            ("cut-short.tsc", b"\x00\x01\x02", PACKAGE_TYPE),        # the extension alone
            ("archive.zip", b"PK\x03\x04" + PACKAGE_START[4:], "application/zip"),
            ("notes.txt", b"TS is not a package\n", "text/plain"),
        ]
        for name, content, expected in cases:
            with self.subTest(name=name):
                self.assertEqual(self.xdg_mime("filetype", self.write(name, content)), expected)

    def test_tapseek_opens_packages(self):
        self.assertEqual(self.xdg_mime("default", PACKAGE_TYPE), "tapseek.desktop")


if __name__ == "__main__":
    missing = [tool for tool in ("xdg-mime", "gio", "update-mime-database") if shutil.which(tool) is None]
    if missing:
        sys.exit("missing tools: " + " ".join(missing))
    unittest.main()
