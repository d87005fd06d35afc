#!/usr/bin/env python3
"""End-to-end figures of the resident program on a fresh virtual desktop (tests/support/desktop.py: Xvfb, openbox
and trayer), beside what a Linux user would use instead: the time from the hotkey to the painted popup and to the
browser being started, `rofi -dmenu` from launch to its window, a shell pipeline from the primary selection to
xdg-open, and the program's resident memory over many presses. Prints one table; every time is the median of --runs runs.

Times come from one clock (CLOCK_MONOTONIC): the program's own marks (TAPSEEK_TIMING_LOG), the map events the
X server reports (ts_mapwatch) and a compiled stand-in for xdg-open (ts_stampopen)."""

import argparse
import collections
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "support"))
from desktop import Desktop, DesktopError  # noqa: E402
from desktop import wait_for as desktop_wait_for  # noqa: E402

SEARCH_TEXT = "tapseek benchmark"
ICONS_PER_ROW = 25
# 5,000 icons fit on the screen at no row length: the popup keeps to the work area and its icons scroll. 100 a row
# as in the rounds before, so that the figures compare with theirs.
ICONS_PER_ROW_5000 = 100
# The program refreshes its cache of decoded pictures a second after start and once more when freshly written
# pictures have settled (three seconds); the figures are those of the usual press, with the cache settled.
CACHE_SETTLED_S = 5
# Every measure is taken in this many rounds (fewer when there are fewer runs), each after this many presses or
# starts that warm the page cache and the fonts and are not counted.
ROUNDS = 4
WARM_UPS = 3
# Targets of the rows that have no earlier figure to beat: a catalogue ten times the 500 engines' may cost
# what its pictures' bytes cost to read; a start, to the icon in the tray, and the main window shown by a second
# start are compared with rofi's own start, the nearest thing a user would have instead.
TARGET_5000 = 3
TARGET_COLD_START = 5
TARGET_MAIN_WINDOW = 1.5


# A desktop that does not come up fails the run like anything else that does not come.
Failure = DesktopError


def wait_for(condition, what, timeout=20.0, step=0.002):
    # Fine steps by default: the figures are milliseconds, and a coarse poll would add its own.
    return desktop_wait_for(condition, what, timeout, step=step)


