#!/usr/bin/env python3
"""A long run through the real program: many hotkey presses in a row, each opening the popup and closing it with
a click on an engine (the module loaded and unloaded every time), every tenth one a standard search. The program
must answer every press, open exactly one address per press, keep running and end without a leak.

The test suite runs a few hundred presses; TS_PRESS_CYCLES=10000 gives the full run."""

import faulthandler
import os
import sys
import time

import tapseek_gui_test as gui
from tapseek_gui_test import Desktop, Failure, Tapseek, check, default_config, read, wait_for


class Marks:
    """The program's timing marks ("<ns> <pid> <label>"), read as they are appended and taken in order: a wait
    consumes the marks up to the one it waited for and leaves later ones for the next wait."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.pending = []

    def read_new(self):
        if os.path.exists(self.path):
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
            end = data.rfind(b"\n") + 1
            self.offset += end
            self.pending.extend(line.split(" ", 2)[-1] for line in data[:end].decode("utf-8", "replace").splitlines())

    def wait(self, label, timeout=30.0):
        def found():
            self.read_new()
            if label in self.pending:
                del self.pending[:self.pending.index(label) + 1]
                return True
            return False

        wait_for(found, "the mark " + label, timeout)


def addresses_when_reached(path, expected, timeout=20.0):
    """The number of opened addresses once it reaches the expected one, or what it is when the time is up."""
    end = time.monotonic() + timeout
    while True:
        count = len(read(path).splitlines())
        if count >= expected or time.monotonic() > end:
            return count
        time.sleep(0.005)


def rss_mb(process):
    with open("/proc/%d/status" % process.pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def run(desktop, cycles):
    marks_path = os.path.join(desktop.root, "timing.log")
    desktop.env["TAPSEEK_TIMING_LOG"] = marks_path
    ts = Tapseek(desktop, config=default_config())
    ts.start()
    ts.wait_resident()
    desktop.select("tapseek long run")
    marks = Marks(marks_path)

    def popup_answers():
        desktop.xdotool("mousemove", "400", "300", "key", "ctrl+alt+w")
        try:
            marks.wait("popup painted", timeout=2)
        except Failure:
            return False
        return True

    wait_for(popup_answers, "the first popup", timeout=40)
    desktop.xdotool("mousemove_relative", "--", "29", "29", "click", "1")
    marks.wait("module unloaded")
    # A press sent while start-up was still busy may come through late and open one more popup: close what
    # comes until the program has been quiet for a while, then count from there.
    while True:
        time.sleep(2)
        marks.read_new()
        if "module loaded" not in marks.pending:
            break
        marks.wait("popup painted")
        desktop.xdotool("mousemove_relative", "--", "29", "29", "click", "1")
        marks.wait("module unloaded")
    marks.pending.clear()
    opened = len(read(desktop.opened_log).splitlines())
    check(opened >= 1, "the first popup opened its engine")

    for n in range(1, cycles + 1):
        kind = "standard search" if n % 10 == 0 else "popup"
        if kind == "standard search":
            desktop.xdotool("key", "ctrl+alt+e")
            marks.wait("browser started")
        else:
            desktop.xdotool("mousemove", "400", "300", "key", "ctrl+alt+w")
            marks.wait("popup painted")
            # The popup puts the pointer at its corner; the first engine is one step in.
            desktop.xdotool("mousemove_relative", "--", "29", "29", "click", "1")
        marks.wait("module unloaded")
        opened += 1
        check(ts.process.poll() is None, "the program still runs after %d presses" % n)
        # xdg-open runs in the background: its address may come a moment after the press has ended.
        count = addresses_when_reached(desktop.opened_log, opened)
        check(count == opened, "press %d (%s) opened %d addresses, not one" % (n, kind, count - opened + 1))
        if n % 100 == 0:
            print("%d presses, %.1f MB resident" % (n, rss_mb(ts.process)), flush=True)

    addresses = read(desktop.opened_log).splitlines()
    check(all("tapseek+long+run" in a or "tapseek%20long%20run" in a for a in addresses),
          "every address carries the marked text: %r" % sorted(set(addresses))[:5])
    check(ts.messages() == [], "no message box: %r" % ts.messages())
    ts.quit_from_tray()  # exits 0 only without a leak (LeakSanitizer runs at the end)


def main():
    parser = gui.harness_arguments()
    parser.add_argument("--cycles", type=int, default=int(os.environ.get("TS_PRESS_CYCLES", "300")))
    gui.ARGS = parser.parse_args()
    cycles = gui.ARGS.cycles
    # A hang shows where it happened; a slow press never fails the test, only one that never ends.
    faulthandler.dump_traceback_later(max(600, cycles * 3), exit=True)
    desktop = Desktop()
    try:
        run(desktop, cycles)
    except (Failure, OSError) as failure:
        desktop.shot("failed-press_cycles.png")
        print("FAILED: %s" % failure)
        print("messages: %r" % read(desktop.message_log))
        print(read(os.path.join(desktop.root, "tapseek.err"))[-4000:])
        return 1
    finally:
        desktop.close()
    print("PASSED: %d presses" % cycles)
    return 0


if __name__ == "__main__":
    sys.exit(main())
