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

import argparse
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
HERE = os.path.dirname(os.path.abspath(__file__))
# python3-gi serves the system's interpreter, which need not be the one running this harness.
GI_PYTHON = "/usr/bin/python3"

MEDIA_KEYS = "org.gnome.settings-daemon.plugins.media-keys"
CUSTOM_BINDING = MEDIA_KEYS + ".custom-keybinding"
BINDINGS_FOLDER = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/"
# Another program's shortcut, there before Tapseek starts and after it ends.
FOREIGN_PATH = BINDINGS_FOLDER + "custom0/"
FOREIGN_BINDING = {"name": "'Terminal'", "command": "'x-terminal-emulator'", "binding": "'<Super>t'"}
OUR_PATHS = (BINDINGS_FOLDER + "tapseek-quick/", BINDINGS_FOLDER + "tapseek-standard/")

KEYSYMS = {"shift": 0xFFE1, "ctrl": 0xFFE3, "alt": 0xFFE9, "Escape": 0xFF1B, "Return": 0xFF0D}

Failure = virtual_desktop.DesktopError
check = virtual_desktop.check
read = virtual_desktop.read
wait_for = virtual_desktop.wait_for


class GnomeSession:
    """A headless GNOME Shell with XWayland and gsd-media-keys in a private folder; `env` is the session's
    environment, the one gsd-media-keys hands to the commands it runs."""

    def __init__(self, program, lsan):
        self.root = tempfile.mkdtemp(prefix="tapseek-gnome-")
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
        shutil.copy(os.path.join(HERE, "mutter_keys.py"), self.root)
        data = os.path.join(self.home, ".config", "Tapseek")
        os.makedirs(data)
        with open(os.path.join(self.program, "config.dat")) as f:
            config = f.read().rstrip("\n") + "\nInfo=1\n"
        with open(os.path.join(data, "config.dat"), "w") as f:
            f.write(config)
        self.processes = []
        self.keyboard = None
        self.as_user = os.getuid() == 0
        if self.as_user:
            subprocess.run(["chown", "-R", "%d:%d" % (NOBODY, NOBODY), self.root], check=True)
        self.env = {name: value for name, value in os.environ.items()
                    if name not in virtual_desktop.FOREIGN_VARIABLES and not name.startswith("XDG_")}
        self.env.update({
            "HOME": self.home, "XDG_RUNTIME_DIR": self.run_dir, "PATH": self.bin + ":/usr/sbin:/usr/bin:/sbin:/bin",
            "XDG_CURRENT_DESKTOP": "GNOME", "XDG_SESSION_TYPE": "wayland", "GSETTINGS_BACKEND": "dconf",
            "LANG": "de_DE.UTF-8", "TAPSEEK_MESSAGE_LOG": os.path.join(self.root, "messages.log"),
            "ASAN_OPTIONS": "detect_leaks=1:abort_on_error=0",
            "LSAN_OPTIONS": "suppressions=%s:print_suppressions=0" % os.path.join(self.root, "lsan.supp"),
        })
        self.env.pop("QT_QPA_PLATFORM", None)

    def begin(self):
        """Starts the buses, the shell, the keyboard and gsd-media-keys; close() ends them, started or not."""
        self.start_buses()
        self.start_shell()
        self.start_keyboard()
        self.start(["/usr/libexec/gsd-media-keys"], stderr=open(os.path.join(self.root, "gsd.log"), "w"))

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

    def run(self, command):
        return subprocess.run(self.user_command(command), env=self.env, capture_output=True, timeout=30,
                              cwd=self.root)

    def start_buses(self):
        for variable, socket in (("DBUS_SESSION_BUS_ADDRESS", "bus"), ("DBUS_SYSTEM_BUS_ADDRESS", "system_bus")):
            address = "unix:path=" + os.path.join(self.run_dir, socket)
            bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address", "--address=" + address],
                             stdout=subprocess.PIPE)
            check(bus.stdout.readline().strip() != b"", "dbus-daemon for %s did not start" % variable)
            self.env[variable] = address

    def start_shell(self):
        self.shell_log = os.path.join(self.root, "shell.log")
        shell = self.start(["gnome-shell", "--headless", "--wayland", "--virtual-monitor", "1280x800",
                            "--wayland-display", "wayland-gnome"], stderr=open(self.shell_log, "w"))
        self.env["WAYLAND_DISPLAY"] = "wayland-gnome"
        xwayland = wait_for(lambda: child_arguments(shell.pid, "Xwayland"), "GNOME Shell's XWayland", timeout=40)
        self.env["DISPLAY"] = xwayland[1]
        self.env["XAUTHORITY"] = xwayland[xwayland.index("-auth") + 1]
        wait_for(lambda: "GNOME Shell started" in read(self.shell_log), "GNOME Shell's start", timeout=40)
        # A new session opens on the overview, where no window takes the keyboard.
        hidden = self.run(["gdbus", "call", "--session", "--dest", "org.gnome.Shell", "--object-path",
                           "/org/gnome/Shell", "--method", "org.freedesktop.DBus.Properties.Set", "org.gnome.Shell",
                           "OverviewActive", "<false>"])
        check(hidden.returncode == 0, "the overview stays: %s" % hidden.stderr.decode())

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

    def x11_windows(self, name):
        return self.run(["xdotool", "search", "--onlyvisible", "--name", name]).stdout.decode().split()

    def opened(self):
        return read(self.opened_log).splitlines()

    def close(self):
        if self.keyboard is not None:
            self.keyboard.stdin.close()
        virtual_desktop.end_processes(self.processes)
        self.processes = []
        end_processes_within(self.root)
        shutil.rmtree(self.root, ignore_errors=True)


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


