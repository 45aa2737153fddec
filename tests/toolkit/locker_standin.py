#!/usr/bin/python3
"""A session's lock screen as org.gnome.ScreenSaver on the session bus, behaving as told by the one
argument, for the tests of the lock request:
  good      Lock answers once the lock is up, 300 ms later (as GNOME Shell's does); GetActive
            says true from then, and ActiveChanged(true) is sent
  signal    Lock answers at once; GetActive always says false; ActiveChanged(true) 300 ms later
  silent    Lock never answers; GetActive says false
  garbage   Lock answers; GetActive answers a string, ActiveChanged carries a string
  refuses   Lock answers an error
  stuck     Lock answers; GetActive never answers
In every mode SetActive(false) ends a lock as the user's unlock does (GNOME Shell's SetActive):
the lock goes down and ActiveChanged(false) is sent.
Prints "ready" once it owns the name; runs until killed."""
import sys

from gi.repository import Gio, GLib

MODE = sys.argv[1]
NAME = 'org.gnome.ScreenSaver'
PATH = '/org/gnome/ScreenSaver'
# The garbage mode declares strings where GNOME's lock screen has booleans (GDBus holds answers to
# what is declared).
TYPE = 's' if MODE == 'garbage' else 'b'
XML = f'''<node><interface name="org.gnome.ScreenSaver">
  <method name="Lock"/>
  <method name="GetActive"><arg type="{TYPE}" direction="out"/></method>
  <method name="SetActive"><arg type="b" direction="in"/></method>
  <signal name="ActiveChanged"><arg type="{TYPE}"/></signal>
</interface></node>'''
state = {'active': False}
held = []  # invocations never answered
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)


def signal(signature, value):
    bus.emit_signal(None, PATH, NAME, 'ActiveChanged', GLib.Variant(signature, (value,)))


def later(action):
    GLib.timeout_add(300, lambda: (action(), False)[1])


def lock(invocation):
    if MODE == 'good':
        def up():
            state['active'] = True
            signal('(b)', True)
            invocation.return_value(None)
        later(up)
    elif MODE == 'signal':
        invocation.return_value(None)
        later(lambda: signal('(b)', True))
    elif MODE == 'silent':
        held.append(invocation)
    elif MODE == 'garbage':
        invocation.return_value(None)
        later(lambda: signal('(s)', 'locked'))
    elif MODE == 'refuses':
        invocation.return_dbus_error('org.gnome.ScreenSaver.Error.Refused', 'not now')
    else:
        invocation.return_value(None)


def call(connection, sender, path, interface, method, parameters, invocation):
    if method == 'Lock':
        lock(invocation)
    elif method == 'SetActive':
        state['active'] = parameters.unpack()[0]
        signal('(b)', state['active'])
        invocation.return_value(None)
    elif MODE == 'stuck':
        held.append(invocation)
    elif MODE == 'garbage':
        invocation.return_value(GLib.Variant('(s)', ('yes',)))
    else:
        invocation.return_value(GLib.Variant('(b)', (state['active'],)))


bus.register_object(PATH, Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0], call, None, None)
Gio.bus_own_name_on_connection(bus, NAME, Gio.BusNameOwnerFlags.NONE,
                               lambda *_: print('ready', flush=True), None)
GLib.MainLoop().run()
