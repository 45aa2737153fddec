#!/usr/bin/env python3
# Writes a copy of a PNG or WebP file carrying an EXIF block that holds one orientation tag: a PNG
# gets an eXIf chunk after IHDR, a WebP (simple VP8 or VP8L) becomes an extended file with an EXIF
# chunk. Usage: exif_container.py SOURCE TARGET ORIENTATION
import struct
import sys
import zlib


def tiff(orientation):
    return (b"MM\x00\x2a\x00\x00\x00\x08\x00\x01\x01\x12\x00\x03\x00\x00\x00\x01"
            + struct.pack(">H", orientation) + b"\x00\x00\x00\x00\x00\x00")


def png(data, orientation):
    ihdr_end = 8 + 12 + struct.unpack(">I", data[8:12])[0]
    body = tiff(orientation)
    chunk = (struct.pack(">I", len(body)) + b"eXIf" + body
             + struct.pack(">I", zlib.crc32(b"eXIf" + body)))
    return data[:ihdr_end] + chunk + data[ihdr_end:]


def webp(data, orientation):
    image = data[12:]
    if image[:4] == b"VP8L":
        bits = int.from_bytes(image[9:13], "little")
        width, height, flags = (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1, 0x10
    elif image[:4] == b"VP8 ":
        width = struct.unpack("<H", image[14:16])[0] & 0x3FFF
        height = struct.unpack("<H", image[16:18])[0] & 0x3FFF
        flags = 0
    else:
        sys.exit("not a simple WebP file")
    exif = tiff(orientation)
    vp8x = (b"VP8X" + struct.pack("<I", 10) + bytes([0x08 | flags, 0, 0, 0])
            + (width - 1).to_bytes(3, "little") + (height - 1).to_bytes(3, "little"))
    chunk = b"EXIF" + struct.pack("<I", len(exif)) + exif + b"\x00" * (len(exif) % 2)
    body = b"WEBP" + vp8x + image + chunk
    return b"RIFF" + struct.pack("<I", len(body)) + body


source, target, orientation = sys.argv[1], sys.argv[2], int(sys.argv[3])
with open(source, "rb") as f:
    data = f.read()
made = png(data, orientation) if data[:8] == b"\x89PNG\r\n\x1a\n" else webp(data, orientation)
with open(target, "wb") as f:
    f.write(made)
