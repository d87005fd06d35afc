#!/usr/bin/env python3
"""Real-display scenarios of the resident program on the virtual desktop of tests/support/desktop.py (Xvfb,
openbox and trayer, a fresh HOME each, a recording stand-in for xdg-open first in PATH): real key presses
(xdotool) and real selections (xclip)."""

import argparse
import faulthandler
import os
import shutil
import signal
import stat
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import desktop as virtual_desktop  # noqa: E402

ARGS = None
HERE = os.path.dirname(os.path.abspath(__file__))


# The harness's own rules: one failure type, one wait, one way to read a file the program may not have written.
Failure = virtual_desktop.DesktopError
check = virtual_desktop.check
read = virtual_desktop.read
wait_for = virtual_desktop.wait_for


def read_bytes(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


class Desktop(virtual_desktop.Desktop):
    """The virtual desktop of one scenario, with the program's message log and the sanitizers' settings."""

    def __init__(self, tray=True):
        super().__init__(tray=tray, prefix="tapseek-gui-")
        self.message_log = os.path.join(self.root, "messages.log")
        for name in ("LC_ALL", "LANGUAGE"):
            self.env.pop(name, None)
        self.env.update({
            "TAPSEEK_MESSAGE_LOG": self.message_log, "LANG": "de_DE.UTF-8",
            "ASAN_OPTIONS": "detect_leaks=1:abort_on_error=0",
            "LSAN_OPTIONS": "suppressions=" + ARGS.lsan + ":print_suppressions=0",
        })

    def shot(self, name):
        super().shot(os.path.join(ARGS.shots, name))


class Tapseek:
    """The program, run from a copy of the program folder (so tests may change or remove its files)."""

    def __init__(self, desktop, module="real", config=None, language_files=None):
        self.desktop = desktop
        self.folder = os.path.join(desktop.root, "program")
        if not os.path.isdir(self.folder):
            shutil.copytree(ARGS.program, self.folder, symlinks=False,
                            ignore=shutil.ignore_patterns("lang.ini", "calls.log"))
            if module == "recording":
                shutil.copy(ARGS.fake_module, os.path.join(self.folder, "TS_dll.so"))
        self.data = os.path.join(desktop.home, ".config", "Tapseek")
        if config is not None:
            os.makedirs(self.data, exist_ok=True)
            with open(os.path.join(self.data, "config.dat"), "w") as f:
                f.write(config)
        self.module = module
        self.primed = 0
        self.process = None
        self.stderr_path = os.path.join(desktop.root, "tapseek.err")

    def start(self, *arguments):
        self.stderr = open(self.stderr_path, "a")
        self.process = subprocess.Popen([os.path.join(self.folder, "tapseek")] + list(arguments),
                                        env=self.desktop.env, stdout=subprocess.DEVNULL, stderr=self.stderr)
        self.desktop.processes.append(self.process)
        return self.process

    def second_start(self, *arguments):
        result = subprocess.run([os.path.join(self.folder, "tapseek")] + list(arguments), env=self.desktop.env,
                                capture_output=True, timeout=30)
        return result.returncode

    def wait_resident(self, chord="ctrl+alt+w", windows=True):
        """Waits until start-up has ended: its last step grabs the hotkeys. With the recording module the quick
        search hotkey is pressed until a call comes; later counts start from there (new_calls). Without a
        notification area a hidden program has no window to wait for (windows=False)."""
        if windows:
            wait_for(lambda: self.desktop.output(["xdotool", "search", "--class", "tapseek"]).strip() != "",
                     "the program's windows")
        self.primed = 0
        if self.module != "recording":
            time.sleep(1.0)
            return

        before = len(self.calls())  # an earlier instance of the same home may have called already

        def primed():
            self.desktop.xdotool("key", chord)
            end = time.monotonic() + 1.5
            while time.monotonic() < end:
                if len(self.calls()) > before:
                    return True
                time.sleep(0.1)
            return False

        wait_for(primed, "the hotkeys after start-up", timeout=40)
        time.sleep(0.5)
        self.primed = len(self.calls())

    def new_calls(self):
        return self.calls()[self.primed:]

    def escape(self):
        wid = self.main_window()
        if wid is not None:
            self.desktop.xdotool("windowactivate", "--sync", wid)
            time.sleep(0.2)
        self.desktop.xdotool("key", "Escape")
        wait_for(lambda: self.main_window() is None, "the window hidden by Escape")
        time.sleep(0.5)  # saving and the grabs follow the hiding

    def messages(self):
        return [line for line in read(self.desktop.message_log).splitlines() if line]

    def wait_message(self, text, count=1):
        wait_for(lambda: self.messages().count(text) >= count, "message " + text)
        time.sleep(0.3)
        self.desktop.xdotool("key", "Return")

    def calls(self):
        return [line for line in read(os.path.join(self.data, "calls.log")).splitlines() if line]

    def config(self):
        return read(os.path.join(self.data, "config.dat"))

    def main_window(self):
        """The main window when it is shown (the popup has the same title but is small)."""
        for wid in self.desktop.output(["xdotool", "search", "--onlyvisible", "--name", "^Tapseek$"]).split():
            geometry = self.desktop.output(["xdotool", "getwindowgeometry", wid])
            if "540x436" in geometry:
                return wid
        return None

    def click(self, x, y):
        """A click inside the main window, at a point of its client area."""
        wid = wait_for(self.main_window, "the main window")
        self.desktop.xdotool("mousemove", "--window", wid, str(x), str(y))
        time.sleep(0.2)
        self.desktop.xdotool("click", "1")
        time.sleep(0.4)

    def open_bar(self, index):
        """Clicks the header of bar 0..3 while the settings bar (0) is open."""
        y = 4 + index * 31 + (OPEN_BODY if index > 0 else 0) + 12
        self.click(200, y)
        time.sleep(2.0)  # the bars roll in 5-pixel steps

    def message_box(self):
        """The message box in front: the active window, titled as the program, and not its main window."""
        active = self.desktop.output(["xdotool", "getactivewindow"]).strip()
        if not active or self.desktop.output(["xdotool", "getwindowname", active]).strip() != "Tapseek":
            return None
        return None if "540x436" in self.desktop.output(["xdotool", "getwindowgeometry", active]) else active

    def wait_box(self, start):
        """Waits for a message box whose text (one line in the log) starts so, answers it and returns the text. The
        text is logged as the box is shown; a busy machine may take a while more to give it the focus, and a key
        pressed before would go to the window behind it."""
        found = wait_for(lambda: [m for m in self.messages() if m.startswith(start)], "message " + start)
        wait_for(self.message_box, "the message box in front: " + start)
        self.desktop.xdotool("key", "Return")
        wait_for(lambda: self.message_box() is None, "the message box answered: " + start)
        time.sleep(0.3)
        return found[-1]

    def tray_icon(self):
        for wid in self.desktop.output(["xdotool", "search", "--class", "tapseek"]).split():
            geometry = self.desktop.output(["xdotool", "getwindowgeometry", wid])
            if "Geometry: 24x24" in geometry or "Geometry: 22x22" in geometry or "Geometry: 24x" in geometry:
                return wid
        return None

    def tray_click(self, button):
        wid = wait_for(self.tray_icon, "the tray icon")
        self.desktop.xdotool("mousemove", "--window", wid, "10", "10")
        time.sleep(0.2)
        self.desktop.xdotool("click", str(button))
        time.sleep(0.8)

    def quit_from_tray(self):
        self.tray_click(3)
        time.sleep(0.5)
        # "Beenden" is the first item; the menu has the keyboard once it is open.
        self.desktop.xdotool("key", "Down", "Return")
        code = self.process.wait(30)
        self.stderr.close()
        check(code == 0, "the program ended with %d:\n%s" % (code, read(self.stderr_path)[-3000:]))

    def leaks_checked_exit(self):
        self.quit_from_tray()


# The open bar fills the window of the design size: its height less the bottom strip, the container's margins,
# the four headers and the gaps between them.
OPEN_BODY = 436 - 32 - 2 * 4 - 4 * 25 - 3 * 6
BOTTOM_STRIP_Y = 436 - 32 + 3 + 12
CLOSE_BUTTON = (7 + 30, BOTTOM_STRIP_Y)
HELP_BUTTON = (7 + 75 + 5 + 30, BOTTOM_STRIP_Y)
QUIT_BUTTON = (7 + 2 * (75 + 5) + 30, BOTTOM_STRIP_Y)
STANDARD_HOTKEY_FIELD = (4 + 1 + 10 + 50, 4 + 25 + 205 + 10)
EQUAL_HOTKEYS = ("Hotkeys dürfen nicht gleich sein!  Bis zwei verschiedene gewählt sind, bleiben die gespeicherten "
                 "Hotkeys in Kraft: Hotkey zum Tapseek Aufruf: Strg+Alt+W Hotkey für die Standardsuche: Strg+Alt+E")


def grab_probe(desktop, letter):
    return subprocess.run([ARGS.grabkey, letter, "probe", "alt"], env=desktop.env, capture_output=True,
                          text=True).stdout.strip()


def default_config(extra=""):
    return read(os.path.join(ARGS.program, "config.dat")).rstrip("\n") + "\nInfo=1\n" + extra


# ---- scenarios ----

def scenario_first_start(desktop):
    ts = Tapseek(desktop)
    ts.start()
    guide = wait_for(lambda: desktop.output(["xdotool", "search", "--onlyvisible", "--name",
                                             "^Tapseek Kurzanleitung:$"]).strip(), "the quick guide")
    check(os.path.isdir(os.path.join(ts.data, "s_img")), "s_img made")
    check(os.path.isfile(os.path.join(ts.data, "s_img", "Google.png")), "pictures copied")
    check("STD_URL" in ts.config(), "config.dat copied")
    check(os.path.isfile(os.path.join(ts.data, "se_data.dat")), "se_data.dat copied")
    time.sleep(0.5)
    desktop.shot("main-quickguide.png")
    desktop.xdotool("windowactivate", "--sync", guide.split()[0])
    desktop.xdotool("key", "Tab", "space", "Return")
    wait_for(lambda: "Info=1" in ts.config(), "Info=1")
    check("lang=0" in ts.config(), "lang written")
    ts.wait_resident()
    ts.quit_from_tray()
    check(grab_probe(desktop, "w") == "grabbed" and grab_probe(desktop, "e") == "grabbed", "grabs released")


def scenario_usb(desktop):
    ts = Tapseek(desktop)
    with open(os.path.join(ts.folder, "config.dat"), "a") as f:
        f.write("Info=1\n")
    ts.start("/USB")
    ts.wait_resident()
    check(not os.path.exists(os.path.join(desktop.home, ".config", "Tapseek")), "nothing made in the home")
    check("lang=0" in read(os.path.join(ts.folder, "config.dat")), "program folder's config.dat used")
    ts.quit_from_tray()


def scenario_standard_search(desktop):
    ts = Tapseek(desktop, config=default_config())
    ts.start()
    ts.wait_resident()
    desktop.select("tapseek test")

    def searched():
        desktop.xdotool("key", "ctrl+alt+e")  # again until start-up has grabbed it
        time.sleep(2)
        return "tapseek" in read(desktop.opened_log)

    wait_for(searched, "the standard engine's address", timeout=40)
    opened = read(desktop.opened_log).splitlines()
    check(opened[0].startswith("https://www.google.com/search?q=tapseek"), "address " + opened[0])
    ts.quit_from_tray()


def popups(desktop, ts):
    found = []
    for wid in desktop.output(["xdotool", "search", "--onlyvisible", "--name", "^Tapseek$"]).split():
        if "540x436" not in desktop.output(["xdotool", "getwindowgeometry", wid]):
            found.append(wid)
    return found


def scenario_popup(desktop):
    ts = Tapseek(desktop, config=default_config())
    ts.start()
    ts.wait_resident()
    desktop.select("tapseek popup")
    desktop.xdotool("mousemove", "400", "300")

    def popup_by_hotkey():
        desktop.xdotool("key", "ctrl+alt+w")  # again until start-up has grabbed it
        end = time.monotonic() + 2
        while time.monotonic() < end and not popups(desktop, ts):
            time.sleep(0.1)
        return popups(desktop, ts)

    popup = wait_for(popup_by_hotkey, "the popup", timeout=40)[0]
    time.sleep(0.5)
    desktop.shot("popup-by-hotkey.png")
    desktop.xdotool("key", "ctrl+alt+w")  # dropped: a call is in progress
    time.sleep(1.5)
    check(len(popups(desktop, ts)) == 1, "no second popup")
    desktop.xdotool("mousemove", "--window", popup, "29", "29")
    time.sleep(0.3)
    desktop.xdotool("click", "1")
    wait_for(lambda: "tapseek" in read(desktop.opened_log), "the engine's address")
    check(read(desktop.opened_log).startswith("https://www.google.com/search?q=tapseek"), read(desktop.opened_log))
    wait_for(lambda: not popups(desktop, ts), "the popup closed")
    ts.quit_from_tray()


def scenario_modifier_wait(desktop):
    ts = Tapseek(desktop, module="recording", config=default_config())
    ts.start()
    ts.wait_resident()
    desktop.xdotool("keydown", "ctrl", "keydown", "alt")
    desktop.xdotool("key", "w")
    time.sleep(1.5)
    check(ts.new_calls() == [], "no call while Ctrl+Alt are held")
    desktop.xdotool("keyup", "alt", "keyup", "ctrl")
    wait_for(lambda: len(ts.new_calls()) == 1, "the call after Ctrl and Alt were released")
    check(ts.new_calls()[0].endswith("|0"), "mode 0: " + ts.new_calls()[0])
    desktop.xdotool("key", "ctrl+alt+e")
    wait_for(lambda: len(ts.new_calls()) == 2, "the standard search call")
    check(ts.new_calls()[1] == "1|%s/|%s/|1" % (ts.data, ts.folder), "arguments " + ts.new_calls()[1])
    ts.quit_from_tray()


def scenario_keymap_change(desktop):
    # Z and Y trade places between the US and the German layout, so the grab must follow the symbol.
    ts = Tapseek(desktop, module="recording",
                 config=default_config().replace("Hot_oha_hot=Strg+Alt+W", "Hot_oha_hot=Strg+Z"))
    subprocess.run(["setxkbmap", "us"], env=desktop.env)
    ts.start()
    ts.wait_resident(chord="ctrl+z")  # Ctrl+Z works on the US layout
    subprocess.run(["setxkbmap", "de"], env=desktop.env)
    time.sleep(1.5)
    desktop.xdotool("key", "ctrl+z")
    wait_for(lambda: len(ts.new_calls()) == 1, "Ctrl+Z on the German layout")
    desktop.xdotool("key", "ctrl+y")
    time.sleep(1.0)
    check(len(ts.new_calls()) == 1, "the old key place is free again")
    ts.quit_from_tray()


def scenario_grab_conflict(desktop):
    holder = subprocess.Popen([ARGS.grabkey, "e", "hold", "alt"], env=desktop.env, stdout=subprocess.PIPE, text=True)
    desktop.processes.append(holder)
    check(holder.stdout.readline().strip() == "grabbed", "the other client holds Ctrl+Alt+E")
    ts = Tapseek(desktop, module="recording", config=default_config())
    ts.start()
    ts.wait_message("Unable to assign hotkey Ctrl+Alt+E.")
    ts.wait_resident()
    desktop.xdotool("key", "ctrl+alt+w")
    wait_for(lambda: len(ts.new_calls()) == 1, "Ctrl+Alt+W still works")
    check("hot_oha_hot_std" not in ts.config() or "Strg+Alt+E" in ts.config(), "combination kept")
    ts.quit_from_tray()


def scenario_module_removed(desktop):
    ts = Tapseek(desktop, module="recording", config=default_config())
    ts.start()
    ts.wait_resident()
    module = os.path.join(ts.folder, "TS_dll.so")
    os.rename(module, module + ".away")
    for n in (1, 2):
        desktop.xdotool("key", "ctrl+alt+w")
        ts.wait_message("Unable to Load DLL... Please ReInstall", n)
    os.rename(module + ".away", module)
    time.sleep(0.5)
    desktop.xdotool("key", "ctrl+alt+w")
    wait_for(lambda: len(ts.new_calls()) == 1, "the call once the module is back")
    ts.quit_from_tray()


def scenario_second_start(desktop):
    ts = Tapseek(desktop, module="recording", config=default_config())
    ts.start()
    ts.wait_resident()
    check(ts.main_window() is None, "hidden at start")
    check(ts.second_start() == 0, "the second start ends")
    wait_for(ts.main_window, "the window shown by the second start")
    time.sleep(2)
    desktop.shot("main-settings.png")
    # Shown: both hotkeys are free for the editors and other programs.
    check(grab_probe(desktop, "w") == "grabbed", "Ctrl+Alt+W released while shown")
    ts.escape()
    wait_for(lambda: "Hot_oha_hot=Strg+Alt+W" in ts.config(), "the page saved")
    check("hot_oha_hot_std=Strg+Alt+E" in ts.config() and "ICount=" in ts.config(), "all keys saved")
    time.sleep(0.5)
    desktop.xdotool("key", "ctrl+alt+w")
    wait_for(lambda: len(ts.new_calls()) == 1, "hotkeys active again after hiding")
    for switch in ("/USB", "/developer"):
        check(ts.second_start(switch) == 0, "second start with " + switch)
        wait_for(ts.main_window, "shown by " + switch)
        ts.escape()
    check(not os.path.exists(os.path.join(ts.folder, "lang.ini")), "/developer of a later start writes nothing")
    check("lang=" not in read(os.path.join(ts.folder, "config.dat")), "/USB of a later start changes no folder")
    ts.quit_from_tray()


def scenario_search_commands(desktop):
    """/standard and /quick (and their -- aliases) search as the hotkeys do: a first start starts, then searches; a
    later start hands the request over; a request is dropped while a call runs or the window is open."""
    desktop.select("tapseek command")
    ts = Tapseek(desktop, config=default_config())
    ts.start("/standard")
    wait_for(lambda: "tapseek" in read(desktop.opened_log), "the first start's standard search", timeout=40)
    opened = read(desktop.opened_log).splitlines()
    check(opened == ["https://www.google.com/search?q=tapseek+command"], "address %r" % opened)
    check(ts.second_start("--standard") == 0, "the later start with --standard ends")
    wait_for(lambda: len(read(desktop.opened_log).splitlines()) == 2, "the handed-over standard search")

    desktop.xdotool("mousemove", "400", "300")
    check(ts.second_start("/quick") == 0, "the later start with /quick ends")
    popup = wait_for(lambda: popups(desktop, ts), "the popup of /quick")[0]
    check(ts.second_start("--quick") == 0, "a later start while the popup is open ends")
    time.sleep(1.5)
    check(len(popups(desktop, ts)) == 1, "no second popup while a call runs")
    desktop.xdotool("mousemove", "--window", popup, "29", "29")
    time.sleep(0.3)
    desktop.xdotool("click", "1")
    wait_for(lambda: len(read(desktop.opened_log).splitlines()) == 3, "the popup's engine address")
    wait_for(lambda: not popups(desktop, ts), "the popup closed")

    check(ts.second_start() == 0, "the later start that shows the window")
    wait_for(ts.main_window, "the window")
    check(ts.second_start("/standard") == 0, "a request while the window is open")
    time.sleep(1.5)
    check(len(read(desktop.opened_log).splitlines()) == 3, "no search while the window is open")
    ts.escape()
    ts.quit_from_tray()


def scenario_equal_hotkeys(desktop):
    """Two equal hotkeys are refused while the window is still open, at the field, with the hotkeys that stay in
    force; nothing is saved. Backspace turns a hotkey off instead, and the window then closes and saves."""
    ts = Tapseek(desktop, module="recording", config=default_config())
    ts.start()
    ts.wait_resident()
    before = ts.config()
    ts.second_start()
    wid = wait_for(ts.main_window, "the window")
    time.sleep(2)
    desktop.shot("settings-hotkeys-rest.png")  # the line saying that the hotkeys rest
    for count, close in enumerate(("Escape", "close button", "alt+F4"), start=1):
        ts.click(*STANDARD_HOTKEY_FIELD)
        desktop.xdotool("key", "ctrl+alt+w")
        time.sleep(0.5)
        if close == "close button":
            ts.click(*CLOSE_BUTTON)
        else:
            desktop.xdotool("windowactivate", "--sync", wid)
            desktop.xdotool("key", close)
        wait_for(lambda: ts.messages().count(EQUAL_HOTKEYS) == count, "the refusal after " + close)
        wait_for(ts.message_box, "the refusal in front after " + close)
        if count == 1:
            desktop.shot("equal-hotkeys-refused.png")
        desktop.xdotool("key", "Return")
        wait_for(lambda: ts.message_box() is None, "the refusal answered after " + close)
        time.sleep(0.5)
        check(ts.main_window() is not None, "the window stays open after " + close)
        check(ts.config() == before, "nothing saved after " + close)
        check(grab_probe(desktop, "w") == "grabbed", "no hotkey taken while the window is open")
    # The caret is back in the field: Backspace turns the standard search hotkey off.
    desktop.xdotool("key", "BackSpace")
    time.sleep(0.3)
    ts.escape()
    wait_for(lambda: "hot_oha_hot_std=\n" in ts.config(), "the standard search hotkey stored as off")
    check(ts.messages().count(EQUAL_HOTKEYS) == 3 and len(ts.messages()) == 3, "no other message: %r" % ts.messages())
    calls = len(ts.new_calls())
    desktop.xdotool("key", "ctrl+alt+w")
    wait_for(lambda: len(ts.new_calls()) == calls + 1, "the popup hotkey")
    check(grab_probe(desktop, "e") == "grabbed", "Ctrl+Alt+E is free: the standard search hotkey is off")
    ts.quit_from_tray()


def scenario_help_and_language_marks(desktop):
    """Help opens the manual of the window's language and leaves the window open; the tray menu marks the
    language."""
    ts = Tapseek(desktop, module="recording", config=default_config())
    ts.start()
    ts.wait_resident()
    ts.second_start()
    wid = wait_for(ts.main_window, "the window")
    time.sleep(2)
    # Without a compositing manager the transparency slider is greyed, and its tooltip says why.
    desktop.xdotool("mousemove", "--window", wid, str(4 + 1 + 198 + 40), str(4 + 25 + 204 + 12))
    time.sleep(2.5)
    desktop.shot("transparency-greyed-tooltip.png")
    ts.click(*HELP_BUTTON)
    wait_for(lambda: read(desktop.opened_log), "the German manual")
    check(read(desktop.opened_log).splitlines() == [ts.folder + "/doc/Tapseek_Handbuch.pdf"],
          "opened: " + read(desktop.opened_log))
    time.sleep(0.5)
    check(ts.main_window() is not None, "the window stays open after Help")
    ts.click(4 + 1 + 428 + 8, 4 + 25 + 8 + 5)  # en_lang
    wait_for(lambda: "lang=1" in ts.config(), "lang=1")
    ts.click(*HELP_BUTTON)
    wait_for(lambda: len(read(desktop.opened_log).splitlines()) == 2, "the English manual")
    check(read(desktop.opened_log).splitlines()[1] == ts.folder + "/doc/Tapseek_manual.pdf",
          "opened: " + read(desktop.opened_log))
    check(ts.main_window() is not None, "the window stays open after Help")
    ts.escape()
    # The tray menu's language entries: English is marked.
    ts.tray_click(3)
    desktop.xdotool("key", "Up", "Up", "Right")
    time.sleep(0.8)
    desktop.shot("traymenu-language-marked.png")
    desktop.xdotool("key", "Escape", "Escape")
    time.sleep(0.5)
    check(ts.messages() == [], "no message: %r" % ts.messages())
    ts.quit_from_tray()


def engine_order(ts):
    return [line[1:-1] for line in read(os.path.join(ts.data, "se_data.dat")).splitlines() if line.startswith("[")]


# The list bar open: the list's rows, counted from 0, at these heights in the window, the title column here.
LIST_FIRST_ROW = 86
LIST_ROW_HEIGHT = 18
TITLE_X = 120


def list_row(index):
    return (TITLE_X, LIST_FIRST_ROW + index * LIST_ROW_HEIGHT + LIST_ROW_HEIGHT // 2)


def scenario_engine_list(desktop):
    """Rows are dragged to their place and moved with Ctrl+Down; the list grows with the window; the form's bar
    names the engine under edit."""
    ts = Tapseek(desktop, module="recording", config=default_config())
    ts.start()
    ts.wait_resident()
    ts.second_start()
    wid = wait_for(ts.main_window, "the window")
    time.sleep(2)
    ts.open_bar(1)
    desktop.shot("engine-list.png")
    order = engine_order(ts)
    # Google dragged below Yahoo: the rows follow the mouse, the file is written when the button is let go.
    desktop.xdotool("mousemove", "--window", wid, *map(str, list_row(0)))
    desktop.xdotool("mousedown", "1")
    for step in range(1, 9):
        x, y = list_row(0)
        desktop.xdotool("mousemove", "--window", wid, str(x), str(y + step * 2 * LIST_ROW_HEIGHT // 8))
        time.sleep(0.05)
    desktop.xdotool("mousemove", "--window", wid, *map(str, list_row(2)))
    time.sleep(0.3)
    desktop.xdotool("mouseup", "1")
    expected = [order[1], order[2], order[0]] + order[3:]
    wait_for(lambda: engine_order(ts) == expected, "Google dragged to the third row: %r" % engine_order(ts))
    desktop.xdotool("key", "ctrl+Down")
    expected = [order[1], order[2], order[3], order[0]] + order[4:]
    wait_for(lambda: engine_order(ts) == expected, "Google moved down by Ctrl+Down: %r" % engine_order(ts))

    # A taller window: the list takes the room.
    desktop.xdotool("windowsize", wid, "540", "736")
    time.sleep(1.5)
    desktop.shot("engine-list-tall.png")
    desktop.xdotool("windowsize", wid, "540", "436")
    time.sleep(1.5)

    # Editing names the engine in the form's bar.
    desktop.xdotool("mousemove", "--window", wid, *map(str, list_row(3)))
    desktop.xdotool("click", "--repeat", "2", "--delay", "80", "1")
    time.sleep(2.0)
    desktop.shot("engine-edit-named.png")
    check(ts.messages() == [], "no message: %r" % ts.messages())
    ts.escape()
    check(engine_order(ts) == expected, "the order kept: %r" % engine_order(ts))
    ts.quit_from_tray()


CREATE_PACKAGE_LINK = (60, 321)


def choose_folder(desktop, typed=None):
    """Answers the folder dialog: Return takes the folder it shows, or the typed one."""
    dialog = wait_for(lambda: desktop.output(["xdotool", "search", "--onlyvisible", "--name",
                                              "^Ordner ausw"]).split(), "the folder dialog")[0]
    desktop.xdotool("windowactivate", "--sync", dialog)
    time.sleep(1.0)
    if typed is not None:
        desktop.xdotool("type", typed)
    desktop.xdotool("key", "Return")


def scenario_packages(desktop):
    """The folder dialog for a package starts in the home folder, then in the one chosen last; the message names
    the file written. Importing a package of an engine the list has leaves the open window as it was."""
    ts = Tapseek(desktop, module="recording", config=default_config())
    os.makedirs(os.path.join(desktop.home, "packages"))
    ts.start()
    ts.wait_resident()
    ts.second_start()
    wait_for(ts.main_window, "the window")
    time.sleep(2)
    ts.open_bar(1)
    ts.click(*list_row(0))  # Google
    ts.click(*CREATE_PACKAGE_LINK)
    time.sleep(1.0)
    desktop.shot("package-folder-dialog.png")
    choose_folder(desktop, typed=os.path.join(desktop.home, "packages"))
    package = os.path.join(desktop.home, "packages", "Google.tsc")
    told = ts.wait_box("Paket erfolgreich erstellt!")
    check(told == "Paket erfolgreich erstellt! " + package, "the message names the file: " + told)
    check(read_bytes(package)[:2] == b"TS", "the package written")
    # Again: the dialog starts where the last package went, so Return alone puts it there.
    os.remove(package)
    ts.click(*CREATE_PACKAGE_LINK)
    choose_folder(desktop)
    check(ts.wait_box("Paket erfolgreich erstellt!") == told, "the same folder again")
    check(os.path.isfile(package), "written into the last folder")

    before = read(os.path.join(ts.data, "se_data.dat"))
    check(ts.second_start(package) == 0, "the later start hands the package over")
    ts.wait_box("Google schon vorhanden!")
    time.sleep(0.5)
    check(ts.main_window() is not None, "the window stays open through a duplicate import")
    desktop.shot("package-duplicate-window-kept.png")
    check(read(os.path.join(ts.data, "se_data.dat")) == before, "the catalogue unchanged")
    check(len(ts.messages()) == 3, "no other message: %r" % ts.messages())
    ts.escape()
    ts.quit_from_tray()


def scenario_close_button(desktop):
    """The title bar's close button (Alt+F4 under openbox) hides and saves as "Schließen" does; the program stays.
    The end of the session (SIGTERM) saves what the open window holds and ends cleanly."""
    ts = Tapseek(desktop, module="recording", config=default_config())
    ts.start()
    ts.wait_resident()
    editor_box = (4 + 1 + 11 + 7, 4 + 25 + 120 + 9)  # ts_edit_show_
    ts.tray_click(1)
    wid = wait_for(ts.main_window, "the window from the tray")
    time.sleep(2)
    ts.click(*editor_box)
    desktop.xdotool("windowactivate", "--sync", wid)
    desktop.xdotool("key", "alt+F4")
    wait_for(lambda: ts.main_window() is None, "the window hidden by the close button")
    time.sleep(1)
    check(ts.process.poll() is None, "still running after the close button")
    wait_for(lambda: "ts_edit_show_=1" in ts.config(), "the page saved on close")
    check(ts.tray_icon() is not None, "the tray icon stays")
    calls = len(ts.new_calls())
    desktop.xdotool("key", "ctrl+alt+w")
    wait_for(lambda: len(ts.new_calls()) == calls + 1, "the hotkey after the close button")
    check(ts.messages() == [], "no message: %r" % ts.messages())

    ts.second_start()
    wait_for(ts.main_window, "the window again")
    time.sleep(2)
    ts.click(*editor_box)
    time.sleep(0.5)
    ts.process.send_signal(signal.SIGTERM)
    code = ts.process.wait(30)
    ts.stderr.close()
    check(code == 0, "SIGTERM ended with %d:\n%s" % (code, read(ts.stderr_path)[-3000:]))
    check("ts_edit_show_=0" in ts.config(), "the open window saved at the end of the session: " + ts.config())
    check(grab_probe(desktop, "w") == "grabbed", "grabs released")


def scenario_common_hotkey(desktop):
    """A combination that programs use for themselves is taken, with a warning that names it."""
    ts = Tapseek(desktop, module="recording", config=default_config())
    ts.start()
    ts.wait_resident()
    ts.second_start()
    wait_for(ts.main_window, "the window")
    time.sleep(2)
    ts.click(4 + 1 + 10 + 50, 4 + 25 + 160 + 10)  # the popup hotkey editor
    desktop.xdotool("key", "ctrl+w")
    time.sleep(0.5)
    ts.escape()
    ts.wait_message("Strg+W wird von vielen Programmen verwendet (etwa zum Kopieren oder zum Schließen eines Tabs). "
                    "Solange Tapseek die Kombination belegt, wirkt sie dort nicht mehr. In den Einstellungen lässt "
                    "sich eine andere wählen.")
    check("Hot_oha_hot=Strg+W" in ts.config(), "taken all the same: " + ts.config())
    desktop.xdotool("key", "ctrl+w")
    wait_for(lambda: len(ts.new_calls()) == 1, "Ctrl+W as the popup hotkey")
    ts.second_start()
    wait_for(ts.main_window, "the window")
    time.sleep(1)
    ts.escape()
    time.sleep(1)
    check(len(ts.messages()) == 1, "a kept combination is not named again: %r" % ts.messages())
    ts.second_start()
    wait_for(ts.main_window, "the window")
    ts.quit_from_tray()  # the open window does not hold the program back


def scenario_quick_guide_hotkey(desktop):
    """The quick guide names the popup hotkey as it is set, in the user's language."""
    config = read(os.path.join(ARGS.program, "config.dat")).replace("Hot_oha_hot=Strg+Alt+W", "Hot_oha_hot=Umsch+Strg+Q")
    ts = Tapseek(desktop, module="recording", config=config + "lang=1\n")
    ts.start()
    guide = wait_for(lambda: desktop.output(["xdotool", "search", "--onlyvisible", "--name",
                                             "^Tapseek quick guide:$"]).split(), "the English quick guide")
    shown = [line for line in ts.messages() if line.startswith("Mark a word")]
    check(len(shown) == 1 and "press the key combination Ctrl+Shift+Q." in shown[0], "guide text: %r" % ts.messages())
    check("CTRL+W" not in shown[0].upper(), "no stale hotkey: " + shown[0])
    # Both hotkeys and the icon: where the program waits and where the settings are.
    check("Ctrl+Alt+E searches at once with the standard search engine." in shown[0], "standard hotkey: " + shown[0])
    check("an icon in the notification area; a click on it opens the settings" in shown[0], "the icon: " + shown[0])
    time.sleep(0.5)
    desktop.shot("quickguide-both-hotkeys-en.png")
    desktop.xdotool("windowactivate", "--sync", guide[0])
    desktop.xdotool("key", "Return")
    ts.wait_resident(chord="ctrl+shift+q")
    ts.quit_from_tray()


def scenario_autostart_transparency(desktop):
    desktop.start(["xcompmgr"])  # the transparency slider is only enabled where opacity shows
    time.sleep(1)
    ts = Tapseek(desktop, module="recording", config=default_config())
    ts.start()
    ts.wait_resident()
    entry = os.path.join(desktop.home, ".config", "autostart", "Tapseek.desktop")
    ts.second_start()
    wait_for(ts.main_window, "the window")
    time.sleep(2)
    ts.click(4 + 1 + 11 + 7, 4 + 25 + 101 + 8)  # TS_on_start_
    # OPACITY_ at 30: the thumb's centre travels 140 pixels for 90 steps.
    ts.click(4 + 1 + 198 + 13 + round(140 * 30 / 90), 4 + 25 + 204 + 12)
    ts.escape()
    wait_for(lambda: "OPACITY=70" in ts.config(), "OPACITY=70")
    content = read(entry)
    check("Exec=\"%s/tapseek\" /auto" % ts.folder in content, "autostart entry: " + content)
    # Once the program is removed, the session skips the entry instead of starting a deleted program.
    check("\nTryExec=%s/tapseek\n" % ts.folder in content, "autostart entry: " + content)
    ts.second_start()
    wait_for(ts.main_window, "the window")
    time.sleep(2)
    ts.click(4 + 1 + 11 + 7, 4 + 25 + 101 + 8)
    ts.escape()
    wait_for(lambda: not os.path.exists(entry), "autostart entry removed")
    ts.quit_from_tray()


def scenario_languages(desktop):
    ts = Tapseek(desktop, module="recording", config=default_config())
    german = os.path.join(ts.folder, "german.tsl")
    with open(german, encoding="utf-8") as f:
        lines = [line for line in f if not line.startswith("tab_2.Caption=")]
    with open(german, "w", encoding="utf-8") as f:
        f.writelines(lines)
    ts.start()
    ts.wait_resident()
    ts.second_start()
    wait_for(ts.main_window, "the window")
    time.sleep(2)
    ts.click(4 + 1 + 428 + 8, 4 + 25 + 8 + 5)  # en_lang
    wait_for(lambda: "lang=1" in ts.config(), "lang=1")
    time.sleep(0.5)
    desktop.shot("languages-english.png")
    ts.click(4 + 1 + 400 + 8, 4 + 25 + 8 + 5)  # de_lang
    wait_for(lambda: "lang=0" in ts.config(), "lang=0")
    time.sleep(0.5)
    desktop.shot("languages-german-again.png")
    ts.escape()
    # The tray menu: Language / Sprache, then English.
    ts.tray_click(3)
    desktop.shot("main-traymenu.png")
    desktop.xdotool("key", "Up", "Up", "Right", "Down", "Return")
    wait_for(lambda: "lang=1" in ts.config(), "lang=1 from the tray menu")
    ts.quit_from_tray()


def scenario_developer(desktop):
    ts = Tapseek(desktop, module="recording", config=default_config())
    ts.start("/developer")
    ts.wait_resident()
    dump = wait_for(lambda: read(os.path.join(ts.folder, "lang.ini")), "lang.ini")
    check("[main_form]" in dump, "section main_form")
    check("tab_1.Caption=Einstellungen" in dump, "bar caption")
    check("de_lang.Hint=Sprache ändern in Deutsch" in dump, "flag hint")
    check("N1." not in dump and "N2." not in dump, "no separators")
    ts.quit_from_tray()


def scenario_tray_and_bars(desktop):
    ts = Tapseek(desktop, module="recording", config=default_config())
    ts.start()
    ts.wait_resident()
    ts.tray_click(1)
    wait_for(ts.main_window, "the window after a left click on the icon")
    time.sleep(2)
    for index, name in ((1, "main-list.png"), (2, "main-form.png"), (3, "main-about.png")):
        ts.open_bar(index)
        desktop.shot(name)
        # back to the settings bar, whose header is always at the top
        ts.click(200, 4 + 12)
        time.sleep(2.0)
    ts.escape()
    ts.tray_click(3)
    wait_for(lambda: desktop.output(["xdotool", "search", "--onlyvisible", "--class", "tapseek"]).strip(), "menu")
    desktop.xdotool("key", "Escape")
    # A new notification area gets the icon back.
    desktop.trayer.terminate()
    desktop.trayer.wait(10)
    time.sleep(1)
    desktop.start_tray()
    wait_for(ts.tray_icon, "the icon in the new notification area")
    time.sleep(1)
    ts.quit_from_tray()
    check(grab_probe(desktop, "w") == "grabbed" and grab_probe(desktop, "e") == "grabbed", "grabs released")


def scenario_no_tray(desktop):
    """Without a notification area: the start at log-in stays hidden with the hotkeys on, a start by the user
    shows the window, and the window's Quit (in either language) ends the program."""
    ts = Tapseek(desktop, module="recording", config=default_config())
    ts.start("/auto")
    ts.wait_resident(windows=False)  # the recording module saw the quick search hotkey
    check(ts.main_window() is None, "the start at log-in stays hidden")
    check(ts.second_start() == 0, "the second start ended")
    wait_for(ts.main_window, "the window from a start by the user")
    time.sleep(1)
    desktop.shot("main-no-tray-quit-de.png")
    ts.click(*QUIT_BUTTON)
    code = ts.process.wait(30)
    ts.stderr.close()
    check(code == 0, "Quit ended the program with %d:\n%s" % (code, read(ts.stderr_path)[-3000:]))

    with open(os.path.join(ts.data, "config.dat")) as f:
        english = f.read().replace("lang=0", "lang=1")
    with open(os.path.join(ts.data, "config.dat"), "w") as f:
        f.write(english)
    ts.start()
    wait_for(ts.main_window, "the window shown at a start by the user")
    time.sleep(1)
    desktop.shot("main-no-tray-quit-en.png")
    ts.click(*QUIT_BUTTON)
    code = ts.process.wait(30)
    ts.stderr.close()
    check(code == 0, "Quit ended the English window's program with %d" % code)


def scenario_status_notifier(desktop):
    """No XEmbed notification area, but a StatusNotifierItem host on the session bus (GNOME's AppIndicator
    extension, KDE's panel, a bar on sway): Qt's icon speaks to it, so the icon is used and a start by the user
    stays hidden as with a notification area."""
    read_end, write_end = os.pipe()
    desktop.start(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % write_end], pass_fds=(write_end,))
    os.close(write_end)
    with os.fdopen(read_end) as address:
        desktop.env["DBUS_SESSION_BUS_ADDRESS"] = address.readline().strip()
    items = os.path.join(desktop.root, "items.log")
    watcher = desktop.start([HERE + "/statusnotifierwatcher.py", items], stdout=subprocess.PIPE, text=True)
    check(watcher.stdout.readline().strip() == "ready", "the watcher on the bus")
    ts = Tapseek(desktop, module="recording", config=default_config())
    ts.start()
    wait_for(lambda: read(items).strip(), "the icon registered as a StatusNotifierItem")
    ts.wait_resident(windows=False)
    check(ts.main_window() is None, "the window stays hidden where the icon is shown")
    ts.process.terminate()
    ts.process.wait(10)


def lock_owner(desktop):
    """The process id written in the instance lock, or None."""
    lines = read(os.path.join(desktop.run_dir, "tapseek", "Tapseek.lock")).splitlines()
    return int(lines[0]) if lines and lines[0].isdigit() else None


def window_owners(desktop):
    """The process ids behind all of the program's windows, hidden ones included."""
    owners = set()
    for wid in desktop.output(["xdotool", "search", "--class", "tapseek"]).split():
        owners.add(desktop.output(["xdotool", "getwindowpid", wid]).strip())
    return owners


def kill_instance(desktop, ts):
    ts.process.kill()
    ts.process.wait(10)
    ts.stderr.close()
    wait_for(lambda: not window_owners(desktop), "the killed instance's windows gone")


def scenario_stale_lock(desktop):
    ts = Tapseek(desktop, module="recording", config=default_config())
    killed = ts.start()
    ts.wait_resident()
    check(lock_owner(desktop) == killed.pid, "the lock names the running instance")
    kill_instance(desktop, ts)
    check(lock_owner(desktop) == killed.pid, "the killed instance left its lock behind")
    check(os.path.exists(os.path.join(desktop.run_dir, "tapseek", "Tapseek.socket")), "and its socket")

    ts.start()
    ts.wait_resident()  # the hotkey answers, so the new start did not hand over to the dead one
    check(ts.process.poll() is None, "the new start stays")
    check(lock_owner(desktop) == ts.process.pid, "the new instance holds the lock")
    check(ts.second_start() == 0, "a later start ends")
    wid = wait_for(ts.main_window, "the window shown by the later start")
    check(desktop.output(["xdotool", "getwindowpid", wid]).strip() == str(ts.process.pid), "the new one's window")
    check(ts.messages() == [], "no message: %r" % ts.messages())
    ts.escape()
    ts.quit_from_tray()


def same_files(first, second):
    """True when both folders hold the same files, sub-folders included, with the same bytes."""
    def contents(root):
        found = {}
        for folder, _, names in os.walk(root):
            for name in names:
                path = os.path.join(folder, name)
                found[os.path.relpath(path, root)] = read_bytes(path)
        return found
    return contents(first) == contents(second)


def scenario_racing_first_starts(desktop):
    """Two starts with a fresh home, at once or while the first is still starting; some rounds over the lock a
    killed instance left behind."""
    for round_, gap in enumerate((0, 0, 0, 0.3, 1.0)):
        desktop.home = os.path.join(desktop.root, "home%d" % round_)
        os.makedirs(desktop.home, mode=0o700)
        desktop.env["HOME"] = desktop.home
        ts = Tapseek(desktop)
        starts = [ts.start()]
        time.sleep(gap)
        starts.append(ts.start())
        ended = wait_for(lambda: [p for p in starts if p.poll() is not None], "one start ending by itself")
        check(len(ended) == 1, "round %d: both starts ended" % round_)
        check(ended[0].returncode == 0, "round %d: the start that ended gave %d" % (round_, ended[0].returncode))
        ts.process = next(p for p in starts if p is not ended[0])
        print("round %d: start %d stayed" % (round_, starts.index(ts.process)))
        guide = wait_for(lambda: desktop.output(["xdotool", "search", "--onlyvisible", "--name",
                                                 "^Tapseek Kurzanleitung:$"]).split(), "the quick guide")
        check(len(guide) == 1, "round %d: %d quick guides" % (round_, len(guide)))
        check(window_owners(desktop) == {str(ts.process.pid)}, "round %d: windows of one instance" % round_)
        check(lock_owner(desktop) == ts.process.pid, "round %d: the resident one holds the lock" % round_)
        # The start adds only its language choice to the copy.
        config = [line for line in ts.config().splitlines() if line != "lang=0"]
        check(config == read(os.path.join(ts.folder, "config.dat")).splitlines() and "lang=0" in ts.config(),
              "round %d: config.dat copied whole, not %r" % (round_, ts.config()))
        check(read_bytes(os.path.join(ts.data, "se_data.dat")) == read_bytes(os.path.join(ts.folder, "se_data.dat")),
              "round %d: se_data.dat copied whole" % round_)
        check(same_files(os.path.join(ts.folder, "s_img"), os.path.join(ts.data, "s_img")),
              "round %d: pictures copied whole" % round_)
        boxes = [m for m in ts.messages() if not m.startswith("Markieren Sie ein Wort")]  # the guide's own text
        check(boxes == [], "round %d: no message: %r" % (round_, boxes))
        desktop.xdotool("windowactivate", "--sync", guide[0])
        desktop.xdotool("key", "Tab", "space", "Return")
        wait_for(lambda: "Info=1" in ts.config(), "round %d: the guide's answer saved" % round_)
        ts.wait_resident()
        if ts.main_window() is not None:  # the later start's "show" may have come in during start-up
            ts.escape()
        if round_ % 2 == 0:
            ts.quit_from_tray()
            wait_for(lambda: not window_owners(desktop), "round %d: the windows gone" % round_)
        else:
            kill_instance(desktop, ts)  # the next round starts over the lock left behind


def catalogue_and_pictures(ts):
    """se_data.dat and every picture, byte for byte, to tell that a refusal changed nothing."""
    pictures = os.path.join(ts.data, "s_img")
    names = sorted(os.listdir(pictures)) if os.path.isdir(pictures) else []
    catalogue = os.path.join(ts.data, "se_data.dat")
    # Opening a FIFO here would wait as the program once did.
    kept = read_bytes(catalogue) if os.path.isfile(catalogue) else stat.S_IFMT(os.lstat(catalogue).st_mode)
    return kept, {n: read_bytes(os.path.join(pictures, n)) for n in names}


def set_up_data_folder(ts):
    """The per-user folder as a first start leaves it, so that a test can damage it before the next start."""
    os.makedirs(ts.data, exist_ok=True)
    shutil.copy(os.path.join(ts.folder, "se_data.dat"), ts.data)
    shutil.copytree(os.path.join(ts.folder, "s_img"), os.path.join(ts.data, "s_img"))


def answer_both_hotkeys(ts):
    ts.wait_resident()
    calls = len(ts.new_calls())
    ts.desktop.xdotool("key", "ctrl+alt+e")
    wait_for(lambda: len(ts.new_calls()) == calls + 1, "the standard search hotkey")
    check(ts.new_calls()[-1].endswith("|1"), "mode 1: " + ts.new_calls()[-1])


NOT_A_FILE = (": Das ist keine gewöhnliche Datei. Tapseek liest und schreibt sie nicht und arbeitet ohne ihren Inhalt "
              "weiter.")


def scenario_unwritable_settings(desktop):
    """config.dat is a folder, so no write can replace it (not even root's). The start says so once, runs on the
    defaults and leaves no temporary file behind; those that a cut-off write left earlier go."""
    ts = Tapseek(desktop, module="recording")
    set_up_data_folder(ts)
    settings = os.path.join(ts.data, "config.dat")
    os.makedirs(settings)
    stale = ["config.dat.Xy12Ab", "se_data.dat.Q9wErT", os.path.join("s_img", "Google.png.aB3dEf")]
    for name in stale + ["se_data.dat.backup"]:
        with open(os.path.join(ts.data, name), "w") as f:
            f.write("left behind")
    before = catalogue_and_pictures(ts)
    before[1].pop("Google.png.aB3dEf")
    ts.start()
    ts.wait_message(settings + NOT_A_FILE)
    # Info cannot be read, so the guide comes; ticking its box is one more write that fails, without a second box.
    guide = wait_for(lambda: desktop.output(["xdotool", "search", "--onlyvisible", "--name",
                                             "^Tapseek Kurzanleitung:$"]).split(), "the quick guide")
    desktop.xdotool("windowactivate", "--sync", guide[0])
    desktop.xdotool("key", "Tab", "space", "Return")
    answer_both_hotkeys(ts)
    boxes = [m for m in ts.messages() if not m.startswith("Markieren Sie ein Wort")]
    check(boxes == [settings + NOT_A_FILE], "one message: %r" % boxes)
    check(all(not os.path.exists(os.path.join(ts.data, name)) for name in stale), "stale temporary files removed")
    check(os.path.exists(os.path.join(ts.data, "se_data.dat.backup")), "the user's own file kept")
    ts.quit_from_tray()
    check(os.path.isdir(settings) and os.listdir(settings) == [], "config.dat left as it was")
    left = [n for n in os.listdir(ts.data) if n.startswith("config.dat.")]
    check(left == [], "no temporary file left: %r" % left)
    check(catalogue_and_pictures(ts) == before, "catalogue and pictures unchanged")


def scenario_fifo_catalogue(desktop):
    """se_data.dat is a FIFO: reading it would wait for a writer for ever, with the instance lock held."""
    ts = Tapseek(desktop, module="recording", config=default_config())
    set_up_data_folder(ts)
    catalogue = os.path.join(ts.data, "se_data.dat")
    os.remove(catalogue)
    os.mkfifo(catalogue)
    before = catalogue_and_pictures(ts)
    ts.start()
    ts.wait_message(catalogue + NOT_A_FILE)
    answer_both_hotkeys(ts)
    check(ts.messages() == [catalogue + NOT_A_FILE], "one message: %r" % ts.messages())
    ts.quit_from_tray()
    check(stat.S_ISFIFO(os.lstat(catalogue).st_mode), "the FIFO is still there")
    check(catalogue_and_pictures(ts) == before, "catalogue and pictures unchanged")


def scenario_taken_instance_folder(desktop):
    """No runtime folder, and another user made the program's folder in the temporary folder first: two starts
    must still find each other, and nothing goes into that folder."""
    tmp = os.path.join(desktop.root, "tmp")
    os.makedirs(tmp)
    os.chmod(tmp, 0o1777)
    taken = os.path.join(tmp, "tapseek-%d" % os.getuid())
    os.makedirs(taken)
    os.chmod(taken, 0o777)
    os.chown(taken, 65534, 65534)
    desktop.env.pop("XDG_RUNTIME_DIR")
    desktop.env["TMPDIR"] = tmp
    ts = Tapseek(desktop, module="recording", config=default_config())
    ts.start()
    answer_both_hotkeys(ts)
    before = catalogue_and_pictures(ts)
    check(ts.second_start() == 0, "the later start ends")
    wid = wait_for(ts.main_window, "the window shown by the later start")
    check(window_owners(desktop) == {str(ts.process.pid)}, "one instance: %r" % window_owners(desktop))
    check(desktop.output(["xdotool", "getwindowpid", wid]).strip() == str(ts.process.pid), "the first one's window")
    ts.escape()
    check(os.listdir(taken) == [] and stat.S_IMODE(os.lstat(taken).st_mode) == 0o777, "the other user's folder")
    answer_both_hotkeys(ts)
    check(ts.messages() == [], "no message: %r" % ts.messages())
    ts.quit_from_tray()
    check(catalogue_and_pictures(ts) == before, "catalogue and pictures unchanged")

    # Without a home of its own to fall back on, a start cannot tell whether another runs: it says so and ends.
    not_a_folder = os.path.join(desktop.root, "not-a-folder")
    with open(not_a_folder, "w") as f:
        f.write("x")
    desktop.env["HOME"] = not_a_folder
    refused = ts.start()
    ts.wait_message(taken + ": Dieser Ordner gehört nicht Ihnen allein. Tapseek kann darin nicht sicher feststellen, "
                    "ob es schon läuft, und startet deshalb nicht. Bitte lassen Sie den Ordner entfernen.")
    check(refused.wait(30) == 1, "the refused start ends")
    check(os.listdir(taken) == [], "nothing put into the other user's folder")


def scenario_patch_start(desktop):
    """A waiting patch runs where only root or the user could have put it, and nowhere else."""
    ts = Tapseek(desktop, module="recording", config=default_config())
    log = os.path.join(desktop.root, "patch.log")
    with open(os.path.join(ts.folder, "data.dat"), "w") as f:
        f.write("patch waiting")
    patch = os.path.join(ts.folder, "patch.exe")
    with open(patch, "w") as f:
        f.write('#!/bin/sh\necho "$@" >> "%s"\n' % log)
    os.chmod(patch, 0o755)
    os.chmod(ts.folder, 0o755)
    ts.start()
    answer_both_hotkeys(ts)
    check(read(log).splitlines() == [patch], "the patch ran once, given its own path: %r" % read(log))
    check(ts.messages() == [], "no message: %r" % ts.messages())
    ts.quit_from_tray()
    before = catalogue_and_pictures(ts)

    os.chmod(ts.folder, 0o777)  # any user could have put both files there
    ts.start()
    ts.wait_message(ts.folder + "/: Das wartende Update (patch.exe) wurde nicht gestartet: Dieser Ordner, patch.exe "
                    "oder data.dat gehört nicht root oder Ihnen oder kann auch von anderen geändert werden.")
    answer_both_hotkeys(ts)
    check(len(read(log).splitlines()) == 1, "the patch did not run again: %r" % read(log))
    check(len(ts.messages()) == 1, "said once: %r" % ts.messages())
    ts.quit_from_tray()
    check(catalogue_and_pictures(ts) == before, "catalogue and pictures unchanged")


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items() if name.startswith("scenario_")}


def harness_arguments():
    """The paths every real-display script of the program gets from CMake."""
    parser = argparse.ArgumentParser()
    for name in ("--program", "--fake-module", "--grabkey", "--lsan", "--shots"):
        parser.add_argument(name, required=True)
    return parser


def main():
    global ARGS
    parser = harness_arguments()
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    ARGS = parser.parse_args()
    # A hang shows where it happened before the test's time runs out.
    faulthandler.dump_traceback_later(150, exit=True)
    desktop = Desktop(tray=ARGS.scenario not in ("no_tray", "status_notifier"))
    try:
        SCENARIOS[ARGS.scenario](desktop)
    except (Failure, subprocess.TimeoutExpired) as failure:
        desktop.shot("failed-%s.png" % ARGS.scenario)
        print("FAILED: %s" % failure)
        print("messages: %r" % read(desktop.message_log))
        print(read(os.path.join(desktop.root, "tapseek.err"))[-4000:])
        print("opened: %r" % read(desktop.opened_log))
        return 1
    finally:
        desktop.close()
    print("PASSED")
    return 0


if __name__ == "__main__":
    sys.exit(main())
