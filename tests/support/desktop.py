#!/usr/bin/env python3
"""A private virtual desktop: Xvfb on a free display, openbox, a notification area (trayer), a fresh HOME and
XDG runtime folder, and an xdg-open first in PATH that writes every address down instead of opening it.

Used as a module (Desktop) by the real-display scenarios and the benchmark, and from the command line by the
shell scripts and ctest, which run a command inside one desktop and take its exit code:

    python3 tests/support/desktop.py run [--screen 1024x640] [--tray yes|no|auto] [--xdg-open PROGRAM|none] \\
        -- <command> [arguments...]

The command sees DISPLAY, HOME, XDG_RUNTIME_DIR and PATH of the desktop, TS_DESKTOP_ROOT (a private folder that
goes with the desktop) and TS_DESKTOP_OPENED (the file the recording xdg-open appends to, one address a line).
Everything started here ends, and the folder is removed, when the command ends."""

import argparse
import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The caller's desktop must not leak in: no session bus, no desktop name, no configuration folders of its own.
FOREIGN_VARIABLES = ("DBUS_SESSION_BUS_ADDRESS", "XDG_CURRENT_DESKTOP", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                     "XDG_CACHE_HOME", "XDG_STATE_HOME", "SESSION_MANAGER", "WAYLAND_DISPLAY", "DISPLAY")


class DesktopError(Exception):
    pass


def end_with_the_harness():
    """Run in each child before it starts: the child is told to end when the harness dies, even by SIGKILL, so
    no display outlives its desktop."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def wait_for(condition, what, timeout=20.0, step=0.05):
    """Polls until the condition holds; only a thing that never comes fails, never a slow one."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(step)
    raise DesktopError("timed out waiting for " + what)


def check(condition, what):
    if not condition:
        raise DesktopError(what)


