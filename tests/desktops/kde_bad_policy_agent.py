#!/usr/bin/python3
"""A broken stand-in for PowerDevil's policy agent on the session bus, for a watcher that must
never wait on it: it owns org.kde.Solid.PowerManagement.PolicyAgent, signals InhibitionsChanged
every fifth of a second, and answers HasInhibition as MODE says:
  silent   never answers (the caller's bound must end the call)
  garbage  answers a string where a boolean belongs
Prints "ready" once it owns the name. Usage: kde_bad_policy_agent.py MODE"""
import sys

from gi.repository import Gio, GLib

NAME = 'org.kde.Solid.PowerManagement.PolicyAgent'
PATH = '/org/kde/Solid/PowerManagement/PolicyAgent'
XML = f'''<node><interface name="{NAME}">
  <method name="HasInhibition"><arg type="u" direction="in"/><arg type="b" direction="out"/></method>
  <signal name="InhibitionsChanged"><arg type="a{{ss}}"/><arg type="as"/></signal>
</interface></node>'''
mode = sys.argv[1]
unanswered = []  # kept, so that the calls stay open


def called(connection, sender, path, interface, method, arguments, invocation):
    if mode == 'garbage':
        invocation.return_value(GLib.Variant('(s)', ('not a boolean',)))
    else:
        unanswered.append(invocation)


def signal(connection):
    connection.emit_signal(None, PATH, NAME, 'InhibitionsChanged',
                           GLib.Variant('(a{ss}as)', ({'film': 'playing'}, [])))
    return True


def acquired(connection, name):
    GLib.timeout_add(200, signal, connection)
    print('ready', flush=True)


bus = Gio.bus_get_sync(Gio.BusType.SESSION)
bus.register_object(PATH, Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0], called, None, None)
Gio.bus_own_name_on_connection(bus, NAME, Gio.BusNameOwnerFlags.NONE, acquired, None)
GLib.MainLoop().run()
