#!/usr/bin/env python3
"""Runs a test program against a real headless sway whose configuration, in the user's usual place, includes a
file of the user's that binds Ctrl+Alt+e (through sway's own variable $mod) to a command writing "pressed" to
user-e.log in the session's folder; afterwards the user's files must be byte for byte as they were:

    python3 sway_run.py PROGRAM [ARGUMENTS...]

sway refuses to run as root, so when the harness runs as root, sway and the program run as the user nobody."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop as virtual_desktop  # noqa: E402

NOBODY = 65534


def user_command(command):
    if os.getuid() != 0:
        return command
    return ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups"] + command


def write_configuration(root, home):
    folder = os.path.join(home, ".config", "sway")
    os.makedirs(os.path.join(folder, "config.d"))
    files = {
        os.path.join(folder, "config"): "xwayland disable\nset $mod Mod1\ninclude config.d/*.conf\n"
                                        "exec env > %s\n" % os.path.join(root, "session.env"),
        os.path.join(folder, "config.d", "keys.conf"): "bindsym Ctrl+$mod+e exec echo pressed >> %s\n"
                                                       % os.path.join(root, "user-e.log"),
    }
    for path, text in files.items():
        with open(path, "w") as f:
            f.write(text)
    return files


def main(command):
    root, home, run_dir, _ = virtual_desktop.private_folders("tapseek-swayrun-")
    os.chmod(root, 0o755)
    temp = os.path.join(root, "tmp")
    os.makedirs(temp)
    files = write_configuration(root, home)
    if os.getuid() == 0:
        subprocess.run(["chown", "-R", "%d:%d" % (NOBODY, NOBODY), root], check=True)
    env = {name: value for name, value in os.environ.items()
           if name not in virtual_desktop.FOREIGN_VARIABLES and not name.startswith("XDG_")}
    env.update({"HOME": home, "XDG_RUNTIME_DIR": run_dir, "TMPDIR": temp, "WLR_BACKENDS": "headless",
                "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1"})
    sway = None
    try:
        with open(os.path.join(root, "sway.log"), "w") as log:
            sway = subprocess.Popen(user_command(["sway"]), env=env, cwd=root, stdout=log, stderr=log,
                                    preexec_fn=virtual_desktop.end_with_the_harness)
        session_env = os.path.join(root, "session.env")
        virtual_desktop.wait_for(lambda: "SWAYSOCK=" in virtual_desktop.read(session_env), "sway's session")
        for line in virtual_desktop.read(session_env).splitlines():
            name, _, value = line.partition("=")
            if name in ("SWAYSOCK", "WAYLAND_DISPLAY"):
                env[name] = value
        env["TS_SWAY_SESSION"] = root
        command = [os.path.abspath(command[0])] + command[1:]
        code = subprocess.run(user_command(command), env=env, cwd=root).returncode
        for path, text in files.items():
            if virtual_desktop.read(path) != text:
                print("sway_run: %s changed" % path, file=sys.stderr)
                code = code or 1
        return code
    finally:
        if sway is not None:
            virtual_desktop.end_processes([sway])
        subprocess.run(["rm", "-rf", root])


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except virtual_desktop.DesktopError as error:
        print("sway: %s" % error, file=sys.stderr)
        sys.exit(125)
