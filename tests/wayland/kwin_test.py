#!/usr/bin/env python3
"""The resident program inside a real KWin (Plasma's compositor, virtual backend, with XWayland), as a user of a
Plasma Wayland session has it: Tapseek runs as an X11 client through XWayland, its hotkeys are global shortcuts
of kglobalaccel (which KWin runs inside itself on the session bus), the marked text is the primary selection of
a Wayland-native GTK program, read with wl-paste over the data-control protocol.

KWin's virtual backend has no keyboard to type on, so the shortcuts are pressed through kglobalaccel's own
invokeShortcut, which sends the same press signal a key does.

    python3 kwin_test.py --program DIR --lsan FILE [--shots DIR] searches"""

import os
import shutil
import sys
import time

from compositorsession import (CompositorSession, check, parse_arguments, read, run_scenario, shot,
                               start_tapseek, stop, wait_for)

SCREEN = (1280, 800)
MARKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gtk_mark.py")
# The keys the program's own settings start with, as kglobalaccel keeps them: Qt's modifiers and key in one.
CTRL_ALT = 0x04000000 | 0x08000000
STANDARD_KEY = CTRL_ALT | ord("E")
QUICK_KEY = CTRL_ALT | ord("W")
ARGS = None


class KwinSession(CompositorSession):
    """A KWin with XWayland and a session bus of its own in a private folder."""

    def __init__(self, program, lsan):
        kwin = shutil.which("kwin_wayland")
        check(kwin is not None, "kwin_wayland is not installed (package kwin-wayland)")
        super().__init__(program, lsan, "tapseek-kwin-")
        # The installed kwin_wayland carries a file capability (cap_sys_resource) that processes here may not take,
        # so starting it fails with "Operation not permitted"; a plain copy under the same name runs.
        shutil.copy(kwin, os.path.join(self.bin, "kwin_wayland"))
        shutil.copy(MARKER, os.path.join(self.root, "gtk_mark.py"))
        self.session_env_file = os.path.join(self.root, "session.env")
        with open(os.path.join(self.root, "session.sh"), "w") as f:
            f.write("#!/bin/sh\nenv > %s\n" % self.session_env_file)
        os.chmod(os.path.join(self.root, "session.sh"), 0o755)
        self.env["XDG_CURRENT_DESKTOP"] = "KDE"
        self.begin()

    def start_compositor(self):
        read_end, write_end = os.pipe()
        self.start(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % write_end], pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as address:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = address.readline().strip()
        self.kwin_log = open(os.path.join(self.root, "kwin.log"), "w")
        # KWin starts the programs it is given once Wayland and XWayland are up, with the session's variables.
        self.start(["kwin_wayland", "--virtual", "--xwayland", "--no-lockscreen", "--no-kactivities",
                    "--width", str(SCREEN[0]), "--height", str(SCREEN[1]), "--socket", "wayland-tapseek",
                    os.path.join(self.root, "session.sh")], stderr=self.kwin_log)
        wait_for(lambda: "\nDISPLAY=" in "\n" + read(self.session_env_file), "KWin's session", timeout=30)
        self.take_session_variables(self.session_env_file, ("WAYLAND_DISPLAY", "DISPLAY", "XAUTHORITY"))

    def kglobalaccel(self, path, method, *arguments):
        """Calls kglobalaccel; the reply as dbus-send prints it, or None for an error."""
        interface = "org.kde.KGlobalAccel" if path == "/kglobalaccel" else "org.kde.kglobalaccel.Component"
        result = self.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.kglobalaccel", path,
                           "%s.%s" % (interface, method)] + list(arguments))
        return result.stdout.decode() if result.returncode == 0 else None

    def holder(self, key):
        """The component and action kglobalaccel gives the key to, as dbus-send prints them."""
        reply = self.kglobalaccel("/kglobalaccel", "action", "int32:%d" % key)
        check(reply is not None, "kglobalaccel did not answer")
        return reply

    def press(self, action):
        """What a press of the action's key does: kglobalaccel tells the component's owner."""
        return self.kglobalaccel("/component/tapseek", "invokeShortcut", "string:" + action) is not None

    def mark(self, text):
        """Marks the text in a Wayland-native program; it counts as marked once data-control reads it."""
        log = open(os.path.join(self.root, "gtk.log"), "w")
        self.start(["python3", os.path.join(self.root, "gtk_mark.py"), text], env={"GDK_BACKEND": "wayland"},
                   stdout=log, stderr=log)
        wait_for(lambda: self.run(["wl-paste", "--primary", "--no-newline"]).stdout.decode() == text,
                 "the marked text")