def lines_of(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


class LogTail:
    """The lines a log gained since the last look; the program only ever appends."""

    def __init__(self, path):
        self.path = path
        self.offset = 0

    def skip(self):
        self.offset = os.path.getsize(self.path) if os.path.exists(self.path) else 0

    def new_lines(self):
        if not os.path.exists(self.path):
            return []
        with open(self.path, "rb") as f:
            f.seek(self.offset)
            data = f.read()
        end = data.rfind(b"\n") + 1
        self.offset += end
        return data[:end].decode("utf-8", "replace").splitlines()


class Marks:
    """Waits for labelled marks ("<ns> <pid> <label>") in the program's timing log."""

    def __init__(self, path):
        self.tail = LogTail(path)
        self.seen = []

    def reset(self):
        self.tail.skip()
        self.seen = []

    def wait(self, label, timeout=20.0):
        def found():
            self.seen += self.tail.new_lines()
            for line in self.seen:
                parts = line.split(" ", 2)
                if len(parts) == 3 and parts[2] == label:
                    return int(parts[0])
            return None

        return wait_for(found, "the mark " + label, timeout)

    def since(self, start_ns):
        """Every mark seen since the last reset, in milliseconds after start_ns, first occurrence of each."""
        self.seen += self.tail.new_lines()
        steps = {}
        for line in self.seen:
            parts = line.split(" ", 2)
            if len(parts) == 3 and parts[2] not in steps:
                steps[parts[2]] = (int(parts[0]) - start_ns) / 1e6
            if len(parts) == 3 and parts[2] in ("popup painted", "module unloaded"):
                break
        return steps


class Session:
    def __init__(self, args):
        self.args = args
        # With a notification area the program starts hidden and resident, as on a desktop.
        self.desktop = Desktop(xdg_open=args.stampopen, prefix="tapseek-bench-")
        self.root = self.desktop.root
        self.home = self.desktop.home
        self.opened = os.path.join(self.root, "opened.log")
        self.timing = os.path.join(self.root, "timing.log")
        self.env = self.desktop.env
        self.env.update({"TS_BENCH_OPENED": self.opened, "TAPSEEK_TIMING_LOG": self.timing,
                         "LANG": "C.UTF-8"})  # rofi needs a locale that exists
        self.processes = self.desktop.processes
        self.keys = None
        self.maps = subprocess.Popen([args.mapwatch], env=self.env, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.processes.append(self.maps)
        if self.maps.stdout.readline().strip() != "ready":
            raise Failure("ts_mapwatch did not start")
        self.marks = Marks(self.timing)
        self.tapseek = None
        self.steps = []
        self.rofi_errors = open(os.path.join(self.root, "rofi.err"), "w")

    def start(self, command, **kwargs):
        return self.desktop.start(command, **kwargs)

    def output(self, command):
        return self.desktop.output(command)

    def xdotool(self, *args):
        """One command to the running xdotool: the keys go out without a process start in between, so the time
        counted is the program's, not the tool's."""
        if self.keys is None:
            self.keys = subprocess.Popen(["xdotool", "-"], env=self.env, stdin=subprocess.PIPE, text=True,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.processes.append(self.keys)
        self.keys.stdin.write(" ".join(args) + "\n")
        self.keys.stdin.flush()

    def hotkey(self, letter):
        """The whole chord at once, released as soon as pressed: the program waits for the keys to be up, so a
        held key would count against it."""
        self.xdotool("key", "--delay", "0", "ctrl+alt+" + letter)

    def maps_since(self, start_ns, timeout=10.0):
        """The first window mapped at or after start_ns."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if not select.select([self.maps.stdout], [], [], 0.05)[0]:
                continue
            line = self.maps.stdout.readline()
            stamp = int(line.split()[0])
            if stamp >= start_ns:
                return stamp
        raise Failure("no window was mapped")

    def drain_maps(self):
        while select.select([self.maps.stdout], [], [], 0)[0]:
            self.maps.stdout.readline()

    def select_text(self, text):
        subprocess.run(["xclip", "-selection", "primary"], input=text.encode(), env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: self.output(["xclip", "-o", "-selection", "primary"]) == text, "the marked text",
                 step=0.05)

    def opened_since(self, start_ns, timeout=10.0):
        def found():
            for line in lines_of(self.opened):
                stamp = int(line.split(" ", 1)[0])
                if stamp >= start_ns:
                    return stamp
            return None

        return wait_for(found, "xdg-open", timeout)

    def close(self):
        self.stop_tapseek()
        self.rofi_errors.close()
        self.desktop.close()

    # ---- the program ----

    def prepare_data(self, engines, icons_per_row=ICONS_PER_ROW):
        data = os.path.join(self.home, ".config", "Tapseek")
        shutil.rmtree(data, ignore_errors=True)
        shutil.copytree(os.path.join(self.args.program, "s_img"), os.path.join(data, "s_img"))
        with open(os.path.join(self.args.program, "config.dat"), encoding="utf-8") as f:
            config = f.read().replace("ICount=8", "ICount=%d" % icons_per_row)
        with open(os.path.join(data, "config.dat"), "w", encoding="utf-8") as f:
            f.write(config.rstrip("\n") + "\nInfo=1\n")
        pictures = sorted(os.listdir(os.path.join(data, "s_img")))
        # Every engine has a picture file of its own, as in a real catalogue, so none is decoded only once.
        with open(os.path.join(data, "se_data.dat"), "w", encoding="utf-8") as f:
            for n in range(1, engines + 1):
                picture = "Engine %d.png" % n
                shutil.copy(os.path.join(data, "s_img", pictures[n % len(pictures)]), os.path.join(data, "s_img",
                                                                                                  picture))
                f.write("[Engine %d]\nURL=https://search.example/?q=[KEY]&n=%d\nStatus=1\nPIC=%s\nCODING=UTF-8\n"
                        % (n, n, picture))

    def launch(self):
        return subprocess.Popen([os.path.join(self.args.program, "tapseek")], env=self.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def start_tapseek(self, engines, icons_per_row=ICONS_PER_ROW):
        self.stop_tapseek()
        self.prepare_data(engines, icons_per_row)
        # A click on an engine hands the text to the program's own selection, which ends with the program.
        self.select_text(SEARCH_TEXT)
        self.tapseek = self.launch()
        # Start-up ends by grabbing the hotkeys: press until a popup answers.
        def answered():
            self.marks.reset()
            self.press_popup()
            try:
                self.marks.wait("popup painted", timeout=5)
            except Failure:
                return False
            self.close_popup()
            return True

        wait_for(answered, "the program's hotkeys", timeout=40, step=0.2)
        time.sleep(CACHE_SETTLED_S)

    def stop_tapseek(self):
        if self.tapseek is not None and self.tapseek.poll() is None:
            self.tapseek.terminate()
            try:
                self.tapseek.wait(10)
            except subprocess.TimeoutExpired:
                self.tapseek.kill()
                self.tapseek.wait()
        self.tapseek = None

    def press_popup(self):
        self.xdotool("mousemove", "300", "300")
        self.hotkey("w")

    def close_popup(self):
        """Clicks the first engine (the pointer sits at the popup's corner), which opens it and closes the popup;
        the press has ended when the module is gone again."""
        self.marks.wait("popup painted")
        self.xdotool("mousemove_relative", "--", "29", "29", "click", "1")
        self.marks.wait("module unloaded")

    def rss_kib(self):
        with open("/proc/%d/status" % self.tapseek.pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        raise Failure("no VmRSS")

    # ---- the measurements ----

    def popup_run(self):
        self.xdotool("mousemove", "300", "300")
        time.sleep(0.3)  # xdotool waits a while to see the pointer arrive; the hotkey must not queue behind it
        self.drain_maps()
        self.marks.reset()
        start = time.monotonic_ns()
        self.hotkey("w")
        painted = self.marks.wait("popup painted")
        mapped = self.maps_since(start)
        steps = self.marks.since(start)
        self.close_popup()
        self.steps.append(steps)
        return (mapped - start) / 1e6, (painted - start) / 1e6

    def standard_run(self):
        time.sleep(0.3)  # as in popup_run: no earlier xdotool command may still be waiting for the pointer
        self.marks.reset()
        start = time.monotonic_ns()
        self.hotkey("e")
        opened = self.opened_since(start)
        self.marks.wait("module unloaded")
        self.steps.append(self.marks.since(start))
        return (opened - start) / 1e6

    def cold_start_run(self):
        """A start of the program with nothing of it running: to its icon painted in the notification area."""
        self.stop_tapseek()
        time.sleep(0.3)
        self.marks.reset()
        start = time.monotonic_ns()
        self.tapseek = self.launch()
        painted = self.marks.wait("tray icon painted")
        return (painted - start) / 1e6

    def main_window_run(self):
        """A second start while the program runs: the running one shows its main window, to its first paint."""
        self.marks.reset()
        start = time.monotonic_ns()
        second = self.launch()
        painted = self.marks.wait("main window painted")
        second.wait(10)

        def hidden():
            self.xdotool("key", "--delay", "0", "Escape")  # hides the window
            time.sleep(0.2)
            return not self.main_windows()

        wait_for(hidden, "the main window hidden", step=0.3)
        return (painted - start) / 1e6

    def main_windows(self):
        found = self.output(["xdotool", "search", "--onlyvisible", "--name", "^Tapseek$"]).split()
        return [w for w in found if "540x436" in self.output(["xdotool", "getwindowgeometry", w])]

    def rofi_run(self):
        self.drain_maps()
        lines = "".join("Engine %d\n" % n for n in range(1, 21)).encode()
        start = time.monotonic_ns()
        rofi = subprocess.Popen(["rofi", "-dmenu"], env=self.env, stdin=subprocess.PIPE,
                                stdout=subprocess.DEVNULL, stderr=self.rofi_errors)
        rofi.stdin.write(lines)
        rofi.stdin.close()
        mapped = self.maps_since(start)
        rofi.terminate()
        rofi.wait(10)
        return (mapped - start) / 1e6

    def pipeline_run(self):
        script = ("xdg-open \"https://www.google.com/search?q=$(xclip -o -selection primary | python3 -c "
                  "'import sys, urllib.parse; print(urllib.parse.quote_plus(sys.stdin.read()))')\"")
        start = time.monotonic_ns()
        subprocess.run(["sh", "-c", script], env=self.env, check=True)
        return (self.opened_since(start) - start) / 1e6


def samples_of(runs, measure, pause=0.1):
    values = []
    for _ in range(runs):
        values.append(measure())
        time.sleep(pause)
    return values


def row(name, value, unit="ms", ratio="", target="", verdict=""):
    print("| %-44s | %10s %-3s | %8s | %-20s | %-7s |" % (name, ("%.1f" % value) if value is not None else "-",
                                                          unit, ratio, target, verdict))


def verdict(ok):
    return "met" if ok else "MISSED"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True, help="the program folder of a Release build")
    parser.add_argument("--mapwatch", required=True)
    parser.add_argument("--stampopen", required=True)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--presses", type=int, default=10000, help="presses for the memory figure (at least 11)")
    args = parser.parse_args()
    if args.presses < 11 or args.runs < 1:
        parser.error("--presses must be at least 11 and --runs at least 1")
    for tool in ("Xvfb", "openbox", "trayer", "xdotool", "xclip", "xprop", "rofi", "python3"):
        if shutil.which(tool) is None:
            sys.exit("missing: " + tool)

    session = Session(args)
    try:
        # The runs are taken in rounds, every measure a few times in each, so that a stretch of time in which the
        # machine is slower (other guests of the host, a background job) weighs on every row alike and the ratios
        # stay true; measured one after the other, a slow stretch falls on one row only.
        rounds = min(ROUNDS, args.runs)
        samples = collections.defaultdict(list)
        breakdowns = collections.defaultdict(list)
        for round_number in range(rounds):
            runs = args.runs // rounds + (1 if round_number < args.runs % rounds else 0)
            for engines, per_row in ((20, ICONS_PER_ROW), (500, ICONS_PER_ROW), (5000, ICONS_PER_ROW_5000)):
                session.start_tapseek(engines, per_row)
                for _ in range(WARM_UPS):
                    session.popup_run()
                session.steps = []
                samples[engines] += [session.popup_run() for _ in range(runs)]
                breakdowns["popup, %d engines" % engines] += session.steps
                if engines == 20:
                    session.steps = []
                    samples["standard"] += samples_of(runs, session.standard_run)
                    breakdowns["standard search"] += session.steps
                    session.main_window_run()  # the first showing builds what later ones reuse
                    samples["main window"] += samples_of(runs, session.main_window_run)
                    session.prepare_data(20)
                    session.cold_start_run()  # the same warm-up as the program had
                    samples["cold start"] += samples_of(runs, session.cold_start_run)
            session.stop_tapseek()
            session.select_text(SEARCH_TEXT)
            for _ in range(WARM_UPS):  # the same warm-up as the program had
                session.rofi_run()
                session.pipeline_run()
            samples["rofi"] += samples_of(runs, session.rofi_run)
            samples["pipeline"] += samples_of(runs, session.pipeline_run)
        results = {engines: (statistics.median(m for m, _ in samples[engines]),
                             statistics.median(p for _, p in samples[engines])) for engines in (20, 500, 5000)}
        for name in ("standard", "main window", "cold start"):
            results[name] = statistics.median(samples[name])
        rofi = statistics.median(samples["rofi"])
        pipeline = statistics.median(samples["pipeline"])
        print("times taken; now %d presses for the memory figures" % args.presses, file=sys.stderr, flush=True)

        session.start_tapseek(20)
        time.sleep(2)
        idle = session.rss_kib()
        for n in range(args.presses):
            if n == 10:
                after10 = session.rss_kib()
            # The pointer stays where the last popup put it; the next popup opens there.
            session.hotkey("w")
            session.close_popup()
            if (n + 1) % 1000 == 0:
                print("  %d presses, %.1f MB" % (n + 1, session.rss_kib() / 1024), file=sys.stderr, flush=True)
        after_all = session.rss_kib()
    except Failure:
        shot = os.path.join(tempfile.gettempdir(), "tapseek-bench-failure.png")
        subprocess.run(["import", "-window", "root", shot], env=session.env, check=False)
        print("the screen at the failure: " + shot, file=sys.stderr)
        print(open(os.path.join(session.root, "rofi.err")).read()[-2000:], file=sys.stderr)
        raise
    finally:
        session.close()

    print("Medians of %d runs in %d rounds; Xvfb 1280x800 with openbox; times from the hotkey sent (the chord"
          " through a running xdotool) or from the command's start." % (args.runs, rounds))
    print()
    print("| %-44s | %14s | %8s | %-20s | %-7s |" % ("measure", "value", "ratio", "target", "verdict"))
    print("|%s|%s|%s|%s|%s|" % ("-" * 46, "-" * 16, "-" * 10, "-" * 22, "-" * 9))
    mapped20, painted20 = results[20]
    mapped500, painted500 = results[500]
    painted5000 = results[5000][1]
    row("popup, 20 engines: hotkey -> mapped", mapped20, ratio="%.2f" % (mapped20 / rofi))
    row("popup, 20 engines: hotkey -> painted", painted20, ratio="%.2f" % (painted20 / rofi),
        target="<= 0.35 x rofi", verdict=verdict(painted20 <= 0.35 * rofi))
    row("popup, 500 engines: hotkey -> painted", painted500, ratio="%.2f" % (painted500 / painted20),
        target="<= 1.3 x 20 engines", verdict=verdict(painted500 <= 1.3 * painted20))
    row("popup, 5,000 engines: hotkey -> painted", painted5000, ratio="%.2f" % (painted5000 / painted20),
        target="<= %g x 20 engines" % TARGET_5000, verdict=verdict(painted5000 <= TARGET_5000 * painted20))
    row("rofi -dmenu, 20 lines: launch -> mapped", rofi)
    row("standard search: hotkey -> xdg-open", results["standard"], ratio="%.2f" % (results["standard"] / pipeline),
        target="<= 0.2 x pipeline", verdict=verdict(results["standard"] <= 0.2 * pipeline))
    row("cold start: start -> tray icon painted", results["cold start"],
        ratio="%.2f" % (results["cold start"] / rofi), target="<= %g x rofi" % TARGET_COLD_START,
        verdict=verdict(results["cold start"] <= TARGET_COLD_START * rofi))
    row("main window: second start -> painted", results["main window"],
        ratio="%.2f" % (results["main window"] / rofi), target="<= %g x rofi" % TARGET_MAIN_WINDOW,
        verdict=verdict(results["main window"] <= TARGET_MAIN_WINDOW * rofi))
    row("xclip | python3 quote_plus | xdg-open", pipeline)
    row("resident memory, idle", idle / 1024, unit="MB", target="<= 45 MB", verdict=verdict(idle <= 45 * 1024))
    row("resident memory after 10 presses", after10 / 1024, unit="MB")
    row("resident memory after %d presses" % args.presses, after_all / 1024, unit="MB",
        ratio="%+.2f" % ((after_all - after10) / 1024), target="within 1 MB of 10",
        verdict=verdict(abs(after_all - after10) <= 1024))
    print()
    print("Where the time goes (the program's marks, medians in ms after the hotkey was sent):")
    for name, runs in breakdowns.items():
        labels = []
        for steps in runs:
            labels += [label for label in steps if label not in labels]
        medians = [(statistics.median(steps[label] for steps in runs if label in steps), label) for label in labels]
        print("  %s: %s" % (name, ", ".join("%s %.1f" % (label, value) for value, label in sorted(medians))))


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        sys.exit("benchmark failed: %s" % failure)
