#!/usr/bin/python3
"""A screen locker that listens to logind, as GNOME Shell does: on the Lock signal of the login
session the argument names (on the system bus), it "locks" and sets the session's LockedHint.
Prints "ready" once it listens; runs until killed."""
import sys

from gi.repository import Gio, GLib

SESSION = '/org/freedesktop/login1/session/' + sys.argv[1]
bus = Gio.bus_get_sync(Gio.BusType.SYSTEM, None)


def locked(*_):
    bus.call_sync('org.freedesktop.login1', SESSION, 'org.freedesktop.login1.Session',
                  'SetLockedHint', GLib.Variant('(b)', (True,)), None, 0, 5000, None)


bus.signal_subscribe('org.freedesktop.login1', 'org.freedesktop.login1.Session', 'Lock', SESSION,
                     None, Gio.DBusSignalFlags.NONE, locked)
# The subscription is in place once a call made after it has its answer.
bus.call_sync('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus', 'GetId',
              None, None, 0, 5000, None)
print('ready', flush=True)
GLib.MainLoop().run()
