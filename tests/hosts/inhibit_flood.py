#!/usr/bin/python3
"""Programs that misuse org.freedesktop.ScreenSaver, for tests/hosts/inhibit_bounds_e2e.sh. Each
mode prints one line per step and ends; its bus connection ends with it.
  huge N MB      N Inhibit calls, each with an application name and a reason of MB megabytes;
                 prints "held N", then waits for a line on standard input before it ends
  many N KB      N Inhibit calls with texts of KB kilobytes, in rounds of 50 held together (within
                 the bound), each round then released; "released N"
  bound N        N Inhibit calls with short texts; prints how many were refused with
                 LimitsExceeded: "refused R of N"; then waits for a line on standard input
  foreign COOKIE UnInhibit of a cookie another connection holds, and of one nobody holds; prints
                 the D-Bus error name of each, or "none" where the call succeeded"""
import sys

from gi.repository import Gio, GLib

NAME = 'org.freedesktop.ScreenSaver'
bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(method, arguments, reply=None):
    return bus.call_sync(NAME, '/org/freedesktop/ScreenSaver', NAME, method, arguments,
                         GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE,
                         120000, None)


def inhibit(application, reason):
    return call('Inhibit', GLib.Variant('(ss)', (application, reason)), '(u)')[0]


def error_name(method, arguments):
    try:
        call(method, arguments)
        return 'none'
    except GLib.Error as error:
        return Gio.DBusError.get_remote_error(error) or error.message


mode = sys.argv[1]
if mode == 'huge':
    count, size = int(sys.argv[2]), int(sys.argv[3]) << 20
    for i in range(count):
        inhibit('a' * size, 'r' * size)
    print('held', count, flush=True)
    sys.stdin.readline()
elif mode == 'many':
    count, size = int(sys.argv[2]), int(sys.argv[3]) << 10
    for start in range(0, count, 50):
        cookies = [inhibit('a' * size, 'r' * size) for _ in range(min(50, count - start))]
        for cookie in cookies:
            call('UnInhibit', GLib.Variant('(u)', (cookie,)))
    print('released', count, flush=True)
elif mode == 'bound':
    count = int(sys.argv[2])
    refused = 0
    for i in range(count):
        try:
            cookie = inhibit('bound', 'loop %d' % i)
            print('cookie', cookie, flush=True)
        except GLib.Error as error:
            if Gio.DBusError.get_remote_error(error) != 'org.freedesktop.DBus.Error.LimitsExceeded':
                raise
            refused += 1
    print('refused', refused, 'of', count, flush=True)
    sys.stdin.readline()
elif mode == 'foreign':
    cookie = int(sys.argv[2])
    print(error_name('UnInhibit', GLib.Variant('(u)', (cookie,))), flush=True)
    print(error_name('UnInhibit', GLib.Variant('(u)', (4000000000,))), flush=True)