def read(path):
    """A file's text; an absent file reads as empty, since the program may not have written it yet."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def end_processes(processes):
    """Ends the processes last-started first: each is asked, then told."""
    for process in reversed(processes):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def private_folders(prefix):
    """A fresh folder with a home, a runtime folder and a folder for stand-ins first in PATH, each private."""
    root = tempfile.mkdtemp(prefix=prefix)
    folders = [os.path.join(root, name) for name in ("home", "run", "bin")]
    for folder in folders:
        os.makedirs(folder, mode=0o700)
    return [root] + folders


def write_recording_opener(target, log):
    """An xdg-open that appends each of its arguments to the log, a line each."""
    with open(target, "w") as f:
        f.write('#!/bin/sh\nfor a in "$@"; do printf "%%s\\n" "$a" >> "%s"; done\n' % log)
    os.chmod(target, 0o755)


class Desktop:
    """One display with a window manager and, where asked, a notification area, and a fresh home. `env` is the
    environment for everything run on it; `processes` end with close() (callers may append their own)."""

    def __init__(self, screen="1280x800", tray=True, xdg_open=None, prefix="tapseek-desktop-"):
        self.root, self.home, self.run_dir, self.bin = private_folders(prefix)
        self.opened_log = os.path.join(self.root, "opened.log")
        self.install_xdg_open(xdg_open)
        self.processes = []
        self.trayer = None
        self.env = dict(os.environ)
        for name in FOREIGN_VARIABLES:
            self.env.pop(name, None)
        self.env.update({
            "HOME": self.home, "XDG_RUNTIME_DIR": self.run_dir, "PATH": self.bin + ":" + os.environ["PATH"],
            "QT_QPA_PLATFORM": "xcb", "TS_DESKTOP_ROOT": self.root, "TS_DESKTOP_OPENED": self.opened_log,
        })
        try:
            self.start_display(screen)
            self.start_window_manager()
            if tray == "auto":
                tray = shutil.which("trayer") is not None
            if tray:
                self.start_tray()
        except BaseException:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def install_xdg_open(self, program):
        """The given program as xdg-open, none for "none" (the caller brings its own), or else a script that
        appends each argument to opened_log."""
        target = os.path.join(self.bin, "xdg-open")
        if program == "none":
            return
        if program is None:
            write_recording_opener(target, self.opened_log)
            return
        shutil.copy(program, target)
        os.chmod(target, 0o755)

    # Xvfb picks a free display and writes its number to the descriptor given with -displayfd. Without -noreset
    # the server starts over whenever its last client leaves, as a readiness probe does, and a window manager
    # that connects during that reset is turned away.
    def start_display(self, screen):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen + "x24",
                                 "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, preexec_fn=end_with_the_harness)
        os.close(write_end)
        self.processes.append(xvfb)
        number = b""
        try:
            while not number.endswith(b"\n"):
                if not select.select([read_end], [], [], 20)[0]:
                    raise DesktopError("Xvfb did not report its display")
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise DesktopError("Xvfb did not start")
                number += chunk
        finally:
            os.close(read_end)
        self.env["DISPLAY"] = ":" + number.decode().strip()
        wait_for(lambda: subprocess.run(["xprop", "-root"], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL).returncode == 0, "Xvfb to answer")

    def start_window_manager(self):
        self.start(["openbox", "--sm-disable"])
        wait_for(lambda: "window id" in self.output(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]), "openbox")

    def start_tray(self):
        """A notification area at the top right; with it the program starts hidden and resident."""
        self.trayer = self.start(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                                  "--height", "24", "--SetDockType", "true", "--transparent", "false"])
        wait_for(self.tray_ready, "trayer")

    def tray_ready(self):
        return self.output(["xdotool", "search", "--classname", "trayer"]).strip() != ""

    def start(self, command, **kwargs):
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        kwargs.setdefault("preexec_fn", end_with_the_harness)
        process = subprocess.Popen(command, env=self.env, **kwargs)
        self.processes.append(process)
        return process

    def output(self, command):
        try:
            return subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=20).stdout
        except subprocess.TimeoutExpired:
            return ""

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + list(args), env=self.env, check=False, capture_output=True, timeout=20)

    def select(self, text):
        """Marks the text: the primary selection, held by xclip."""
        subprocess.run(["xclip", "-selection", "primary"], input=text.encode(), env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # xclip takes the selection in a child of its own; the text counts as marked once it can be read.
        wait_for(lambda: self.output(["xclip", "-o", "-selection", "primary"]) == text, "the marked text")

    def shot(self, path):
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        subprocess.run(["import", "-window", "root", path], env=self.env, timeout=30)

    def close(self):
        end_processes(self.processes)
        self.processes = []
        shutil.rmtree(self.root, ignore_errors=True)


def run(arguments):
    """Runs the command on a fresh desktop and returns its exit code."""
    try:
        desktop = Desktop(screen=arguments.screen, tray={"yes": True, "no": False, "auto": "auto"}[arguments.tray],
                          xdg_open=arguments.xdg_open)
    except DesktopError as error:
        print("desktop: %s" % error, file=sys.stderr)
        return 125
    with desktop:
        command = subprocess.Popen(arguments.command, env=desktop.env)
        # A stop asked of the harness (ctest's time-out, Ctrl+C) reaches the command first, then the desktop goes.
        for signal_number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signal_number, lambda number, _: command.send_signal(number))
        code = command.wait()
    return code if code >= 0 else 128 - code


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="action", required=True)
    runner = commands.add_parser("run", help="run a command on a fresh virtual desktop")
    runner.add_argument("--screen", default="1280x800", help="width x height of the screen")
    runner.add_argument("--tray", choices=("yes", "no", "auto"), default="yes",
                        help="a notification area; auto: where trayer is installed")
    runner.add_argument("--xdg-open", help="a program to stand in for xdg-open instead of the recording one; none: no stand-in")
    runner.add_argument("command", nargs=argparse.REMAINDER)
    arguments = parser.parse_args(argv)
    if arguments.command[:1] == ["--"]:
        arguments.command = arguments.command[1:]
    if not arguments.command:
        parser.error("no command to run")
    return run(arguments)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
