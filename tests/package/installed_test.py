#!/usr/bin/env python3
"""The Debian package as a user gets it: what it holds, its metadata validated, lintian without errors and, as
root, installed with apt-get, started from /usr/bin on a real display with a fresh home, and removed again.

    installed_test.py PACKAGE.deb [--shots FOLDER]

Installing needs root (CI runs as root); without it that part is skipped and says so."""

import argparse
import faulthandler
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
GUI = os.path.join(SOURCE, "tests", "app", "gui")
sys.path.insert(0, GUI)

import tapseek_gui_test as gui  # noqa: E402
from tapseek_gui_test import Desktop, Failure, Tapseek, check, read, read_bytes, same_files, wait_for  # noqa: E402

PROGRAM = "/usr/lib/tapseek"
# The folders whose sources make up the installed program; tools/ and tests/ read variables of their own.
PROGRAM_SOURCES = ("common", "quicksearch", "app", "catalogue", "language", "version", "web", "widgets", "platform")
MARKED = "Äpfel 1+1"
STANDARD_SEARCH = "https://www.google.com/search?q=%C3%84pfel+%31%2B%31"


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, timeout=kwargs.pop("timeout", 600), **kwargs)


def project_version():
    text = read(os.path.join(SOURCE, "CMakeLists.txt"))
    return re.search(r"project\(Tapseek VERSION ([0-9.]+)", text).group(1)


def field(deb, name):
    return run(["dpkg-deb", "-f", deb, name]).stdout.strip()


def relations(text):
    """The package names of a Depends or Recommends field."""
    return {alternative.strip().split(" ")[0] for part in text.split(",") for alternative in part.split("|")}


def rendered_manual(path):
    """The manual page as man shows it, and what man warned about while formatting it."""
    env = dict(os.environ, MANWIDTH="200", LC_ALL="C.UTF-8", MAN_KEEP_FORMATTING="")
    result = run(["man", "--warnings", "-E", "UTF-8", "-l", path], env=env)
    check(result.returncode == 0, "man could not format %s: %s" % (path, result.stderr))
    return result.stdout, result.stderr.strip()


def environment_variables():
    """Every variable the program's sources read: the names given to getenv and its Qt forms, and the program's
    own TAPSEEK_ names wherever they are spelled (some are kept in constants), X atoms of that name aside."""
    names = set()
    read_call = re.compile(r'(?:getenv|qgetenv|qEnvironmentVariable\w*)\(\s*"([A-Z][A-Z0-9_]*)"')
    own_name = re.compile(r'(?<!atom\()"(TAPSEEK_[A-Z0-9_]+)"')
    for area in PROGRAM_SOURCES:
        for folder, _, files in os.walk(os.path.join(SOURCE, area)):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    text = read(os.path.join(folder, name))
                    names.update(read_call.findall(text))
                    names.update(own_name.findall(text))
    return names


def manual_section(text, title):
    match = re.search(r"^%s\n(.*?)(?=^[A-Z][A-Z ]+\n|\Z)" % re.escape(title), text, re.S | re.M)
    return match.group(1) if match else ""


# ---- what the package holds, before anything is installed ----

