#!/usr/bin/python3
"""A stand-in for GNOME's core idle monitor (org.gnome.Mutter.IdleMonitor at
/org/gnome/Mutter/IdleMonitor/Core) on the session bus: GetIdletime says how many milliseconds
have passed since the file given as the argument was last modified, so touching it is input;
AddIdleWatch(interval) makes it send WatchFired(id) once each time that idle time reaches the
interval, RemoveWatch(id) ends that. As GNOME's session manager (org.gnome.SessionManager) it
answers IsInhibited: true while a file <file>.inhibited exists. Prints "ready" once it owns both
names; appends a line to <file>.calls for every GetIdletime."""
import os
import sys
import time

from gi.repository import Gio, GLib

INTERFACE = 'org.gnome.Mutter.IdleMonitor'
PATH = '/org/gnome/Mutter/IdleMonitor/Core'
XML = f'''<node><interface name="{INTERFACE}">
  <method name="GetIdletime"><arg type="t" direction="out"/></method>
  <method name="AddIdleWatch"><arg type="t" direction="in"/><arg type="u" direction="out"/></method>
  <method name="RemoveWatch"><arg type="u" direction="in"/></method>
  <signal name="WatchFired"><arg type="u"/></signal>
</interface></node>'''
activity = sys.argv[1]
watches = {}  # id -> [interval, fired in this stretch, owner]
bus = None


def idle_ms():
    return max(0, int((time.time() - os.stat(activity).st_mtime) * 1000))


def on_call(connection, sender, path, interface, method, parameters, invocation):
    if method == 'GetIdletime':
        idle = idle_ms()
        with open(activity + '.calls', 'a') as calls:
            calls.write(f'{idle}\n')
        invocation.return_value(GLib.Variant('(t)', (idle,)))
    elif method == 'AddIdleWatch':
        watch = len(watches) + 1
        watches[watch] = [parameters.unpack()[0], idle_ms() >= parameters.unpack()[0], sender]
        invocation.return_value(GLib.Variant('(u)', (watch,)))
    elif method == 'RemoveWatch':
        watches.pop(parameters.unpack()[0], None)
        invocation.return_value(None)
    else:
        invocation.return_dbus_error('org.freedesktop.DBus.Error.UnknownMethod', method)


SESSION_XML = '''<node><interface name="org.gnome.SessionManager">
  <method name="IsInhibited"><arg type="u" direction="in"/><arg type="b" direction="out"/></method>
</interface></node>'''


def on_session_call(connection, sender, path, interface, method, parameters, invocation):
    inhibited = os.path.exists(activity + '.inhibited') and parameters.unpack()[0] & 8 != 0
    invocation.return_value(GLib.Variant('(b)', (inhibited,)))


def look():
    idle = idle_ms()
    for watch, state in watches.items():
        if idle < state[0]:
            state[1] = False
        elif not state[1]:
            state[1] = True
            bus.emit_signal(state[2], PATH, INTERFACE, 'WatchFired', GLib.Variant('(u)', (watch,)))
    return True


def on_bus(connection, name):
    global bus
    bus = connection
    info = Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0]
    connection.register_object(PATH, info, on_call, None, None)
    session = Gio.DBusNodeInfo.new_for_xml(SESSION_XML).interfaces[0]
    connection.register_object('/org/gnome/SessionManager', session, on_session_call, None, None)
    GLib.timeout_add(50, look)


owned = []


def on_name(connection, name):
    owned.append(name)
    if len(owned) == 2:
        print('ready', flush=True)


Gio.bus_own_name(Gio.BusType.SESSION, INTERFACE, Gio.BusNameOwnerFlags.NONE, on_bus, on_name,
                 lambda *_: sys.exit(1))
Gio.bus_own_name(Gio.BusType.SESSION, 'org.gnome.SessionManager', Gio.BusNameOwnerFlags.NONE,
                 None, on_name, lambda *_: sys.exit(1))
GLib.MainLoop().run()
