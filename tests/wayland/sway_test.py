#!/usr/bin/env python3
"""The resident program on a real headless sway (wlroots), as a user of a Wayland session has it: Tapseek runs as
an X11 client through XWayland, its hotkeys are sway bindings that run "tapseek /standard" and "tapseek /quick",
the marked text is a Wayland primary selection (wl-copy), the keys are typed with wtype.

sway refuses to run as root, so when the test runs as root everything (sway, Tapseek, the tools) runs as the
unprivileged user nobody, in a private folder with its own HOME and XDG_RUNTIME_DIR; sway's own bindings run
their commands with that environment, as a session would.

    python3 sway_test.py --program DIR --lsan FILE"""

import os
import sys
import time

from compositorsession import (CompositorSession, check, parse_arguments, read, run_scenario, shot,
                               start_tapseek, stop, wait_for)

ARGS = None


class SwaySession(CompositorSession):
    """A headless sway with XWayland in a private folder; `env` is the session's environment. The lines added to
    sway's configuration may name {program}, the program's folder."""

    def __init__(self, program, lsan, config_lines=(), included_lines=()):
        super().__init__(program, lsan, "tapseek-sway-")
        self.session_env_file = os.path.join(self.root, "session.env")
        with open(os.path.join(self.root, "sway.config"), "w") as f:
            f.write("xwayland enable\n")
            # The main window at its own size, as the screenshots show it; sway would tile it.
            f.write('for_window [title="^Tapseek$"] floating enable\n')
            for line in config_lines:
                f.write(line.format(program=self.program, root=self.root) + "\n")
            if included_lines:
                # A file of the user's that the main one includes: get_config does not show it.
                os.makedirs(os.path.join(self.root, "config.d"))
                with open(os.path.join(self.root, "config.d", "user.conf"), "w") as included:
                    included.write("".join(line.format(root=self.root) + "\n" for line in included_lines))
                f.write("include config.d/*.conf\n")
            f.write("exec env > %s\n" % self.session_env_file)
        self.env.update({"WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1"})
        self.begin()

    def start_compositor(self):
        self.sway_log = open(os.path.join(self.root, "sway.log"), "w")
        self.start(["sway", "--config", os.path.join(self.root, "sway.config")], stderr=self.sway_log)
        wait_for(lambda: "SWAYSOCK=" in read(self.session_env_file), "sway's session")
        self.take_session_variables(self.session_env_file,
                                    ("WAYLAND_DISPLAY", "SWAYSOCK", "DISPLAY", "XDG_CURRENT_DESKTOP"))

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


def hide_window(session):
    def hidden():
        session.keys("Escape")
        time.sleep(0.5)
        return not session.x11_windows("^Tapseek$")

    wait_for(hidden, "the window hidden by Escape")


def bound(session, keys):
    """Whether sway holds a run-time binding of the keys; finding out removes it."""
    return session.swaymsg("unbindsym", keys).returncode == 0


def scenario_searches(session):
    """Both searches from sway bindings on a text marked in a Wayland client; nothing left bound after the end."""
    tapseek = start_tapseek(session)
    time.sleep(1.5)  # the settings bar rolls open
    shot(session, session.x11_windows("^Tapseek$")[0], "wayland-settings-sway.png", ARGS.shots)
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
    geometry = session.x11_geometry(popup)
    centre = (geometry["X"] + geometry["WIDTH"] // 2, geometry["Y"] + geometry["HEIGHT"] // 2)
    check(abs(centre[0] - 640) <= 2 and abs(centre[1] - 360) <= 2, "the popup's centre %r" % (centre,))
    # The headless seat has no pointer for XWayland, so a click cannot be told apart from a lost one; the popup's
    # own keys search and close it (the X11 scenarios click its icons). A key sent to a window now and then goes
    # unseen where a typed one would not (GNOME's scenario types its keys), so each is sent again until it worked.
    def searched_from_popup():
        session.run(["xdotool", "key", "--window", popup, "Return"])
        time.sleep(1)
        return len(session.opened()) > searches

    wait_for(searched_from_popup, "the search from the popup")
    check(set(session.opened()) == {"https://www.google.com/search?q=tapseek+sway"}, "address %r" % session.opened())

    def closed():
        session.run(["xdotool", "key", "--window", popup, "Escape"])
        time.sleep(0.5)
        return not session.x11_windows("^Tapseek$")

    wait_for(closed, "the popup closed")

    stop(session, tapseek)
    check(not bound(session, "Ctrl+Alt+w") and not bound(session, "Ctrl+Alt+e"), "no binding left behind")


def scenario_configured(session):
    """A combination that a file included by sway's configuration binds to something else stays so and still runs
    the user's command; our own configuration line counts as bound, and neither is removed at the end."""
    included = os.path.join(session.root, "config.d", "user.conf")
    included_before = read(included)
    tapseek = start_tapseek(session)
    hide_window(session)
    wait_for(lambda: "Unable to assign hotkey Ctrl+Alt+W." in session.messages(), "the refusal of Ctrl+Alt+W")
    session.mark("tapseek configured")

    def searched():
        session.keys("ctrl", "alt", "e")
        time.sleep(1.5)
        return session.opened()

    wait_for(searched, "the configured standard search", timeout=40)
    check(set(session.opened()) == {"https://www.google.com/search?q=tapseek+configured"},
          "address %r" % session.opened())
    stop(session, tapseek)
    user_log = os.path.join(session.root, "user-w.log")
    session.keys("ctrl", "alt", "w")
    wait_for(lambda: read(user_log) == "pressed\n", "the user's own Ctrl+Alt+W after the end")
    check(read(included) == included_before, "the included file unchanged")
    check(bound(session, "Ctrl+Alt+w") and bound(session, "Ctrl+Alt+e"), "the configuration's bindings stay")


SCENARIOS = {
    "searches": (scenario_searches,),
    "configured": (scenario_configured, ("set $mod Mod1",
                                         "bindsym --no-warn Mod1+Control+E exec {program}/tapseek /standard"),
                   ("bindsym Ctrl+$mod+w exec echo pressed >> {root}/user-w.log",)),
}


def main():
    global ARGS
    arguments = ARGS = parse_arguments(__doc__, SCENARIOS)
    function, *lines = SCENARIOS[arguments.scenario]
    return run_scenario(lambda: SwaySession(arguments.program, arguments.lsan, *lines), function)


if __name__ == "__main__":
    sys.exit(main())
