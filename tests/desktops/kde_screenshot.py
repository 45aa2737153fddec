#!/usr/bin/python3
"""One screenshot of KWin's output NAME (or of the whole workspace with "-") through
org.kde.KWin.ScreenShot2, written as a PNG to FILE. KWin writes the raw pixels into a pipe and
answers with their layout; ImageMagick turns them into the PNG. Ends with status 1 and a line on
standard error when KWin refuses or the pixels do not come within the bound.
The pointer is drawn in when a third argument "cursor" is given.
Usage: kde_screenshot.py NAME FILE [cursor]"""
import os
import subprocess
import sys

from gi.repository import Gio, GLib

BOUND_MS = 20000
# QImage formats KWin answers with, as ImageMagick's names of their bytes in memory
# (little-endian 32-bit words: blue, green, red, alpha/padding).
FORMATS = {4: 'bgra', 5: 'bgra', 6: 'bgra'}

name, target = sys.argv[1], sys.argv[2]
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
read_end, write_end = os.pipe()
fds = Gio.UnixFDList.new()
fds.append(write_end)
os.close(write_end)
options = {'native-resolution': GLib.Variant('b', True),
           'include-cursor': GLib.Variant('b', sys.argv[3:] == ['cursor'])}
if name == '-':
    method, arguments = 'CaptureWorkspace', GLib.Variant('(a{sv}h)', (options, 0))
else:
    method, arguments = 'CaptureScreen', GLib.Variant('(sa{sv}h)', (name, options, 0))
try:
    reply, _ = bus.call_with_unix_fd_list_sync(
        'org.kde.KWin.ScreenShot2', '/org/kde/KWin/ScreenShot2', 'org.kde.KWin.ScreenShot2',
        method, arguments, GLib.VariantType('(a{sv})'), Gio.DBusCallFlags.NONE, BOUND_MS, fds,
        None)
except GLib.Error as error:
    sys.exit(f'kde_screenshot: {error.message}')
fds = None  # our copy of the write end closes, so the read below ends with KWin's
results = reply.unpack()[0]
data = b''
with os.fdopen(read_end, 'rb') as pipe:
    while chunk := pipe.read(1 << 20):
        data += chunk
width, height, stride = results['width'], results['height'], results['stride']
kind = FORMATS.get(results.get('format', 5))
if kind is None or len(data) < stride * height:
    sys.exit(f'kde_screenshot: {len(data)} bytes of format {results.get("format")}, '
             f'expected {stride * height}')
rows = b''.join(data[y * stride:y * stride + width * 4] for y in range(height))
subprocess.run(['/usr/bin/convert', '-size', f'{width}x{height}', '-depth', '8',
                f'{kind}:-', '-alpha', 'off', target], input=rows, check=True, timeout=60)
