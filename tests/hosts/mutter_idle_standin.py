#!/usr/bin/python3
"""A stand-in for GNOME's core idle monitor (org.gnome.Mutter.IdleMonitor at
/org/gnome/Mutter/IdleMonitor/Core) on the session bus: GetIdletime says how many milliseconds
have passed since the file given as the argument was last modified, so touching it is input.
Prints "ready" once it owns the name; appends a line to <file>.calls for every GetIdletime."""
import os
import sys
import time

from gi.repository import Gio, GLib

INTERFACE = 'org.gnome.Mutter.IdleMonitor'
XML = f'''<node><interface name="{INTERFACE}">
  <method name="GetIdletime"><arg type="t" direction="out"/></method>
</interface></node>'''
activity = sys.argv[1]


def on_call(connection, sender, path, interface, method, parameters, invocation):
    if method != 'GetIdletime':
        invocation.return_dbus_error('org.freedesktop.DBus.Error.UnknownMethod', method)
        return
    idle = max(0, int((time.time() - os.stat(activity).st_mtime) * 1000))
    with open(activity + '.calls', 'a') as calls:
        calls.write(f'{idle}\n')
    invocation.return_value(GLib.Variant('(t)', (idle,)))


def on_bus(connection, name):
    info = Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0]
    connection.register_object('/org/gnome/Mutter/IdleMonitor/Core', info, on_call, None, None)


Gio.bus_own_name(Gio.BusType.SESSION, INTERFACE, Gio.BusNameOwnerFlags.NONE, on_bus,
                 lambda *_: print('ready', flush=True), lambda *_: sys.exit(1))
GLib.MainLoop().run()
