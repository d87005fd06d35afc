#!/usr/bin/env python3
"""The resident program in a real headless GNOME Shell (mutter), as a user of a GNOME Wayland session has it:
Tapseek runs as an X11 client through XWayland, its hotkeys are custom shortcuts of the keyboard settings that
gsd-media-keys runs as "tapseek /standard" and "tapseek /quick", the marked text is a Wayland primary selection
(wl-copy) that mutter hands on to XWayland, the keys come through mutter's remote-desktop interface.

GNOME Shell runs with a virtual monitor on a private session bus, with a second private bus standing in for the
system bus (without one it ends in its login-manager proxy); the settings live in dconf in the private HOME,
shared by gsd-media-keys and the program's gsettings calls. As in the sway scenario, everything runs as the
unprivileged user nobody when the test runs as root.

    python3 gnome_test.py --program DIR --lsan FILE [--shots DIR]"""

import os
import shutil
import subprocess
import sys
import time

from compositorsession import (CompositorSession, Failure, check, parse_arguments, read, run_scenario, shot,
                               start_tapseek, stop, wait_for)

HERE = os.path.dirname(os.path.abspath(__file__))
# python3-gi serves the system's interpreter, which need not be the one running this harness.
GI_PYTHON = "/usr/bin/python3"

MEDIA_KEYS = "org.gnome.settings-daemon.plugins.media-keys"
CUSTOM_BINDING = MEDIA_KEYS + ".custom-keybinding"
BINDINGS_FOLDER = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/"
# Another program's shortcut, there before Tapseek starts and after it ends.
FOREIGN_PATH = BINDINGS_FOLDER + "custom0/"
FOREIGN_BINDING = {"name": "'Terminal'", "command": "'x-terminal-emulator'", "binding": "'<Super>t'"}
# The user's shortcut on Tapseek's quick search key: refused by name until it moves to another key.
CLASHING_PATH = BINDINGS_FOLDER + "custom1/"
CLASHING_BINDING = {"name": "'Clipboard tool'", "command": "'true'", "binding": "'<Primary><Alt>w'"}
CLASH_REFUSED = "Der Hotkey kann nicht zugewiesen werden: Strg+Alt+W. Er ist schon belegt durch: Clipboard tool"
OUR_PATHS = (BINDINGS_FOLDER + "tapseek-quick/", BINDINGS_FOLDER + "tapseek-standard/")

KEYSYMS = {"shift": 0xFFE1, "ctrl": 0xFFE3, "alt": 0xFFE9, "Escape": 0xFF1B, "Return": 0xFF0D}