def end_processes_within(root):
    """Ends what the session's bus started on its own and left running (the accessibility bus, for instance):
    every process whose environment names the private folder."""
    marker = root.encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as f:
                if marker not in f.read():
                    continue
            os.kill(int(entry), signal.SIGKILL)
        except OSError:
            continue


def start_tapseek(session):
    """Without a notification area (GNOME Shell has none) the program starts with its window open."""
    stderr = open(os.path.join(session.root, "tapseek.err"), "a")
    tapseek = session.start([os.path.join(session.program, "tapseek")], stderr=stderr)
    wait_for(lambda: session.x11_windows("^Tapseek$"), "the window through XWayland", timeout=40)
    return tapseek


def shot(session, window, name, shots):
    if shots:
        os.makedirs(shots, exist_ok=True)
        inside = os.path.join(session.root, name)
        session.run(["import", "-window", window, inside])
        shutil.copy(inside, os.path.join(shots, name))


def stop(session, tapseek):
    tapseek.send_signal(signal.SIGTERM)
    try:
        code = tapseek.wait(30)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end on SIGTERM; messages: %r"
                      % read(os.path.join(session.root, "messages.log")))
    check(code == 0, "the program ended with %d:\n%s" % (code, read(os.path.join(session.root, "tapseek.err"))[-3000:]))


def binding(session, path):
    return {key: session.gsettings("get", CUSTOM_BINDING + ":" + path, key) for key in FOREIGN_BINDING}


def scenario(session, shots):
    """Both searches from the custom shortcuts Tapseek wrote; at the end only the other program's is left."""
    for key, value in FOREIGN_BINDING.items():
        session.gsettings("set", CUSTOM_BINDING + ":" + FOREIGN_PATH, key, value)
    session.gsettings("set", MEDIA_KEYS, "custom-keybindings", "['%s']" % FOREIGN_PATH)

    tapseek = start_tapseek(session)
    time.sleep(1.5)  # the settings bar rolls open
    shot(session, session.x11_windows("^Tapseek$")[0], "wayland-settings-gnome.png", shots)

    def hidden():
        session.keys("Escape")
        time.sleep(0.5)
        return not session.x11_windows("^Tapseek$")

    wait_for(hidden, "the window hidden by Escape")
    wait_for(lambda: binding(session, OUR_PATHS[1])["command"] == "'%s/tapseek /standard'" % session.program,
             "the standard search's shortcut")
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
    check(session.gsettings("get", MEDIA_KEYS, "custom-keybindings") == "['%s']" % FOREIGN_PATH,
          "the list of custom shortcuts afterwards: %s" % session.gsettings("get", MEDIA_KEYS, "custom-keybindings"))
    check(binding(session, FOREIGN_PATH) == FOREIGN_BINDING, "the other shortcut %r" % binding(session, FOREIGN_PATH))
    for path in OUR_PATHS:
        check(binding(session, path)["command"] == "''", "left behind at %s: %r" % (path, binding(session, path)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--lsan", required=True)
    parser.add_argument("--shots", help="a folder for screenshots")
    arguments = parser.parse_args()
    session = None
    try:
        session = GnomeSession(arguments.program, arguments.lsan)
        session.begin()
        scenario(session, arguments.shots)
    except Failure as error:
        print("FAILED: %s" % error, file=sys.stderr)
        if session is not None:
            for log in ("shell.log", "gsd.log", "keys.log", "tapseek.err"):
                print("--- %s:\n%s" % (log, read(os.path.join(session.root, log))[-4000:]), file=sys.stderr)
        return 1
    finally:
        if session is not None:
            session.close()
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
