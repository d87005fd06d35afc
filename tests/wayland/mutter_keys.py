#!/usr/bin/python3
"""Presses keys in a running mutter (GNOME Shell) through its remote-desktop D-Bus interface, as a remote-desktop
client does: one session for the whole run, since mutter ends a session, and the seat's keyboard with it, when the
connection that created it closes. Reads one key event a line from stdin, "KEYSYM 1" (down) or "KEYSYM 0" (up), an
X keysym such as 0xff1b, and answers each, and once at the start, with a line of its own, so the caller knows when
it has arrived.

Runs with the system's python3, which python3-gi serves; the session bus is DBUS_SESSION_BUS_ADDRESS."""

import sys

from gi.repository import Gio, GLib

SERVICE = "org.gnome.Mutter.RemoteDesktop"


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def call(path, interface, method, arguments=None):
        return bus.call_sync(SERVICE, path, interface, method, arguments, None, Gio.DBusCallFlags.NONE, 10000, None)

    session = call("/org/gnome/Mutter/RemoteDesktop", SERVICE, "CreateSession").unpack()[0]
    call(session, SERVICE + ".Session", "Start")
    print("started", flush=True)
    for line in sys.stdin:
        keysym, down = line.split()
        call(session, SERVICE + ".Session", "NotifyKeyboardKeysym", GLib.Variant("(ub)", (int(keysym, 0), down == "1")))
        print("done", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