def step_contents(deb, tree):
    version = project_version()
    check(field(deb, "Package") == "tapseek", "package name " + field(deb, "Package"))
    check(field(deb, "Version") == version, "package version %s, project %s" % (field(deb, "Version"), version))
    check(os.path.basename(deb) == "tapseek_%s_amd64.deb" % version, "file name " + os.path.basename(deb))
    depends = relations(field(deb, "Depends"))
    # Found by dpkg-shlibdeps from the linked libraries, not written by hand.
    for library in ("libqt6widgets6", "libqt6network6", "libzip4", "libxcb-keysyms1", "libc6"):
        check(library in depends, "Depends lacks %s: %s" % (library, field(deb, "Depends")))
    check("xdg-utils" in relations(field(deb, "Recommends")), "Recommends: " + field(deb, "Recommends"))

    run(["dpkg-deb", "-x", deb, tree]).check_returncode()
    expected = [
        "usr/lib/tapseek/tapseek", "usr/lib/tapseek/TS_dll.so", "usr/lib/tapseek/german.tsl",
        "usr/lib/tapseek/english.tsl", "usr/lib/tapseek/ts_help.htm", "usr/lib/tapseek/config.dat",
        "usr/lib/tapseek/se_data.dat", "usr/lib/tapseek/s_img/Google.png",
        "usr/share/doc/tapseek/Tapseek_manual.pdf", "usr/share/doc/tapseek/copyright",
        "usr/share/doc/tapseek/changelog.gz", "usr/share/man/man1/tapseek.1.gz",
        "usr/share/applications/tapseek.desktop", "usr/share/mime/packages/tapseek.xml",
        "usr/share/metainfo/invalid.tapseek.Tapseek.metainfo.xml",
    ] + ["usr/share/icons/hicolor/%dx%d/apps/tapseek.png" % (s, s) for s in (16, 22, 24, 32, 48, 64, 128, 256)]
    missing = [path for path in expected if not os.path.isfile(os.path.join(tree, path))]
    check(not missing, "missing from the package: %s" % missing)
    # Links are read inside the unpacked tree: both must lead to files of the package, not out of it.
    for link, target in (("usr/bin/tapseek", "usr/lib/tapseek/tapseek"),
                         ("usr/lib/tapseek/doc/Tapseek_manual.pdf", "usr/share/doc/tapseek/Tapseek_manual.pdf")):
        path = os.path.join(tree, link)
        check(os.path.islink(path) and not os.path.isabs(os.readlink(path)), link + " is no relative link")
        check(os.path.realpath(path) == os.path.realpath(os.path.join(tree, target)), link + " leads elsewhere")
    check(read_bytes(os.path.join(tree, "usr/share/doc/tapseek/Tapseek_manual.pdf")).startswith(b"%PDF-"),
          "the manual is no PDF")

    # Whoever raises the version also says what is new, where software centres and apt show it.
    metainfo = ElementTree.parse(os.path.join(tree, "usr/share/metainfo/invalid.tapseek.Tapseek.metainfo.xml"))
    releases = [r.get("version") for r in metainfo.getroot().iter("release")]
    check(releases and releases[0] == version, "newest AppStream release %r, package %s" % (releases[:1], version))
    with gzip.open(os.path.join(tree, "usr/share/doc/tapseek/changelog.gz"), "rt", encoding="utf-8") as f:
        top = f.readline()
    check(top.startswith("tapseek (%s) " % version), "newest changelog entry: " + top.strip())


def step_metadata(deb, tree):
    metainfo = os.path.join(tree, "usr/share/metainfo/invalid.tapseek.Tapseek.metainfo.xml")
    result = run(["appstreamcli", "validate", "--no-net", "--explain", metainfo])
    print(result.stdout.strip())
    check(result.returncode == 0, "appstreamcli validate failed")
    result = run(["desktop-file-validate", os.path.join(tree, "usr/share/applications/tapseek.desktop")])
    check(result.returncode == 0 and not result.stdout.strip(), "desktop-file-validate: " + result.stdout)
    # The entry offers itself for the package type the MIME description defines.
    mime = ElementTree.parse(os.path.join(tree, "usr/share/mime/packages/tapseek.xml")).getroot()
    namespace = "{http://www.freedesktop.org/standards/shared-mime-info}"
    types = [t.get("type") for t in mime.iter(namespace + "mime-type")]
    check(types == ["application/x-tapseek-package"], "MIME types %r" % types)
    check(mime.find(".//%sglob" % namespace).get("pattern") == "*.tsc", "glob")
    check(mime.find(".//%smatch" % namespace).get("value") == "TS\\x03\\x04", "magic")
    entry = read(os.path.join(tree, "usr/share/applications/tapseek.desktop"))
    check("MimeType=application/x-tapseek-package;" in entry and "Exec=tapseek %f" in entry, "entry:\n" + entry)


def step_lintian(deb, tree):
    result = run(["lintian", "--fail-on", "error", deb], timeout=900)
    print((result.stdout + result.stderr).strip())
    check(result.returncode == 0, "lintian reports errors")


