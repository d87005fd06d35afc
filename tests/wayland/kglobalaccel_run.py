#!/usr/bin/env python3
"""Runs a test program against KDE's kglobalaccel (package libkf5globalaccel-bin) on a private session bus, with
kglobalaccel on a private X display (it needs one to grab keys) and a fresh HOME for its shortcut settings:

    python3 kglobalaccel_run.py PROGRAM [ARGUMENTS...]"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop as virtual_desktop  # noqa: E402


def main(command):
    with virtual_desktop.Desktop(tray=False, prefix="tapseek-kglobalaccel-") as desktop:
        env = desktop.env
        env["XDG_CONFIG_HOME"] = os.path.join(desktop.home, ".config")
        read_end, write_end = os.pipe()
        bus = desktop.start(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % write_end],
                            pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as address:
            env["DBUS_SESSION_BUS_ADDRESS"] = address.readline().strip()
        del bus
        desktop.start(["kglobalaccel5"])

        def registered():
            return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                   "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                   "string:org.kde.kglobalaccel"], env=env, capture_output=True,
                                  text=True).stdout.strip().endswith("true")

        virtual_desktop.wait_for(registered, "kglobalaccel on the bus")
        env["TS_KGLOBALACCEL"] = "1"
        env["QT_QPA_PLATFORM"] = "offscreen"
        return subprocess.run(command, env=env).returncode


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except virtual_desktop.DesktopError as error:
        print("kglobalaccel: %s" % error, file=sys.stderr)
        sys.exit(125)
