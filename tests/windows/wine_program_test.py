#!/usr/bin/env python3
"""The Windows program folder under Wine, on the virtual desktop of tests/support/desktop.py: a fresh prefix, the
first start (resident, defaults copied into %APPDATA%\\Tapseek), the second start's hand-over, the standard search
and the popup by their hotkeys pressed with xdotool, each with a marked text in a Windows program of the tests'
own. Wine's ShellExecute hands http and https addresses to winebrowser, which passes them to xdg-open: the
desktop's recording xdg-open catches them.

What Wine cannot show: a hotkey pressed while a program that is not a Wine program has the keyboard focus (Wine's
RegisterHotKey hears keys only through its own windows, so the test focuses one of its own first); the
foreground lock of a real Windows desktop, which decides whether the popup may take the foreground; the
Startup-folder shortcut being run at a real logon; and the code page of a non-Western Windows."""
import argparse
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop as virtual_desktop  # noqa: E402

WINE = "/usr/lib/wine/wine64"
# The Windows defaults: function keys type no character on any layout, where AltGr (Ctrl+Alt to Windows) + a
# letter does on many.
STANDARD_KEY = "ctrl+alt+F10"
POPUP_KEY = "ctrl+alt+F9"
# Scripts outside the ANSI code page, marked in a Windows program, and their UTF-8 in the address.
SCRIPTS = [("\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440",
            "%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82+%D0%BC%D0%B8%D1%80"),
           ("\u6771\u4eac \u30bf\u30ef\u30fc", "%E6%9D%B1%E4%BA%AC+%E3%82%BF%E3%83%AF%E3%83%BC")]
WINESERVER = "/usr/lib/wine/wineserver"


# The harness's own rules: one failure type, one wait, one way to read a file the program may not have written.
Failure = virtual_desktop.DesktopError
check = virtual_desktop.check
read = virtual_desktop.read


def wait_for(condition, what, timeout=30.0):
    """Wine answers slower than a native program: a longer wait than the harness's own."""
    return virtual_desktop.wait_for(condition, what, timeout)