def step_manual_page(deb, tree):
    text, warnings = rendered_manual(os.path.join(tree, "usr/share/man/man1/tapseek.1.gz"))
    check(warnings == "", "man warns: " + warnings)
    environment = manual_section(text, "ENVIRONMENT")
    undocumented = sorted(name for name in environment_variables() if name not in environment)
    check(not undocumented, "the program reads variables the manual page does not name: %s" % undocumented)
    # Every argument of the usage text, taken from the packaged program itself.
    usage = run([os.path.join(tree, "usr/lib/tapseek/tapseek"), "--help"]).stdout
    arguments = set(re.findall(r"(?<![\w-])(/[A-Za-z]+|--?[a-z]+)\b", usage.split("Qt's standard")[0]))
    check({"/USB", "/developer", "/auto", "--version", "--help", "-h"} <= arguments, "usage: %r" % arguments)
    options = manual_section(text, "OPTIONS")
    check(not [a for a in arguments if a not in options], "arguments missing from OPTIONS: %r" %
          [a for a in arguments if a not in options])
    for item in ("~/.config/Tapseek/", "config.dat", "se_data.dat", "s_img/", "/usr/lib/tapseek/", "TS_dll.so",
                 "Tapseek_manual.pdf", "~/.config/autostart/Tapseek.desktop"):
        check(item in manual_section(text, "FILES"), "FILES does not name " + item)
    status = manual_section(text, "EXIT STATUS")
    check(re.search(r"^\s+0\b", status, re.M) and re.search(r"^\s+2\b", status, re.M), "exit codes: " + status)


# ---- installed ----