def hide_window(session):
    """Escape on the window saves the page and binds the hotkeys. xdotool presses it through XTEST while the window
    has the focus; the window goes on the press, and KWin's XWayland then went on repeating Escape into the next
    window that took the focus (the popup, which Escape closes) until the key was let go once more."""
    def hidden():
        for window in session.x11_windows("^Tapseek$"):
            session.run(["xdotool", "key", "--window", window, "Escape"])
        time.sleep(0.5)
        return not session.x11_windows("^Tapseek$")

    wait_for(hidden, "the window hidden by Escape")
    session.run(["xdotool", "keyup", "Escape"])


def scenario_searches(session):
    """Both searches through kglobalaccel on a text marked in a Wayland-native program; no shortcut of ours left
    after the end."""
    tapseek = start_tapseek(session)
    time.sleep(1.5)  # the settings bar rolls open
    shot(session, session.x11_windows("^Tapseek$")[0], "wayland-settings-kde.png", ARGS.shots)
    hide_window(session)
    wait_for(lambda: "tapseek" in session.holder(STANDARD_KEY) and "tapseek" in session.holder(QUICK_KEY),
             "the two shortcuts in kglobalaccel")
    session.mark("tapseek kwin")

    check(session.press("standard-search"), "kglobalaccel refused to invoke the standard search")
    wait_for(session.opened, "the standard search", timeout=20)
    time.sleep(1)  # a second address would come now
    check(session.opened() == ["https://www.google.com/search?q=tapseek+kwin"], "address %r" % session.opened())

    check(session.press("quick-search"), "kglobalaccel refused to invoke the quick search")
    popup = wait_for(lambda: session.x11_windows("^Tapseek$"), "the popup")[0]
    time.sleep(0.5)
    # The popup's corner goes to the pointer. KWin's virtual seat has no pointer device: its pointer stays where
    # KWin put it, the middle of the screen, which is also where the popup goes without one; KWin keeps the
    # place the program asked for, as an X11 window manager does.
    geometry = session.x11_geometry(popup)
    corner = geometry["X"], geometry["Y"]
    check(corner == (SCREEN[0] // 2, SCREEN[1] // 2), "the popup's corner %r" % (corner,))
    # Return in the popup searches the marked text, as a click on the standard engine would.
    session.run(["xdotool", "key", "--window", popup, "Return"])
    wait_for(lambda: len(session.opened()) > 1, "the search from the popup", timeout=20)
    check(set(session.opened()) == {"https://www.google.com/search?q=tapseek+kwin"}, "address %r" % session.opened())
    session.run(["xdotool", "key", "--window", popup, "Escape"])
    wait_for(lambda: not session.x11_windows("^Tapseek$"), "the popup closed")

    stop(session, tapseek)
    check("tapseek" not in session.holder(STANDARD_KEY) + session.holder(QUICK_KEY),
          "a shortcut left behind: %r %r" % (session.holder(STANDARD_KEY), session.holder(QUICK_KEY)))
    # kglobalaccel lets a component without actions go, and drops it from its settings file, a moment later.
    wait_for(lambda: "/component/tapseek" not in (session.kglobalaccel("/kglobalaccel", "allComponents") or
                                                  "/component/tapseek"), "the component gone from kglobalaccel")
    settings = os.path.join(session.home, ".config", "kglobalshortcutsrc")
    wait_for(lambda: "[tapseek]" not in read(settings), "the component gone from kglobalaccel's settings")


SCENARIOS = {"searches": scenario_searches}


def main():
    global ARGS
    arguments = ARGS = parse_arguments(__doc__, SCENARIOS)
    return run_scenario(lambda: KwinSession(arguments.program, arguments.lsan), SCENARIOS[arguments.scenario])


if __name__ == "__main__":
    sys.exit(main())
