#!/usr/bin/env python3
"""A Wayland-native program that marks a text, as a user does with the mouse: a GTK 3 window whose entry holds the
text and selects all of it once the window has the keyboard focus, which makes it the owner of the Wayland primary
selection (zwp_primary_selection_v1). It stays open until it is ended.

    GDK_BACKEND=wayland python3 gtk_mark.py TEXT"""

import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402


def main(text):
    window = Gtk.Window(title="Marked text")
    entry = Gtk.Entry()
    entry.set_text(text)
    window.add(entry)
    window.connect("destroy", Gtk.main_quit)

    # A compositor takes a primary selection only from the program that has the keyboard focus.
    def mark():
        entry.grab_focus()
        entry.select_region(0, -1)
        return False

    window.connect("focus-in-event", lambda *_: GLib.idle_add(mark) and False)
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main(sys.argv[1])