class GnomeSession(CompositorSession):
    """A headless GNOME Shell with XWayland and gsd-media-keys in a private folder; `env` is the session's
    environment, the one gsd-media-keys hands to the commands it runs."""

    def __init__(self, program, lsan):
        super().__init__(program, lsan, "tapseek-gnome-")
        shutil.copy(os.path.join(HERE, "mutter_keys.py"), self.root)
        self.keyboard = None
        self.env.update({"XDG_CURRENT_DESKTOP": "GNOME", "XDG_SESSION_TYPE": "wayland", "GSETTINGS_BACKEND": "dconf"})
        self.begin()

    def start_compositor(self):
        self.start_buses()
        self.start_shell()
        self.start_keyboard()
        self.start(["/usr/libexec/gsd-media-keys"], stderr=open(os.path.join(self.root, "gsd.log"), "w"))

    def start_buses(self):
        for variable, socket in (("DBUS_SESSION_BUS_ADDRESS", "bus"), ("DBUS_SYSTEM_BUS_ADDRESS", "system_bus")):
            address = "unix:path=" + os.path.join(self.run_dir, socket)
            bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address", "--address=" + address],
                             stdout=subprocess.PIPE)
            check(bus.stdout.readline().strip() != b"", "dbus-daemon for %s did not start" % variable)
            self.env[variable] = address

    def start_shell(self):
        """GNOME Shell now and then stalls in its start before its XWayland is ready (twice in some thirty runs
        here, each time beside other tests' X servers); a stalled one gives way to a second."""
        for attempt in (1, 2):
            self.shell_log = os.path.join(self.root, "shell-%d.log" % attempt)
            shell = self.start(["gnome-shell", "--headless", "--wayland", "--virtual-monitor", "1280x800",
                                "--wayland-display", "wayland-gnome"], stderr=open(self.shell_log, "w"))
            try:
                self.wait_for_shell(shell)
                break
            except Failure:
                if attempt == 2:
                    raise Failure("GNOME Shell did not start:\n%s" % read(self.shell_log)[-3000:])
                shell.kill()
                shell.wait()
        # A new session opens on the overview, where no window takes the keyboard.
        hidden = self.run(["gdbus", "call", "--session", "--dest", "org.gnome.Shell", "--object-path",
                           "/org/gnome/Shell", "--method", "org.freedesktop.DBus.Properties.Set", "org.gnome.Shell",
                           "OverviewActive", "<false>"])
        check(hidden.returncode == 0, "the overview stays: %s" % hidden.stderr.decode())

    def wait_for_shell(self, shell):
        self.env["WAYLAND_DISPLAY"] = "wayland-gnome"
        xwayland = wait_for(lambda: child_arguments(shell.pid, "Xwayland"), "GNOME Shell's XWayland", timeout=30)
        self.env["DISPLAY"] = xwayland[1]
        self.env["XAUTHORITY"] = xwayland[xwayland.index("-auth") + 1]
        wait_for(lambda: "GNOME Shell started" in read(self.shell_log), "GNOME Shell's start", timeout=30)

    def start_keyboard(self):
        """The remote-desktop session whose keyboard the seat has from its first key on; mutter_keys.py holds it
        open."""
        self.keyboard = self.start([GI_PYTHON, os.path.join(self.root, "mutter_keys.py")], stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=open(os.path.join(self.root, "keys.log"), "w"))
        check(self.keyboard.stdout.readline() == b"started\n", "no remote-desktop session: %s"
              % read(os.path.join(self.root, "keys.log")))
        self.key_event(KEYSYMS["shift"], True)
        self.key_event(KEYSYMS["shift"], False)

    def key_event(self, keysym, down):
        self.keyboard.stdin.write(b"0x%x %d\n" % (keysym, down))
        self.keyboard.stdin.flush()
        check(self.keyboard.stdout.readline() != b"", "the remote-desktop session ended: %s"
              % read(os.path.join(self.root, "keys.log")))

    def keys(self, *modifiers_and_key):
        """Presses one combination: the modifiers down, the key down and up, the modifiers up."""
        *modifiers, key = modifiers_and_key
        keysyms = [KEYSYMS[modifier] for modifier in modifiers]
        for keysym in keysyms:
            self.key_event(keysym, True)
        self.key_event(KEYSYMS.get(key) or ord(key), True)
        self.key_event(KEYSYMS.get(key) or ord(key), False)
        for keysym in reversed(keysyms):
            self.key_event(keysym, False)

    def mark(self, text):
        """Marks the text in a Wayland client of its own: the primary selection, held by wl-copy; it counts as
        marked once an X11 client reads it, as the program does on GNOME."""
        self.start(["wl-copy", "--primary", "--foreground", text])
        wait_for(lambda: self.run(["xclip", "-o", "-selection", "primary"]).stdout.decode() == text,
                 "the marked text through XWayland")

    def gsettings(self, *arguments):
        result = self.run(["gsettings"] + list(arguments))
        check(result.returncode == 0, "gsettings %s: %s" % (" ".join(arguments), result.stderr.decode()))
        return result.stdout.decode().strip()

    def close(self):
        if self.keyboard is not None:
            self.keyboard.stdin.close()
        super().close()


def child_arguments(parent, name):
    """The command line of the parent's child of that name, or None."""
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                arguments = [part.decode() for part in f.read().split(b"\0") if part]
        except (OSError, ValueError):
            continue
        # "pid (comm) state ppid …"; the name may hold spaces, so the fields count from its closing parenthesis.
        comm = stat[stat.index("(") + 1:stat.rindex(")")]
        if comm == name and int(stat[stat.rindex(")") + 2:].split()[1]) == parent:
            return arguments
    return None


def binding(session, path):
    return {key: session.gsettings("get", CUSTOM_BINDING + ":" + path, key) for key in FOREIGN_BINDING}


def hide(session, what):
    def hidden():
        session.keys("Escape")
        time.sleep(0.5)
        return not session.x11_windows("^Tapseek$")

    wait_for(hidden, what)


