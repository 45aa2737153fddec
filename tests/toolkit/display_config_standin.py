#!/usr/bin/python3
"""GNOME's display settings as org.gnome.Mutter.DisplayConfig on the session bus, behaving as told
by the one argument, for the tests of the primary monitor's query:
  good     GetCurrentState as mutter 43 answers it: Meta-0 at 0,0 and Meta-1 beside it, primary
  garbage  GetCurrentState answers a string
  silent   GetCurrentState never answers
  changing as good, and counts the GetCurrentState calls (Calls); Switch makes the other monitor
           primary and sends MonitorsChanged
Prints "ready" once it owns the name; runs until killed."""
import sys

from gi.repository import Gio, GLib

MODE = sys.argv[1]
NAME = 'org.gnome.Mutter.DisplayConfig'
STATE = 'ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv}'
ANSWER = 's' if MODE == 'garbage' else STATE
XML = f'''<node><interface name="{NAME}">
  <method name="GetCurrentState">{''.join(f'<arg type="{t}" direction="out"/>' for t in
                                          GLib.Variant.split_signature(f'({ANSWER})'))}</method>
  <method name="Switch"/>
  <method name="Calls"><arg type="u" direction="out"/></method>
  <signal name="MonitorsChanged"/>
</interface></node>'''
held = []
state = {'primary': 'Meta-1', 'calls': 0}


def monitor(connector, width, height):
    mode = (f'{width}x{height}@60.000', width, height, 60.0, 1.0, [1.0], {})
    return ((connector, 'MetaVendor', 'MetaVirtualMonitor', '0x00'), [mode], {})


def call(connection, sender, path, interface, method, parameters, invocation):
    if method == 'Switch':
        state['primary'] = 'Meta-0' if state['primary'] == 'Meta-1' else 'Meta-1'
        invocation.return_value(None)
        connection.emit_signal(None, path, NAME, 'MonitorsChanged', None)
        return
    if method == 'Calls':
        invocation.return_value(GLib.Variant('(u)', (state['calls'],)))
        return
    state['calls'] += 1
    if MODE == 'silent':
        held.append(invocation)
    elif MODE == 'garbage':
        invocation.return_value(GLib.Variant('(s)', ('Meta-1',)))
    else:
        monitors = [monitor('Meta-0', 1024, 768), monitor('Meta-1', 800, 600)]
        second = state['primary'] == 'Meta-1'
        logical = [(0, 0, 1.0, 0, not second, [('Meta-0', 'MetaVendor', 'MetaVirtualMonitor', '0x00')], {}),
                   (1024, 0, 1.0, 0, second, [('Meta-1', 'MetaVendor', 'MetaVirtualMonitor', '0x01')], {})]
        invocation.return_value(GLib.Variant(f'({STATE})', (1, monitors, logical, {})))


bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
bus.register_object('/org/gnome/Mutter/DisplayConfig',
                    Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0], call, None, None)
Gio.bus_own_name_on_connection(bus, NAME, Gio.BusNameOwnerFlags.NONE,
                               lambda *_: print('ready', flush=True), None)
GLib.MainLoop().run()
