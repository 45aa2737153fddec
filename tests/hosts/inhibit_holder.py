#!/usr/bin/python3
"""A program holding a screen-saver inhibit, as a film player does: it takes one through
org.freedesktop.ScreenSaver on the session bus, prints the cookie, and stays on the bus. Each line
"release" on standard input ends the inhibit (prints "released"); end of input ends the program."""
import sys

from gi.repository import Gio, GLib

NAME = 'org.freedesktop.ScreenSaver'

bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(method, arguments, reply):
    return bus.call_sync(NAME, '/org/freedesktop/ScreenSaver', NAME, method, arguments,
                         GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE, 10000,
                         None)


cookie = call('Inhibit', GLib.Variant('(ss)', ('inhibit_holder', 'Playing a film')), '(u)')[0]
print(cookie, flush=True)
for line in sys.stdin:
    if line.strip() == 'release':
        call('UnInhibit', GLib.Variant('(u)', (cookie,)), None)
        print('released', flush=True)
