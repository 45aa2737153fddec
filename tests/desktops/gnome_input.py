#!/usr/bin/python3
"""A virtual keyboard and pointer on a running GNOME (mutter's org.gnome.Mutter.RemoteDesktop on
the session bus), fed one command a line on standard input; each is answered "ok" on standard
output once mutter has taken it, or "error: ..." when it refused:
  key CODE...   presses the evdev key codes in order and releases them in reverse (a chord)
  press CODE    presses one key and holds it
  release CODE  releases it
  move DX DY    moves the pointer by DX, DY (mutter keeps it on the monitors)
  click BUTTON  presses and releases an evdev button (272 is the left one)
The session ends with the helper (mutter closes it when its client leaves the bus)."""
import sys

from gi.repository import Gio, GLib

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
MUTTER = 'org.gnome.Mutter.RemoteDesktop'
TIMEOUT_MS = 10000


def call(path, interface, method, args=None, reply=None):
    return bus.call_sync(MUTTER, path, interface, method, args,
                         GLib.VariantType(reply) if reply else None, 0, TIMEOUT_MS, None)


session = call('/org/gnome/Mutter/RemoteDesktop', MUTTER, 'CreateSession', None, '(o)')[0]
SESSION = MUTTER + '.Session'
call(session, SESSION, 'Start')


def notify(method, signature, *values):
    call(session, SESSION, method, GLib.Variant(signature, values))


def run(words):
    if words[0] == 'key':
        codes = [int(code) for code in words[1:]]
        for code in codes:
            notify('NotifyKeyboardKeycode', '(ub)', code, True)
        for code in reversed(codes):
            notify('NotifyKeyboardKeycode', '(ub)', code, False)
    elif words[0] in ('press', 'release'):
        notify('NotifyKeyboardKeycode', '(ub)', int(words[1]), words[0] == 'press')
    elif words[0] == 'move':
        notify('NotifyPointerMotionRelative', '(dd)', float(words[1]), float(words[2]))
    elif words[0] == 'click':
        notify('NotifyPointerButton', '(ib)', int(words[1]), True)
        notify('NotifyPointerButton', '(ib)', int(words[1]), False)
    else:
        raise ValueError('unknown command ' + words[0])


print('ready', flush=True)
for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    try:
        run(words)
        print('ok', flush=True)
    except (GLib.Error, ValueError, IndexError) as error:
        print('error:', error, flush=True)