class InstalledTapseek(Tapseek):
    """The program as installed, started through /usr/bin as a user would."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.folder = "/usr/bin"
        self.data = os.path.join(desktop.home, ".config", "Tapseek")
        self.module = "real"
        self.primed = 0
        self.process = None
        self.stderr_path = os.path.join(desktop.root, "tapseek.err")


def snapshot(root):
    """Every file below root with its bytes and time of change."""
    found = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            found[os.path.relpath(path, root)] = (read_bytes(path), os.lstat(path).st_mtime_ns)
    return found


def installed():
    result = run(["dpkg-query", "-W", "-f=${Status}", "tapseek"])
    return result.returncode == 0 and "install ok installed" in result.stdout


def apt_get(*arguments):
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    result = run(["apt-get", "-y", "-q"] + list(arguments), env=env)
    check(result.returncode == 0, "apt-get %s failed:\n%s%s" % (" ".join(arguments), result.stdout, result.stderr))


def mime_types_known():
    return read("/usr/share/mime/globs2")


def first_run_and_standard_search(desktop):
    ts = InstalledTapseek(desktop)
    ts.start()
    guide = wait_for(lambda: desktop.output(["xdotool", "search", "--onlyvisible", "--name",
                                             "^Tapseek Kurzanleitung:$"]).split(), "the quick guide", timeout=40)
    # The first start adds only its language choice to the copy of the installed defaults.
    config = [line for line in ts.config().splitlines() if line != "lang=0"]
    check(config == read(os.path.join(PROGRAM, "config.dat")).splitlines(), "config.dat copied: " + ts.config())
    check(read_bytes(os.path.join(ts.data, "se_data.dat")) == read_bytes(os.path.join(PROGRAM, "se_data.dat")),
          "se_data.dat copied whole")
    check(same_files(os.path.join(PROGRAM, "s_img"), os.path.join(ts.data, "s_img")), "pictures copied whole")
    desktop.xdotool("windowactivate", "--sync", guide[0])
    desktop.xdotool("key", "Tab", "space", "Return")
    wait_for(lambda: "Info=1" in ts.config(), "the guide's answer saved")
    ts.wait_resident()
    desktop.select(MARKED)

    def searched():
        desktop.xdotool("key", "ctrl+alt+e")  # again until start-up has grabbed it
        time.sleep(2)
        return read(desktop.opened_log).strip()

    wait_for(searched, "the standard search's address", timeout=40)
    opened = read(desktop.opened_log).splitlines()
    check(opened and all(line == STANDARD_SEARCH for line in opened), "opened %r" % opened)
    ts.quit_from_tray()
    return ts


def step_installed(deb, tree):
    if installed():
        print("note: a tapseek package is installed already; this test replaces it and removes it at the end")
    try:
        apt_get("install", "--no-install-recommends", os.path.abspath(deb))
        check(installed(), "not installed after apt-get install")
        files = run(["dpkg-query", "-L", "tapseek"]).stdout.splitlines()
        check("/usr/lib/tapseek/TS_dll.so" in files and "/usr/bin/tapseek" in files, "dpkg -L: %r" % files)

        version = run(["/usr/bin/tapseek", "--version"])
        check(version.returncode == 0 and version.stdout.strip() == project_version(),
              "--version gave %d: %r" % (version.returncode, version.stdout))
        usage = run(["/usr/bin/tapseek", "--help"])
        check(usage.returncode == 0 and usage.stdout.startswith("Usage: tapseek"), "--help: %r" % usage.stdout)
        bare = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        headless = run(["/usr/bin/tapseek"], env=bare, timeout=30)
        check(headless.returncode == 2 and "DISPLAY" in headless.stderr, "without a display: %d %r" %
              (headless.returncode, headless.stderr))
        # shared-mime-info's trigger has read the package's type into the database.
        check("application/x-tapseek-package:*.tsc" in mime_types_known(), "the .tsc type is not in the database")

        desktop = Desktop()
        try:
            ts = first_run_and_standard_search(desktop)
            before = snapshot(ts.data)
            check("config.dat" in before and "s_img/Google.png" in before, "data folder: %r" % sorted(before))
            kept = {path: os.path.islink(path) or os.path.isfile(path) for path in files}
            apt_get("purge", "tapseek")
            check(not installed(), "still installed after apt-get purge")
            left = [path for path, is_file in kept.items() if is_file and os.path.lexists(path)]
            check(not left, "left behind by the removal: %r" % left)
            for folder in (PROGRAM, "/usr/share/doc/tapseek"):
                check(not os.path.lexists(folder), folder + " is still there")
            check("application/x-tapseek-package" not in mime_types_known(), "the .tsc type outlived the package")
            check(snapshot(ts.data) == before, "the removal changed the user's data folder")
        except (Failure, subprocess.TimeoutExpired):
            desktop.shot("failed-installed.png")
            print("messages: %r" % read(desktop.message_log))
            print(read(os.path.join(desktop.root, "tapseek.err"))[-4000:])
            print("opened: %r" % read(desktop.opened_log))
            raise
        finally:
            desktop.close()
    finally:
        if installed():
            apt_get("purge", "tapseek")


STEPS = [
    ("contents", step_contents),
    ("metadata", step_metadata),
    ("manual page", step_manual_page),
    ("lintian", step_lintian),
    ("installed", step_installed),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("deb")
    parser.add_argument("--shots", help="where a failed display scenario leaves its screenshot")
    args = parser.parse_args()
    deb = os.path.abspath(args.deb)
    gui.ARGS = argparse.Namespace(program=PROGRAM, lsan=os.path.join(GUI, "lsan.supp"),
                                  shots=args.shots or os.path.join(os.path.dirname(deb), "installed-test-shots"))
    # A hang shows where it happened instead of holding CI until its limit.
    faulthandler.dump_traceback_later(1200, exit=True)
    passed, failed, skipped = [], [], []
    tree = tempfile.mkdtemp(prefix="tapseek-deb-")
    try:
        for name, step in STEPS:
            if step is step_installed and os.geteuid() != 0:
                print("SKIP %s: installing with apt-get needs root (CI runs as root); run as root to test the "
                      "installed program" % name)
                skipped.append(name)
                continue
            print("---- %s" % name, flush=True)
            try:
                step(deb, tree)
            except (Failure, subprocess.TimeoutExpired, subprocess.CalledProcessError, OSError) as failure:
                print("FAIL %s: %s" % (name, failure), flush=True)
                failed.append(name)
                continue
            print("PASS %s" % name, flush=True)
            passed.append(name)
    finally:
        shutil.rmtree(tree, ignore_errors=True)
    summary = "package: %d passed, %d failed" % (len(passed), len(failed))
    print(summary + (", %d skipped" % len(skipped) if skipped else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
