#!/usr/bin/python3
"""The two system services gnome-shell asks before it offers its lock screen, on the private system
bus of a headless GNOME under test: the display manager's version (org.gnome.DisplayManager; the
shell locks only under a display manager it knows) and a login manager with one session
(org.freedesktop.login1: Manager.GetSession, the user's Display, and a Session whose Lock method
sends the Lock signal, as logind's does, and whose locked hint the shell sets). Neither can run in
a test: the real ones need the machine's own init and display manager. Prints "ready" once it owns
both names; runs until killed."""
import sys

from gi.repository import Gio, GLib

SESSION_ID = sys.argv[1] if len(sys.argv) > 1 else 'c1'
SESSION_PATH = '/org/freedesktop/login1/session/' + SESSION_ID
XML = '''<node>
<interface name="org.gnome.DisplayManager.Manager">
  <method name="RegisterSession"><arg type="a{sv}" direction="in"/></method>
  <property name="Version" type="s" access="read"/>
</interface>
<interface name="org.freedesktop.login1.Manager">
  <method name="GetSession"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
  <method name="GetSessionByPID"><arg type="u" direction="in"/><arg type="o" direction="out"/></method>
  <method name="ListSessions"><arg type="a(susso)" direction="out"/></method>
  <method name="CanSuspend"><arg type="s" direction="out"/></method>
  <method name="CanRebootToBootLoaderMenu"><arg type="s" direction="out"/></method>
  <signal name="PrepareForSleep"><arg type="b"/></signal>
</interface>
<interface name="org.freedesktop.login1.User">
  <property name="Display" type="(so)" access="read"/>
  <property name="Sessions" type="a(so)" access="read"/>
</interface>
<interface name="org.freedesktop.login1.Session">
  <method name="Lock"/>
  <method name="Unlock"/>
  <method name="Activate"/>
  <method name="SetLockedHint"><arg type="b" direction="in"/></method>
  <signal name="Lock"/>
  <signal name="Unlock"/>
  <property name="Id" type="s" access="read"/>
  <property name="Active" type="b" access="read"/>
  <property name="LockedHint" type="b" access="read"/>
  <property name="Class" type="s" access="read"/>
  <property name="Type" type="s" access="read"/>
</interface>
</node>'''
info = Gio.DBusNodeInfo.new_for_xml(XML)
state = {'locked': False}
bus = Gio.bus_get_sync(Gio.BusType.SYSTEM, None)


def interface(name):
    return next(i for i in info.interfaces if i.name == name)


def properties(name):
    return {
        'org.gnome.DisplayManager.Manager': {'Version': GLib.Variant('s', '43.0')},
        'org.freedesktop.login1.User': {
            'Display': GLib.Variant('(so)', (SESSION_ID, SESSION_PATH)),
            'Sessions': GLib.Variant('a(so)', [(SESSION_ID, SESSION_PATH)])},
        'org.freedesktop.login1.Session': {
            'Id': GLib.Variant('s', SESSION_ID), 'Active': GLib.Variant('b', True),
            'LockedHint': GLib.Variant('b', state['locked']),
            'Class': GLib.Variant('s', 'user'), 'Type': GLib.Variant('s', 'wayland')},
    }.get(name, {})


def call(connection, sender, path, name, method, parameters, invocation):
    if method in ('GetSession', 'GetSessionByPID'):
        invocation.return_value(GLib.Variant('(o)', (SESSION_PATH,)))
    elif method == 'ListSessions':
        invocation.return_value(GLib.Variant('(a(susso))', ([(SESSION_ID, 0, '', 'seat0',
                                                               SESSION_PATH)],)))
    elif method in ('CanSuspend', 'CanRebootToBootLoaderMenu'):
        invocation.return_value(GLib.Variant('(s)', ('na',)))
    elif method in ('Lock', 'Unlock'):
        connection.emit_signal(None, SESSION_PATH, name, method, None)
        invocation.return_value(None)
    elif method == 'SetLockedHint':
        state['locked'] = parameters.unpack()[0]
        changed = GLib.Variant('(sa{sv}as)', (name, {'LockedHint': GLib.Variant(
            'b', state['locked'])}, []))
        connection.emit_signal(None, SESSION_PATH, 'org.freedesktop.DBus.Properties',
                               'PropertiesChanged', changed)
        invocation.return_value(None)
    else:
        invocation.return_value(None)


def get_property(connection, sender, path, name, prop):
    return properties(name).get(prop)


for path, name in (('/org/gnome/DisplayManager/Manager', 'org.gnome.DisplayManager.Manager'),
                   ('/org/freedesktop/login1', 'org.freedesktop.login1.Manager'),
                   ('/org/freedesktop/login1/user/self', 'org.freedesktop.login1.User'),
                   (SESSION_PATH, 'org.freedesktop.login1.Session')):
    bus.register_object(path, interface(name), call, get_property, None)
owned = []


def acquired(connection, name):
    owned.append(name)
    if len(owned) == 2:
        print('ready', flush=True)


for name in ('org.gnome.DisplayManager', 'org.freedesktop.login1'):
    Gio.bus_own_name_on_connection(bus, name, Gio.BusNameOwnerFlags.NONE, acquired, None)
GLib.MainLoop().run()
