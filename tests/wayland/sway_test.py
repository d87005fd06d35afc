#!/usr/bin/env python3
"""The resident program on a real headless sway (wlroots), as a user of a Wayland session has it: Tapseek runs as
an X11 client through XWayland, its hotkeys are sway bindings that run "tapseek /standard" and "tapseek /quick",
the marked text is a Wayland primary selection (wl-copy), the keys are typed with wtype.

sway refuses to run as root, so when the test runs as root everything (sway, Tapseek, the tools) runs as the
unprivileged user nobody, in a private folder with its own HOME and XDG_RUNTIME_DIR; sway's own bindings run
their commands with that environment, as a session would.

    python3 sway_test.py --program DIR --lsan FILE"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop as virtual_desktop  # noqa: E402

NOBODY = 65534
ARGS = None


# The harness's own rules: one failure type, one wait, one way to read a file the program may not have written.
Failure = virtual_desktop.DesktopError
check = virtual_desktop.check
read = virtual_desktop.read
wait_for = virtual_desktop.wait_for


class SwaySession:
    """A headless sway with XWayland in a private folder; `env` is the session's environment. The lines added to
    sway's configuration may name {program}, the program's folder."""

    def __init__(self, program, lsan, config_lines=()):
        self.root = tempfile.mkdtemp(prefix="tapseek-sway-")
        os.chmod(self.root, 0o755)
        self.home = os.path.join(self.root, "home")
        self.run_dir = os.path.join(self.root, "run")
        self.bin = os.path.join(self.root, "bin")
        for folder in (self.home, self.run_dir, self.bin):
            os.makedirs(folder, mode=0o700)
        self.opened_log = os.path.join(self.root, "opened.log")
        with open(os.path.join(self.bin, "xdg-open"), "w") as f:
            f.write('#!/bin/sh\nfor a in "$@"; do printf "%%s\\n" "$a" >> "%s"; done\n' % self.opened_log)
        os.chmod(os.path.join(self.bin, "xdg-open"), 0o755)
        self.program = os.path.join(self.root, "program")
        shutil.copytree(program, self.program, ignore=shutil.ignore_patterns("lang.ini", "calls.log"))
        shutil.copy(lsan, os.path.join(self.root, "lsan.supp"))
        self.data = os.path.join(self.home, ".config", "Tapseek")
        os.makedirs(self.data)
        with open(os.path.join(self.program, "config.dat")) as f:
            config = f.read().rstrip("\n") + "\nInfo=1\n"
        with open(os.path.join(self.data, "config.dat"), "w") as f:
            f.write(config)
        self.processes = []
        self.as_user = os.getuid() == 0
        self.session_env_file = os.path.join(self.root, "session.env")
        with open(os.path.join(self.root, "sway.config"), "w") as f:
            f.write("xwayland enable\n")
            # The main window at its own size, as the screenshots show it; sway would tile it.
            f.write('for_window [title="^Tapseek$"] floating enable\n')
            for line in config_lines:
                f.write(line.format(program=self.program) + "\n")
            f.write("exec env > %s\n" % self.session_env_file)
        if self.as_user:
            subprocess.run(["chown", "-R", "%d:%d" % (NOBODY, NOBODY), self.root], check=True)
        self.env = {name: value for name, value in os.environ.items()
                    if name not in virtual_desktop.FOREIGN_VARIABLES and not name.startswith("XDG_")}
        self.env.update({
            "HOME": self.home, "XDG_RUNTIME_DIR": self.run_dir, "PATH": self.bin + ":/usr/sbin:/usr/bin:/sbin:/bin",
            "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1",
            "LANG": "de_DE.UTF-8", "TAPSEEK_MESSAGE_LOG": os.path.join(self.root, "messages.log"),
            "ASAN_OPTIONS": "detect_leaks=1:abort_on_error=0",
            "LSAN_OPTIONS": "suppressions=%s:print_suppressions=0" % os.path.join(self.root, "lsan.supp"),
        })
        self.env.pop("QT_QPA_PLATFORM", None)
        try:
            self.start_sway()
        except BaseException:
            self.close()
            raise

    def user_command(self, command):
        if not self.as_user:
            return command
        return ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups"] + command

    def start(self, command, **kwargs):
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(self.user_command(command), env=self.env,
                                   preexec_fn=virtual_desktop.end_with_the_harness, cwd=self.root, **kwargs)
        self.processes.append(process)
        return process

    def run(self, command, input=None):
        return subprocess.run(self.user_command(command), env=self.env, input=input, capture_output=True,
                              timeout=30, cwd=self.root)

    def start_sway(self):
        self.sway_log = open(os.path.join(self.root, "sway.log"), "w")
        self.start(["sway", "--config", os.path.join(self.root, "sway.config")], stderr=self.sway_log)
        wait_for(lambda: "SWAYSOCK=" in read(self.session_env_file), "sway's session")
        for line in read(self.session_env_file).splitlines():
            name, _, value = line.partition("=")
            if name in ("WAYLAND_DISPLAY", "SWAYSOCK", "DISPLAY", "XDG_CURRENT_DESKTOP"):
                self.env[name] = value

    def swaymsg(self, *arguments):
        return self.run(["swaymsg"] + list(arguments))

    def keys(self, *modifiers_and_key):
        """Presses one combination: wtype -M ctrl -M alt -k e -m alt -m ctrl."""
        *modifiers, key = modifiers_and_key
        command = ["wtype"]
        for modifier in modifiers:
            command += ["-M", modifier]
        command += ["-k", key]
        for modifier in reversed(modifiers):
            command += ["-m", modifier]
        self.run(command)

    def mark(self, text):
        """Marks the text in a Wayland client of its own: the primary selection, held by wl-copy."""
        self.start(["wl-copy", "--primary", "--foreground", text])
        wait_for(lambda: self.run(["wl-paste", "--primary", "--no-newline"]).stdout.decode() == text,
                 "the marked text")

    def x11_windows(self, name):
        result = self.run(["xdotool", "search", "--onlyvisible", "--name", name])
        return result.stdout.decode().split()

    def opened(self):
        return read(self.opened_log).splitlines()

    def close(self):
        virtual_desktop.end_processes(self.processes)
        self.processes = []
        shutil.rmtree(self.root, ignore_errors=True)


def shot(session, window, name):
    if ARGS.shots:
        os.makedirs(ARGS.shots, exist_ok=True)
        inside = os.path.join(session.root, name)
        session.run(["import", "-window", window, inside])
        shutil.copy(inside, os.path.join(ARGS.shots, name))


def start_tapseek(session):
    """Without a notification area the program starts with its window open, as on any desktop without one; it is
    closed with Escape, which saves the page and binds the hotkeys."""
    stderr = open(os.path.join(session.root, "tapseek.err"), "a")
    tapseek = session.start([os.path.join(session.program, "tapseek")], stderr=stderr)
    wait_for(lambda: session.x11_windows("^Tapseek$"), "the window through XWayland", timeout=40)
    return tapseek


def hide_window(session):
    def hidden():
        session.keys("Escape")
        time.sleep(0.5)
        return not session.x11_windows("^Tapseek$")

    wait_for(hidden, "the window hidden by Escape")


def stop(session, tapseek):
    tapseek.send_signal(signal.SIGTERM)
    try:
        code = tapseek.wait(30)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end on SIGTERM; messages: %r" % read(os.path.join(session.root, "messages.log")))
    check(code == 0, "the program ended with %d:\n%s" % (code, read(os.path.join(session.root, "tapseek.err"))[-3000:]))


def bound(session, keys):
    """Whether sway holds a run-time binding of the keys; finding out removes it."""
    return session.swaymsg("unbindsym", keys).returncode == 0


def scenario_searches(session):
    """Both searches from sway bindings on a text marked in a Wayland client; nothing left bound after the end."""
    tapseek = start_tapseek(session)
    time.sleep(1.5)  # the settings bar rolls open
    shot(session, session.x11_windows("^Tapseek$")[0], "wayland-settings-sway.png")
    hide_window(session)
    session.mark("tapseek sway")

    def searched():
        session.keys("ctrl", "alt", "e")  # again until the bindings are there
        time.sleep(1.5)
        return session.opened()

    wait_for(searched, "the standard search", timeout=40)
    time.sleep(1.5)  # a press that came after the first search's has run too
    searches = len(session.opened())
    check(session.opened() == ["https://www.google.com/search?q=tapseek+sway"] * searches,
          "address %r" % session.opened())

    session.keys("ctrl", "alt", "w")
    popup = wait_for(lambda: [w for w in session.x11_windows("^Tapseek$")], "the popup")[0]
    time.sleep(0.5)
    # The headless seat has no pointer to hand to XWayland, so the popup stands in the middle of the screen (sway's
    # headless output is 1280x720), not at a position X11 saw last.
    geometry = session.run(["xdotool", "getwindowgeometry", "--shell", popup]).stdout.decode()
    values = dict(line.split("=") for line in geometry.split())
    centre = (int(values["X"]) + int(values["WIDTH"]) // 2, int(values["Y"]) + int(values["HEIGHT"]) // 2)
    check(abs(centre[0] - 640) <= 2 and abs(centre[1] - 360) <= 2, "the popup's centre %r" % (centre,))
    # The headless seat has no pointer for XWayland, so a click cannot be told apart from a lost one; the popup's
    # own keys close it (the X11 scenarios click its icons).
    session.run(["xdotool", "key", "--window", popup, "Escape"])
    wait_for(lambda: not session.x11_windows("^Tapseek$"), "the popup closed")

    stop(session, tapseek)
    check(not bound(session, "Ctrl+Alt+w") and not bound(session, "Ctrl+Alt+e"), "no binding left behind")


def scenario_configured(session):
    """A combination sway's configuration binds to something else stays so; our own configuration line counts as
    bound, and neither is removed at the end."""
    tapseek = start_tapseek(session)
    hide_window(session)
    messages = os.path.join(session.root, "messages.log")
    wait_for(lambda: "Unable to assign hotkey." in read(messages), "the refusal of Ctrl+Alt+W")
    session.mark("tapseek configured")

    def searched():
        session.keys("ctrl", "alt", "e")
        time.sleep(1.5)
        return session.opened()

    wait_for(searched, "the configured standard search", timeout=40)
    check(set(session.opened()) == {"https://www.google.com/search?q=tapseek+configured"},
          "address %r" % session.opened())
    stop(session, tapseek)
    check(bound(session, "Ctrl+Alt+w") and bound(session, "Ctrl+Alt+e"), "the configuration's bindings stay")


SCENARIOS = {
    "searches": (scenario_searches, ()),
    "configured": (scenario_configured, ("bindsym Ctrl+Alt+w exec true",
                                         "bindsym --no-warn Mod1+Control+E exec {program}/tapseek /standard")),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--lsan", required=True)
    parser.add_argument("--shots", help="a folder for screenshots")
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    global ARGS
    arguments = ARGS = parser.parse_args()
    function, config_lines = SCENARIOS[arguments.scenario]
    session = None
    try:
        session = SwaySession(arguments.program, arguments.lsan, config_lines)
        function(session)
    except (Failure, virtual_desktop.DesktopError) as error:
        print("FAILED: %s" % error, file=sys.stderr)
        if session is not None:
            print(read(os.path.join(session.root, "tapseek.err"))[-6000:], file=sys.stderr)
        return 1
    finally:
        if session is not None:
            session.close()
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
