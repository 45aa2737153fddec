#!/usr/bin/python3
"""One question to, or one change of, a running GNOME on the session bus, for the tests:
  screenshot FILE       the whole stage (every monitor) into FILE, a PNG, through
                        org.gnome.Shell.Screenshot; the shell allows that only to callers that own
                        one of the names of its own screenshot tools, so this one owns
                        org.gnome.Screenshot for the call
  monitors              "CONNECTOR X Y W H primary|other" a line, from
                        org.gnome.Mutter.DisplayConfig.GetCurrentState
  set-primary CONNECTOR makes that monitor primary (ApplyMonitorsConfig, temporary), the layout
                        kept
  overview [on|off]     prints whether the Activities overview shows ("on"/"off"), or shows or
                        hides it (org.gnome.Shell's OverviewActive)
  lock-active           "on" or "off": org.gnome.ScreenSaver.GetActive
  inhibited             "on" or "off": org.gnome.SessionManager.IsInhibited for idleness
Ends with status 1 and one line on standard error when the desktop refuses or does not answer."""
import sys

from gi.repository import Gio, GLib

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
TIMEOUT_MS = 10000
DISPLAY_CONFIG = ('org.gnome.Mutter.DisplayConfig', '/org/gnome/Mutter/DisplayConfig',
                  'org.gnome.Mutter.DisplayConfig')


def call(target, method, args=None):
    name, path, interface = target
    return bus.call_sync(name, path, interface, method, args, None, 0, TIMEOUT_MS, None).unpack()


def current_state():
    serial, monitors, logical, _ = call(DISPLAY_CONFIG, 'GetCurrentState')
    modes = {}
    for (connector, _, _, _), monitor_modes, _ in monitors:
        for mode in monitor_modes:
            if mode[6].get('is-current'):
                modes[connector] = mode
    return serial, modes, logical


def screenshot(path):
    bus.call_sync('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus',
                  'RequestName', GLib.Variant('(su)', ('org.gnome.Screenshot', 4)), None, 0,
                  TIMEOUT_MS, None)
    done, _ = call(('org.gnome.Shell.Screenshot', '/org/gnome/Shell/Screenshot',
                    'org.gnome.Shell.Screenshot'), 'Screenshot',
                   GLib.Variant('(bbs)', (False, False, path)))
    if not done:
        raise RuntimeError('the shell made no screenshot')


def monitors():
    _, modes, logical = current_state()
    for x, y, scale, _, primary, members, _ in logical:
        connector = members[0][0]
        mode = modes[connector]
        print(connector, x, y, round(mode[1] / scale), round(mode[2] / scale),
              'primary' if primary else 'other')


def set_primary(wanted):
    serial, modes, logical = current_state()
    config = [(x, y, scale, transform, members[0][0] == wanted,
               [(m[0], modes[m[0]][0], {}) for m in members])
              for x, y, scale, transform, _, members, _ in logical]
    call(DISPLAY_CONFIG, 'ApplyMonitorsConfig',
         GLib.Variant('(uua(iiduba(ssa{sv}))a{sv})', (serial, 1, config, {})))


def on_off(value):
    print('on' if value else 'off')


def overview(change):
    target = ('org.gnome.Shell', '/org/gnome/Shell', 'org.freedesktop.DBus.Properties')
    if change:
        call(target, 'Set', GLib.Variant('(ssv)', ('org.gnome.Shell', 'OverviewActive',
                                                   GLib.Variant('b', change[0] == 'on'))))
    else:
        on_off(call(target, 'Get', GLib.Variant('(ss)', ('org.gnome.Shell',
                                                          'OverviewActive')))[0])


def main(command, args):
    if command == 'screenshot':
        screenshot(args[0])
    elif command == 'monitors':
        monitors()
    elif command == 'set-primary':
        set_primary(args[0])
    elif command == 'overview':
        overview(args)
    elif command == 'lock-active':
        on_off(call(('org.gnome.ScreenSaver', '/org/gnome/ScreenSaver', 'org.gnome.ScreenSaver'),
                    'GetActive')[0])
    elif command == 'inhibited':
        on_off(call(('org.gnome.SessionManager', '/org/gnome/SessionManager',
                     'org.gnome.SessionManager'), 'IsInhibited', GLib.Variant('(u)', (8,)))[0])
    else:
        raise RuntimeError('unknown command ' + command)


try:
    main(sys.argv[1], sys.argv[2:])
except (GLib.Error, RuntimeError, IndexError, KeyError) as error:
    print('gnome_query:', error, file=sys.stderr)
    sys.exit(1)