def scenario(session, shots):
    """Both searches from the custom shortcuts Tapseek wrote; the quick search's key, held by a shortcut of the
    user's, is refused by name and taken at the next close of the window once the user moved the other one; at the
    end only the user's shortcuts are left."""
    for key, value in FOREIGN_BINDING.items():
        session.gsettings("set", CUSTOM_BINDING + ":" + FOREIGN_PATH, key, value)
    session.gsettings("set", MEDIA_KEYS, "custom-keybindings", "['%s']" % FOREIGN_PATH)

    tapseek = start_tapseek(session)
    time.sleep(1.5)  # the settings bar rolls open
    shot(session, session.x11_windows("^Tapseek$")[0], "wayland-settings-gnome.png", shots)
    # While the window is open the user gives the quick search's key to a shortcut of their own.
    others = "['%s', '%s']" % (FOREIGN_PATH, CLASHING_PATH)
    for key, value in CLASHING_BINDING.items():
        session.gsettings("set", CUSTOM_BINDING + ":" + CLASHING_PATH, key, value)
    session.gsettings("set", MEDIA_KEYS, "custom-keybindings", others)
    hide(session, "the window hidden by Escape")
    wait_for(lambda: CLASH_REFUSED in session.messages(), "the refusal naming the key and its holder")
    hide(session, "the refusal closed")  # Escape closes the message box too
    wait_for(lambda: binding(session, OUR_PATHS[1])["command"] == "'%s/tapseek /standard'" % session.program,
             "the standard search's shortcut")
    check(binding(session, OUR_PATHS[0])["command"] == "''", "the refused key written: %r"
          % binding(session, OUR_PATHS[0]))
    check(binding(session, CLASHING_PATH) == CLASHING_BINDING, "the user's shortcut %r"
          % binding(session, CLASHING_PATH))

    # The user moves the other shortcut; the next close of the window takes the key.
    session.gsettings("set", CUSTOM_BINDING + ":" + CLASHING_PATH, "binding", "'<Super>w'")
    session.run([os.path.join(session.program, "tapseek")])
    wait_for(lambda: session.x11_windows("^Tapseek$"), "the window from a second start")
    time.sleep(1.5)
    hide(session, "the window hidden again")
    wait_for(lambda: binding(session, OUR_PATHS[0])["binding"] == "'<Control><Alt>w'", "the quick search's shortcut")
    session.mark("tapseek gnome")

    def searched():
        session.keys("ctrl", "alt", "e")  # again until gsd-media-keys has taken the shortcut
        time.sleep(1.5)
        return session.opened()

    wait_for(searched, "the standard search", timeout=40)
    time.sleep(1.5)  # a press that came after the first search's has run too
    check(set(session.opened()) == {"https://www.google.com/search?q=tapseek+gnome"}, "address %r" % session.opened())

    # The popup takes the keyboard: Enter searches the marked text with the standard engine, Escape closes it.
    # It opens at the pointer, which then rests on it: the full-screen overlay that finds the pointer is mapped
    # once, for the placement, not again each time the pointer comes back onto the popup from under it.
    searches = len(session.opened())
    created = os.path.join(session.root, "created.log")
    session.start(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"], stdout=open(created, "w"))

    def listening():
        session.run(["xclip", "-o", "-selection", "primary"])  # makes a window of its own to read with
        return "CreateNotify" in read(created)

    wait_for(listening, "xev listening")
    before = len(read(created))
    session.keys("ctrl", "alt", "w")
    wait_for(lambda: session.x11_windows("^Tapseek$"), "the popup")
    session.keys("Return")
    wait_for(lambda: len(session.opened()) > searches, "the search from the popup")
    check(set(session.opened()) == {"https://www.google.com/search?q=tapseek+gnome"}, "address %r" % session.opened())
    overlays = read(created)[before:].count("width 1280, height 800")
    check(overlays == 1, "%d full-screen overlays for one popup" % overlays)
    session.keys("Escape")
    wait_for(lambda: not session.x11_windows("^Tapseek$"), "the popup closed by Escape")

    stop(session, tapseek)
    check(session.gsettings("get", MEDIA_KEYS, "custom-keybindings") == others,
          "the list of custom shortcuts afterwards: %s" % session.gsettings("get", MEDIA_KEYS, "custom-keybindings"))
    check(binding(session, FOREIGN_PATH) == FOREIGN_BINDING, "the other shortcut %r" % binding(session, FOREIGN_PATH))
    for path in OUR_PATHS:
        check(binding(session, path)["command"] == "''", "left behind at %s: %r" % (path, binding(session, path)))


def main():
    arguments = parse_arguments(__doc__)
    return run_scenario(lambda: GnomeSession(arguments.program, arguments.lsan),
                        lambda session: scenario(session, arguments.shots))


if __name__ == "__main__":
    sys.exit(main())