class WineDesktop(virtual_desktop.Desktop):
    """The virtual desktop with a fresh Wine prefix of its own."""

    def __init__(self):
        super().__init__(tray=True, prefix="tapseek-wine-")
        self.prefix = os.path.join(self.root, "wineprefix")
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.update({"WINEPREFIX": self.prefix, "WINEDEBUG": "-all",
                         "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d", "LANG": "en_US.UTF-8"})
        # An X server's keymap makes Ctrl+Alt with a function key switch to a text console, and the server then
        # hands the key to nobody. Windows has no such keys, and its default hotkeys are those combinations.
        subprocess.run(["setxkbmap", "-option", "srvrkeys:none"], env=self.env, check=True)
        self.wine(["wineboot", "--init"], timeout=120)
        self.drive = os.path.join(self.prefix, "drive_c")
        self.user = next(name for name in os.listdir(os.path.join(self.drive, "users"))
                         if name not in ("Public", "public"))

    def wine(self, arguments, timeout=60):
        return subprocess.run([WINE] + arguments, env=self.env, timeout=timeout, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode

    def start_wine(self, arguments):
        process = subprocess.Popen([WINE] + arguments, env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def visible(self, name):
        return self.output(["xdotool", "search", "--onlyvisible", "--name", name]).split()

    def close(self):
        subprocess.run([WINESERVER, "-k"], env=self.env, stderr=subprocess.DEVNULL)
        super().close()


def focus(desktop, window):
    desktop.xdotool("windowactivate", window)
    desktop.xdotool("windowfocus", window)
    time.sleep(0.5)


def run(arguments):
    with WineDesktop() as desktop:
        try:
            return scenario(desktop, arguments)
        except Failure:
            desktop.shot(os.path.join(arguments.shots, "failure.png"))
            raise


def scenario(desktop, arguments):
    if True:
        program = os.path.join(desktop.drive, "Tapseek")
        shutil.copytree(arguments.program, program)
        tools = os.path.join(desktop.drive, "tools")
        os.makedirs(tools)
        shutil.copy(arguments.marked_text, tools)
        shutil.copy(arguments.clipboard_text, tools)
        opened = desktop.opened_log
        os.makedirs(arguments.shots, exist_ok=True)

        # "/?" is the Windows way of asking for the usage: the same answer as --help, before anything starts.
        def answer(option):
            return subprocess.run([WINE, "C:\\Tapseek\\Tapseek.exe", option], env=desktop.env, timeout=60,
                                  capture_output=True, text=True).stdout
        usage = answer("/?")
        check(usage.startswith("Usage: tapseek") and usage == answer("--help"), "the usage for /?: " + usage)

        # First start: the defaults go to %APPDATA%\Tapseek, and the quick guide greets the new user.
        desktop.start_wine(["C:\\Tapseek\\Tapseek.exe"])
        data = os.path.join(desktop.drive, "users", desktop.user, "AppData", "Roaming", "Tapseek")
        guide = wait_for(lambda: desktop.visible("^Tapseek quick guide:$"), "the quick guide", timeout=60)[0]
        for name in ("config.dat", "se_data.dat", os.path.join("s_img", "Google.png")):
            check(os.path.isfile(os.path.join(data, name)), "%APPDATA%\\Tapseek\\" + name + " copied")
        focus(desktop, guide)
        desktop.xdotool("key", "Return")
        wait_for(lambda: not desktop.visible("^Tapseek quick guide:$"), "the quick guide closed")

        # A second start hands over to the resident program, which shows its window, and ends.
        second = desktop.start_wine(["C:\\Tapseek\\Tapseek.exe"])
        check(second.wait(timeout=60) == 0, "the second start ends well")
        main = wait_for(lambda: desktop.visible("^Tapseek$"), "the main window shown by the hand-over")[0]
        time.sleep(1)
        desktop.shot(os.path.join(arguments.shots, "windows-main-window.png"))
        desktop.xdotool("key", "--window", main, "Escape")

        # The standard search: the marked text copied by the synthesised Ctrl+C, the address to the browser.
        desktop.start_wine(["C:\\tools\\" + os.path.basename(arguments.marked_text), "tapseek wine"])
        marked = wait_for(lambda: desktop.visible("^Tapseek marked text$"), "the marked text window")[0]

        def standard_search():
            focus(desktop, marked)
            desktop.xdotool("key", STANDARD_KEY)
            return wait_for_quietly(lambda: "tapseek" in read(opened), 5)

        wait_for(standard_search, "the standard engine's address", timeout=60)
        first = read(opened).splitlines()[0]
        check(first == "https://www.google.com/search?q=tapseek+wine", "address " + first)

        # The popup at the pointer, and a click on its first engine.
        windows_before = set(desktop.visible("^Tapseek$"))

        def popup_by_hotkey():
            focus(desktop, marked)
            desktop.xdotool("mousemove", "300", "250")
            desktop.xdotool("key", POPUP_KEY)
            return wait_for_quietly(lambda: [w for w in desktop.visible("^Tapseek$") if w not in windows_before], 5)

        popup = wait_for(popup_by_hotkey, "the popup", timeout=60)[0]
        time.sleep(1)
        desktop.shot(os.path.join(arguments.shots, "windows-popup.png"))
        desktop.xdotool("mousemove", "--window", popup, "29", "29")
        time.sleep(0.3)
        desktop.xdotool("click", "1")
        wait_for(lambda: len(read(opened).splitlines()) == 2, "the popup engine's address")
        second_address = read(opened).splitlines()[1]
        check(second_address.startswith("https://www.google.com/search?q=tapseek"), "address " + second_address)
        wait_for(lambda: popup not in desktop.visible("^Tapseek$"), "the popup closed")

        # Cyrillic and Japanese marked text reach the address whole, and the text copied before each search is
        # on the clipboard after it.
        clipboard_tool = "C:\\tools\\" + os.path.basename(arguments.clipboard_text)
        clipboard_file = os.path.join(desktop.drive, "tools", "clipboard.txt")
        for index, (text, encoded) in enumerate(SCRIPTS):
            check(desktop.wine([clipboard_tool, "put", "Birnen %d" % index]) == 0, "a text copied")
            before = set(desktop.visible("^Tapseek marked text$"))
            with open(os.path.join(desktop.drive, "tools", "marked.txt"), "w", encoding="utf-8") as marked_file:
                marked_file.write(text)
            desktop.start_wine(["C:\\tools\\" + os.path.basename(arguments.marked_text), "@C:\\tools\\marked.txt"])
            scripted = wait_for(lambda: [w for w in desktop.visible("^Tapseek marked text$") if w not in before],
                                "the marked text window")[0]
            lines_before = len(read(opened).splitlines())

            def scripted_search():
                focus(desktop, scripted)
                desktop.xdotool("key", STANDARD_KEY)
                return wait_for_quietly(lambda: len(read(opened).splitlines()) > lines_before, 5)

            wait_for(scripted_search, "the address of the marked script", timeout=60)
            address = read(opened).splitlines()[lines_before]
            check(address == "https://www.google.com/search?q=" + encoded, "address " + address)
            check(desktop.wine([clipboard_tool, "get", "C:\\tools\\clipboard.txt"]) == 0, "the clipboard read")
            with open(clipboard_file, encoding="utf-8") as kept:
                content = kept.read()
            check(content == "Birnen %d" % index, "the clipboard kept, not " + repr(content))
    print("1 passed, 0 failed")
    return 0


def wait_for_quietly(condition, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.2)
    return None


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="the Windows program folder")
    parser.add_argument("--marked-text", required=True, help="the test window that holds a marked text")
    parser.add_argument("--clipboard-text", required=True, help="the tool that puts and gets the clipboard's text")
    parser.add_argument("--shots", required=True, help="where the screenshots go")
    arguments = parser.parse_args(argv)
    try:
        return run(arguments)
    except (Failure, virtual_desktop.DesktopError, subprocess.TimeoutExpired) as error:
        print("FAILED: %s" % error, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
