"""What every scenario on a real headless Wayland compositor shares: a private folder with its own HOME and
XDG_RUNTIME_DIR, a copy of the program with the settings page's notes shown, a recording xdg-open first in PATH,
and, when the harness runs as root, everything run as the unprivileged user nobody (compositors refuse root or
drop what root may do). A compositor's session class starts the compositor in start_compositor() and takes the
variables its clients need into `env`."""

import argparse
import os
import shutil
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop as virtual_desktop  # noqa: E402

NOBODY = 65534

# The harness's own rules: one failure type, one wait, one way to read a file the program may not have written.
Failure = virtual_desktop.DesktopError
check = virtual_desktop.check
read = virtual_desktop.read
wait_for = virtual_desktop.wait_for


class CompositorSession:
    def __init__(self, program, lsan, prefix):
        self.root, self.home, self.run_dir, self.bin = virtual_desktop.private_folders(prefix)
        os.chmod(self.root, 0o755)
        self.opened_log = os.path.join(self.root, "opened.log")
        virtual_desktop.write_recording_opener(os.path.join(self.bin, "xdg-open"), self.opened_log)
        self.program = os.path.join(self.root, "program")
        shutil.copytree(program, self.program, ignore=shutil.ignore_patterns("lang.ini", "calls.log"))
        shutil.copy(lsan, os.path.join(self.root, "lsan.supp"))
        self.data = os.path.join(self.home, ".config", "Tapseek")
        os.makedirs(self.data)
        with open(os.path.join(self.program, "config.dat")) as f:
            config = f.read().rstrip("\n") + "\nInfo=1\n"
        with open(os.path.join(self.data, "config.dat"), "w") as f:
            f.write(config)
        self.messages_log = os.path.join(self.root, "messages.log")
        self.processes = []
        self.as_user = os.getuid() == 0
        self.env = {name: value for name, value in os.environ.items()
                    if name not in virtual_desktop.FOREIGN_VARIABLES and not name.startswith("XDG_")}
        self.env.update({
            "HOME": self.home, "XDG_RUNTIME_DIR": self.run_dir, "PATH": self.bin + ":/usr/sbin:/usr/bin:/sbin:/bin",
            "LANG": "de_DE.UTF-8", "TAPSEEK_MESSAGE_LOG": self.messages_log,
            "ASAN_OPTIONS": "detect_leaks=1:abort_on_error=0",
            "LSAN_OPTIONS": "suppressions=%s:print_suppressions=0" % os.path.join(self.root, "lsan.supp"),
        })
        self.env.pop("QT_QPA_PLATFORM", None)

    def begin(self):
        """Hands the folder to the user the session runs as and starts the compositor; a failure leaves nothing
        behind."""
        if self.as_user:
            subprocess.run(["chown", "-R", "%d:%d" % (NOBODY, NOBODY), self.root], check=True)
        try:
            self.start_compositor()
        except BaseException:
            self.close()
            raise

    def start_compositor(self):
        raise NotImplementedError

    def take_session_variables(self, env_file, names):
        """Takes the named variables from an `env` listing the compositor's session wrote."""
        for line in read(env_file).splitlines():
            name, _, value = line.partition("=")
            if name in names:
                self.env[name] = value

    def user_command(self, command):
        if not self.as_user:
            return command
        return ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups"] + command

    def start(self, command, env=None, **kwargs):
        """Starts a program of the session, with the session's variables and those given."""
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(self.user_command(command), env=dict(self.env, **(env or {})),
                                   preexec_fn=virtual_desktop.end_with_the_harness, cwd=self.root, **kwargs)
        self.processes.append(process)
        return process

    def run(self, command, input=None):
        return subprocess.run(self.user_command(command), env=self.env, input=input, capture_output=True,
                              timeout=30, cwd=self.root)

    def x11_windows(self, name):
        result = self.run(["xdotool", "search", "--onlyvisible", "--name", name])
        return result.stdout.decode().split()

    def x11_geometry(self, window):
        """An X11 window's X, Y, WIDTH and HEIGHT in the coordinates of the XWayland screen."""
        geometry = self.run(["xdotool", "getwindowgeometry", "--shell", window]).stdout.decode()
        return {name: int(value) for name, value in (line.split("=") for line in geometry.split())}

    def opened(self):
        return read(self.opened_log).splitlines()

    def messages(self):
        return read(self.messages_log)

    def close(self):
        virtual_desktop.end_processes(self.processes)
        self.processes = []
        end_processes_within(self.root)
        shutil.rmtree(self.root, ignore_errors=True)


def end_processes_within(root):
    """Ends what the session's bus started on its own and left running (the accessibility bus under GNOME and KWin, for instance):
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


def shot(session, window, name, shots):
    """A picture of one X11 window, copied to the folder for screenshots when one was given."""
    if shots:
        os.makedirs(shots, exist_ok=True)
        inside = os.path.join(session.root, name)
        session.run(["import", "-window", window, inside])
        shutil.copy(inside, os.path.join(shots, name))


def start_tapseek(session):
    """Without a notification area the program starts with its window open, as on any desktop without one."""
    stderr = open(os.path.join(session.root, "tapseek.err"), "a")
    tapseek = session.start([os.path.join(session.program, "tapseek")], stderr=stderr)
    wait_for(lambda: session.x11_windows("^Tapseek$"), "the window through XWayland", timeout=40)
    return tapseek


def stacks(pid):
    """The threads' stacks of a process that hangs, when a debugger is at hand."""
    if not shutil.which("gdb"):
        return "(no gdb)"
    result = subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt 30"], capture_output=True,
                            text=True, timeout=60)
    return result.stdout[-8000:]


def stop(session, tapseek):
    tapseek.send_signal(signal.SIGTERM)
    try:
        code = tapseek.wait(30)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end on SIGTERM; messages: %r\nwhere it stands:\n%s"
                      % (session.messages(), stacks(tapseek.pid)))
    check(code == 0, "the program ended with %d:\n%s" % (code, read(os.path.join(session.root, "tapseek.err"))[-3000:]))


def parse_arguments(doc, scenarios=()):
    """The program folder, the leak suppressions and a folder for screenshots, and which scenario where there are
    several."""
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--lsan", required=True)
    parser.add_argument("--shots", help="a folder for screenshots")
    if scenarios:
        parser.add_argument("scenario", choices=sorted(scenarios))
    return parser.parse_args()


def run_scenario(session_factory, scenario):
    """Runs one scenario in a fresh session and returns the exit code; a failure shows the program's errors."""
    session = None
    try:
        session = session_factory()
        scenario(session)
    except Failure as error:
        print("FAILED: %s" % error, file=sys.stderr)
        if session is not None:
            print(read(os.path.join(session.root, "tapseek.err"))[-6000:], file=sys.stderr)
        return 1
    finally:
        if session is not None:
            session.close()
    print("1 passed, 0 failed")
    return 0
